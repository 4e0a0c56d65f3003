/*
 * Turns BAND= lines into band records and finds them again by name or frequency. The pieces of a
 * line fill a Band, and the finished vector moves into a BandList, which indexes it by upper-cased
 * name. Validation stands apart: bandsFromLines does not call isValidBandLine, so a caller must
 * check first. Lookups return null or a pointer into the list's own vector, usable only while that
 * list lives.
 */
#include "band/band_plan.h"

#include <algorithm>

#include "text/ascii.h"
#include "text/definition_lines.h"
#include "text/pieces.h"
#include "text/words.h"

namespace orb::band {

namespace {

// The pieces after the first "=", split at commas with empty pieces skipped.
std::vector<std::string_view> piecesAfterEquals(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  return text::splitPieces(line.substr(equals + 1), ',', text::EmptyPieces::Skipped);
}

}  // namespace

bool isValidBandLine(std::string_view line) {
  if (line.find("BAND=") == std::string_view::npos) return false;
  // The search above guarantees at least five characters, so size() - 1 cannot wrap.
  const std::string_view counted = line.substr(0, line.size() - 1);  // a final comma is not counted
  if (std::count(counted.begin(), counted.end(), ',') != 5) return false;
  const std::vector<std::string_view> pieces = piecesAfterEquals(line);
  // Skipped empty pieces can leave fewer than five despite five commas, and begin() + 5 would then
  // overrun.
  if (pieces.size() < 5) return false;
  return std::all_of(pieces.begin(), pieces.begin() + 5, text::isAllDigits);
}

bool hasValidBandLine(const text::Lines& lines) {
  return std::any_of(lines.begin(), lines.end(),
                     [](std::string_view line) { return isValidBandLine(line); });
}

Band bandFromLine(std::string_view line) {
  const std::vector<std::string_view> pieces = piecesAfterEquals(line);
  auto piece = [&](size_t i) { return i < pieces.size() ? pieces[i] : std::string_view(); };
  Band band;
  band.name = text::copyBounded(piece(0), bandNameCapacity);
  band.lowerLimit = text::readLeadingInt(piece(1));
  band.upperLimit = text::readLeadingInt(piece(2));
  // The size checks keep the defaults 3, 2 and 3, where an absent piece would read as 0.
  if (pieces.size() > 3) band.fourthValue = text::readLeadingInt(piece(3));
  if (pieces.size() > 4) band.fifthValue = text::readLeadingInt(piece(4));
  if (pieces.size() > 5) band.sixthValue = text::readLeadingInt(piece(5));
  // The spot filter starts as wide as the band itself.
  band.filterUpperFrequency = band.upperLimit;
  band.filterLowerFrequency = band.lowerLimit;
  return band;
}

BandList::BandList(std::vector<Band> bands) : bands_(std::move(bands)) {
  byName_.reserve(bands_.size());
  for (size_t i = 0; i < bands_.size(); ++i) {
    // Only a name's first band inserts an entry; later ones just move last. Names 20, 40, 20 give
    // 20 the pair {0, 2}.
    auto [it, added] = byName_.try_emplace(text::toUpperAscii(bands_[i].name), Named{i, i});
    it->second.last = i;
  }
}

Band* BandList::firstNamed(std::string_view name) {
  const auto it = byName_.find(text::toUpperAscii(name));
  return it == byName_.end() ? nullptr : &bands_[it->second.first];
}

Band* BandList::lastNamed(std::string_view name) {
  const auto it = byName_.find(text::toUpperAscii(name));
  return it == byName_.end() ? nullptr : &bands_[it->second.last];
}

BandList bandsFromLines(const text::Lines& lines) {
  std::vector<Band> bands;
  for (std::string_view line : lines)
    if (text::beginsWith(line, "BAND=")) bands.push_back(bandFromLine(line));
  return BandList(std::move(bands));
}

Band* bandByName(BandList& bands, std::string_view name) { return bands.firstNamed(name); }

const Band* bandByName(const BandList& bands, std::string_view name) {
  // The cast is sound because firstNamed changes nothing.
  return const_cast<BandList&>(bands).firstNamed(name);
}

Band* lastBandByName(BandList& bands, std::string_view name) { return bands.lastNamed(name); }

Band* bandByFrequency(BandList& bands, int32_t frequency) {
  // Limits are inclusive, and where bands overlap the earlier line wins.
  for (Band& band : bands)
    if (band.holds(frequency)) return &band;
  return nullptr;
}

}  // namespace orb::band

/*
 * Answers queries about the loaded multipliers and records worked prefixes. The status queries
 * find a name in data.mults and read its band masks, whereas marking goes through markMultWorked
 * into the accumulator and leaves those masks as they are. Exchange texts are first reduced to a
 * prefix by contestPrefixOfText, for the new-multiplier test and for marking alike.
 */
#include "mult/mult_interface.h"

#include <vector>

#include "mult/contest_prefix.h"
#include "mult/mult_accumulator.h"
#include "mult/mult_tables.h"
#include "platform/platform.h"
#include "text/ascii.h"
#include "text/pieces.h"
#include "text/words.h"

namespace orb::mult {

namespace {

const PrimaryMult* findMult(const MultiplierData& data, std::string_view name) {
  return data.mults ? data.mults->findStatusMult(name) : nullptr;
}

const MultGroup* groupAt(const MultiplierData& data, int32_t index) {
  if (!data.mults || index < 0 || static_cast<size_t>(index) >= data.mults->groups.size())
    return nullptr;
  // The pointer reaches into data.mults, so it holds only until the tables are released or loaded
  // again.
  return &data.mults->groups[static_cast<size_t>(index)];
}

}  // namespace

MultType moduleMultType(const MultiplierData& data) {
  return data.mults ? data.mults->multType : MultType::None;
}

int32_t multGroupCount(const MultiplierData& data) {
  return data.mults ? static_cast<int32_t>(data.mults->groups.size()) : 0;
}

std::optional<std::string> multGroupName(const MultiplierData& data, int32_t index) {
  const MultGroup* group = groupAt(data, index);
  if (!group) return std::nullopt;
  return group->name;
}

int32_t groupMultCount(const MultiplierData& data, int32_t groupIndex) {
  const MultGroup* group = groupAt(data, groupIndex);
  return group ? static_cast<int32_t>(group->mults.size()) : 0;
}

std::optional<std::string> groupMultName(const MultiplierData& data, int32_t groupIndex,
                                         int32_t multIndex) {
  const MultGroup* group = groupAt(data, groupIndex);
  if (!group || multIndex < 0 || static_cast<size_t>(multIndex) >= group->mults.size())
    return std::nullopt;
  return group->mults[static_cast<size_t>(multIndex)]->name;
}

uint8_t primaryMultStatus(const MultiplierData& data, std::string_view name,
                          std::string_view mode) {
  const PrimaryMult* mult = findMult(data, name);
  if (!mult) return 0;
  // Just these two names are accepted, unlike isPhoneSide, which takes every text but CW as phone:
  // "SSB" gives 0 here but reads the phone side in multBandNeedsOnMode.
  if (text::equalsIgnoreCase(mode, "CW")) return modeMask(mult->status, false);
  if (text::equalsIgnoreCase(mode, "PH")) return modeMask(mult->status, true);
  return 0;
}

uint8_t multBandNeedsOnMode(const MultiplierData& data, std::string_view name,
                            std::string_view mode) {
  const PrimaryMult* mult = findMult(data, name);
  return mult ? neededOnMode(mult->status, isPhoneSide(mode)) : 0;
}

bool textHasNewMult(const MultiplierData& data, std::string_view text, std::string_view mode,
                    int32_t band) {
  const std::string prefix = contestPrefixOfText(text, contestPrefixCapacity);
  // A one-character prefix is never new here, although markTextMultWorked does mark one.
  if (prefix.size() < 2) return false;
  const PrimaryMult* mult = findMult(data, prefix);
  return mult && isNewMult(mult->status, band, isPhoneSide(mode));
}

void markTextMultWorked(MultiplierData& data, platform::Platform& platform, int32_t radio,
                        std::string_view text, std::string_view mode, int32_t band) {
  const std::string prefix = contestPrefixOfText(text, contestPrefixCapacity);
  if (prefix.empty()) {
    platform.messageBox(noValidMultMessage);
    return;
  }
  // The result is dropped, so a prefix already held changes nothing and shows no message.
  markMultWorked(data, radio, prefix, isPhoneSide(mode), band);
}

void markMultFromCsv(MultiplierData& data, platform::Platform& platform, std::string_view line) {
  std::vector<std::string_view> fields =
      text::splitPieces(line, ',', text::EmptyPieces::Skipped, 5);
  // Without the resize a short line would make fields[4] an access past the end. As empty pieces
  // are skipped, "1,20,CW,,K1ABC" yields four pieces, the exchange stays empty and the message
  // appears.
  fields.resize(5);  // missing fields read as empty
  const std::string_view exchange = fields[4];
  const std::string prefix = contestPrefixOfText(exchange, contestPrefixCapacity);
  if (prefix.empty()) {
    platform.messageBox("No mult found in exchange " + std::string(exchange));
    return;
  }
  markMultWorked(data, text::readLeadingInt(fields[0]), prefix, isPhoneSide(fields[2]),
                 text::readLeadingInt(fields[1]));
}

int32_t multCountOnBandMode(const MultiplierData& data, int32_t band, std::string_view mode) {
  // Absent tables give type None and so pass this test; they return 0 below, not -1.
  if (moduleMultType(data) == MultType::PerMode) return -1;
  if (!data.mults) return 0;
  const bool phone = isPhoneSide(mode);
  int32_t count = 0;
  // This reads the band-count masks, not the worked masks, so a multiplier worked on the band but
  // without its counted bit is left out.
  for (const PrimaryMult& mult : data.mults->statusMults)
    if (countedOnBandMode(mult.status, band, phone)) ++count;
  return count;
}

int32_t contestMultCount(const MultiplierData& data, std::string_view shortName) {
  const bool thisContest = shortName.find("ORB-CW") != std::string_view::npos ||
                           shortName.find("ORB-SSB") != std::string_view::npos;
  return thisContest ? multCount(data) : 0;
}

}  // namespace orb::mult

#include "band/spot_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "text/ascii.h"
#include "text/pieces.h"
#include "text/words.h"

namespace orb::band {

namespace {

constexpr std::string_view spotMarker = "SPOT:";

// The first four pieces after the first ":" (source, spotter, frequency,
// call), split at commas, runs of commas counting as one split; missing
// pieces are empty.
struct SpotPieces {
  std::array<std::string_view, 4> piece;
  std::string_view operator[](size_t i) const { return piece[i]; }
};

SpotPieces spotPieces(std::string_view line) {
  SpotPieces pieces;
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return pieces;
  text::PieceCursor cursor(line.substr(colon + 1), ',', text::EmptyPieces::Skipped);
  for (std::string_view& piece : pieces.piece)
    if (!cursor.next(piece)) break;
  return pieces;
}

// The pieces of the first `length` characters of the line they were cut
// from: as cutting only ends the text sooner, they are the same pieces,
// each cut at `length`, and those that begin later are missing.
SpotPieces clippedPieces(const SpotPieces& pieces, std::string_view line, size_t length) {
  SpotPieces clipped;
  for (size_t i = 0; i < pieces.piece.size(); ++i) {
    const std::string_view piece = pieces[i];
    if (piece.empty()) break;
    const auto start = static_cast<size_t>(piece.data() - line.data());
    if (start >= length) break;
    clipped.piece[i] = piece.substr(0, length - start);
  }
  return clipped;
}

int32_t frequencyOfPiece(std::string_view piece) {
  return text::isAllDigits(piece) ? text::readLeadingInt(piece) : 0;
}

// The time of a line known to hold "SPOT:".
calendar::DateTime timeOfMarkedLine(std::string_view line, calendar::DateTime now) {
  const size_t comma = line.rfind(',');
  if (comma == std::string_view::npos || comma + 1 >= line.size()) return 0;
  const std::string_view piece = line.substr(comma + 1, line.size() - comma - 2);
  if (piece.size() != 4 || !text::isAllDigits(piece)) return 0;
  const int hour = (piece[0] - '0') * 10 + (piece[1] - '0');
  const int minute = (piece[2] - '0') * 10 + (piece[3] - '0');
  if (hour > 23 || minute > 59) return 0;
  calendar::DateTime time = std::floor(now) + calendar::encodeDateTime(1899, 12, 30, hour, minute);
  if (!(time < now)) time -= 1;  // a time of day still to come was yesterday's
  if (spotAgeMinutes(time, now) > staleSpotMinutes) time = now;
  return time;
}

}  // namespace

int32_t spotAgeMinutes(calendar::DateTime time, calendar::DateTime now) {
  const double minutes = (now - time) * 1440.0;
  if (!(minutes > std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (!(minutes < std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  // Rounded half away from zero, as std::round does, without a library call:
  // every spot shown works out its age.
  int32_t whole = static_cast<int32_t>(minutes);
  const double fraction = minutes - whole;
  if (fraction >= 0.5 && whole < std::numeric_limits<int32_t>::max()) ++whole;
  if (fraction <= -0.5 && whole > std::numeric_limits<int32_t>::min()) --whole;
  return whole;
}

SpotLineReading readSpotLine(std::string_view line, calendar::DateTime now) {
  const size_t marker = line.find(spotMarker);
  const SpotPieces pieces = spotPieces(line);
  SpotLineReading reading;
  reading.lineFrequency = marker != std::string_view::npos ? frequencyOfPiece(pieces[2]) : 0;

  const std::string_view read = line.substr(0, spotLineReadLength);
  const bool readMarked =
      marker != std::string_view::npos && marker + spotMarker.size() <= read.size();
  const bool wholeLineRead = read.size() == line.size();
  const SpotPieces readPieces = wholeLineRead ? pieces : clippedPieces(pieces, line, read.size());
  Spot& spot = reading.spot;
  const std::string_view source = readPieces[0];
  spot.source = text::equalsIgnoreCase(source, "Local") ? LocalSource : RemoteSource;
  const std::string_view spotter = readPieces[1];
  spot.spotter = text::copyBounded(spotter.substr(0, spotter.find('-')), spotCallCapacity);
  if (readMarked)
    spot.frequency = wholeLineRead ? reading.lineFrequency : frequencyOfPiece(readPieces[2]);
  spot.call = text::copyBounded(readPieces[3], spotCallCapacity);
  spot.time = readMarked ? timeOfMarkedLine(read, now) : 0;
  return reading;
}

std::string spotLineOf(const Spot& spot, const platform::LocaleInfo& locale) {
  std::string line = "SPOT:";
  line += spot.source == LocalSource ? "Local" : "Remote";
  line += ',';
  line += spot.spotter;
  line += ',';
  line += std::to_string(spot.frequency);
  line += ',';
  line += spot.call;
  line += ',';
  line += calendar::formatDateTimeText(spot.time, "mm/dd/yyyy hhnn", locale);
  line += 'Z';
  return line;
}

}  // namespace orb::band

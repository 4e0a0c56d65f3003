/*
 * Builds the texts that identify a contact by its call and band, from a bare call, an exchange
 * text or a Cabrillo log line.
 */
#include "qso/dupe_keys.h"

#include "qso/exchange_fields.h"
#include "qso/radio.h"
#include "qso/words.h"
#include "text/words.h"

namespace orb::qso {

std::string dupeKey(std::string_view call, int32_t bandMeters) {
  std::string key = text::copyBounded(call, dupeKeyCapacity);
  key += '_';
  key += std::to_string(bandMeters);
  // The suffix was added after the first cut, so the key is cut again; K1ABC on band 20 gives
  // "K1ABC_20".
  return text::copyBounded(key, dupeKeyCapacity);
}

std::string dupeKeyOfText(std::string_view text, int32_t bandMeters, int capacity) {
  return text::copyBounded(dupeKey(findCall(text, capacity), bandMeters), capacity);
}

std::string dupeInfoOfLogLine(std::string_view line) {
  std::string info;
  if (line.find("QSO: ") == std::string_view::npos) return info;
  WordCursor<isCabrilloSeparator> words(line);
  std::string_view word;
  int32_t frequencyKhz = 0;
  // Words count from the start of the line. Word 1 must come before word 8, whose band is worked
  // out from its frequency. A line ending after the mode returns the part collected, as in
  // "14025,CW,".
  for (int index = 0; index <= 10 && words.next(word); ++index) {
    switch (index) {
      case 1:
        frequencyKhz = text::readLeadingInt(word);
        info.append(word).append(",");
        break;
      case 2:
        info.append(word).append(",");
        break;
      case 8:
        info.append(word).append("_");
        info.append(std::to_string(bandOfKhz(frequencyKhz))).append(",");
        break;
      case 10:
        info.append(word);
        break;
      default:
        break;
    }
  }
  return info;
}

}  // namespace orb::qso

// The field extractors: each picks one field out of a free-form exchange
// text by the kind of its words, the last qualifying word winning. Results
// are cut to `capacity` characters (0 or less gives the empty text).
#pragma once

#include <string>
#include <string_view>

namespace orb::qso {

// The last call-sign word after the host's macro markers are removed.
std::string findCall(std::string_view text, int capacity);
// The signal report: a four-character "dddR" word first, else a three-digit
// word; the digits read backwards must lie in 111..995. "599" when none.
std::string findRst(std::string_view text, int capacity);
// The last word of 1 to 5 digits after marker removal; "000" reads as none.
std::string findSerial(std::string_view text, int capacity);
// The text holds the serial macro "^" or a serial number.
bool hasSerial(std::string_view text);
// The call (cut to `callCapacity`) and the serial (cut to 5) of one text,
// with a single marker removal; `hasSerial` as the function of that name.
struct CallAndSerial {
  std::string call;
  std::string serial;
  bool hasSerial = false;
};
CallAndSerial findCallAndSerial(std::string_view text, int callCapacity);

// The contest prefix (multiplier) of the exchange's call sign.
std::string findPrefix(std::string_view text, int capacity);

}  // namespace orb::qso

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
// The call and serial words of one text, found with a single marker
// removal, as views for callers that compose a line from them at once.
// `call` is `findCall` uncut, `serial` is `findSerial` with capacity 5 and
// `hasSerial` the function of that name. Views into the text or into the
// object itself, hence not copyable.
class ExchangeWords {
 public:
  // What the walk looks for; with SerialOnly `call` stays empty.
  enum Wanted { CallAndSerial, SerialOnly };
  explicit ExchangeWords(std::string_view text, Wanted wanted = CallAndSerial);
  ExchangeWords(const ExchangeWords&) = delete;
  ExchangeWords& operator=(const ExchangeWords&) = delete;

  std::string_view call() const { return call_; }
  std::string_view serial() const { return serial_; }
  bool hasSerial() const;
  std::string_view text() const { return text_; }
  // No "<" or ">" in the text: the words are the text's own.
  bool isUnmarked() const { return !marked_; }
  bool isHyphenated() const { return hyphenated_; }
  // The call holds a "/".
  bool callIsPortable() const { return callIsPortable_; }

 private:
  std::string_view text_;
  bool marked_ = false, hyphenated_ = false, callIsPortable_ = false;
  std::string unmarked_;  // used only when the text holds markers
  std::string_view call_, serial_;
};

// The contest prefix (multiplier) of the exchange's call sign.
std::string findPrefix(std::string_view text, int capacity);
// The same for a text whose words are already found: where it holds neither
// markers nor hyphens, the call the prefix is read from is its last
// call-sign word, which the words hold, and the text is not walked again.
std::string findPrefix(const ExchangeWords& words, int capacity);

}  // namespace orb::qso

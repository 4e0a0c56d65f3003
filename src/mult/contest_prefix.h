// The contest prefix of a call sign, and of an exchange text through the
// last call-sign word in it: the multiplier of a QSO in a prefix contest.
#pragma once

#include <string>
#include <string_view>

namespace orb::mult {

// 0 not a call sign, 1 a call sign without "/", 2 a call sign with "/".
enum CallSignKind { NotACall = 0, PlainCall = 1, PortableCall = 2 };
CallSignKind callSignKind(std::string_view text);

// The capacity every caller in the module uses for a contest prefix.
inline constexpr int contestPrefixCapacity = 6;

// The prefix of the last call-sign word of `text` (hyphens end the last
// word); empty when the text holds no call-sign word.
std::string contestPrefixOfText(std::string_view text, int capacity);

// The prefix of one call sign, at most `capacity` characters; empty when the
// call is no call sign or is a portable form without a second part.
std::string contestPrefixOfCall(std::string_view call, int capacity);

// The same for a call sign whose kind the caller has found already.
std::string contestPrefixOfCall(std::string_view call, CallSignKind kind, int capacity);

// The rules by which a contest prefix is made.
enum class PrefixRule {
  NoCallSign,         // no word of the text is a call sign: no prefix
  CutFromOtherWord,   // the call is cut at a hyphen from a last word that is
                      // no call sign, and no word is one: no prefix
  PlainCall,          // no "/": the call up to its last character that is no letter
  NoSecondPart,       // a portable form of one part: no prefix
  PrefixBeforeSlash,  // the second part is a call sign: the first part
  DigitAfterSlash,    // the second part is a digit: the first part, its call area changed
  PartAfterSlash,     // any other second part: that part
};

// What DigitAfterSlash did to the first part.
enum class CallAreaChange {
  Replaced,    // its last digit replaced by the digit
  PutInFront,  // it holds no digit: the digit put in front
  Unchanged,   // it holds only letters and stays as it is
};

// How contestPrefixOfText made the prefix of a text, step by step, for a
// diagnostic that says so; it is made by the same code.
struct ContestPrefixAccount {
  std::string prefix;  // empty when none
  // The call sign the prefix is taken from, at most 12 characters; empty
  // for NoCallSign.
  std::string call;
  PrefixRule rule = PrefixRule::NoCallSign;
  std::string first, second;      // the first two parts of a portable call
  bool partsAfterSecond = false;  // more parts follow them, not read
  bool operatingSuffix = false;   // PartAfterSlash: the part says how, not where
  CallAreaChange callArea = CallAreaChange::Replaced;  // for DigitAfterSlash
  // What the prefix is cut from: the call without its trailing letters,
  // the first part (its call area changed) or the second part.
  std::string taken;
  size_t droppedLetters = 0;  // PlainCall: the letters cut off its end
  // `taken` held more than the capacity: a plain call keeps its last
  // characters, a portable one its first.
  bool cut = false;
  bool zeroAppended = false;  // a taken part of letters only got a "0"
};
ContestPrefixAccount explainContestPrefix(std::string_view text, int capacity);

// True when some space-separated word of `text` passes isCallSign.
bool hasCallSignWord(std::string_view text);

// The call sign a prefix is taken from: the last word (cut at spaces and
// hyphens) when it is a call sign, else the last call-sign word of the text
// before it (cut at spaces only). Empty when none; cut to `capacity`.
std::string findCallForPrefix(std::string_view text, int capacity);

// Exactly one character, a digit.
bool isSingleDigit(std::string_view text);
// At least one character, all letters.
bool isAllLetters(std::string_view text);
// The text with its last digit replaced by `replacement`; a text without
// digits gets it put in front; a letters-only text is returned unchanged.
std::string replaceLastDigit(std::string_view text, char replacement);

}  // namespace orb::mult

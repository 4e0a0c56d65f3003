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

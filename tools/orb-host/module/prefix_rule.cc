/*
 * Puts the recorded derivation of a contest prefix into words. Outcomes without a prefix get fixed
 * texts at once; plain calls and calls with a slash each go to their own helper, which starts with
 * the rule and appends a clause for every further step the account records. Nothing is derived
 * again here, so the wording is right only if the account's fields agree with its rule.
 */
#include "module/prefix_rule.h"

namespace orb::host {

namespace {

std::string capacityText() { return std::to_string(mult::contestPrefixCapacity); }

std::string plainRule(const mult::ContestPrefixAccount& account) {
  std::string rule = "a call without \"/\": the call up to its last character that is not a letter";
  // `taken` has to be the leading part of `call`, since the text from its length onwards is shown
  // as dropped: QX1ABC with QX1 taken shows ABC.
  if (account.droppedLetters > 0)
    rule += " (the trailing " + account.call.substr(account.taken.size()) + " dropped)";
  if (account.cut)
    rule += ", " + account.taken + " cut to its last " + capacityText() + " characters";
  return rule;
}

std::string portableRule(const mult::ContestPrefixAccount& account) {
  using R = mult::PrefixRule;
  const std::string& first = account.first;
  const std::string& second = account.second;
  std::string rule;
  switch (account.rule) {
    case R::PrefixBeforeSlash:
      rule = "a prefix before the slash: " + second + " is a call sign, so " + first +
             " before the slash is the prefix";
      break;
    case R::DigitAfterSlash:
      if (account.callArea == mult::CallAreaChange::Unchanged)
        rule = "a digit after the slash: " + first + " holds only letters and stays as it is";
      else
        rule = "a digit after the slash: the last digit of " + first + " replaced by " + second +
               (account.callArea == mult::CallAreaChange::PutInFront
                    ? " (put in front, as it holds no digit)"
                    : "");
      break;
    default:
      rule = account.operatingSuffix
                 ? "a portable suffix /" + second +
                       ": taken like a prefix, as every part after the slash that is no call sign"
                 : "a prefix after the slash: " + second + " is no call sign, so it is the prefix";
      break;
  }
  // A portable prefix keeps its first characters when cut, while a plain call in plainRule keeps
  // its last.
  if (account.cut)
    rule += ", " + account.taken + " cut to its first " + capacityText() + " characters";
  if (account.zeroAppended) rule += ", \"0\" appended as it holds no digit";
  if (account.partsAfterSecond) rule += "; the parts after the second are not read";
  return rule;
}

}  // namespace

std::string prefixRuleText(const mult::ContestPrefixAccount& account) {
  using R = mult::PrefixRule;
  switch (account.rule) {
    case R::NoCallSign:
      return "no call sign (3 to 10 characters with a letter followed by a digit, not ending in a "
             "digit unless it holds \"/\"): no prefix";
    case R::CutFromOtherWord:
      return account.call + " is cut from a word that is no call sign: no prefix";
    case R::PlainCall:
      return plainRule(account);
    case R::NoSecondPart:
      return "a portable form without a second part: no prefix";
    // These three leave the switch for portableRule, which words PartAfterSlash in its default
    // branch.
    case R::PrefixBeforeSlash:
    case R::DigitAfterSlash:
    case R::PartAfterSlash:
      break;
  }
  return portableRule(account);
}

}  // namespace orb::host

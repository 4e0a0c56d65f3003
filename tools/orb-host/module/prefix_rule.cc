#include "module/prefix_rule.h"

#include <vector>

#include "mult/call_location.h"
#include "mult/contest_prefix.h"
#include "text/ascii.h"
#include "text/call_sign.h"

namespace orb::host {

namespace {

// The longest call looked for in a text.
constexpr int callCapacity = 12;

std::vector<std::string> slashParts(const std::string& call) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= call.size()) {
    size_t end = call.find('/', start);
    if (end == std::string::npos) end = call.size();
    if (end > start) parts.push_back(call.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string plainRule(const std::string& call) {
  size_t end = call.size();
  while (end > 0 && text::isLetter(call[end - 1])) --end;
  const std::string stem = call.substr(0, end);
  std::string rule = "a call without \"/\": the call up to its last character that is not a letter";
  if (end < call.size()) rule += " (the trailing " + call.substr(end) + " dropped)";
  if (stem.size() > static_cast<size_t>(mult::contestPrefixCapacity))
    rule += ", " + stem + " cut to its last " + std::to_string(mult::contestPrefixCapacity) +
            " characters";
  return rule;
}

std::string portableRule(const std::string& call) {
  const std::vector<std::string> parts = slashParts(call);
  if (parts.size() < 2) return "a portable form without a second part: no prefix";
  const std::string& first = parts[0];
  const std::string& second = parts[1];
  std::string taken;  // what the prefix is made of, before it is cut
  std::string rule;
  if (text::isCallSign(second)) {
    taken = first.substr(0, callCapacity);
    rule = "a prefix before the slash: " + second + " is a call sign, so " + first +
           " before the slash is the prefix";
  } else if (mult::isSingleDigit(second)) {
    taken = mult::replaceLastDigit(first.substr(0, callCapacity), second[0]);
    if (mult::isAllLetters(first))
      rule = "a digit after the slash: " + first + " holds only letters and stays as it is";
    else
      rule = "a digit after the slash: the last digit of " + first + " replaced by " + second +
             (taken.size() > first.size() ? " (put in front, as it holds no digit)" : "");
  } else if (mult::isOperatingSuffix(second)) {
    taken = second;
    rule = "a portable suffix /" + second +
           ": taken like a prefix, as every part after the "
           "slash that is no call sign";
  } else {
    taken = second;
    rule = "a prefix after the slash: " + second + " is no call sign, so it is the prefix";
  }
  const auto capacity = static_cast<size_t>(mult::contestPrefixCapacity);
  if (taken.size() > capacity)
    rule += ", " + taken + " cut to its first " + std::to_string(capacity) + " characters";
  if (mult::isAllLetters(taken) && taken.size() < capacity)
    rule += ", \"0\" appended as it holds no digit";
  if (parts.size() > 2) rule += "; the parts after the second are not read";
  return rule;
}

}  // namespace

PrefixRule contestPrefixRule(const std::string& text) {
  PrefixRule result;
  result.call = mult::findCallForPrefix(text, callCapacity);
  result.prefix = mult::contestPrefixOfText(text, mult::contestPrefixCapacity);
  if (result.call.empty()) {
    result.rule =
        "no call sign (3 to 10 characters with a letter followed by a digit, not ending in a "
        "digit unless it holds \"/\"): no prefix";
    return result;
  }
  if (result.prefix.empty() && mult::callSignKind(result.call) != mult::NotACall &&
      !mult::hasCallSignWord(text)) {
    result.rule = result.call + " is cut from a word that is no call sign: no prefix";
    return result;
  }
  result.rule = mult::callSignKind(result.call) == mult::PortableCall ? portableRule(result.call)
                                                                      : plainRule(result.call);
  return result;
}

}  // namespace orb::host

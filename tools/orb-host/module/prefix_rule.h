// The rule by which the core library made a contest prefix, in words
// (mult::explainContestPrefix tells which rule applied and what it did).
#pragma once

#include <string>

#include "mult/contest_prefix.h"

namespace orb::host {

// The rule of `account` in words, without a final full stop, e.g. "a digit
// after the slash: the last digit of QX1ABC replaced by 4".
std::string prefixRuleText(const mult::ContestPrefixAccount& account);

}  // namespace orb::host

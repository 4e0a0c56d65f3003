// The rule by which the contest prefix of a call is made, in words: which
// shape of call it is (a plain call, a prefix before the slash, a digit or
// a prefix after it, a portable suffix) and what was done to it.
#pragma once

#include <string>

namespace orb::host {

struct PrefixRule {
  std::string call;    // the call the prefix is taken from; empty when the text holds none
  std::string prefix;  // the prefix the rule gives; empty when none
  std::string rule;    // in words, without a final full stop
};

// The rule for the prefix of `text` with the capacity every caller of the
// module uses.
PrefixRule contestPrefixRule(const std::string& text);

}  // namespace orb::host

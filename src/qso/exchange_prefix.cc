#include "mult/contest_prefix.h"
#include "qso/exchange_fields.h"

namespace orb::qso {

std::string findPrefix(std::string_view text, int capacity) {
  return mult::contestPrefixOfText(text, capacity);
}

}  // namespace orb::qso

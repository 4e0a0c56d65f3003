#include "mult/contest_prefix.h"
#include "qso/exchange_fields.h"

namespace orb::qso {

std::string findPrefix(std::string_view text, int capacity) {
  return mult::contestPrefixOfText(text, capacity);
}

std::string findPrefix(const ExchangeWords& words, int capacity) {
  const std::string_view text = words.text();
  if (!words.isUnmarked() || text.find('-') != std::string_view::npos)
    return findPrefix(text, capacity);
  if (words.call().empty()) return {};
  return mult::contestPrefixOfCall(words.call(), capacity);
}

}  // namespace orb::qso

/*
 * Takes the contest prefix from an already found call where the text has neither markers nor
 * hyphens, and otherwise has the whole text read.
 */
#include "mult/contest_prefix.h"
#include "qso/exchange_fields.h"

namespace orb::qso {

std::string findPrefix(std::string_view text, int capacity) {
  return mult::contestPrefixOfText(text, capacity);
}

std::string findPrefix(const ExchangeWords& words, int capacity) {
  const std::string_view text = words.text();
  if (!words.isUnmarked() || words.isHyphenated()) return findPrefix(text, capacity);
  // No call gives an empty prefix, on which logQso refuses the QSO.
  if (words.call().empty()) return {};
  return mult::contestPrefixOfCall(
      words.call(), words.callIsPortable() ? mult::PortableCall : mult::PlainCall, capacity);
}

}  // namespace orb::qso

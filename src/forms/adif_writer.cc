/*
 * Turns log lines into ADIF text. adifDocument cuts the log into bounded pieces, exportedTokens
 * splits each piece holding "QSO:" into words without its first three, and adifRecord pairs those
 * words with the tags by position, using adifField to convert and measure each value. Nothing is
 * kept between calls.
 */
#include "forms/adif_writer.h"

#include <cstdint>

#include "text/ascii.h"
#include "text/words.h"

namespace orb::forms {

std::string frequencyMhzText(std::string_view token) {
  const int64_t khz = text::readLeadingInt(token);
  const int64_t magnitude = khz < 0 ? -khz : khz;
  // Adding 1000 keeps the leading zeros and substr drops the added digit: 14025 leaves 25, 1025
  // becomes "025" and the result is "14.025".
  const std::string fraction = std::to_string(1000 + magnitude % 1000).substr(1);
  return (khz < 0 ? "-" : "") + std::to_string(magnitude / 1000) + "." + fraction;
}

std::string adifField(std::string_view name, std::string_view token) {
  const std::string_view cut = token.substr(0, fieldValueCapacity);
  std::string value;
  if (text::equalsIgnoreCase(name, "QSO_DATE")) {
    for (char c : cut)
      if (c != '-') value += c;
  } else if (text::equalsIgnoreCase(name, "FREQ")) {
    value = frequencyMhzText(cut);
  } else if (text::equalsIgnoreCase(name, "MODE") && text::equalsIgnoreCase(cut, "PH")) {
    value = "SSB";  // ADIF knows no mode PH: readers that check the mode list reject it
  } else {
    value = std::string(cut);
  }
  // Measured after the conversion, which can change the length: a MODE of PH is written as SSB
  // with length 3, not 2.
  return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + value;
}

std::vector<std::string_view> logReadingLines(const text::Lines& lines) {
  std::vector<std::string_view> pieces;
  forEachLogReadingLine(lines, [&](std::string_view piece) { pieces.push_back(piece); });
  return pieces;
}

std::vector<std::string> exportedTokens(std::string_view line) {
  // Words end at blanks and at control bytes, which are read as blanks: a
  // tab of an edited log file never reaches a field of the export.
  auto isSeparator = [](char c) {
    // Without the cast, bytes above 127 would be negative where char is signed and would count as
    // separators.
    return static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) == 127;
  };
  std::vector<std::string> tokens;
  size_t at = 0;
  for (int skipped = 0; at < line.size();) {
    while (at < line.size() && isSeparator(line[at])) ++at;
    const size_t start = at;
    while (at < line.size() && !isSeparator(line[at])) ++at;
    if (at == start) break;
    if (skipped < 3)
      ++skipped;
    else
      tokens.emplace_back(line.substr(start, at - start));
  }
  return tokens;
}

std::string adifRecord(const std::vector<std::string>& tokens, const AdifTagList& tags) {
  std::string record;
  bool anyField = false;
  bool ended = false;
  const size_t pairs = std::min(tokens.size(), tags.size());
  for (size_t i = 0; i < pairs && !ended; ++i) {
    const AdifTag& tag = tags[i];
    const bool written = !tag.name.empty();
    if (written) {
      record += adifField(tag.name, tokens[i]);
      anyField = true;
    }
    if (tag.endOfRecord && anyField) {
      record += "<eor>";
      record += adifNewLine;
      record += adifNewLine;
      ended = true;
    }
    // An unnamed tag adds its new line only when it has just ended the record.
    if (tag.newLineAfter && (written || ended)) record += adifNewLine;
  }
  // Fields without an end are left when the line has fewer words than there are tags: ten words
  // against fourteen tags stop before the last one, which carries endOfRecord.
  if (anyField && !ended) {
    record += "<eor>";
    record += adifNewLine;
    record += adifNewLine;
  }
  return record;
}

std::string adifDocument(const text::Lines& logLines, const AdifTagList& tags) {
  std::string document(adifHeader);
  document += adifNewLine;
  document += adifNewLine;
  forEachLogReadingLine(logLines, [&](std::string_view line) {
    // Tested per piece: the tail of a line longer than logLineCapacity gives a record only if it
    // holds "QSO:" itself.
    if (line.find("QSO:") != std::string_view::npos)
      document += adifRecord(exportedTokens(line), tags);
  });
  return document;
}

}  // namespace orb::forms

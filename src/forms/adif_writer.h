// The ADIF file written from the host's log file: header, one record per
// "QSO:" line, CR LF line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/forms_data.h"
#include "text/definition_lines.h"

namespace orb::forms {

inline constexpr std::string_view adifHeader = "Prepared using Zarvo de Tarn version 1.7.6<eoh>";
inline constexpr std::string_view adifNewLine = "\r\n";
// Longest piece of a log line read at once; the rest is read as a line of its own.
inline constexpr size_t logLineCapacity = 199;
// Longest field value; a longer token is cut before it is converted.
inline constexpr size_t fieldValueCapacity = 50;

// Whole kHz read from the start of `token` written as MHz with exactly three
// decimals by integer arithmetic (10368123 gives "10368.123", no number
// gives "0.000").
std::string frequencyMhzText(std::string_view token);

// "<" name ":" length ">" value, the value being the token cut to
// fieldValueCapacity characters and then converted by the field name
// ("QSO_DATE" drops "-", "FREQ" becomes MHz, "MODE" PH becomes SSB). The length always matches the
// value written.
std::string adifField(std::string_view name, std::string_view token);

// The log's lines as they are read for the export: each line cut into
// pieces of at most logLineCapacity characters, handed to `piece` in order
// as views into the lines.
template <class Piece>
void forEachLogReadingLine(const text::Lines& lines, Piece&& piece) {
  for (std::string_view line : lines) {
    if (line.empty()) piece(line);
    for (size_t start = 0; start < line.size(); start += logLineCapacity)
      piece(line.substr(start, logLineCapacity));
  }
}
// The same pieces, gathered.
std::vector<std::string_view> logReadingLines(const text::Lines& lines);

// The words of a log line after the first three ("QSO:" with number and
// position, operator, radio), the line cut at runs of blanks and control
// bytes (a control byte is read as a blank).
std::vector<std::string> exportedTokens(std::string_view line);

// The record of one exported line: fields paired with the tags in order,
// new lines after the tags so flagged and "<eor>" when the record ends. A
// tag without a name writes no field. Empty when no field was written.
std::string adifRecord(const std::vector<std::string>& tokens, const AdifTagList& tags);

// The whole ADIF document of a log: header, an empty line, then the record
// of every line that contains "QSO:".
std::string adifDocument(const text::Lines& logLines, const AdifTagList& tags);

}  // namespace orb::forms

// The host log handed to the module's export in parts, and the exports of
// the parts joined into the export of the whole log.
#include "logs/host_log_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/adif_writer.h"
#include "forms/forms_data.h"

namespace orb::host {
namespace {

// The host log lines of `count` QSOs, each with its line end; the serials
// make some lines longer than others.
std::vector<std::string> hostLogLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i)
    lines.push_back("QSO:" + std::to_string(i) + "A OP LEFT 14025 CW 2025-05-24 1200 DL2ORB 599 " +
                    std::to_string(i) + " K1AB 599 " + std::to_string(i * 7) + "\r\n");
  return lines;
}

std::vector<std::string> partsOf(const std::vector<std::string>& lines, size_t partBytes) {
  std::vector<std::string> parts;
  HostLogParts gather(partBytes, [&](std::string_view part) { parts.emplace_back(part); });
  for (const std::string& line : lines) gather.add(line);
  gather.finish();
  return parts;
}

TEST(HostLogParts, PartsHoldEveryLineInOrderWithinTheirSize) {
  struct Case {
    int qsos;
    size_t partBytes;
    size_t parts;
  };
  const Case cases[] = {
      {0, 100, 1},    // no line: one empty part for the export
      {3, 10000, 1},  // all in one
      {40, 300, 10},  // lines of 65 to 69 bytes, four a part
      {5, 10, 5},     // a line longer than a part is a part of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.qsos) + " QSOs in parts of " + std::to_string(c.partBytes));
    const std::vector<std::string> lines = hostLogLines(c.qsos);
    const std::vector<std::string> parts = partsOf(lines, c.partBytes);
    EXPECT_EQ(parts.size(), c.parts);
    std::string joined, whole;
    for (const std::string& line : lines) whole += line;
    for (const std::string& part : parts) {
      joined += part;
      // Only a part of one line may pass the size; every part ends a line.
      if (part.find("\r\n") != part.rfind("\r\n")) {
        EXPECT_LE(part.size(), c.partBytes);
      }
      if (!part.empty()) {
        EXPECT_EQ(part.substr(part.size() - 2), "\r\n");
      }
    }
    EXPECT_EQ(joined, whole);
  }
}

TEST(HostLogParts, TheJoinedExportsOfThePartsAreTheExportOfTheWholeLog) {
  forms::AdifTagList tags(10);
  const char* names[] = {"FREQ",     "MODE", "QSO_DATE", "TIME_ON",  "STATION_CALLSIGN",
                         "RST_SENT", "STX",  "CALL",     "RST_RCVD", "SRX"};
  for (size_t i = 0; i < tags.size(); ++i) tags[i].name = names[i];
  tags.back().endOfRecord = true;
  tags[7].newLineAfter = true;
  const std::vector<std::string> lines = hostLogLines(50);
  std::string whole;
  for (const std::string& line : lines) whole += line;
  const std::string expected = forms::adifDocument(text::Lines(whole), tags);

  const std::vector<std::string> parts = partsOf(lines, 400);
  ASSERT_GT(parts.size(), 2u);
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string exported = forms::adifDocument(text::Lines(parts[i]), tags);
    joined += i == 0 ? std::string_view(exported) : adifRecords(exported);
  }
  EXPECT_EQ(joined, expected);
  // The header in either letter case, with LF line ends too.
  EXPECT_EQ(adifRecords("Prepared<EOH>\n\n<CALL:2>K1<eor>\n\n"), "<CALL:2>K1<eor>\n\n");
  EXPECT_EQ(adifRecords("Prepared<eoh>\r\n\r\n"), "");
}

}  // namespace
}  // namespace orb::host

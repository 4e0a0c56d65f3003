// A file's text read as lines: every kind of line end, the last line
// without one, and lines long enough to be searched rather than scanned.
#include "platform/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orb::platform {
namespace {

TEST(TextLines, EveryLineEndAndTheLastLine) {
  const std::string a(40, 'a'), b(70, 'b');
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty", "", {}},
      {"one line without an end", "A=1", {"A=1"}},
      {"LF, CR LF and a bare CR", "A\nB\r\nC\rD", {"A", "B", "C", "D"}},
      {"empty lines", "\n\r\n\r\n\n", {"", "", "", ""}},
      {"a last line end makes no line", "A\r\n", {"A"}},
      {"LF CR is two ends", "A\n\rB", {"A", "", "B"}},
      {"long lines", a + "\r\n" + b + "\n" + a + "\r" + b, {a, b, a, b}},
      {"a bare CR in a long line", a + "\r" + b + "\n", {a, b}},
      {"a line end just past the scanned start",
       std::string(32, 'x') + "\ny",
       {std::string(32, 'x'), "y"}},
      {"a NUL is no line end", std::string("A\0B\nC", 5), {std::string("A\0B", 3), "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLines lines(c.text);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines);
    EXPECT_EQ(lines.empty(), c.lines.empty());
  }
}

// Each line is a view into the one text: nothing is copied per line.
TEST(TextLines, LinesAreViewsIntoTheText) {
  const TextLines lines(std::string("first\r\nsecond"));
  const char* start = lines.text().data();
  std::vector<const char*> begins;
  for (std::string_view line : lines) begins.push_back(line.data());
  EXPECT_EQ(begins, (std::vector<const char*>{start, start + 7}));
}

TEST(TextLines, GivenLinesReadAsAFileOfThem) {
  const TextLines lines{"A=1", "", "B=2"};
  EXPECT_EQ(lines.text(), "A=1\n\nB=2\n");
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()),
            (std::vector<std::string>{"A=1", "", "B=2"}));
}

}  // namespace
}  // namespace orb::platform

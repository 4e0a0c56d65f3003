// The report's texts, in process: what joins its HTML is escaped, numbers
// are grouped by thousands, and the extent of a chart's text errs towards
// too much room.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "report/html_text.h"
#include "report/report_parts.h"
#include "report/report_text_width.h"

namespace orb::host {
namespace {

TEST(ReportText, TextJoinsTheMarkupEscaped) {
  struct Case {
    std::string text, html;
  };
  const Case cases[] = {
      {"DL2ORB", "DL2ORB"},
      {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
      {"a & b", "a &amp; b"},
      {"\"quoted\" and 'single'", "&quot;quoted&quot; and &#39;single&#39;"},
      {"&amp;", "&amp;amp;"},  // a reference in the text is text
      {"</script><script>", "&lt;/script&gt;&lt;script&gt;"},
      // What would reorder or hide the text after it is shown as \xNN.
      {"K1\xE2\x80\xAE"
       "CBA",
       "K1\\xE2\\x80\\xAECBA"},
      {"bell\x07", "bell\\x07"},
      {"J\xC3\xBCrgen", "J\xC3\xBCrgen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(escaped(c.text), c.html);
  }
}

TEST(ReportText, NumbersAreGroupedByThousands) {
  struct Case {
    int64_t number;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {-1000, "-1,000"},
      {-100000, "-100,000"},
      {167440, "167,440"},
      {-12345678, "-12,345,678"},
      {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(grouped(c.number), c.text) << c.number;
}

TEST(ReportText, TextWidthGrowsWithItsCharactersAndItsSize) {
  EXPECT_EQ(textWidth("", 12), 0);
  // DejaVu Sans: a digit is 1303/2048 em, "W" 2025/2048, "i" 569/2048.
  EXPECT_DOUBLE_EQ(textWidth("0", 2048), 1303);
  EXPECT_DOUBLE_EQ(textWidth("W", 2048), 2025);
  EXPECT_DOUBLE_EQ(textWidth("i", 2048), 569);
  EXPECT_DOUBLE_EQ(textWidth("10k", 11),
                   textWidth("1", 11) + textWidth("0", 11) + textWidth("k", 11));
  EXPECT_DOUBLE_EQ(textWidth("Mon", 22), 2 * textWidth("Mon", 11));
  // Bold is wider, character by character.
  for (char c = ' '; c <= '~'; ++c)
    EXPECT_GE(textWidth(std::string(1, c), 12, true), textWidth(std::string(1, c), 12)) << c;
  // A character outside the table is wider than any in it, counted once
  // for its bytes; so is a control character.
  double widest = 0;
  for (char c = ' '; c <= '~'; ++c)
    widest = std::max(widest, textWidth(std::string(1, c), 12, true));
  for (const std::string other : {"\xC3\xBC", "\xE2\x80\x93", "\xF0\x9F\x93\xBB", "\t"}) {
    EXPECT_GT(textWidth(other, 12), widest) << other;
    EXPECT_EQ(textWidth("a" + other + "b", 12),
              textWidth("a", 12) + textWidth(other, 12) + textWidth("b", 12));
  }
  EXPECT_EQ(textWidth("\xC3\xBC", 12), textWidth("\xE2\x80\x93", 12));
}

TEST(ReportText, APrefixListOfMoreThanFortyIsFoldedBehindItsCount) {
  for (const size_t count : {0, 1, 40, 41, 1234}) {
    SCOPED_TRACE(count);
    std::vector<std::string> prefixes(count, "DL");
    if (count > 0) prefixes[0] = "<b>";
    const std::string list = prefixList(prefixes);
    size_t items = 0;
    for (size_t at = list.find("<li>"); at != std::string::npos; at = list.find("<li>", at + 1))
      ++items;
    EXPECT_EQ(items, count);
    const bool folded = count > 40;
    EXPECT_EQ(list.rfind(
                  "<details class=\"folded\"><summary>Show all " + grouped(count) + "</summary><ul",
                  0) == 0,
              folded)
        << list.substr(0, 80);
    EXPECT_EQ(list.rfind("<ul class=\"prefixes\">", 0) == 0, !folded) << list.substr(0, 80);
    EXPECT_EQ(list.find("<b>"), std::string::npos);
  }
}

TEST(ReportText, PrefixesSortWithoutRegardToCaseAndTimesReadInUtc) {
  std::vector<std::string> prefixes = {"dl", "K1", "DA", "a1", "Db", "9A"};
  sortPrefixes(prefixes);
  EXPECT_EQ(prefixes, (std::vector<std::string>{"9A", "a1", "DA", "Db", "dl", "K1"}));
  EXPECT_EQ(timeText(0), "1970-01-01 00:00Z");
  EXPECT_EQ(timeText(-1), "1969-12-31 23:59Z");
  EXPECT_EQ(timeText(29134927), "2025-05-24 14:07Z");
}

}  // namespace
}  // namespace orb::host

// orb-host's escaping of text it shows: what acts on a terminal or on the
// layout of a page is written as \xNN, everything else stays.
#include "base/shown_text.h"

#include <gtest/gtest.h>

namespace orb::host {
namespace {

TEST(ShownText, EscapesWhatActsOnTheLayoutAndKeepsTheRest) {
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {
      {"K1ABC 599 001", "K1ABC 599 001"},
      {"J\xC3\xBCrgen \xD0\x96 \xE6\x97\xA5 \xF0\x9F\x93\xBB",
       "J\xC3\xBCrgen \xD0\x96 \xE6\x97\xA5 \xF0\x9F\x93\xBB"},
      {"a\nb", "a\nb"},
      {"tab\there\rcr\x1b[2J", "tab\\x09here\\x0Dcr\\x1B[2J"},
      {"\x7f", "\\x7F"},
      {"\xC2\x85 \xC2\x9F \xC2\xA0",
       "\\xC2\\x85 \\xC2\\x9F \xC2\xA0"},  // C1 controls; a no-break space stays
      {"K1\xE2\x80\xAE"
       "CBA",
       "K1\\xE2\\x80\\xAECBA"},  // right-to-left override
      {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD",
       "\\xE2\\x80\\xAA\\xE2\\x80\\xAB\\xE2\\x80\\xAC\\xE2\\x80\\xAD"},
      {"\xE2\x81\xA6x\xE2\x81\xA9", "\\xE2\\x81\\xA6x\\xE2\\x81\\xA9"},  // isolates
      {"\xE2\x80\x8F\xE2\x80\x8B\xEF\xBB\xBF\xD8\x9C",
       "\\xE2\\x80\\x8F\\xE2\\x80\\x8B\\xEF\\xBB\\xBF\\xD8\\x9C"},
      {"\xE2\x80\x94", "\xE2\x80\x94"},  // an em dash is text
      // Bytes that are no UTF-8: a stray continuation, a cut sequence, an
      // overlong form, a surrogate.
      {"\x80", "\\x80"},
      {"\xE2\x80", "\\xE2\\x80"},
      {"\xC0\xAF", "\\xC0\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {std::string("nul\0in", 6), "nul\\x00in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(shownText(c.text), c.shown);
    // Shown text shown again is the same: the escapes are plain text.
    EXPECT_EQ(shownText(c.shown), c.shown);
  }
  EXPECT_EQ(shownText("a\nb", false), "a\\x0Ab");
}

}  // namespace
}  // namespace orb::host

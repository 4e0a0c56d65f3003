// What the report's HTML may hold: it opens in any browser without a
// network, so it names nothing to fetch and runs nothing (inline CSS and
// SVG, no script, a content security policy that lets the page fetch
// nothing), and every text from a log, a definition or a file name is
// shown as text, never as markup.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "host_runner.h"
#include "svg_elements.h"

namespace orb::host_test {
namespace {

using host::Element;
using host::elementsOf;

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The directives of a content security policy: name, its sources.
std::map<std::string, std::string> directivesOf(const std::string& policy) {
  std::map<std::string, std::string> directives;
  static const std::regex directive(R"re(\s*([a-z-]+)\s+([^;]*?)\s*(;|$))re");
  for (std::sregex_iterator it(policy.begin(), policy.end(), directive), last; it != last; ++it)
    directives[(*it)[1]] = (*it)[2];
  return directives;
}

void expectFetchesNothingAndRunsNothing(const std::string& page) {
  const std::vector<Element> elements = elementsOf(page);
  ASSERT_FALSE(elements.empty());

  // The policy: fetch nothing, styles only from the page itself; set in
  // the head before the style sheet and the body it governs.
  int policies = 0;
  bool styled = false, inBody = false;
  for (const Element& e : elements) {
    if (e.tag == "style") styled = true;
    if (e.tag == "body") inBody = true;
    if (e.tag != "meta" || lowered(e.get("http-equiv")) != "content-security-policy") continue;
    ++policies;
    EXPECT_FALSE(styled || inBody) << "the policy comes after what it governs";
    const std::map<std::string, std::string> directives = directivesOf(e.get("content"));
    EXPECT_EQ(directives.size(), 2u) << e.get("content");
    EXPECT_EQ(directives.count("default-src") ? directives.at("default-src") : "", "'none'");
    EXPECT_EQ(directives.count("style-src") ? directives.at("style-src") : "", "'unsafe-inline'");
  }
  EXPECT_EQ(policies, 1);

  // No element that fetches, embeds, runs or sends anything.
  const std::set<std::string> forbidden = {
      "script", "link",   "img",    "image",   "iframe", "frame",  "frameset",      "object",
      "embed",  "applet", "use",    "audio",   "video",  "source", "track",         "form",
      "base",   "input",  "portal", "animate", "set",    "a",      "foreignobject", "noscript"};
  static const std::regex handler(R"re(\son[a-z]+\s*=)re", std::regex::icase);
  static const std::regex reference(
      R"re(\s(src|srcset|href|xlink:href|action|formaction|poster|background|ping|data)\s*=)re",
      std::regex::icase);
  for (const Element& e : elements) {
    SCOPED_TRACE("<" + e.raw.substr(0, 200) + ">");
    EXPECT_EQ(forbidden.count(lowered(e.tag)), 0u);
    EXPECT_FALSE(std::regex_search(e.raw, handler));
    EXPECT_FALSE(std::regex_search(e.raw, reference));
    if (e.tag == "meta") {
      EXPECT_NE(lowered(e.get("http-equiv")), "refresh");
    }
    const std::string style = lowered(e.get("style") + (e.tag == "style" ? e.text : ""));
    for (const char* fetching : {"url(", "@import", "image-set(", "expression("})
      EXPECT_EQ(style.find(fetching), std::string::npos) << fetching;
  }
  // No address of anything outside but the SVG namespace, which names no
  // file the browser fetches.
  std::string rest = page;
  for (size_t at; (at = rest.find("xmlns=\"http://www.w3.org/2000/svg\"")) != std::string::npos;)
    rest.erase(at, 34);
  EXPECT_EQ(rest.find("://"), std::string::npos) << rest.substr(rest.find("://") - 60, 120);
}

class HostReportPolicy : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string sample =
        orb::testing::TempDir::read(std::string(ORB_DATA_DIR) + "/sample-log-cw.cbr");
    // A log named like markup, with a QSO line whose call is markup: the
    // page lists it among the refused QSOs.
    std::string log = sample;
    log.insert(log.find("END-OF-LOG:"),
               "QSO: 14025 CW 2025-05-25 2300 DL2ORB 599 301 <svg/onload=alert(2)> 599 101\n");
    folder.write(hostileName, log);
    // A second station whose own call is markup.
    std::string second = readSource("fixtures/second-station-cw.cbr");
    const size_t call = second.find("CALLSIGN: ");
    second.insert(second.find('\n', call), "\"><b>");
    folder.write("second.cbr", second);
    // A contest whose name is markup.
    std::string definition =
        orb::testing::TempDir::read(std::string(ORB_DATA_DIR) + "/contests/ORB-CW.def");
    definition.replace(definition.find("CONTEST_NAME="), std::string("CONTEST_NAME=").size(),
                       "CONTEST_NAME=<script>alert(\"n\")</script> & ");
    folder.write("contests/ORB-CW.def", definition);
    folder.write("cty.dat", orb::testing::TempDir::read(std::string(ORB_DATA_DIR) + "/cty.dat"));
  }

  std::string report(std::vector<std::string> args) {
    args.insert(args.begin(),
                {"--data", ORB_DATA_DIR, "report", "--contest", "contests/ORB-CW.def"});
    args.insert(args.end(), {"-o", "report.html"});
    const HostRun run = runHost(folder.path(), args);
    EXPECT_EQ(run.status, 2) << run.err;  // the refused QSO
    return orb::testing::TempDir::read(folder.pathOf("report.html"));
  }

  const std::string hostileName = "<img src=x onerror=\"alert(1)\">.cbr";
  orb::testing::TempDir folder;
};

TEST_F(HostReportPolicy, APageOfOneLogFetchesNothingAndRunsNothing) {
  const std::string page = report({hostileName});
  ASSERT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << page.substr(0, 200);
  expectFetchesNothingAndRunsNothing(page);
}

TEST_F(HostReportPolicy, APageOfCheckedLogsFetchesNothingAndRunsNothing) {
  const std::string page = report({hostileName, "second.cbr", "--check"});
  ASSERT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << page.substr(0, 200);
  expectFetchesNothingAndRunsNothing(page);
}

TEST_F(HostReportPolicy, TextsOfLogsDefinitionsAndFileNamesAreShownAsText) {
  const std::string page = report({hostileName, "second.cbr", "--check"});
  struct Case {
    const char* what;
    std::string raw, shown;
  };
  const Case cases[] = {
      {"the log's file name", "<img src=x", "&lt;img src=x onerror=&quot;alert(1)&quot;&gt;.cbr"},
      {"the contest's name", "<script>alert(",
       "&lt;script&gt;alert(&quot;n&quot;)&lt;/script&gt; &amp; ORB"},
      {"an own call", "W1ORB\"><b>", "W1ORB&quot;&gt;&lt;b&gt;"},
      {"a refused QSO's call", "<svg/onload", "&lt;svg/onload=alert(2)&gt;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(page.find(c.raw), std::string::npos);
    EXPECT_NE(page.find(c.shown), std::string::npos) << c.shown;
  }
}

}  // namespace
}  // namespace orb::host_test

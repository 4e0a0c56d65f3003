/*
 * Fills ModuleState from the definition file, one group of values per step. Each step reads the
 * file again through openDefinition and, when that gives no lines, returns false before touching
 * the state, so whatever the state held stays. Single values are looked up by key and cut to a
 * capacity, while web addresses and categories walk the lines against a table of line starts. Two
 * steps also raise the caller's ok flag, and none lowers it.
 */
#include "frame/definition_steps.h"

#include <optional>

#include "text/definition_lines.h"
#include "text/readable_file.h"
#include "text/words.h"

namespace orb::frame {

using text::copyBounded;
using text::Lines;
using text::valueOfKey;

namespace {

// The definition file as lines, or nothing after the message of every step.
std::optional<Lines> openDefinition(platform::Platform& platform, const std::string& path) {
  std::optional<Lines> lines;
  // A file that cannot be opened and one whose reading fails both leave lines absent, so one
  // message below serves both.
  if (text::canBeOpened(platform, path)) lines = platform.readLines(path);
  if (!lines) showCannotOpenDefinition(platform, path);
  return lines;
}

// lineStart is matched at the beginning of a line; key, the same name without "=", is what
// valueOfKey looks up.
struct WebKey {
  std::string_view lineStart;  // measured once, not for every line
  const char* key;
  WebAddress address;
};
constexpr WebKey webKeys[] = {
    {"RULES_URL_CW=", "RULES_URL_CW", RulesCw},
    {"RULES_URL_SSB=", "RULES_URL_SSB", RulesSsb},
    {"RECORDS_URL_CW=", "RECORDS_URL_CW", RecordsCw},
    {"RECORDS_URL_SSB=", "RECORDS_URL_SSB", RecordsSsb},
    {"TIPS_URL_CW=", "TIPS_URL_CW", TipsCw},
    {"TIPS_URL_SSB=", "TIPS_URL_SSB", TipsSsb},
};

}  // namespace

void showCannotOpenDefinition(platform::Platform& platform, const std::string& path) {
  platform.messageBox(
      text::cannotOpenMessage(platform, path, "Can not open definition file " + path));
}

bool readIdentity(ModuleState& state, calendar::SessionData& sessions, platform::Platform& platform,
                  const std::string& path) {
  const auto lines = openDefinition(platform, path);
  if (!lines) return false;
  state.contestName.clear();
  state.shortName.clear();
  state.logsSubdirectory.clear();
  state.contestStartText.clear();
  state.contestName = copyBounded(valueOfKey(*lines, "CONTEST_NAME"), capacity::contestName);
  state.shortName = copyBounded(valueOfKey(*lines, "CONTEST_SHORTNAME"), capacity::shortName);
  state.sponsor = copyBounded(valueOfKey(*lines, "CONTEST_SPONSOR"), capacity::sponsor);
  state.logsSubdirectory = copyBounded(valueOfKey(*lines, "LOGS_SUBDIRECTORY"), capacity::path);
  state.contestStartText =
      copyBounded(valueOfKey(*lines, "CONTEST_START"), capacity::contestStartText);
  // Comes after the start text is stored, since the sessions are loaded from the cut text in the
  // state.
  calendar::loadSessions(sessions, platform, state.contestStartText, *lines);
  return true;
}

bool readWebAddresses(ModuleState& state, platform::Platform& platform, const std::string& path,
                      bool& ok) {
  const auto lines = openDefinition(platform, path);
  if (!lines) return false;
  for (std::string& address : state.webAddresses) address.clear();
  for (std::string_view line : *lines) {
    for (const WebKey& web : webKeys) {
      if (!text::beginsWith(line, web.lineStart)) continue;
      // Looked up over all lines, not taken from this one, so a key that occurs twice gives the
      // same value both times.
      const std::string value = valueOfKey(*lines, web.key);
      // An address marked this way stays empty, as cleared above.
      if (value.find("NOT_AVAILABLE") == std::string::npos)
        state.webAddresses[web.address] = copyBounded(value, capacity::webAddress);
      break;
    }
  }
  ok = true;
  return true;
}

bool readCallDataFileName(ModuleState& state, platform::Platform& platform,
                          const std::string& path) {
  const auto lines = openDefinition(platform, path);
  if (!lines) return false;
  state.callDataFileName = copyBounded(valueOfKey(*lines, "CALLDATA_FILE"), capacity::path);
  return true;
}

bool readCategories(ModuleState& state, platform::Platform& platform, const std::string& path,
                    bool& ok) {
  const auto lines = openDefinition(platform, path);
  if (!lines) return false;
  state.station.operatorPosition = "A";
  // Copies the own call as it stands now, so it has to be set before this step runs.
  state.station.operatorId = copyBounded(state.station.ownCall, qso::capacity::operatorId);
  // Gathered apart and moved in at the end, so lists of an earlier read are replaced, not added
  // to.
  CategoryLists categories;
  struct ClassLine {
    std::string_view start;
    std::optional<Category> list;  // power multipliers are accepted and not kept
  };
  static const ClassLine classLines[] = {
      {"OP_CLASS=", OperatorClasses}, {"MODE_CLASS=", ModeClasses}, {"BAND_CLASS=", BandClasses},
      {"POWER_CLASS=", PowerClasses}, {"POWER_MULT_HP=", {}},       {"POWER_MULT_LP=", {}},
      {"POWER_MULT_QRP=", {}},
  };
  for (std::string_view line : *lines) {
    for (const ClassLine& entry : classLines) {
      if (!text::beginsWith(line, entry.start)) continue;
      const std::string value = text::lineStartValue(line);
      // Each matching line adds one entry, in file order and with duplicates kept; an empty value
      // or a power multiplier adds none.
      if (entry.list && !value.empty()) categories[*entry.list].push_back(value);
      break;
    }
  }
  state.categories = std::move(categories);
  ok = true;
  return true;
}

std::string hostDirectory(platform::Platform& platform) {
  const std::string exe = platform.hostExecutablePath();
  // The test compares before it decrements, so index 0 is still examined and the unsigned i ends
  // the loop without being used after wrapping.
  for (size_t i = exe.size(); i-- > 0;)
    if (platform.isFolderSeparator(exe[i])) return exe.substr(0, i);
  return exe;
}

bool readHostDirectoryNames(ModuleState& state, platform::Platform& platform,
                            const std::string& path) {
  const auto lines = openDefinition(platform, path);
  if (!lines) return false;
  const std::string folder = hostDirectory(platform);
  // hostDirectory drops the last separator, so the value is joined on directly and has to bring
  // its own, as the tag file name below does.
  state.dllFileName = copyBounded(folder + valueOfKey(*lines, "DLL_FILE"), capacity::path);
  state.sponsorLogoFileName =
      copyBounded(folder + valueOfKey(*lines, "SPONSOR_LOGO_FILE"), capacity::path);
  state.adifTagFileName = copyBounded(folder + "\\ZarvoAdifTags.txt", capacity::path);
  return true;
}

}  // namespace orb::frame

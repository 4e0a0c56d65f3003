/*
 * Builds a Cabrillo log as one string from header values and the module's QSO lines.
 * chooseCategories and keptHeaderLines prepare two parts of the CabrilloHeader, and cabrilloLog
 * puts the text together in a fixed order. The tags written here and those filtered from the input
 * header have to agree, or a line would appear twice or get lost.
 */
#include "cabrillo_writer.h"

#include "module_api.h"
#include "text/ascii.h"

#ifndef ORB_HOST_VERSION
// Has to be a quoted string, because it is joined to the neighbouring literals at compile time.
#define ORB_HOST_VERSION "0"
#endif

namespace orb::host {

namespace {

// Ties a header tag to its option and to the pair of module exports that list its entries. The
// member pointers let one loop serve every category.
struct CategoryKind {
  const char* tag;
  const char* option;
  CountExport ModuleExports::*count;
  EntryExport ModuleExports::*entry;
};

// The order here is the order in which the category lines are written.
const CategoryKind kCategoryKinds[] = {
    {"CATEGORY-OPERATOR", "category-operator", &ModuleExports::NUMOPCLASSES,
     &ModuleExports::OPCLASSATINDEX},
    {"CATEGORY-BAND", "category-band", &ModuleExports::NUMBANDCLASSES,
     &ModuleExports::BANDCLASSATINDEX},
    {"CATEGORY-MODE", "category-mode", &ModuleExports::NUMMODECLASSES,
     &ModuleExports::MODECLASSATINDEX},
    {"CATEGORY-POWER", "category-power", &ModuleExports::NUMPOWERCLASSES,
     &ModuleExports::POWERCLASSATINDEX},
};

// Tags orb-host writes itself; everything else of an input header is kept.
const char* const kWrittenTags[] = {
    "START-OF-LOG",      "END-OF-LOG",    "CREATED-BY",    "CONTEST",
    "CALLSIGN",          "CLAIMED-SCORE", "QSO",           "X-QSO",
    "CATEGORY-OPERATOR", "CATEGORY-BAND", "CATEGORY-MODE", "CATEGORY-POWER",
};

// The first line with the tag wins and the match is case-sensitive. An absent tag and an empty
// value look the same to the caller.
std::string headerValue(const LogFile& log, const std::string& tag) {
  for (const auto& [name, value] : log.header)
    if (name == tag) return value;
  return {};
}

}  // namespace

std::vector<std::pair<std::string, std::string>> chooseCategories(const ModuleExports& module,
                                                                  const Arguments& arguments,
                                                                  const LogFile& log) {
  std::vector<std::pair<std::string, std::string>> categories;
  for (const CategoryKind& kind : kCategoryKinds) {
    const std::vector<std::string> offered = readList(module.*kind.count, module.*kind.entry);
    std::string value;
    if (arguments.has(kind.option)) {
      const std::string wanted = arguments.value(kind.option);
      // Stores the contest's spelling rather than the user's. If entries differ only in case, the
      // last one wins.
      for (const std::string& entry : offered)
        if (text::equalsIgnoreCase(entry, wanted)) value = entry;
      if (value.empty()) {
        std::string list;
        for (const std::string& entry : offered) list += (list.empty() ? "" : ", ") + entry;
        throw UserError("--" + std::string(kind.option) + " " + wanted +
                        " is not offered by the contest (" + (list.empty() ? "none" : list) + ")");
      }
    } else {
      // The value from the log is taken as it stands. Only a value from the option is compared
      // with the offered entries.
      value = headerValue(log, kind.tag);
      if (value.empty() && !offered.empty()) value = offered.front();
    }
    // Added even when the value is empty, so the result has one pair for each row of
    // kCategoryKinds.
    categories.emplace_back(kind.tag, value);
  }
  return categories;
}

std::vector<std::pair<std::string, std::string>> keptHeaderLines(const LogFile& log) {
  std::vector<std::pair<std::string, std::string>> kept;
  for (const auto& [tag, value] : log.header) {
    bool written = false;
    for (const char* own : kWrittenTags) written = written || tag == own;
    // Input order and repeated tags survive, so two SOAPBOX lines both stay.
    if (!written) kept.emplace_back(tag, value);
  }
  return kept;
}

std::string cabrilloLog(const ModuleExports& module, const CabrilloHeader& header,
                        const std::vector<std::string>& qsoLines) {
  std::string out = "START-OF-LOG: 3.0\n";
  out += "CREATED-BY: orb-host " ORB_HOST_VERSION "\n";
  out += "CONTEST: " + header.contest + "\n";
  out += "CALLSIGN: " + header.callsign + "\n";
  for (const auto& [tag, value] : header.categories) out += tag + ": " + value + "\n";
  out += "CLAIMED-SCORE: " + std::to_string(header.claimedScore) + "\n";
  for (const auto& [tag, value] : header.kept) out += tag + ": " + value + "\n";
  for (const std::string& line : qsoLines) {
    // Zeroed for each line and one byte longer than the capacity passed on, so a result that fills
    // the capacity still ends in a NUL and nothing is left from the line before.
    char buffer[kTextCapacity + 1] = {};
    module.LOGVIEWTOCABRILLOLINE(line.c_str(), buffer, kTextCapacity);
    out += buffer;
    out += "\n";
  }
  out += "END-OF-LOG:\n";
  return out;
}

}  // namespace orb::host

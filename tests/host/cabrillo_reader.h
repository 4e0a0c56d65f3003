// A small Cabrillo 3.0 reader of the tests' own, apart from orb-host's
// writer and log reader: it reads a written log back as a sponsor's log
// check would and names everything it finds wrong with the header.
#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace orb::host_test {

inline std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

struct CabrilloRead {
  std::vector<std::pair<std::string, std::string>> tags;  // every "TAG: value" line but QSO
  std::vector<std::vector<std::string>> qsos;             // the words after "QSO:"
  std::vector<std::string> stray;                         // lines that are neither
  std::string first, last;                                // first and last line

  std::vector<std::string> all(const std::string& tag) const {
    std::vector<std::string> values;
    for (const auto& [name, value] : tags)
      if (name == tag) values.push_back(value);
    return values;
  }
  std::string value(const std::string& tag) const {
    const auto values = all(tag);
    return values.empty() ? std::string() : values.back();
  }
};

inline CabrilloRead readCabrillo(const std::string& text) {
  CabrilloRead read;
  std::istringstream in(text);
  bool firstLine = true;
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (firstLine) read.first = line;
    firstLine = false;
    read.last = line;
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) {
      read.stray.push_back(line);
      continue;
    }
    const std::string tag = line.substr(0, colon);
    const std::string value = line.substr(colon + 1);
    if (tag == "QSO")
      read.qsos.push_back(wordsOf(value));
    else
      read.tags.emplace_back(
          tag, wordsOf(value).empty() ? "" : value.substr(value.find_first_not_of(' ')));
  }
  return read;
}

// The lists a header's values must come from, by tag.
using AllowedValues = std::map<std::string, std::vector<std::string>>;

// The transmitter categories of the format.
inline const std::vector<std::string>& transmitterCategories() {
  static const std::vector<std::string> values = {"ONE", "TWO", "LIMITED", "UNLIMITED", "SWL"};
  return values;
}

// Everything a sponsor's check would refuse in the header of `read`: a tag
// the format requires that is missing or given twice, a value not in its
// list, a claimed score that is no number, a start or end out of place.
inline std::vector<std::string> headerFaults(const CabrilloRead& read, const AllowedValues& allowed,
                                             const std::string& contest, bool transmitter) {
  std::vector<std::string> faults;
  if (read.first != "START-OF-LOG: 3.0") faults.push_back("first line: " + read.first);
  if (read.last != "END-OF-LOG:") faults.push_back("last line: " + read.last);
  std::vector<std::string> required = {"START-OF-LOG",  "END-OF-LOG",        "CONTEST",
                                       "CALLSIGN",      "CATEGORY-OPERATOR", "CATEGORY-BAND",
                                       "CATEGORY-MODE", "CATEGORY-POWER",    "CLAIMED-SCORE"};
  if (transmitter) required.push_back("CATEGORY-TRANSMITTER");
  for (const std::string& tag : required) {
    const auto values = read.all(tag);
    if (values.size() != 1)
      faults.push_back(tag + " given " + std::to_string(values.size()) + " times");
  }
  if (read.value("CONTEST") != contest) faults.push_back("CONTEST: " + read.value("CONTEST"));
  if (wordsOf(read.value("CALLSIGN")).size() != 1)
    faults.push_back("CALLSIGN: " + read.value("CALLSIGN"));
  for (const auto& [tag, values] : allowed) {
    const std::string value = read.value(tag);
    if (!read.all(tag).empty() && std::find(values.begin(), values.end(), value) == values.end())
      faults.push_back(tag + ": " + value + " is not allowed");
  }
  const std::string score = read.value("CLAIMED-SCORE");
  if (score.empty() ||
      !std::all_of(score.begin(), score.end(), [](unsigned char c) { return std::isdigit(c); }))
    faults.push_back("CLAIMED-SCORE: " + score);
  for (const std::string& line : read.stray) faults.push_back("stray line: " + line);
  return faults;
}

// The allowed category values of a contest definition's text, read from its
// *_CLASS= lines, and the transmitter categories.
inline AllowedValues allowedByDefinition(const std::string& definition) {
  const std::pair<const char*, const char*> keys[] = {{"OP_CLASS=", "CATEGORY-OPERATOR"},
                                                      {"BAND_CLASS=", "CATEGORY-BAND"},
                                                      {"MODE_CLASS=", "CATEGORY-MODE"},
                                                      {"POWER_CLASS=", "CATEGORY-POWER"}};
  AllowedValues allowed;
  allowed["CATEGORY-TRANSMITTER"] = transmitterCategories();
  std::istringstream in(definition);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    for (const auto& [key, tag] : keys)
      if (line.rfind(key, 0) == 0) allowed[tag].push_back(line.substr(std::string(key).size()));
  }
  return allowed;
}

// The value of KEY= in a definition's text.
inline std::string definitionKey(const std::string& definition, const std::string& key) {
  std::istringstream in(definition);
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return {};
}

}  // namespace orb::host_test

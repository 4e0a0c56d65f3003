// The alias index held against the plainest reading of the same country
// file: every entry kept in a list, an exact call looked for by comparing
// the whole call with each, then each beginning of the call from the
// longest, compared with each prefix. The two must agree on every call, and
// so must the place of a call/location form read plainly from its parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "mult/call_origin.h"
#include "mult/prefix_sources.h"
#include "mult/prefix_tables.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "text/ascii.h"
#include "text/call_sign.h"
#include "text/words.h"

namespace orb::mult {
namespace {

using orb::testing::FakePlatform;
using orb::testing::TempDir;

struct PlainEntry {
  std::string alias;
  bool exact = false;
  std::string country;
  int32_t ownContinent = 0;
  std::string upperAlias, upperCountry;  // compared without regard to case
};

struct PlainReading {
  std::vector<PlainEntry> entries;
  // The entries by the upper-cased first character of their alias, in file
  // order: only those can match a call of that first character.
  std::array<std::vector<size_t>, 256> byFirst;
  std::vector<std::pair<std::string, int32_t>> records;  // name, continent, in file order

  int32_t continentOfCountry(const std::string& name) const {
    for (const auto& [record, continent] : records)
      if (text::equalsIgnoreCase(record, name)) return continent;
    return 0;
  }
};

int32_t plainContinentNumber(const std::string& code) {
  const std::string upper = text::toUpperAscii(code);
  const char* codes[] = {"NA", "SA", "EU", "AS", "AF", "OC"};
  for (int32_t i = 0; i < 6; ++i)
    if (upper == codes[i]) return i + 1;
  return 0;
}

std::vector<std::string> cut(const std::string& text, const std::string& separators) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    if (separators.find(c) == std::string::npos) {
      piece += c;
    } else {
      pieces.push_back(piece);
      piece.clear();
    }
  }
  pieces.push_back(piece);
  return pieces;
}

PlainReading readPlainly(const std::string& content) {
  PlainReading reading;
  std::string country;
  for (std::string line : cut(content, "\r\n")) {
    line = text::removeBlanks(line);
    if (line.empty()) continue;
    if (line.back() == ':' && std::count(line.begin(), line.end(), ':') == 8) {
      std::vector<std::string> fields;
      for (const std::string& field : cut(line, ":"))
        if (!field.empty()) fields.push_back(field);
      country = fields.back().size() > 12 ? fields.back().substr(fields.back().size() - 12)
                                          : fields.back();
      reading.records.push_back(
          {country, fields.size() >= 4 ? plainContinentNumber(fields[3]) : 0});
      continue;
    }
    if ((line.back() != ',' && line.back() != ';') || country.empty()) continue;
    for (std::string entry : cut(line, ",;")) {
      if (entry.empty()) continue;
      PlainEntry e;
      e.country = country;
      e.exact = entry[0] == '=';
      if (e.exact) entry.erase(0, 1);
      const size_t modifiers = entry.find_first_of("([<{~");
      e.alias = entry.substr(0, modifiers);
      if (modifiers != std::string::npos) {
        const size_t open = entry.find('{', modifiers), close = entry.find('}', open);
        if (open != std::string::npos && close != std::string::npos)
          e.ownContinent = plainContinentNumber(entry.substr(open + 1, close - open - 1));
      }
      e.upperAlias = text::toUpperAscii(e.alias);
      e.upperCountry = text::toUpperAscii(e.country);
      if (!e.alias.empty()) reading.entries.push_back(e);
    }
  }
  for (size_t i = 0; i < reading.entries.size(); ++i)
    reading.byFirst[static_cast<unsigned char>(reading.entries[i].upperAlias[0])].push_back(i);
  return reading;
}

// "country/continent", or "<none>". One pass over the entries that begin
// with the call's first character keeps the best match: an exact call over
// any prefix, a longer prefix over a shorter one (at most the call's first
// 12 characters count), then the primary prefix first without regard to
// case, then the earlier entry.
const PlainEntry* plainBest(const PlainReading& reading, const std::string& call) {
  const std::string upper = text::toUpperAscii(call);
  const std::string_view candidate = std::string_view(upper).substr(0, 12);
  const PlainEntry* best = nullptr;
  size_t bestRank = 0;
  if (upper.empty()) return nullptr;
  for (size_t i : reading.byFirst[static_cast<unsigned char>(upper[0])]) {
    const PlainEntry& e = reading.entries[i];
    size_t rank = 0;
    if (e.exact && e.upperAlias == upper) rank = 100;
    if (!e.exact && candidate.starts_with(e.upperAlias)) rank = e.alias.size();
    if (rank == 0 || rank < bestRank) continue;
    if (rank > bestRank || e.upperCountry < best->upperCountry) {
      best = &e;
      bestRank = rank;
    }
  }
  return best;
}

std::string plainAnswer(const PlainReading& reading, const std::string& call) {
  const PlainEntry* best = plainBest(reading, call);
  if (!best) return "<none>";
  const int32_t continent =
      best->ownContinent ? best->ownContinent : reading.continentOfCountry(best->country);
  return best->country + "/" + std::to_string(continent);
}

// The same for the place of the station: a call sign with "/" whose second
// part is no call sign, no single digit and no operating suffix, and which
// no exact call equals, is placed by that part when some alias begins it.
std::string plainLocatedAnswer(const PlainReading& reading, const std::string& call) {
  if (!text::isCallSign(call) || call.find('/') == std::string::npos)
    return plainAnswer(reading, call);
  std::vector<std::string> parts;
  for (const std::string& part : cut(call, "/"))
    if (!part.empty()) parts.push_back(part);
  if (parts.size() < 2) return plainAnswer(reading, call);
  const std::string second = text::toUpperAscii(parts[1]);
  const std::vector<std::string> suffixes = {"P", "M", "MM", "AM", "A", "B", "QRP", "QRPP", "LH"};
  if (text::isCallSign(second) || (second.size() == 1 && std::isdigit(second[0])) ||
      std::find(suffixes.begin(), suffixes.end(), second) != suffixes.end())
    return plainAnswer(reading, call);
  const std::string upper = text::toUpperAscii(call);
  for (const PlainEntry& e : reading.entries)
    if (e.exact && e.upperAlias == upper) return plainAnswer(reading, call);
  const std::string located = plainAnswer(reading, second);
  return located != "<none>" ? located : plainAnswer(reading, call);
}

class AliasDifferential : public ::testing::Test {
 protected:
  void load(const std::string& content) {
    dir.write("cty.dat", content);
    bool ok = false;
    loadPrefixSources(data, platform, dir.write("Contests/x.def", "PREFIXSOURCE=cty.dat\n"), ok);
    ASSERT_TRUE(ok);
    reading = readPlainly(content);
  }
  std::string indexAnswer(const std::string& call) const {
    const CallPlace place = data.prefixes->placeOfCall(call);
    if (!place.country) return "<none>";
    return place.country->name + "/" + std::to_string(place.continent);
  }
  std::string locatedAnswer(const std::string& call) const {
    const auto country = primaryPrefixOfCall(data, call);
    if (!country) return "<none>";
    return *country + "/" + std::to_string(continentOfCall(data, call));
  }
  // Every call answered alike; the number of calls that found a country.
  size_t expectAgreement(const std::vector<std::string>& calls) const {
    size_t found = 0;
    for (const std::string& call : calls) {
      const std::string expected = plainAnswer(reading, call);
      EXPECT_EQ(indexAnswer(call), expected) << "call \"" << call << "\"";
      EXPECT_EQ(locatedAnswer(call), plainLocatedAnswer(reading, call))
          << "call \"" << call << "\"";
      found += expected != "<none>";
    }
    return found;
  }
  // The entry a call's origin names as the one that decided it is the
  // plain reading's best match for the text that placed the call.
  void expectOriginsAgree(const std::vector<std::string>& calls) {
    const SourceListing listing = listSources(*data.prefixes, platform);
    auto named = [](bool exact, const std::string& alias, const std::string& country) {
      return (exact ? "=" : "") + alias + " of " + country;
    };
    for (const std::string& call : calls) {
      const CallOrigin origin = originOfCall(data.prefixes.get(), listing, call);
      const PlainEntry* best = plainBest(reading, std::string(origin.location.placedBy));
      EXPECT_EQ(origin.decided ? named(origin.decided->exactCall, origin.decided->alias,
                                       origin.decided->country)
                               : "<none>",
                best ? named(best->exact, best->alias, best->country) : "<none>")
          << "call \"" << call << "\"";
      EXPECT_EQ(origin.continentFromEntry, best && best->ownContinent != 0)
          << "call \"" << call << "\"";
    }
  }

  TempDir dir;
  FakePlatform platform;
  MultiplierData data;
  PlainReading reading;
};

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> sampleLogCalls() {
  std::vector<std::string> calls;
  std::istringstream log(fileText(ORB_DATA_DIR "/sample-log-cw.cbr"));
  for (std::string line; std::getline(log, line);) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.size() >= 9 && w[0] == "QSO:") calls.push_back(w[8]);
  }
  return calls;
}

TEST_F(AliasDifferential, BundledFileWithItsAliasesTheSampleLogAndRandomCalls) {
  load(fileText(ORB_DATA_DIR "/cty.dat"));
  std::mt19937 random(20251125);
  std::vector<std::string> calls;
  for (const PlainEntry& e : reading.entries) {
    const std::string& a = e.alias;
    std::string lower = a;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& call :
         {a, a + "1AB", lower + "/P", "DL/" + a, a.substr(0, a.size() - 1)})
      calls.push_back(call);
  }
  std::vector<std::string> logCalls;
  for (const std::string& call : sampleLogCalls()) {
    logCalls.push_back(call);
    logCalls.push_back(call + "/P");
    logCalls.push_back("EA8/" + call);
    // The call at the place of some alias, where it may stand or not.
    logCalls.push_back(call + "/" + reading.entries[random() % reading.entries.size()].alias);
  }
  calls.insert(calls.end(), logCalls.begin(), logCalls.end());
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/abcz";
  for (int i = 0; i < 10000; ++i) {
    std::string call;
    const size_t length = 1 + random() % 15;
    for (size_t k = 0; k < length; ++k) call += alphabet[random() % alphabet.size()];
    calls.push_back(call);
    std::string mutated = reading.entries[random() % reading.entries.size()].alias;
    mutated[random() % mutated.size()] = alphabet[random() % alphabet.size()];
    calls.push_back(mutated + alphabet.substr(random() % 30, random() % 4));
  }
  ASSERT_GT(sampleLogCalls().size(), 250u);
  EXPECT_GT(expectAgreement(calls), calls.size() / 2);
  // Every call of the sample log with its portable forms, and a share of
  // the others: an origin reads every entry.
  std::vector<std::string> explained = logCalls;
  for (size_t i = 0; i < calls.size(); i += 16) explained.push_back(calls[i]);
  expectOriginsAgree(explained);
}

// Files of few characters, so that aliases begin one another, exact calls
// and prefixes share texts and one alias is written for several countries
// in both letter cases.
TEST_F(AliasDifferential, RandomDenseFiles) {
  std::mt19937 random(15);
  const std::string alphabet = "AB1/";
  const char* modifiers[] = {"",       "",     "(5)",  "[8]",  "<1.0/2.0>",
                             "~-1.0~", "{EU}", "{oc}", "{XX}", "(3)[7]{AS}"};
  const char* continents[] = {"NA", "SA", "EU", "AS", "AF", "OC", "AN"};
  auto randomText = [&](size_t maxLength, bool mixedCase) {
    std::string text;
    const size_t length = 1 + random() % maxLength;
    for (size_t k = 0; k < length; ++k) {
      char c = alphabet[random() % alphabet.size()];
      if (mixedCase && random() % 4 == 0) c = static_cast<char>(std::tolower(c));
      text += c;
    }
    return text;
  };
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    std::string content;
    for (int country = 0; country < 8; ++country) {
      // Names differ only by case between some countries: "Ab" and "AB".
      const std::string name = std::string(1, "AaBb"[country % 4]) + char('A' + country / 4);
      content += "Land " + std::to_string(country) + ": 1: 2: " + continents[random() % 7] +
                 ": 0.0: 0.0: 0.0: " + name + ":\r\n";
      for (int line = 0; line < 4; ++line) {
        content += "    ";
        for (int e = 0; e < 12; ++e) {
          if (random() % 2) content += "=";
          content += randomText(random() % 8 == 0 ? 15 : 6, true);
          content += modifiers[random() % std::size(modifiers)];
          content += random() % 9 == 0 ? " ;" : ",";
        }
        content += "\r\n";
      }
    }
    load(content);
    std::vector<std::string> calls;
    for (int i = 0; i < 3000; ++i) calls.push_back(randomText(15, true));
    for (const PlainEntry& e : reading.entries) {
      calls.push_back(e.alias);
      calls.push_back("A1B/" + e.alias);
    }
    EXPECT_GT(expectAgreement(calls), calls.size() / 4);
    expectOriginsAgree(calls);
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace orb::mult

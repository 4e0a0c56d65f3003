// The band plan: one record per "BAND=" line of the contest definition file,
// each the home of the band's score tally, spots and spot settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "band/spot_list.h"
#include "text/definition_lines.h"

namespace orb::band {

inline constexpr int bandNameCapacity = 6;

// QSO counts and points per mode slot; the third slot is cleared with the
// others but nothing adds to it.
struct BandTally {
  int32_t cwQsos = 0;
  int32_t phQsos = 0;
  int32_t thirdQsos = 0;
  int32_t cwPoints = 0;
  int32_t phPoints = 0;
  int32_t thirdPoints = 0;
};

struct Band {
  std::string name;  // at most bandNameCapacity characters
  BandTally tally;
  int32_t lowerLimit = 0;
  int32_t upperLimit = 0;
  SpotList spots;  // with the band's call index
  int32_t sortMethod = FrequencyAscending;
  int32_t maximumSpotAge = 60;  // minutes
  int32_t filterUpperFrequency = 0;
  int32_t filterLowerFrequency = 0;
  int32_t spottedContinentFilter = 0;
  int32_t spotterContinentFilter = 0;
  int32_t sourceFilter = 0;
  // The fourth, fifth and sixth number of the "BAND=" line, kept as read
  // (these defaults when the line has fewer). Nothing in the module reads
  // them and what they mean to a host is not known, so they are named by
  // their place in the line.
  int32_t fourthValue = 3;
  int32_t fifthValue = 2;
  int32_t sixthValue = 3;

  bool holds(int32_t frequency) const { return lowerLimit <= frequency && frequency <= upperLimit; }
};

// The bands in file order, with the first and the last band of each name
// (without regard to case) found in constant time: a host that asks for
// every band by name pays once per band, not once per band of the plan.
// The list is made whole from the definition; its bands' data change, the
// list and the names do not.
class BandList {
 public:
  BandList() = default;
  explicit BandList(std::vector<Band> bands);

  size_t size() const { return bands_.size(); }
  bool empty() const { return bands_.empty(); }
  Band& operator[](size_t i) { return bands_[i]; }
  const Band& operator[](size_t i) const { return bands_[i]; }
  Band& front() { return bands_.front(); }
  const Band& front() const { return bands_.front(); }
  Band& back() { return bands_.back(); }
  const Band& back() const { return bands_.back(); }
  const Band* data() const { return bands_.data(); }
  auto begin() { return bands_.begin(); }
  auto end() { return bands_.end(); }
  auto begin() const { return bands_.begin(); }
  auto end() const { return bands_.end(); }

  Band* firstNamed(std::string_view name);
  Band* lastNamed(std::string_view name);

 private:
  struct Named {
    size_t first, last;
  };
  std::vector<Band> bands_;
  std::unordered_map<std::string, Named> byName_;  // upper-cased name
};

// A line that passes the band-plan check: it contains "BAND=", has exactly
// five commas before its last character, and the name, lower, upper, fourth
// and fifth pieces are all digits.
bool isValidBandLine(std::string_view line);
// Whether some line of the file is a valid band line.
bool hasValidBandLine(const text::Lines& lines);
// The band a "BAND=name,lower,upper[,fourth,fifth,sixth]" line describes;
// missing limits read as 0, missing further values keep their defaults.
Band bandFromLine(std::string_view line);
// Every line beginning with "BAND=" as a band, in file order.
BandList bandsFromLines(const text::Lines& lines);

// First band whose name equals `name` without regard to case, or null.
Band* bandByName(BandList& bands, std::string_view name);
const Band* bandByName(const BandList& bands, std::string_view name);
// Last band bearing `name`, or null (the score counts on it).
Band* lastBandByName(BandList& bands, std::string_view name);
// First band whose limits contain `frequency`, or null.
Band* bandByFrequency(BandList& bands, int32_t frequency);

}  // namespace orb::band

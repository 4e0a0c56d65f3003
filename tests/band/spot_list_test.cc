// The ordered spot list of a band: one spot per call, the order of the sort
// method after every added spot, refreshed spots left in place until then.
#include "band/spot_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <stdexcept>

#include "band/band_plan.h"
#include "band/spot_line.h"

namespace orb::band {
namespace {

const calendar::DateTime now = calendar::encodeDateTime(2025, 5, 1, 12, 0, 20);

Spot spotOf(std::string call, int32_t frequency, double minutesAgo) {
  Spot spot;
  spot.call = std::move(call);
  spot.frequency = frequency;
  spot.time = minutesAgo < 0 ? 0 : now - minutesAgo / 1440;
  return spot;
}

SpotList::Filed add(SpotList& list, Spot spot, int32_t method) {
  return list.file(std::move(spot), method, [](Spot& added) { added.spottedContinent = 9; });
}

// A report of a stored call, filed: whether it refreshed the stored spot.
// A call with no spot yet is not filed.
bool refreshIfLater(SpotList& list, const Spot& report) {
  return list.find(report.call) && add(list, report, 0) == SpotList::Filed::Refreshed;
}

std::vector<std::string> callsInOrder(const SpotList& list) {
  std::vector<std::string> calls;
  for (size_t i = 0; i < list.size(); ++i) calls.push_back(list.at(i).call);
  return calls;
}

// Whether neighbours stand in the order of `method`, ages taken at `now`.
bool isOrdered(const SpotList& list, int32_t method) {
  for (size_t i = 1; i < list.size(); ++i) {
    const Spot& a = list.at(i - 1);
    const Spot& b = list.at(i);
    const int32_t ageA = displayAgeOf(spotAgeMinutes(a.time, now));
    const int32_t ageB = displayAgeOf(spotAgeMinutes(b.time, now));
    const bool ok = method == 1   ? a.frequency >= b.frequency
                    : method == 2 ? ageA <= ageB
                    : method == 3 ? ageA >= ageB
                                  : a.frequency <= b.frequency;
    if (!ok) return false;
  }
  return true;
}

TEST(SpotList, RandomAddsAndRefreshesKeepTheOrderOfEveryMethod) {
  for (int32_t method = 0; method < 4; ++method) {
    SCOPED_TRACE(method);
    std::mt19937 random(1234 + method);
    SpotList list;
    list.sortBy(method);
    std::vector<std::string> known;
    for (int step = 0; step < 3000; ++step) {
      // Few distinct frequencies and ages, so that equal keys are common.
      const int32_t frequency = 14000 + static_cast<int32_t>(random() % 40);
      const double minutesAgo = random() % 20 == 0 ? -1.0 : static_cast<double>(random() % 1500);
      if (!known.empty() && random() % 3 == 0) {
        const std::string& call = known[random() % known.size()];
        const std::vector<std::string> before = callsInOrder(list);
        const Spot* stored = list.find(call);
        const bool later = spotOf(call, 0, minutesAgo).time > stored->time;
        EXPECT_EQ(refreshIfLater(list, spotOf(call, frequency, minutesAgo)), later);
        ASSERT_EQ(callsInOrder(list), before);  // a refresh moves nothing
        if (later) {
          EXPECT_EQ(list.find(call)->frequency, frequency);
        }
      } else {
        std::string call = "Q" + std::to_string(step) + "ABC";
        known.push_back(call);
        add(list, spotOf(call, frequency, minutesAgo), method);
        ASSERT_TRUE(isOrdered(list, method)) << "after adding " << call;
      }
    }
    EXPECT_EQ(list.size(), known.size());
  }
}

// The order is put in place only when a position is read. With several
// adds, refreshes and sorts between reads, what a read shows must still be
// what ordering after every added spot gives: each spot stands under its key
// at the last add or sort, and without one since the last read nothing moves.
TEST(SpotList, ReadsAfterManyChangesShowTheOrderOfSpotBySpotFiling) {
  const auto keyOf = [](const Spot& spot, int32_t method) {
    return method == 1   ? -spot.frequency
           : method == 2 ? -spot.time
           : method == 3 ? spot.time
                         : spot.frequency;
  };
  for (uint32_t seed = 0; seed < 8; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    SpotList list;
    int32_t method = static_cast<int32_t>(seed % 4);
    list.sortBy(method);
    std::vector<std::string> known;
    std::map<std::string, double> standing;   // key at the last add or sort
    std::vector<std::string> refreshedSince;  // calls whose key may have changed since
    const auto settle = [&](bool everyCall) {
      for (const std::string& call : everyCall ? known : refreshedSince)
        standing[call] = keyOf(*list.find(call), method);
      refreshedSince.clear();
    };
    std::vector<std::string> lastRead;
    bool orderedSinceRead = false;
    for (int step = 0; step < 3000; ++step) {
      const int32_t frequency = 14000 + static_cast<int32_t>(random() % 30);
      const double minutesAgo = static_cast<double>(random() % 600);
      const uint32_t what = random() % 100;
      if (what < 3) {
        method = static_cast<int32_t>(random() % 4);
        list.sortBy(method);
        settle(true);
        orderedSinceRead = true;
      } else if (what < 40 && !known.empty()) {
        const std::string& call = known[random() % known.size()];
        if (refreshIfLater(list, spotOf(call, frequency, minutesAgo)))
          refreshedSince.push_back(call);
      } else if (what < 94) {
        const int32_t before = method;
        if (random() % 50 == 0) method = static_cast<int32_t>(random() % 4);  // sorts afresh
        known.push_back("Q" + std::to_string(step) + "ABC");
        refreshedSince.push_back(known.back());
        add(list, spotOf(known.back(), frequency, minutesAgo), method);
        settle(method != before);
        orderedSinceRead = true;
      } else {
        const std::vector<std::string> calls = callsInOrder(list);
        ASSERT_EQ(calls.size(), known.size());
        if (!orderedSinceRead) {
          ASSERT_EQ(calls, lastRead) << "moved without an add at " << step;
        }
        for (size_t i = 1; i < calls.size(); ++i)
          ASSERT_LE(standing[calls[i - 1]], standing[calls[i]]) << "at " << step << ", " << i;
        lastRead = calls;
        orderedSinceRead = false;
      }
    }
    const std::vector<std::string> calls = callsInOrder(list);
    EXPECT_EQ(std::set<std::string>(calls.begin(), calls.end()),
              std::set<std::string>(known.begin(), known.end()));
  }
}

// Spots of equal key stand by call (without regard to case), whatever order
// they came in and whether they were ordered as added or by a sort of the
// whole list: the listing is the same on every system.
TEST(SpotList, EqualKeysStandByCallInEveryOrderOfFiling) {
  const std::vector<Spot> spots{spotOf("q1bbb", 14025, 5), spotOf("Q9Z", 14025, 5),
                                spotOf("Q1aac", 14025, 5), spotOf("Q1AAA", 14025, 5),
                                spotOf("Q0LOW", 14010, 5)};
  const std::vector<std::string> byCall{"Q1AAA", "Q1aac", "q1bbb", "Q9Z"};
  struct Case {
    int32_t method;
    std::vector<std::string> expected;
  };
  std::vector<std::string> ascending{"Q0LOW"}, descending = byCall;
  ascending.insert(ascending.end(), byCall.begin(), byCall.end());
  descending.push_back("Q0LOW");
  const Case cases[] = {{FrequencyAscending, ascending},
                        {FrequencyDescending, descending},
                        {NewestFirst, ascending},  // equal times: all by call
                        {OldestFirst, ascending}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    std::vector<size_t> order{0, 1, 2, 3, 4};
    do {
      SpotList asAdded, sorted;
      asAdded.sortBy(c.method);
      for (size_t i : order) {
        add(asAdded, spots[i], c.method);
        add(sorted, spots[i], FrequencyAscending);
      }
      sorted.sortBy(c.method);
      ASSERT_EQ(callsInOrder(asAdded), c.expected);
      ASSERT_EQ(callsInOrder(sorted), c.expected);
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

TEST(SpotList, CallsAreMatchedWithoutRegardToCase) {
  SpotList list;
  EXPECT_EQ(add(list, spotOf("Q1ABC", 14025, 5), 0), SpotList::Filed::Added);
  EXPECT_EQ(add(list, spotOf("q1abc", 14025, 5), 0), SpotList::Filed::NotLater);
  EXPECT_EQ(add(list, spotOf("Q1abc", 14027, 3), 0), SpotList::Filed::Refreshed);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(list.find("Q1ABC")->frequency, 14027);
  EXPECT_EQ(list.find("Q1ABC")->spottedContinent, 9);  // prepared once, when added
  ASSERT_NE(list.find("q1AbC"), nullptr);
  EXPECT_EQ(list.find("q1AbC")->call, "Q1ABC");
  EXPECT_EQ(list.find("Q1AB"), nullptr);
  EXPECT_TRUE(refreshIfLater(list, spotOf("q1abc", 14030, 1)));
  EXPECT_FALSE(refreshIfLater(list, spotOf("Q1ABC", 14040, 1)));  // same time
  EXPECT_FALSE(refreshIfLater(list, spotOf("Q2ABC", 14040, 0)));  // not stored
  EXPECT_EQ(list.find("Q1ABC")->frequency, 14030);
}

TEST(SpotList, ARefreshedSpotMovesWithTheNextAddedSpot) {
  SpotList list;
  list.sortBy(NewestFirst);
  add(list, spotOf("Q1AAA", 14010, 30), NewestFirst);
  add(list, spotOf("Q1BBB", 14020, 20), NewestFirst);
  add(list, spotOf("Q1CCC", 14030, 10), NewestFirst);
  EXPECT_EQ(callsInOrder(list), (std::vector<std::string>{"Q1CCC", "Q1BBB", "Q1AAA"}));
  ASSERT_TRUE(refreshIfLater(list, spotOf("Q1AAA", 14011, 1)));
  EXPECT_EQ(callsInOrder(list), (std::vector<std::string>{"Q1CCC", "Q1BBB", "Q1AAA"}));
  add(list, spotOf("Q1DDD", 14040, 5), NewestFirst);
  EXPECT_EQ(callsInOrder(list), (std::vector<std::string>{"Q1AAA", "Q1DDD", "Q1CCC", "Q1BBB"}));
  list.sortBy(FrequencyDescending);
  EXPECT_EQ(callsInOrder(list), (std::vector<std::string>{"Q1DDD", "Q1CCC", "Q1BBB", "Q1AAA"}));
  add(list, spotOf("Q1EEE", 14015, 5), FrequencyAscending);  // another method sorts afresh
  EXPECT_EQ(callsInOrder(list),
            (std::vector<std::string>{"Q1AAA", "Q1EEE", "Q1BBB", "Q1CCC", "Q1DDD"}));
}

// A position past the last spot is a caller's fault: a logic error, never a
// read beyond the order, before and after the order is put in place.
TEST(SpotList, APositionPastTheLastSpotIsALogicError) {
  SpotList list;
  EXPECT_THROW(list.at(0), std::logic_error);
  add(list, spotOf("Q1AAA", 14010, 3), FrequencyAscending);
  add(list, spotOf("Q1BBB", 14020, 2), FrequencyAscending);
  EXPECT_EQ(list.at(1).call, "Q1BBB");
  EXPECT_THROW(list.at(2), std::logic_error);
}

}  // namespace
}  // namespace orb::band

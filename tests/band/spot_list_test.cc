// The ordered spot list of a band: one spot per call, the order of the sort
// method after every added spot, refreshed spots left in place until then.
#include "band/spot_list.h"

#include <gtest/gtest.h>

#include <random>

#include "band/band_plan.h"
#include "band/spot_line.h"

namespace orb::band {
namespace {

const calendar::DateTime now = calendar::encodeDateTime(2025, 5, 1, 12, 0, 20);

TSpot spotOf(std::string call, int32_t frequency, double minutesAgo) {
  TSpot spot;
  spot.call = std::move(call);
  spot.frequency = frequency;
  spot.time = minutesAgo < 0 ? 0 : now - minutesAgo / 1440;
  return spot;
}

TSpotList::Filed add(TSpotList& list, TSpot spot, int32_t method) {
  return list.file(std::move(spot), method, [](TSpot& added) { added.spottedContinent = 9; });
}

std::vector<std::string> callsInOrder(const TSpotList& list) {
  std::vector<std::string> calls;
  for (size_t i = 0; i < list.size(); ++i) calls.push_back(list.at(i).call);
  return calls;
}

// Whether neighbours stand in the order of `method`, ages taken at `now`.
bool isOrdered(const TSpotList& list, int32_t method) {
  for (size_t i = 1; i < list.size(); ++i) {
    const TSpot& a = list.at(i - 1);
    const TSpot& b = list.at(i);
    const int32_t ageA = displayAgeMinutes(a.time, now), ageB = displayAgeMinutes(b.time, now);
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
    TSpotList list;
    list.sortBy(method);
    std::vector<std::string> known;
    for (int step = 0; step < 3000; ++step) {
      // Few distinct frequencies and ages, so that equal keys are common.
      const int32_t frequency = 14000 + static_cast<int32_t>(random() % 40);
      const double minutesAgo = random() % 20 == 0 ? -1.0 : static_cast<double>(random() % 1500);
      if (!known.empty() && random() % 3 == 0) {
        const std::string& call = known[random() % known.size()];
        const std::vector<std::string> before = callsInOrder(list);
        const TSpot* stored = list.find(call);
        const bool later = spotOf(call, 0, minutesAgo).time > stored->time;
        EXPECT_EQ(list.refreshIfLater(spotOf(call, frequency, minutesAgo)), later);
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

TEST(SpotList, CallsAreMatchedWithoutRegardToCase) {
  TSpotList list;
  EXPECT_EQ(add(list, spotOf("Q1ABC", 14025, 5), 0), TSpotList::Filed::Added);
  EXPECT_EQ(add(list, spotOf("q1abc", 14025, 5), 0), TSpotList::Filed::NotLater);
  EXPECT_EQ(add(list, spotOf("Q1abc", 14027, 3), 0), TSpotList::Filed::Refreshed);
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(list.find("Q1ABC")->frequency, 14027);
  EXPECT_EQ(list.find("Q1ABC")->spottedContinent, 9);  // prepared once, when added
  ASSERT_NE(list.find("q1AbC"), nullptr);
  EXPECT_EQ(list.find("q1AbC")->call, "Q1ABC");
  EXPECT_EQ(list.find("Q1AB"), nullptr);
  EXPECT_TRUE(list.refreshIfLater(spotOf("q1abc", 14030, 1)));
  EXPECT_FALSE(list.refreshIfLater(spotOf("Q1ABC", 14040, 1)));  // same time
  EXPECT_FALSE(list.refreshIfLater(spotOf("Q2ABC", 14040, 0)));  // not stored
  EXPECT_EQ(list.find("Q1ABC")->frequency, 14030);
}

TEST(SpotList, ARefreshedSpotMovesWithTheNextAddedSpot) {
  TSpotList list;
  list.sortBy(NewestFirst);
  add(list, spotOf("Q1AAA", 14010, 30), NewestFirst);
  add(list, spotOf("Q1BBB", 14020, 20), NewestFirst);
  add(list, spotOf("Q1CCC", 14030, 10), NewestFirst);
  EXPECT_EQ(callsInOrder(list), (std::vector<std::string>{"Q1CCC", "Q1BBB", "Q1AAA"}));
  ASSERT_TRUE(list.refreshIfLater(spotOf("Q1AAA", 14011, 1)));
  EXPECT_EQ(callsInOrder(list), (std::vector<std::string>{"Q1CCC", "Q1BBB", "Q1AAA"}));
  add(list, spotOf("Q1DDD", 14040, 5), NewestFirst);
  EXPECT_EQ(callsInOrder(list), (std::vector<std::string>{"Q1AAA", "Q1DDD", "Q1CCC", "Q1BBB"}));
  list.sortBy(FrequencyDescending);
  EXPECT_EQ(callsInOrder(list), (std::vector<std::string>{"Q1DDD", "Q1CCC", "Q1BBB", "Q1AAA"}));
  add(list, spotOf("Q1EEE", 14015, 5), FrequencyAscending);  // another method sorts afresh
  EXPECT_EQ(callsInOrder(list),
            (std::vector<std::string>{"Q1AAA", "Q1EEE", "Q1BBB", "Q1CCC", "Q1DDD"}));
}

}  // namespace
}  // namespace orb::band

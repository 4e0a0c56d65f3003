// Where a call places its station: the location part of a call/location
// form, an exact call before it, and the whole call otherwise.
#include "mult/call_location.h"

#include <gtest/gtest.h>

#include <string>

#include "mult/prefix_tables.h"

namespace orb::mult {
namespace {

// Alaska and Hawaii apart from the USA; Farland's QF2 lies in South
// America by an entry of its own; the Argentine LU1DHL/W is written as an
// exact call of Argentina.
constexpr std::string_view world =
    "United States: 05: 08: NA: 43.0: 87.0: 5.0: K:\r\n"
    "    K,W,N,AA;\r\n"
    "Alaska: 01: 01: NA: 61.4: 148.9: 9.0: KL:\r\n"
    "    KL,AL;\r\n"
    "Hawaii: 31: 61: OC: 21.1: 157.5: 10.0: KH6:\r\n"
    "    KH6,KH7;\r\n"
    "Germany: 14: 28: EU: 51.0: -10.0: -1.0: DL:\r\n"
    "    DL,DA;\r\n"
    "Argentina: 13: 14: SA: -34.8: 65.9: 3.0: LU:\r\n"
    "    LU,=LU1DHL/W;\r\n"
    "Farland: 5: 8: NA: 40.0: 70.0: 5.0: QF:\r\n"
    "    QF,QF2{SA};\r\n";

PrefixTables worldTables() {
  PrefixTables tables;
  EXPECT_TRUE(tables.addSourceText(world));
  tables.finish();
  return tables;
}

TEST(CallLocation, TheLocationPartPlacesACallWhereTheRuleTakesIt) {
  const PrefixTables tables = worldTables();
  using R = LocationReading;
  struct Case {
    const char* call;
    const char* country;  // "" for none
    int32_t continent;
    R reading;
    const char* placedBy;
  };
  const Case cases[] = {
      {"K1ABC", "K", 1, R::NotPortable, "K1ABC"},
      {"K1ABC/KL7", "KL", 1, R::LocationPart, "KL7"},
      {"K1ABC/DL", "DL", 3, R::LocationPart, "DL"},
      {"k1abc/dl", "DL", 3, R::LocationPart, "dl"},
      {"KH6ABC/W7", "K", 1, R::LocationPart, "W7"},
      {"ZZ1AB/DL", "DL", 3, R::LocationPart, "DL"},  // a home call of no country
      {"K1ABC/DL/P", "DL", 3, R::LocationPart, "DL"},
      {"K1ABC/QF2", "QF", 2, R::LocationPart, "QF2"},  // the entry's own continent
      // prefix/call: the whole call, by its longest alias.
      {"KH6/K1ABC", "KH6", 6, R::SecondIsCallSign, "KH6/K1ABC"},
      {"DL/K1ABC/P", "DL", 3, R::SecondIsCallSign, "DL/K1ABC/P"},
      {"K1ABC/KL7X", "K", 1, R::SecondIsCallSign, "K1ABC/KL7X"},
      {"K1ABC/4", "K", 1, R::SecondIsDigit, "K1ABC/4"},
      {"KH6ABC/4", "KH6", 6, R::SecondIsDigit, "KH6ABC/4"},
      {"K1ABC/", "K", 1, R::NoSecondPart, "K1ABC/"},
      {"K1ABC//DL", "DL", 3, R::LocationPart, "DL"},  // empty parts are dropped
      {"/K1ABC/DL", "DL", 3, R::LocationPart, "DL"},
      {"/K1ABC", "", 0, R::NoSecondPart, "/K1ABC"},  // no alias begins "/"
      {"K1ABC/ZZ", "K", 1, R::NoAliasBeginsIt, "K1ABC/ZZ"},
      {"ZZ1AB/ZZ", "", 0, R::NoAliasBeginsIt, "ZZ1AB/ZZ"},
      // An exact call equal to the whole call decides before its location.
      {"LU1DHL/W", "LU", 2, R::ExactCallFirst, "LU1DHL/W"},
      {"lu1dhl/w", "LU", 2, R::ExactCallFirst, "lu1dhl/w"},
      {"LU1ABC/W", "K", 1, R::LocationPart, "W"},
      // A word that is no call sign is looked up whole, as any text is.
      {"K1ABC;/DL", "K", 1, R::NotPortable, "K1ABC;/DL"},
      {"K1ABCDEF/DL", "K", 1, R::NotPortable, "K1ABCDEF/DL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    const CallLocation location = locateCall(&tables, c.call);
    EXPECT_EQ(location.place.country ? location.place.country->name : "", c.country);
    EXPECT_EQ(location.place.continent, c.continent);
    EXPECT_EQ(location.reading, c.reading);
    EXPECT_EQ(location.placedBy, c.placedBy);
  }
}

TEST(CallLocation, AnOperatingSuffixInAnyCaseLeavesTheHomeCountry) {
  const PrefixTables tables = worldTables();
  for (const char* suffix :
       {"P", "M", "MM", "AM", "A", "B", "QRP", "QRPP", "LH", "p", "mm", "Qrp", "lh", "qrpp"}) {
    SCOPED_TRACE(suffix);
    EXPECT_TRUE(isOperatingSuffix(suffix));
    const std::string call = std::string("KH6AB/") + suffix;  // the location views into it
    const CallLocation location = locateCall(&tables, call);
    ASSERT_TRUE(location.place.country);
    EXPECT_EQ(location.place.country->name, "KH6");
    EXPECT_EQ(location.reading, LocationReading::OperatingSuffix);
    EXPECT_EQ(location.secondPart, std::string_view(suffix));
  }
  // Near the suffixes but none of them: read as a location.
  for (const char* part : {"PP", "MMM", "QR", "QRPPP", "L", "AB"})
    EXPECT_FALSE(isOperatingSuffix(part)) << part;
  EXPECT_EQ(locateCall(&tables, "KH6ABC/AL").reading, LocationReading::LocationPart);
}

TEST(CallLocation, WithoutPrefixDataNothingPlacesACall) {
  for (const char* call : {"K1ABC", "K1ABC/DL", "KH6/K1ABC", "K1ABC/P"}) {
    SCOPED_TRACE(call);
    const CallLocation location = locateCall(nullptr, call);
    EXPECT_EQ(location.place.country, nullptr);
    EXPECT_EQ(location.place.continent, 0);
  }
  EXPECT_EQ(locateCall(nullptr, "K1ABC/DL").reading, LocationReading::NoAliasBeginsIt);
  EXPECT_EQ(locateCall(nullptr, "K1ABC/P").reading, LocationReading::OperatingSuffix);
}

}  // namespace
}  // namespace orb::mult

// Where a call places its station. A call in call/location form (K1ABC/KL7,
// QX1ABC/DL) is placed by its location part, the same part the contest
// prefix is taken from, so that the country and continent a QSO is scored
// by agree with its multiplier. Every other call is placed by the longest
// alias that begins it.
#pragma once

#include <string_view>

#include "mult/prefix_tables.h"

namespace orb::mult {

// What placed a call, and why the part after its "/" did or did not. The
// second part is read first; whether the whole call is a call sign is asked
// only of a second part that may name a location.
enum class LocationReading {
  NotPortable,       // no "/", or no call sign: the whole call
  NoSecondPart,      // "K1ABC/": the whole call
  SecondIsCallSign,  // prefix/call (KH6/K1ABC): the whole call, by its prefix
  SecondIsDigit,     // a call area of the home country (K1ABC/4): the whole call
  OperatingSuffix,   // how, not where (K1ABC/P, /M, /QRP): the whole call
  ExactCallFirst,    // an exact "=CALL" entry equal to the whole call decides
  NoAliasBeginsIt,   // no alias begins the location part: the whole call
  LocationPart,      // the location part (K1ABC/KL7): its longest alias
};

struct CallLocation {
  CallPlace place;  // no country when nothing places the call
  LocationReading reading = LocationReading::NotPortable;
  // The text the tables were asked about: the location part or the whole
  // call; a view into the call given.
  std::string_view placedBy;
  std::string_view secondPart;  // the part after the first "/"; empty when none
};

// The country and continent of `call` and how they were found. With no
// tables (the prefix data absent) nothing places any call.
CallLocation locateCall(const PrefixTables* tables, std::string_view call);

// The place locateCall gives, without the account of how.
CallPlace placeOfCall(const PrefixTables* tables, std::string_view call);

// P, M, MM, AM, A, B, QRP, QRPP or LH in any case: a part after "/" that
// says how or from what kind of place a station works, not in which country.
bool isOperatingSuffix(std::string_view part);

}  // namespace orb::mult

#include "mult/call_location.h"

#include <cstdint>
#include <cstring>

#include "mult/contest_prefix.h"
#include "text/ascii.h"
#include "text/call_sign.h"

namespace orb::mult {

namespace {

// Whether some byte of `word` is "/".
constexpr bool holdsSlash(uint64_t word) {
  constexpr uint64_t ones = 0x0101010101010101ull, slashes = ones * '/';
  const uint64_t x = word ^ slashes;
  return ((x - ones) & ~x & ones * 0x80) != 0;
}

// Whether the call holds a "/", tested on two loads that overlap (never
// past the text) instead of a byte loop whose end is mispredicted: every
// call looked up passes here, and most hold none.
bool holdsSlash(std::string_view call) {
  const char* p = call.data();
  const size_t n = call.size();
  if (n >= 8 && n <= 16) {
    uint64_t first, last;
    std::memcpy(&first, p, sizeof first);
    std::memcpy(&last, p + n - 8, sizeof last);
    return holdsSlash(first) || holdsSlash(last);
  }
  if (n >= 4 && n < 8) {
    uint32_t first, last;
    std::memcpy(&first, p, sizeof first);
    std::memcpy(&last, p + n - 4, sizeof last);
    return holdsSlash(uint64_t{first} | uint64_t{last} << 32);
  }
  return call.find('/') != std::string_view::npos;
}

// The second non-empty part between "/" (the contest prefix reads the same
// parts; further parts are ignored), given the first "/"; empty when there
// is none. Plain byte loops: this runs for every portable call looked up.
std::string_view secondPartOf(std::string_view call, size_t slash) {
  size_t at = slash;
  if (slash == 0) {  // a leading "/": the first part follows it
    while (at < call.size() && call[at] == '/') ++at;
    while (at < call.size() && call[at] != '/') ++at;
  }
  while (at < call.size() && call[at] == '/') ++at;
  size_t end = at;
  while (end < call.size() && call[end] != '/') ++end;
  return call.substr(at, end - at);
}

// Why the second part of a portable call cannot name where the station is,
// before the tables are asked; LocationPart when it may.
LocationReading readingOfSecondPart(std::string_view second) {
  if (second.empty()) return LocationReading::NoSecondPart;
  if (isSingleDigit(second)) return LocationReading::SecondIsDigit;
  if (isOperatingSuffix(second)) return LocationReading::OperatingSuffix;
  if (text::isCallSign(second)) return LocationReading::SecondIsCallSign;
  return LocationReading::LocationPart;
}

}  // namespace

bool isOperatingSuffix(std::string_view part) {
  // By length, on the upper-cased bytes: it is asked of every portable call.
  if (part.empty() || part.size() > 4) return false;
  char u[4] = {};
  for (size_t i = 0; i < part.size(); ++i) u[i] = text::upperAscii(part[i]);
  switch (part.size()) {
    case 1:
      return u[0] == 'P' || u[0] == 'M' || u[0] == 'A' || u[0] == 'B';
    case 2:
      return (u[1] == 'M' && (u[0] == 'M' || u[0] == 'A')) || (u[0] == 'L' && u[1] == 'H');
    case 3:
      return u[0] == 'Q' && u[1] == 'R' && u[2] == 'P';
    default:
      return u[0] == 'Q' && u[1] == 'R' && u[2] == 'P' && u[3] == 'P';
  }
}

namespace {
// The place of a call that holds a "/", and the account of how: `location`
// comes in holding the whole call as placedBy.
void locatePortableCall(const PrefixTables* tables, std::string_view call, CallLocation& location) {
  size_t slash = 0;
  while (call[slash] != '/') ++slash;
  location.secondPart = secondPartOf(call, slash);
  location.reading = readingOfSecondPart(location.secondPart);
  if (location.reading == LocationReading::LocationPart) {
    if (callSignKind(call) != PortableCall) {
      location.reading = LocationReading::NotPortable;
    } else {
      // An exact call equal to the whole call is what its lookup finds first.
      const CallPlace exact = tables ? tables->placeOfExactCall(call) : CallPlace{};
      if (exact.country) {
        location.reading = LocationReading::ExactCallFirst;
        location.place = exact;
        return;
      }
      const CallPlace place = tables ? tables->placeOfCall(location.secondPart) : CallPlace{};
      if (place.country) {
        location.place = place;
        location.placedBy = location.secondPart;
        return;
      }
      location.reading = LocationReading::NoAliasBeginsIt;
    }
  }
  if (tables) location.place = tables->placeOfCall(call);
}
}  // namespace

CallPlace placeOfCall(const PrefixTables* tables, std::string_view call) {
  // Most calls hold no "/": one lookup of the whole call, as before.
  if (!holdsSlash(call)) return tables ? tables->placeOfCall(call) : CallPlace{};
  CallLocation location;
  locatePortableCall(tables, call, location);
  return location.place;
}

CallLocation locateCall(const PrefixTables* tables, std::string_view call) {
  CallLocation location;
  location.placedBy = call;
  if (holdsSlash(call))
    locatePortableCall(tables, call, location);
  else if (tables)
    location.place = tables->placeOfCall(call);
  return location;
}

}  // namespace orb::mult

#include "mult/call_location.h"

#include "mult/contest_prefix.h"
#include "text/ascii.h"
#include "text/call_sign.h"

namespace orb::mult {

namespace {

// The first two non-empty parts between "/", as the contest prefix reads
// them; the second is empty when there is none.
struct SlashParts {
  std::string_view first, second;
};
SlashParts slashParts(std::string_view call) {
  SlashParts parts;
  size_t start = 0;
  int found = 0;
  while (start < call.size() && found < 2) {
    size_t end = call.find('/', start);
    if (end == std::string_view::npos) end = call.size();
    if (end > start) (found++ == 0 ? parts.first : parts.second) = call.substr(start, end - start);
    start = end + 1;
  }
  return parts;
}

// Why the second part of a portable call cannot name where the station is,
// before the tables are asked; LocationPart when it may.
LocationReading readingOfSecondPart(std::string_view second) {
  if (second.empty()) return LocationReading::NoSecondPart;
  if (text::isCallSign(second)) return LocationReading::SecondIsCallSign;
  if (isSingleDigit(second)) return LocationReading::SecondIsDigit;
  if (isOperatingSuffix(second)) return LocationReading::OperatingSuffix;
  return LocationReading::LocationPart;
}

}  // namespace

bool isOperatingSuffix(std::string_view part) {
  for (std::string_view suffix : {"P", "M", "MM", "AM", "A", "B", "QRP", "QRPP", "LH"})
    if (text::equalsIgnoreCase(part, suffix)) return true;
  return false;
}

CallLocation locateCall(const PrefixTables* tables, std::string_view call) {
  CallLocation location;
  location.placedBy = call;
  // Most calls hold no "/": one lookup of the whole call, as before.
  if (call.find('/') == std::string_view::npos || callSignKind(call) != PortableCall) {
    if (tables) location.place = tables->placeOfCall(call);
    return location;
  }
  location.secondPart = slashParts(call).second;
  location.reading = readingOfSecondPart(location.secondPart);
  if (location.reading == LocationReading::LocationPart) {
    if (tables && tables->placeOfExactCall(call).country) {
      location.reading = LocationReading::ExactCallFirst;
    } else {
      const CallPlace place = tables ? tables->placeOfCall(location.secondPart) : CallPlace{};
      if (place.country) {
        location.place = place;
        location.placedBy = location.secondPart;
        return location;
      }
      location.reading = LocationReading::NoAliasBeginsIt;
    }
  }
  if (tables) location.place = tables->placeOfCall(call);
  return location;
}

}  // namespace orb::mult

// A prefix source file and calls with random contents, and the account a
// diagnostic gives of each call's lookup held against the lookup itself:
// the entry it names as deciding is of the country the tables give and
// names its continent where the tables do; nothing placed, no entry named;
// the account of the contest prefix gives the prefix itself. A difference
// is a logic error and stops the run.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "harness/byte_reader.h"
#include "mult/call_origin.h"
#include "mult/contest_prefix.h"
#include "mult/prefix_tables.h"
#include "text/ascii.h"

using namespace orb::mult;

namespace {

void require(bool holds, const char* what, std::string_view call) {
  if (holds) return;
  std::fprintf(stderr, "call_origin: %s, call \"%.*s\"\n", what, static_cast<int>(call.size()),
               call.data());
  std::abort();
}

void checkCall(const PrefixTables& tables, const SourceListing& listing, std::string_view call,
               int capacity) {
  const CallOrigin origin = originOfCall(&tables, listing, call);
  const CallPlace place = placeOfCall(&tables, call);
  require(origin.location.place.country == place.country &&
              origin.location.place.continent == place.continent,
          "placed otherwise than by the lookup", call);
  if (!place.country) {
    require(!origin.decided && origin.others.empty(), "an entry named for an unplaced call", call);
  } else {
    require(origin.decided.has_value(), "no deciding entry for a placed call", call);
    require(origin.decided->country == place.country->name, "the entry of another country", call);
    require(origin.continentFromEntry == (origin.decided->continent != 0),
            "the entry's own continent told otherwise", call);
    require(origin.countryRecord &&
                orb::text::equalsIgnoreCase(origin.countryRecord->prefix, place.country->name),
            "no record of the country", call);
    for (const OtherEntry& other : origin.others)
      require(other.why != NotDeciding::NoEntryDecided, "an entry without its reason", call);
  }
  for (const int cap : {contestPrefixCapacity, capacity})
    require(explainContestPrefix(call, cap).prefix == contestPrefixOfText(call, cap),
            "the prefix's account gives another prefix", call);
}

}  // namespace

// Parts: the source file's text, the calls one a line, one byte for a
// second prefix capacity.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> parts = orb::fuzz::splitParts(data, size, 3);
  PrefixTables tables;
  tables.addSourceText(parts[0]);
  tables.finish();
  SourceListing listing;
  listSourceText(listing, "fz_prefixes.dat", parts[0]);
  const int capacity = parts[2].empty() ? 0 : static_cast<int8_t>(parts[2][0]);
  const std::string_view calls = parts[1];
  for (size_t start = 0; start <= calls.size();) {
    size_t end = calls.find('\n', start);
    if (end == std::string_view::npos) end = calls.size();
    checkCall(tables, listing, calls.substr(start, end - start), capacity);
    start = end + 1;
  }
  return 0;
}

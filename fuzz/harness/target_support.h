// Steps the fuzz targets share: opening the fixture contest, setting the
// clock from input, and reading every list and text of the open contest
// back through guarded buffers.
#pragma once

#include <cstdint>
#include <string>

#include "harness/byte_reader.h"
#include "harness/fuzz_session.h"

namespace orb::fuzz {

// The session with a fresh module. The first call notes on standard error
// how many exports the table calls and what the fixture contest loads.
FuzzSession& startInput();

// OPENCONTESTDATA on `path`; the ok flag it reported.
bool openContest(const std::string& path);
void closeContest();

// A valid UTC time drawn from six or eight input bytes (years 1990 to
// 2099, or 1 to 9999), then local time's offset from it.
void setClock(FuzzSession& session, ByteReader& reader);
// Moves the clock on by a step drawn from one byte (zero: not at all).
void advanceClock(FuzzSession& session, ByteReader& reader);

// SETLOGFILENAME on `path`, which the platform then keeps from any export.
void nameLogFile(FuzzSession& session, const std::string& path);

// Every count/at-index pair, the session, menu, web-address and type
// getters, each buffer with `capacity`; lists are walked one past their
// end and from index -1.
void readBack(int32_t capacity);

// The name of the band at `index` of the band plan; empty when there is none.
std::string bandNameAt(int32_t index);

}  // namespace orb::fuzz

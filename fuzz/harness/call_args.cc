/*
 * Turns fuzz bytes into the arguments of one export call. The constructor reads a variant byte
 * that decides which out pointers are null, and the methods after it draw from the same reader, so
 * the order in which they are called decides what each byte means. Texts and buffers are kept in
 * deques, which leave their elements in place as they grow, so a pointer handed out earlier stays
 * valid until the object is destroyed.
 */
#include "harness/call_args.h"

#include <array>
#include <limits>

#include "harness/fixture_contest.h"

namespace orb::fuzz {

namespace {

constexpr int32_t int32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();

// Values at the edges of the module's ranges: band numbers, kHz and Hz
// frequencies, capacities, time spans, the ends of int32.
// clang-format off
constexpr std::array<int32_t, 48> tellingNumbers{
    0,        1,        2,        3,        -1,       -2,       int32Min, int32Max,
    int32Min + 1,       int32Max - 1,       160,      80,       40,       20,
    15,       10,       6,        1800,     3500,     7000,     14000,    14025,
    14350,    21000,    28000,    29700,    50000,    1800000,  3500000,  7010000,
    14025000, 28000000, 100000,   999999,   65535,    65536,    12,       13,
    100,      101,      260,      261,      255,      256,      1000,     1440,
    86400,    -100000};
// clang-format on

}  // namespace

CallArgs::CallArgs(ByteReader& reader, FuzzSession& session, const char* exportName)
    : reader_(reader), session_(session), exportName_(exportName) {
  // The top bit must come with a low bit: 0x81 nulls the buffers, 0x82 the values, 0x83 both, and
  // 0x03 neither.
  const uint8_t variant = reader_.byte();
  nullBuffers_ = (variant & 0x81) == 0x81;
  nullValues_ = (variant & 0x82) == 0x82;
}

const char* CallArgs::text() {
  const uint8_t kind = reader_.byte();
  if (kind == 0xFF) return nullptr;
  if (kind >= 0xF0) {
    const auto& words = fixtureWords();
    return texts_.emplace_back(words[reader_.byte() % words.size()]).c_str();
  }
  // A kind up to 0xEE is itself the length, while 0xEF reads one of up to 2047. The reader cuts
  // both to what is left.
  const size_t length = kind == 0xEF ? reader_.word() % 2048 : kind;
  return texts_.emplace_back(reader_.bytes(length)).c_str();
}

int32_t numberFrom(ByteReader& reader) {
  const uint8_t kind = reader.byte();
  if (kind < 0x80) return static_cast<int32_t>(kind) - 16;
  // The table repeats over the range: 0x8A and 0xBA both pick entry 10, which is 160.
  if (kind < 0xF0) return tellingNumbers[(kind - 0x80) % tellingNumbers.size()];
  return static_cast<int32_t>(reader.dword());
}

int32_t CallArgs::number() { return numberFrom(reader_); }

// A word of 302 gives 300. An exhausted input reads 0 and gives -2.
int32_t CallArgs::capacity() { return static_cast<int32_t>(reader_.word() % 303) - 2; }

const char* CallArgs::path() {
  const uint8_t choice = reader_.byte() % 10;
  switch (choice) {
    case 0:
      return texts_.emplace_back(session_.cwDefinition()).c_str();
    case 1:
      return texts_.emplace_back(session_.ssbDefinition()).c_str();
    case 2:
      return texts_.emplace_back(session_.pathOf("contests/missing.def")).c_str();
    case 3:
      return texts_.emplace_back(session_.pathOf("contests/fuzz.def")).c_str();
    case 4:
      return texts_.emplace_back(session_.pathOf("written.txt")).c_str();
    case 6: {
      ExportScene& scene = session_.platform().exportScene();
      scene.prepare();
      return texts_.emplace_back(scene.logPath()).c_str();
    }
    case 7:
    case 8:
    case 9: {  // what no read may take in: a pipe, /dev/zero, a file too large
      static constexpr const char* unreadableFiles[] = {"pipe.adi", "zero.cbr", "big.cbr"};
      ExportScene& scene = session_.platform().exportScene();
      scene.prepare();
      return texts_.emplace_back(scene.pathOf(unreadableFiles[choice - 7])).c_str();
    }
    // Choice 5 lands here, so a path can also be null or arbitrary bytes.
    default:
      return text();
  }
}

char* CallArgs::out(int32_t capacity, const char* parameter) {
  // The buffer is made and later checked even when the call gets null.
  CheckedBuffer& buffer =
      buffers_.emplace_back(capacity, std::string(exportName_) + " " + parameter);
  return nullBuffers_ ? nullptr : buffer.data();
}

}  // namespace orb::fuzz

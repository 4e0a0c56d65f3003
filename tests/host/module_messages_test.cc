// The module's messages as orb-host reads them while it replays a log, each
// kept with the QSO or the own call it came with: through the module's
// std::cerr when the module shares orb-host's, and through its standard
// error as a module with a C++ library of its own is read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "logs/log_scoring.h"
#include "module/loaded_module.h"
#include "support/temp_dir.h"

namespace orb::host_test {
namespace {

struct Heard {
  std::vector<std::string> ownCall;  // "CALL: message"
  std::vector<std::string> refused;  // "line N CALL: messages"
  std::vector<std::string> all;      // every message the module showed
};

Heard replayWith(bool throughStandardError, const std::string& logPath) {
  const char* exe = std::getenv("ORB_HOST_EXE");
  EXPECT_NE(exe, nullptr) << "ORB_HOST_EXE names the built orb-host";
  if (!exe) return {};
  const auto module = host::LoadedModule::load(exe, "");
  module->setQuiet(true);
  if (throughStandardError) module->readStandardError();
  const std::optional<host::ReplayResult> result = host::scoreLog(
      *module, std::string(ORB_DATA_DIR) + "/contests/ORB-CW.def", host::readLogForReplay(logPath));
  EXPECT_TRUE(result.has_value());
  if (!result) return {};
  Heard heard;
  for (const auto& [call, message] : result->ownCallMessages)
    heard.ownCall.push_back(call + ": " + message);
  for (const host::Refusal& refusal : result->refusals)
    heard.refused.push_back("line " + std::to_string(refusal.where.line) + " " + refusal.call +
                            ": " + host::refusalMessages(refusal));
  heard.all = module->messages();
  return heard;
}

TEST(HostModuleMessages, EachMessageStaysWithItsQsoOnEitherWayOfReadingThem) {
  orb::testing::TempDir folder;
  const std::string log = folder.write("messages.cbr",
                                       "START-OF-LOG: 3.0\n"
                                       "CALLSIGN: QQ1QQ\n"
                                       "QSO: 14025 CW 2025-05-24 0001 QQ1QQ 599 001 K1QAB 599 101\n"
                                       "QSO: 14031 CW 2025-05-24 0016 QQ1QQ 599 002 G4QAB 599 000\n"
                                       "QSO:  7012 CW 2025-05-24 0020 QQ1QQ 599 003 F5QAA 599 015\n"
                                       "QSO:  7013 CW 2025-05-24 0024 QQ1QQ 599 004 123 599 016\n"
                                       "QSO:  7014 CW 2025-05-24 0026 QQ1QQ 599 005 I2QCC 599 020\n"
                                       "END-OF-LOG:\n");
  const std::vector<std::string> ownCall = {"QQ1QQ: DEBUG:User's Primary prefix not found"};
  const std::vector<std::string> refused = {
      "line 4 G4QAB: LOGGING ABORTED: No sequence number in received exchange",
      "line 6 123: LOGGING ABORTED: No call in received exchange"};
  for (bool throughStandardError : {false, true}) {
    SCOPED_TRACE(throughStandardError ? "through standard error" : "through std::cerr");
    const Heard heard = replayWith(throughStandardError, log);
    EXPECT_EQ(heard.ownCall, ownCall);
    EXPECT_EQ(heard.refused, refused);
    // Nothing else was shown, and nothing twice.
    EXPECT_EQ(heard.all.size(), ownCall.size() + refused.size());
  }
}

}  // namespace
}  // namespace orb::host_test

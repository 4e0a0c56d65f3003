// The live host's model in process: the built module (libORB.so beside the
// built orb-host) loaded as orb-host loads it, orb-host's platform
// installed in the core library, a clock fixed inside the contest, and a
// fresh log folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "live/live_log_file.h"
#include "live/live_model.h"
#include "module/host_platform.h"
#include "module/loaded_module.h"
#include "support/temp_dir.h"
#include "windows/current_windows.h"

namespace orb::host_test {

class LiveModelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* exe = std::getenv("ORB_HOST_EXE");
    ASSERT_NE(exe, nullptr) << "ORB_HOST_EXE names the built orb-host";
    module_ = host::LoadedModule::load(exe, "").release();
  }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }

  void SetUp() override {
    platform_ = std::make_unique<host::HostPlatform>(ORB_DATA_DIR);
    platform_->setQuiet(true);
    // 24 May 2025 12:00 UTC, inside the bundled CW contest's weekend.
    constexpr platform::UnixMilliseconds now = 1748088000000;
    platform_->fixClock(now);
    module_->fixClock(now);
    module_->setQuiet(true);
    platform::install(platform_.get());
    windows::install(platform_.get());
    definition_ = std::string(ORB_DATA_DIR) + "/contests/ORB-CW.def";
    logPath_ = dir_.pathOf("live.log");
  }
  void TearDown() override {
    windows::install(nullptr);
    platform::install(nullptr);
  }

  // The log and the model on it, opened anew (a restart).
  void open() {
    model_.reset();
    log_.reset();
    log_ =
        std::make_unique<host::live::LiveLogFile>(logPath_, "CALLSIGN: DL2ORB\nCONTEST: ORB-CW\n");
    model_ =
        std::make_unique<host::live::LiveModel>(*module_, *platform_, definition_, "DL2ORB", *log_);
  }
  void close() {
    model_.reset();
    log_.reset();
  }
  host::live::LiveModel& model() { return *model_; }

  static inline host::LoadedModule* module_ = nullptr;
  std::unique_ptr<host::HostPlatform> platform_;
  orb::testing::TempDir dir_;
  std::string definition_, logPath_;
  std::unique_ptr<host::live::LiveLogFile> log_;
  std::unique_ptr<host::live::LiveModel> model_;
};

}  // namespace orb::host_test

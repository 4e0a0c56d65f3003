// Runs the built orb-host (ORB_HOST_EXE) in a folder and collects its exit
// status, standard output and standard error.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace orb::host_test {

struct HostRun {
  int status = -1;
  std::string out, err;
};

inline std::string quoted(const std::string& word) {
  std::string result = "'";
  for (char c : word) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

inline std::string hostExe() {
  const char* exe = std::getenv("ORB_HOST_EXE");
  return exe ? exe : "";
}

// The source folder of these tests (fixtures/, expected/).
inline std::string testSourceDir() { return std::string(ORB_DATA_DIR) + "/../tests/host"; }

// The words of `args`, each quoted for the shell and led by a space.
inline std::string quotedArgs(const std::vector<std::string>& args) {
  std::string words;
  for (const std::string& arg : args) words += " " + quoted(arg);
  return words;
}

// Runs the shell command line `command` with its standard output and error
// captured; `after` (shell commands, each ending in ';') runs once it is
// done, and the command's own exit status is kept.
inline HostRun runCaptured(const std::string& command, const std::string& after = "") {
  orb::testing::TempDir capture;
  std::string line =
      command + " >" + quoted(capture.pathOf("out")) + " 2>" + quoted(capture.pathOf("err"));
  if (!after.empty()) line += "; status=$?; " + after + "exit $status";
  const int raw = std::system(line.c_str());
  HostRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = orb::testing::TempDir::read(capture.pathOf("out"));
  run.err = orb::testing::TempDir::read(capture.pathOf("err"));
  return run;
}

// Runs orb-host with `args` in `folder`, in the C locale.
inline HostRun runHost(const std::string& folder, const std::vector<std::string>& args) {
  return runCaptured("cd " + quoted(folder) + " && LC_ALL=C " + quoted(hostExe()) +
                     quotedArgs(args));
}

inline std::string readSource(const std::string& relative) {
  return orb::testing::TempDir::read(testSourceDir() + "/" + relative);
}

// The lines of a text that begin with `start`.
inline std::vector<std::string> linesBeginning(const std::string& text, const std::string& start) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(from, end - from);
    if (line.rfind(start, 0) == 0) lines.push_back(line);
    from = end + 1;
  }
  return lines;
}

}  // namespace orb::host_test

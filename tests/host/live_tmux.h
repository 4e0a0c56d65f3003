// orb-host log in a real terminal: a tmux server of the test's own (its
// own socket), keys sent with send-keys, the screen read with
// capture-pane, conditions awaited by polling the pane until a deadline.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host_runner.h"

namespace orb::host_test {

class TmuxTerminal {
 public:
  TmuxTerminal(int width = 100, int height = 30)
      : socket_("orb-live-" + std::to_string(getpid()) + "-" + std::to_string(++count_)),
        width_(width),
        height_(height) {}
  ~TmuxTerminal() { tmux("kill-server"); }

  // Runs `command` (a shell command line, which should exec the program so
  // that the pane's process is the program) in the pane; the pane
  // stays after it ends, to show what it printed last.
  void start(const std::string& command) {
    tmux("new-session -d -s live -x " + std::to_string(width_) + " -y " + std::to_string(height_) +
         " " + quoted(command) + " \\; set-option -t live remain-on-exit on");
  }
  // The same program again in the same pane, after it ended or was killed.
  void restart(const std::string& command) { tmux("respawn-pane -k -t live " + quoted(command)); }
  // Types `text` literally.
  void type(const std::string& text) { tmux("send-keys -t live -l " + quoted(text)); }
  // Presses keys by tmux's names (Enter, Escape, C-q, PPage, Down ...).
  void press(const std::string& keys) { tmux("send-keys -t live " + keys); }
  // Types a QSO: the call, Enter, the exchange, Enter.
  void qso(const std::string& call, const std::string& exchange) {
    tmux("send-keys -t live -l " + quoted(call) +
         " \\; send-keys -t live Enter \\; send-keys -t live -l " + quoted(exchange) +
         " \\; send-keys -t live Enter");
  }
  std::string screen() { return output("capture-pane -p -t live"); }
  int pid() { return std::atoi(output("display-message -p -t live '#{pane_pid}'").c_str()); }
  bool dead() { return output("display-message -p -t live '#{pane_dead}'").rfind("1", 0) == 0; }

  // Waits until `condition` holds of the screen; fails the test at the
  // deadline with the screen as it was.
  bool waitFor(const std::function<bool(const std::string&)>& condition, const std::string& what,
               int seconds = 30) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string last;
    while (std::chrono::steady_clock::now() < deadline) {
      last = screen();
      if (condition(last)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the screen never showed " << what << "; it shows:\n" << last;
    return false;
  }
  bool waitForText(const std::string& text, int seconds = 30) {
    return waitFor([&](const std::string& s) { return s.find(text) != std::string::npos; },
                   "\"" + text + "\"", seconds);
  }
  bool waitUntilDead(int seconds = 30) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (dead()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the program did not end";
    return false;
  }

 private:
  void tmux(const std::string& arguments) {
    const std::string line =
        "tmux -L " + socket_ + " -f /dev/null " + arguments + " >/dev/null 2>&1";
    (void)std::system(line.c_str());
  }
  std::string output(const std::string& arguments) {
    return runCaptured("tmux -L " + socket_ + " -f /dev/null " + arguments).out;
  }
  static inline int count_ = 0;
  std::string socket_;
  int width_, height_;
};

// The value after `label` on the screen ("Score 123" gives 123), -1 for none.
inline long numberAfter(const std::string& screen, const std::string& label) {
  const size_t at = screen.find(label);
  if (at == std::string::npos) return -1;
  return std::atol(screen.c_str() + at + label.size());
}

}  // namespace orb::host_test

// The two network peers of a live session, each over a TcpLink polled by
// the session's loop: a DX cluster (telnet: the own call as login, then
// "DX de" lines) and rigctld (the radio, asked for frequency and mode).
// Both connect again after a dropped link and say so in their status text.
// Times are a steady clock's milliseconds, handed in by the caller.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "live/tcp_link.h"

namespace orb::host::live {

// A link that is tried again after it broke: one attempt at once, then
// every `retryMs` while it stays down.
class RedialingLink {
 public:
  RedialingLink(Endpoint endpoint, std::string name, int64_t retryMs)
      : endpoint_(std::move(endpoint)), name_(std::move(name)), retryMs_(retryMs) {}
  TcpLink& link() { return link_; }
  const TcpLink& link() const { return link_; }
  // Starts an attempt when the link is down and one is due.
  void tick(int64_t now);
  // Services the link after poll; false when it broke now.
  bool service(bool readable, bool writable, int64_t now);
  const std::string& status() const { return status_; }
  int connections() const { return connections_; }
  const Endpoint& endpoint() const { return endpoint_; }

 protected:
  void dropped(const std::string& why, int64_t now);
  void setStatus(std::string text) { status_ = std::move(text); }

 private:
  Endpoint endpoint_;
  std::string name_;
  int64_t retryMs_;
  int64_t nextAttempt_ = 0;
  bool wasConnected_ = false;
  int connections_ = 0;
  TcpLink link_;
  std::string status_;
};

class ClusterClient : public RedialingLink {
 public:
  ClusterClient(Endpoint endpoint, std::string loginCall, int64_t retryMs = 2000)
      : RedialingLink(std::move(endpoint), "cluster", retryMs), call_(std::move(loginCall)) {}
  void tick(int64_t now);
  // The lines the cluster sent since the last call.
  std::vector<std::string> service(bool readable, bool writable, int64_t now);

 private:
  std::string call_;
  bool loggedIn_ = false;
  int64_t connectedAt_ = 0;
};

struct RigReading {
  int64_t hz = 0;
  std::optional<std::string> mode;  // the module's mode, when the rig's maps to one
};

class RigClient : public RedialingLink {
 public:
  RigClient(Endpoint endpoint, int64_t pollMs = 300, int64_t retryMs = 2000)
      : RedialingLink(std::move(endpoint), "rig", retryMs), pollMs_(pollMs) {}
  void tick(int64_t now);
  void service(bool readable, bool writable, int64_t now);
  // A reading that completed since the last call, if any.
  std::optional<RigReading> takeReading();
  // Tunes the radio (a taken spot).
  void tune(int64_t hz);

 private:
  enum class Expect { Frequency, Mode, Passband, Report };
  void reset();
  int64_t pollMs_;
  int64_t nextPoll_ = 0;
  std::deque<Expect> expected_;
  RigReading pending_;
  std::optional<RigReading> ready_;
};

}  // namespace orb::host::live

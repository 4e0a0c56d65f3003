// A TCP link to HOST:PORT that never blocks the screen: it connects in the
// background, reads what arrived whenever the caller's poll says so, and
// hands over whole lines (and the unfinished rest, for prompts).
#pragma once

#include <string>
#include <vector>

namespace orb::host::live {

struct Endpoint {
  std::string host;
  int port = 0;
  std::string text() const { return host + ":" + std::to_string(port); }
};

// "HOST:PORT"; throws UserError naming `option` when it is none.
Endpoint parseEndpoint(const std::string& option, const std::string& text);

class TcpLink {
 public:
  TcpLink() = default;
  ~TcpLink();
  TcpLink(const TcpLink&) = delete;
  TcpLink& operator=(const TcpLink&) = delete;

  // Starts a connection; false (and `error`) when it failed at once.
  bool start(const Endpoint& endpoint, std::string& error);
  void close();
  bool open() const { return fd_ >= 0; }
  bool connected() const { return connected_; }
  int fd() const { return fd_; }
  // Whether the caller's poll should wait for the link to become writable
  // (while it connects).
  bool wantsWrite() const { return fd_ >= 0 && !connected_; }

  // After poll: finishes a connection, reads what arrived. False when the
  // link broke or closed; `error` says why.
  bool service(bool readable, bool writable, std::string& error);
  // Whole lines received so far (without CR LF), taken out.
  std::vector<std::string> takeLines();
  // What arrived after the last line end (a prompt has none).
  const std::string& partial() const { return buffer_; }
  void clearPartial() { buffer_.clear(); }
  // Queues `text` to be sent; false when the link is not connected.
  bool send(const std::string& text, std::string& error);

 private:
  int fd_ = -1;
  bool connected_ = false;
  std::string buffer_;
  std::vector<std::string> lines_;
};

}  // namespace orb::host::live

/*
 * Runs one non-blocking TCP connection for a caller that polls. start opens the socket and may
 * return while it still connects; service, called after each poll, completes the connection and
 * collects bytes in buffer_, moving whole lines to lines_ for takeLines. fd_ and connected_
 * together tell closed, connecting and connected apart, and close resets all four members.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/options.h"
#include "live/tcp_link.h"

namespace orb::host::live {

Endpoint parseEndpoint(const std::string& option, const std::string& text) {
  // The last colon separates the port, so a host with colons of its own stays whole.
  const size_t colon = text.rfind(':');
  Endpoint endpoint;
  if (colon != std::string::npos && colon > 0) {
    endpoint.host = text.substr(0, colon);
    const std::string port = text.substr(colon + 1);
    if (!port.empty() && port.size() <= 5 &&
        port.find_first_not_of("0123456789") == std::string::npos)
      endpoint.port = std::stoi(port);
  }
  // The port stays 0 unless it was one to five digits after a host, so this one test catches every
  // malformed text as well as numbers out of range.
  if (endpoint.port < 1 || endpoint.port > 65535)
    throw UserError("--" + option + " takes HOST:PORT, such as 127.0.0.1:4532, not \"" + text +
                    "\"");
  return endpoint;
}

TcpLink::~TcpLink() { close(); }

void TcpLink::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  connected_ = false;
  buffer_.clear();
  lines_.clear();
}

bool TcpLink::start(const Endpoint& endpoint, std::string& error) {
  // Ends an earlier connection and drops its unread lines.
  close();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // A name is looked up once per attempt; the loopback and numbers need no
  // name service.
  const int status =
      ::getaddrinfo(endpoint.host.c_str(), std::to_string(endpoint.port).c_str(), &hints, &found);
  if (status != 0 || !found) {
    error = "cannot find " + endpoint.host + ": " + gai_strerror(status);
    return false;
  }
  fd_ = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    error = std::strerror(errno);
    ::freeaddrinfo(found);
    return false;
  }
  // Sends short commands at once rather than holding them back to fill a packet.
  const int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  const int result = ::connect(fd_, found->ai_addr, found->ai_addrlen);
  ::freeaddrinfo(found);
  if (result == 0) {
    connected_ = true;
    return true;
  }
  // Still connecting: wantsWrite stays true until service learns the result.
  if (errno == EINPROGRESS) return true;
  // The text is taken before close, which may change errno.
  error = std::strerror(errno);
  close();
  return false;
}

bool TcpLink::service(bool readable, bool writable, std::string& error) {
  if (fd_ < 0) return false;
  if (!connected_ && (writable || readable)) {
    // Readiness only says that the attempt has ended, a refused one too; SO_ERROR tells how.
    int soError = 0;
    socklen_t length = sizeof soError;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soError, &length) != 0 || soError != 0) {
      error = std::strerror(soError ? soError : errno);
      close();
      return false;
    }
    connected_ = true;
  }
  if (!connected_ || !readable) return true;
  char chunk[4096];
  // Reads until the socket has nothing left, which EAGAIN reports.
  for (;;) {
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n > 0) {
      buffer_.append(chunk, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    error = n == 0 ? "closed by the other side" : std::strerror(errno);
    // Lines that came before the end still count.
    size_t end;
    while ((end = buffer_.find('\n')) != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(std::move(line));
      buffer_.erase(0, end + 1);
    }
    // close clears lines_, so the finished lines are held aside and put back for a last takeLines.
    // An unfinished line is lost.
    const std::vector<std::string> kept = std::move(lines_);
    close();
    lines_ = kept;
    return false;
  }
  // What follows the last line end stays in buffer_ for the next read: "14" and then "025\n" give
  // the line "14025".
  size_t end;
  while ((end = buffer_.find('\n')) != std::string::npos) {
    std::string line = buffer_.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines_.push_back(std::move(line));
    buffer_.erase(0, end + 1);
  }
  return true;
}

std::vector<std::string> TcpLink::takeLines() {
  std::vector<std::string> lines;
  lines.swap(lines_);
  return lines;
}

// Writes straight to the socket and carries on after a partial write. When it fails, the first
// part of the text may already have gone out.
bool TcpLink::send(const std::string& text, std::string& error) {
  if (!connected_) {
    error = "not connected";
    return false;
  }
  size_t done = 0;
  while (done < text.size()) {
    // MSG_NOSIGNAL turns a write to a broken link into an error; otherwise SIGPIPE could end the
    // program.
    const ssize_t n = ::send(fd_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Short commands to a waiting peer; a full buffer means it stopped reading.
      error = n < 0 ? std::strerror(errno) : "nothing sent";
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace orb::host::live

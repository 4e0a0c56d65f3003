/*
 * Drives a Chromium process over a pair of pipes, so that tests can load a local page, evaluate an
 * expression in it, measure it and capture it as PNG. The constructor starts the browser, visit()
 * runs one page from opening its target to closing it, and the destructor ends the process.
 * Commands go out through call(), which reads messages until its own answer arrives and hands the
 * others to noteEvent(), the one place that fills the error list and sets the loaded flag. JSON is
 * not parsed but searched as text, so the helpers rely on Chromium's compact output.
 */
#include "headless_browser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace orb::host_test {

namespace {

// How long Chromium may take for any one answer or event.
constexpr int answerTimeoutMs = 30000;

// Gives an empty string when the file cannot be opened; its callers only add the text to an error
// message.
std::string readFile(const std::string& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return text;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return text;
}

// Encodes one code point as one to four bytes: the lead byte tells the length and each later byte
// carries six bits. For example 0xE9 gives 0xC3 (0xE9 >> 6 is 3) and 0xA9 (the low six bits,
// 0x29).
void appendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A number that follows "key": in `message` after `from`, or -1.
double jsonNumberField(const std::string& message, const std::string& key, size_t from = 0) {
  // The 3 added below skips the two quotes and the colon around the key. A `from` of npos finds
  // nothing, so a failed search for the enclosing object also ends in -1.
  const size_t at = message.find("\"" + key + "\":", from);
  if (at == std::string::npos) return -1;
  return std::strtod(message.c_str() + at + key.size() + 3, nullptr);
}

// A plain text search at any depth. Quotes inside a JSON string arrive escaped, so a pattern with
// its quotes does not match text that a page merely printed.
bool hasField(const std::string& message, const std::string& field) {
  return message.find(field) != std::string::npos;
}

}  // namespace

// Takes the first field of this name at any depth and undoes its escapes. A missing field, a value
// that is not a string and an empty string all give "", which visit() uses to detect a missing
// target or session.
std::string jsonStringField(const std::string& message, const std::string& key) {
  const std::string start = "\"" + key + "\":\"";
  size_t at = message.find(start);
  if (at == std::string::npos) return "";
  std::string out;
  for (at += start.size(); at < message.size() && message[at] != '"'; ++at) {
    if (message[at] != '\\' || at + 1 >= message.size()) {
      out += message[at];
      continue;
    }
    const char escape = message[++at];
    switch (escape) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'u': {
        // `at` is on the u here; a message that ends before four digits follow yields what was
        // decoded so far.
        if (at + 4 >= message.size()) return out;
        uint32_t code = static_cast<uint32_t>(std::stoul(message.substr(at + 1, 4), nullptr, 16));
        at += 4;
        // Characters above 0xFFFF come as two escapes, a high and a low surrogate. D83D and DE00
        // give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. `at` rests on the last digit of the first
        // escape, so the second one's digits start at at + 3 and the whole of it is 6 characters.
        if (code >= 0xD800 && code < 0xDC00 && message.compare(at + 1, 2, "\\u") == 0) {
          const uint32_t low =
              static_cast<uint32_t>(std::stoul(message.substr(at + 3, 4), nullptr, 16));
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          at += 6;
        }
        appendUtf8(out, code);
        break;
      }
      default:
        out += escape;  // \" \\ \/
    }
  }
  return out;
}

// Quotes text for use as a JSON string value: a quote or backslash gets a backslash before it, and
// a line break becomes \n, since a raw one is not allowed inside a JSON string.
std::string jsString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// Gathers six bits per character and emits a byte as soon as eight are there. "TWE=" gives M after
// the W with 4 bits kept, then a after the E with 2 bits left over, which are dropped. Older bits
// shifted out of the top of `bits` were already emitted.
std::string fromBase64(const std::string& text) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    int value = -1;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    if (c >= '0' && c <= '9') value = c - '0' + 52;
    if (c == '+') value = 62;
    if (c == '/') value = 63;
    if (value < 0) continue;  // padding
    bits = (bits << 6) | static_cast<uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xFF);
    }
  }
  return out;
}

HeadlessBrowser::HeadlessBrowser(const std::string& profileFolder) {
  // An unset or empty ORB_CHROMIUM falls back to chromium, which execvp looks up in PATH.
  const char* chosen = std::getenv("ORB_CHROMIUM");
  const std::string program = chosen && *chosen ? chosen : "chromium";
  logPath_ = profileFolder + "/chromium.log";
  int toBrowser[2], fromBrowser[2];
  if (::pipe(toBrowser) != 0 || ::pipe(fromBrowser) != 0)
    throw std::runtime_error("cannot make the pipes to Chromium");
  std::vector<std::string> args = {program,
                                   "--headless",
                                   "--remote-debugging-pipe",
                                   "--user-data-dir=" + profileFolder,
                                   "--no-first-run",
                                   "--no-default-browser-check",
                                   "--disable-gpu",
                                   "--disable-extensions",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--disable-dev-shm-usage",
                                   "--hide-scrollbars",
                                   "--mute-audio",
                                   "--force-device-scale-factor=1"};
  // Chromium refuses to run as root with its sandbox on (as in CI
  // containers); only there is it started without it.
  if (::geteuid() == 0) args.push_back("--no-sandbox");
  args.push_back("about:blank");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("cannot start Chromium: fork failed");
  // The child duplicates both pipe ends before it fills 3 and 4, because the pipes may already
  // occupy those numbers and a direct dup2 could overwrite an end still needed.
  if (pid_ == 0) {
    // The protocol wants the commands on descriptor 3 and sends on 4.
    const int in = ::dup(toBrowser[0]), out = ::dup(fromBrowser[1]);
    ::dup2(in, 3);
    ::dup2(out, 4);
    const int log = ::open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log >= 0) {
      ::dup2(log, 1);
      ::dup2(log, 2);
    }
    // Drops the original pipe ends and other inherited descriptors. If the browser kept the write
    // end of its own command pipe, it would not see end of file when the test process closes its
    // side.
    for (int fd = 5; fd < 1024; ++fd) ::close(fd);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    // Reached only when execvp fails. Descriptor 2 is the log by now, so the reason shows up in
    // the errors that nextMessage() throws.
    const std::string why = "cannot run " + program + ": " + std::strerror(errno) + "\n";
    (void)!::write(2, why.data(), why.size());
    ::_exit(127);
  }
  ::close(toBrowser[0]);
  ::close(fromBrowser[1]);
  // With the child's ends closed in this process, a browser that exits shows up as end of file in
  // nextMessage().
  toBrowser_ = toBrowser[1];
  fromBrowser_ = fromBrowser[0];
}

HeadlessBrowser::~HeadlessBrowser() {
  if (pid_ > 0) {
    const std::string close =
        "{\"id\":" + std::to_string(nextId_++) + ",\"method\":\"Browser.close\",\"params\":{}}";
    (void)!::write(toBrowser_, close.c_str(), close.size() + 1);  // with its NUL end
    int status = 0;
    bool ended = false;
    // Waits up to 100 times 50 ms, about five seconds, for the browser to close by itself; after
    // that it is killed. Either way waitpid collects it, so no zombie stays behind.
    for (int i = 0; i < 100 && !ended; ++i) {
      ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
      if (!ended) ::usleep(50000);
    }
    if (!ended) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
  }
  if (toBrowser_ >= 0) ::close(toBrowser_);
  if (fromBrowser_ >= 0) ::close(fromBrowser_);
}

// Returns the next NUL-terminated message without its NUL. One read may bring part of a message or
// several, so the rest stays in pending_ for later calls. The time limit applies to each wait for
// data, not to a whole message.
std::string HeadlessBrowser::nextMessage() {
  while (true) {
    const size_t end = pending_.find('\0');
    if (end != std::string::npos) {
      std::string message = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return message;
    }
    pollfd ready{fromBrowser_, POLLIN, 0};
    const int n = ::poll(&ready, 1, answerTimeoutMs);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      throw std::runtime_error("Chromium did not answer in time; its log:\n" + readFile(logPath_));
    char buffer[65536];
    const ssize_t got = ::read(fromBrowser_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0)
      throw std::runtime_error("Chromium closed the pipe; its log:\n" + readFile(logPath_));
    pending_.append(buffer, static_cast<size_t>(got));
  }
}

// Keeps whole messages as errors: console errors and failed asserts, uncaught exceptions, log
// entries of level error and failed loads. Console warnings are not kept. The session is not
// looked at, so an event from any page counts.
void HeadlessBrowser::noteEvent(const std::string& message) {
  const bool consoleError =
      hasField(message, "\"method\":\"Runtime.consoleAPICalled\"") &&
      (hasField(message, "\"type\":\"error\"") || hasField(message, "\"type\":\"assert\""));
  const bool exception = hasField(message, "\"method\":\"Runtime.exceptionThrown\"");
  const bool logError = hasField(message, "\"method\":\"Log.entryAdded\"") &&
                        hasField(message, "\"level\":\"error\"");
  const bool loadFailed = hasField(message, "\"method\":\"Network.loadingFailed\"");
  if (consoleError || exception || logError || loadFailed) errors_.push_back(message);
  if (hasField(message, "\"method\":\"Page.loadEventFired\"")) loaded_ = true;
}

// Sends one command and blocks until its answer. `params` must already be valid JSON, as it is
// inserted unchanged; an empty `session` addresses the browser itself rather than a page.
std::string HeadlessBrowser::call(const std::string& method, const std::string& params,
                                  const std::string& session) {
  const int id = nextId_++;
  std::string command =
      "{\"id\":" + std::to_string(id) + ",\"method\":\"" + method + "\",\"params\":" + params;
  if (!session.empty()) command += ",\"sessionId\":\"" + session + "\"";
  command += "}";
  command.push_back('\0');
  // A pipe may take only part of a long command, so writing goes on from where it stopped.
  for (size_t sent = 0; sent < command.size();) {
    const ssize_t n = ::write(toBrowser_, command.data() + sent, command.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("cannot send " + method + " to Chromium");
    sent += static_cast<size_t>(n);
  }
  // The comma is part of the match, so the answer to id 1 is not confused with that to id 12.
  const std::string answerStart = "{\"id\":" + std::to_string(id) + ",";
  while (true) {
    const std::string message = nextMessage();
    if (message.rfind(answerStart, 0) != 0) {
      noteEvent(message);
      continue;
    }
    if (hasField(message, "\"error\":{"))
      throw std::runtime_error(method + " failed: " + message.substr(0, 500));
    return message;
  }
}

PageVisit HeadlessBrowser::visit(const std::string& path, int viewportWidth,
                                 const std::string& probeExpression, bool screenshot) {
  const std::string target =
      jsonStringField(call("Target.createTarget", "{\"url\":\"about:blank\"}", ""), "targetId");
  const std::string session = jsonStringField(
      call("Target.attachToTarget", "{\"targetId\":\"" + target + "\",\"flatten\":true}", ""),
      "sessionId");
  if (target.empty() || session.empty()) throw std::runtime_error("Chromium gave no page to drive");
  for (const char* domain : {"Runtime", "Log", "Network", "Page"})
    call(std::string(domain) + ".enable", "{}", session);
  call("Emulation.setDeviceMetricsOverride",
       "{\"width\":" + std::to_string(viewportWidth) +
           ",\"height\":900,\"deviceScaleFactor\":1,\"mobile\":false}",
       session);
  // Reset after the setup, so that earlier events do not count, but before navigating: the load
  // event may arrive while call() still waits for the answer to Page.navigate, and clearing the
  // flag later would lose it.
  errors_.clear();
  loaded_ = false;
  call("Page.navigate", "{\"url\":" + jsString("file://" + path) + "}", session);
  while (!loaded_) noteEvent(nextMessage());

  PageVisit visit;
  const std::string probe =
      call("Runtime.evaluate",
           "{\"expression\":" + jsString(probeExpression) + ",\"returnByValue\":true}", session);
  if (hasField(probe, "\"exceptionDetails\""))
    throw std::runtime_error("the probe failed: " + probe.substr(0, 800));
  visit.probe = jsonStringField(probe, "value");
  const std::string metrics = call("Page.getLayoutMetrics", "{}", session);
  // The metrics hold several sizes with a width and height; searching from this key on picks the
  // full content size in CSS pixels. The capture below uses it as its clip and so covers the page
  // beyond the 900 pixel high viewport.
  const size_t content = metrics.find("\"cssContentSize\":");
  visit.pageWidth = static_cast<int>(jsonNumberField(metrics, "width", content));
  visit.pageHeight = static_cast<int>(jsonNumberField(metrics, "height", content));
  if (!screenshot) {
    call("Target.closeTarget", "{\"targetId\":\"" + target + "\"}", "");
    // Copied after the target is closed, so events that came in while waiting for that answer are
    // included.
    visit.errors = errors_;
    return visit;
  }
  const std::string shot = call(
      "Page.captureScreenshot",
      "{\"format\":\"png\",\"captureBeyondViewport\":true,\"clip\":{\"x\":0,\"y\":0,\"width\":" +
          std::to_string(visit.pageWidth) + ",\"height\":" + std::to_string(visit.pageHeight) +
          ",\"scale\":1}}",
      session);
  visit.screenshotPng = fromBase64(jsonStringField(shot, "data"));
  // Errors logged up to here: the load, the probe and the capture.
  call("Target.closeTarget", "{\"targetId\":\"" + target + "\"}", "");
  visit.errors = errors_;
  return visit;
}

}  // namespace orb::host_test

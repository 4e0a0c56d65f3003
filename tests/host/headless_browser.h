// Headless Chromium driven through its DevTools protocol on a pipe
// (--remote-debugging-pipe): opens a local page, collects every error the
// page logs (console errors, uncaught exceptions, failed loads, blocked
// resources), runs a probe script in it and takes a screenshot of the whole
// page.
#pragma once

#include <string>
#include <vector>

namespace orb::host_test {

struct PageVisit {
  std::vector<std::string> errors;    // the raw protocol events of each error
  std::string probe;                  // what the probe expression returned (a string)
  std::string screenshotPng;          // the whole page, PNG bytes
  int pageWidth = 0, pageHeight = 0;  // CSS pixels of the laid-out page
};

class HeadlessBrowser {
 public:
  // Starts Chromium (the ORB_CHROMIUM environment variable, else "chromium"
  // on the PATH) with a fresh profile in `profileFolder`. Throws
  // std::runtime_error when it does not start.
  explicit HeadlessBrowser(const std::string& profileFolder);
  ~HeadlessBrowser();
  HeadlessBrowser(const HeadlessBrowser&) = delete;
  HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

  // Loads `path` (an absolute file path) in a new tab of `viewportWidth`
  // CSS pixels, waits for its load event, evaluates `probeExpression` (it
  // must give a string) and, when `screenshot`, captures the page. Throws
  // std::runtime_error on a protocol failure or when Chromium does not
  // answer in time.
  PageVisit visit(const std::string& path, int viewportWidth, const std::string& probeExpression,
                  bool screenshot = true);

 private:
  // Sends one command (with the session when not empty) and returns its
  // answer; events met meanwhile are looked through for errors.
  std::string call(const std::string& method, const std::string& params,
                   const std::string& session);
  std::string nextMessage();
  void noteEvent(const std::string& message);

  int pid_ = -1;
  int toBrowser_ = -1, fromBrowser_ = -1;
  int nextId_ = 1;
  std::string pending_;  // bytes read but not yet cut into messages
  std::string logPath_;  // Chromium's own standard output and error
  std::vector<std::string> errors_;
  bool loaded_ = false;
};

// The value of the first "key":"..." string in a protocol message, decoded.
std::string jsonStringField(const std::string& message, const std::string& key);

// A JavaScript string literal of `text`.
std::string jsString(const std::string& text);

// Bytes of base64 text.
std::string fromBase64(const std::string& text);

}  // namespace orb::host_test

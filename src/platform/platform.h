// The one interface through which the module reaches the operating system:
// message box, shell, files, clock and locale. Nothing outside platform/
// calls the system for any of these. The module's windows draw models of the
// subsystems above this layer, so they live above them (src/windows/).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output_file.h"
#include "platform/text_lines.h"

namespace orb::platform {

// The largest file the module reads. Far above any real one: the largest
// country file is some hundred kilobytes, a large log a few megabytes.
inline constexpr int64_t maxReadableFileBytes = int64_t{64} << 20;

// A time as milliseconds since 1 January 1970 00:00. A UTC time counts
// them on UTC; a local time counts them on the local wall clock, so that
// its calendar date and time of day read as those of the local clock.
using UnixMilliseconds = int64_t;

// The part of the plane the screens cover (all monitors), in pixels; right
// and bottom lie just outside it.
struct ScreenArea {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Regional settings the date formatter uses; defaults apply where the system
// gives none.
struct LocaleInfo {
  char dateSeparator = '/';
  char timeSeparator = ':';
  std::array<std::string, 12> shortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
};

class Platform {
 public:
  virtual ~Platform() = default;

  // One modal message box showing `text`.
  virtual void messageBox(std::string_view text) = 0;
  // The shell's "open" action on a web address; the outcome is not reported.
  virtual void shellOpen(std::string_view address) = 0;

  // True when `path` names a regular file (links followed) of at most
  // maxReadableFileBytes that opens for reading. A folder, a device or a
  // pipe is never a file that opens, and the test never waits.
  virtual bool canOpenForReading(const std::string& path) = 0;
  // True when `path` names a regular file above maxReadableFileBytes: it
  // cannot be opened, and its message says why (fileTooLargeMessage).
  virtual bool isTooLargeToRead(const std::string& path) = 0;
  // The whole file as one text, byte for byte. Nothing when the file cannot
  // be opened (canOpenForReading), cannot be read, or grows beyond the
  // limit.
  virtual std::optional<std::string> readText(const std::string& path) = 0;
  // The same text read as lines (TextLines: a line ends at CR, LF or CR LF,
  // a final line without an end counts), views into the one text.
  std::optional<TextLines> readLines(const std::string& path) {
    auto text = readText(path);
    if (!text) return std::nullopt;
    return TextLines(std::move(*text));
  }
  // Creates or replaces `path` with `content`, written byte for byte.
  // Returns false when the file cannot be created or written completely;
  // a folder, a device or a pipe is never written and never waited for.
  virtual bool writeFile(const std::string& path, std::string_view content) = 0;
  // Starts replacing the file `path` stands for (symbolic links followed),
  // written in parts (OutputFile): the content goes to a scratch file in the
  // same folder that nothing else can have opened (unnamed where the system
  // allows it, else created exclusively under a new random name), and
  // commit() flushes it to disk and puts it in place, with the owner (where
  // allowed) and permissions of the file it replaces, then flushes the
  // folder. A folder, a device or a pipe of that name is never opened: the
  // replacement fails at once (status()).
  virtual std::unique_ptr<OutputFile> startReplacement(const std::string& path) = 0;
  // An output of a command, in parts: a regular file or a new name is
  // replaced as by startReplacement; a device, a pipe or a FIFO already
  // there is opened as it is and written directly, each part as it comes.
  // A folder fails at once.
  virtual std::unique_ptr<OutputFile> startOutput(const std::string& path) = 0;
  // Replaces the file `path` stands for with `content` at once, as
  // startReplacement does. A failure leaves any earlier file intact and no
  // scratch file behind, and says which step failed and why.
  virtual WriteResult replaceFileAtomically(const std::string& path, std::string_view content);
  // A scratch file holding `content`, for readers that take a path. On
  // Linux an unnamed file named by its descriptor (/proc/PID/fd/N, which the
  // processes this one starts open too), so that nothing is left however
  // the process ends; on Windows a file created exclusively under a random
  // name, removed at the end of its life. Nothing, and `error` says why,
  // when it cannot be made. Safe to call from several threads at once.
  virtual std::unique_ptr<ScratchFile> createScratchFile(std::string_view content,
                                                         WriteError& error) = 0;
  // A name in the temporary folder that nothing holds, for a file that
  // another writes there (the module's export, a started process's
  // output): nothing is created here, so no name exists until the writer
  // makes the file; what was written there is removed at the end of its
  // life. The name ends in `suffix` (".adi"). Safe from several threads.
  virtual std::unique_ptr<ScratchFile> reserveScratchName(std::string_view suffix) = 0;
  // True when both paths name one existing file, however they are written.
  virtual bool isSameFile(const std::string& a, const std::string& b) = 0;
  // The last-write time of a file as local time, or nothing when it cannot
  // be opened.
  virtual std::optional<UnixMilliseconds> fileWriteTime(const std::string& path) = 0;
  // The path of the host program's executable file.
  virtual std::string hostExecutablePath() = 0;
  // Whether `c` separates folders in a path on this system.
  virtual bool isFolderSeparator(char c) const = 0;
  // Where windows can be seen; nothing on a system without a screen.
  virtual std::optional<ScreenArea> screenArea() = 0;

  // The clock now, in local time and in UTC.
  virtual UnixMilliseconds localNow() = 0;
  virtual UnixMilliseconds utcNow() = 0;
  // Read once, on first use, and kept.
  virtual const LocaleInfo& locale() = 0;
};

// The platform of the running system (posix or win32).
Platform& nativePlatform();

// The platform in use: the native one unless a test or a tool installed its
// own. `install(nullptr)` returns to the native platform. Not exported.
Platform& current();
void install(Platform* platform);

}  // namespace orb::platform

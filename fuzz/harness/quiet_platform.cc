/*
 * Answers the module's file, clock and window requests from one scratch folder. The file methods
 * test their path with inScratch and go on to the PosixPlatform method only when it passes. The
 * two writing methods also take a snapshot before the write and hand it to checkWrite afterwards,
 * which aborts the process on a broken rule. runAdifDialog raises exportUnderWay_ when a dialog
 * ends with a confirmed export; the next write carried out, or a message box, lowers it, so the
 * stricter checks cover one write per export.
 */
#include "harness/quiet_platform.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "forms/adif_dialog_model.h"
#include "harness/window_scripts.h"

namespace orb::fuzz {

namespace {

using std::chrono::sys_days;
using std::chrono::year;

constexpr int64_t secondsOf(sys_days day) {
  return std::chrono::seconds{day.time_since_epoch()}.count();
}
constexpr int64_t firstSecond = secondsOf(year{1} / 1 / 1);
// One second before year 10000 begins, so 9999-12-31 23:59:59 is the latest time the clock shows.
constexpr int64_t lastSecond = secondsOf(year{10000} / 1 / 1) - 1;

// The content of a regular file of usual size, to compare after a write;
// nothing for anything else.
std::optional<std::string> contentOf(const std::string& path) {
  // stat follows links, so a link to a regular file counts as that file. A pipe has to be turned
  // away here, because opening one to read can block. A file of exactly 1 << 20 bytes is still
  // read.
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > (1 << 20))
    return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// scene_ is built from scratch_, not from the parameter, which has been moved from by then;
// scratch_ must stay declared before scene_.
QuietPlatform::QuietPlatform(std::string scratchFolder)
    : scratch_(std::move(scratchFolder)), scene_(scratch_ + "/adif") {
  reset();
}

void QuietPlatform::reset() {
  setClock(secondsOf(year{2025} / 5 / 1) + 12 * 3600, 0);
  messages = windows = 0;
  user_ = nullptr;
  hostLog_.clear();
  exportUnderWay_ = false;
  screen_.reset();
  scene_.markStale();
}

// An offset that would carry local time out of range is dropped to zero, not shortened: at
// lastSecond an offset of 3600 becomes 0. advanceClock passes the stored offset back in, so a
// dropped one stays zero until the next setClock with a new offset.
void QuietPlatform::setClock(int64_t utcSeconds, int32_t localOffsetSeconds) {
  utcSeconds_ = std::clamp(utcSeconds, firstSecond, lastSecond);
  const int64_t local = utcSeconds_ + localOffsetSeconds;
  localOffset_ = local < firstSecond || local > lastSecond ? 0 : localOffsetSeconds;
}

void QuietPlatform::advanceClock(int64_t seconds) { setClock(utcSeconds_ + seconds, localOffset_); }

void QuietPlatform::messageBox(std::string_view) {
  ++messages;
  exportUnderWay_ = false;  // an export that shows a message has ended
}

// Judges the path by its text, in POSIX form. A NUL is refused because C file calls would stop
// reading the name there, and ".." is refused anywhere, even within a name. The folder itself does
// not pass, and the '/' test keeps out siblings: with scratch "/tmp/x", "/tmp/xy/a" fails.
bool QuietPlatform::inScratch(const std::string& path) const {
  const std::string posix = platform::toPosixPath(path);
  if (posix.find('\0') != std::string::npos) return false;
  if (posix.find("..") != std::string::npos) return false;
  return posix.size() > scratch_.size() + 1 && posix.compare(0, scratch_.size(), scratch_) == 0 &&
         posix[scratch_.size()] == '/';
}

bool QuietPlatform::canOpenForReading(const std::string& path) {
  return inScratch(path) && PosixPlatform::canOpenForReading(path);
}

bool QuietPlatform::isTooLargeToRead(const std::string& path) {
  return inScratch(path) && PosixPlatform::isTooLargeToRead(path);
}

std::optional<std::string> QuietPlatform::readText(const std::string& path) {
  if (!inScratch(path)) return std::nullopt;
  return PosixPlatform::readText(path);
}

bool QuietPlatform::writeFile(const std::string& path, std::string_view content) {
  if (!inScratch(path) || scene_.isPlanted(platform::toPosixPath(path))) return false;
  // The listing and the log's content must be taken before the write, or there is nothing to
  // compare with.
  const std::vector<std::string> before = scene_.listing();
  const std::string logBefore = exportUnderWay_ ? contentOf(hostLog_).value_or("") : "";
  const bool written = PosixPlatform::writeFile(path, content);
  checkWrite(path, before, logBefore);
  return written;
}

platform::WriteResult QuietPlatform::replaceFileAtomically(const std::string& path,
                                                           std::string_view content) {
  if (!inScratch(path) || scene_.isPlanted(platform::toPosixPath(path)))
    return platform::WriteError{"replacing " + path, "outside the fuzzer's scratch folder"};
  const std::vector<std::string> before = scene_.listing();
  const std::string logBefore = exportUnderWay_ ? contentOf(hostLog_).value_or("") : "";
  struct stat old {};
  // The mode is that of the file a link names, since stat follows links.
  const bool existed = stat(platform::toPosixPath(path).c_str(), &old) == 0 && S_ISREG(old.st_mode);
  platform::WriteResult replaced = PosixPlatform::replaceFileAtomically(path, content);
  checkWrite(path, before, logBefore);
  struct stat now {};
  // Compared only when the replacement succeeded and a regular file stood there before; going from
  // 0644 to 0600, for example, aborts.
  if (replaced && existed &&
      (stat(platform::toPosixPath(path).c_str(), &now) != 0 ||
       (now.st_mode & 07777) != (old.st_mode & 07777))) {
    std::fprintf(stderr, "orb fuzz: replacing %s changed its permissions from %o to %o\n",
                 path.c_str(), static_cast<unsigned>(old.st_mode & 07777),
                 static_cast<unsigned>(now.st_mode & 07777));
    std::abort();
  }
  return replaced;
}

void QuietPlatform::checkWrite(const std::string& path, const std::vector<std::string>& before,
                               const std::string& logBefore) {
  // Planted files are checked after every write, also one that failed; the checks below need an
  // export under way.
  scene_.checkPlantedFiles("writing " + path);
  if (!exportUnderWay_) return;
  exportUnderWay_ = false;
  scene_.checkNothingLeftBeside(path, before);
  if (inScratch(hostLog_) && contentOf(hostLog_).value_or("") != logBefore) {
    std::fprintf(stderr, "orb fuzz: the ADIF export to %s changed the log %s\n", path.c_str(),
                 hostLog_.c_str());
    std::abort();
  }
}

bool QuietPlatform::isSameFile(const std::string& a, const std::string& b) {
  return inScratch(a) && inScratch(b) && PosixPlatform::isSameFile(a, b);
}

std::optional<platform::UnixMilliseconds> QuietPlatform::fileWriteTime(const std::string& path) {
  if (!inScratch(path)) return std::nullopt;
  return PosixPlatform::fileWriteTime(path);
}

void QuietPlatform::runCountdownWindow(calendar::CountdownWindowModel& window) {
  ++windows;
  if (user_) useCountdownWindow(window, *user_, *this);
}

void QuietPlatform::runAboutWindow(forms::AboutWindowModel& window) {
  ++windows;
  if (user_) useAboutWindow(window, *user_, *this);
}

void QuietPlatform::runAdifDialog(forms::AdifDialogModel& dialog) {
  ++windows;
  // Lowered before the early return, so a confirmed export that never wrote anything does not
  // carry over into this dialog.
  exportUnderWay_ = false;
  if (!user_) return;
  useAdifDialog(dialog, *user_, scene_);
  exportUnderWay_ = dialog.exportConfirmed();
}

}  // namespace orb::fuzz

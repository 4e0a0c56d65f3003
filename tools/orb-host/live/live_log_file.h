// The log file of a live session: its first line marks it as written by
// orb-host log, so a log of another program is refused rather than
// appended to; every QSO line is written, flushed and fsync'ed before the
// caller goes on; a rewrite (the last QSO wiped) replaces the file whole.
// The file is locked while it is open, so two sessions never share it.
#pragma once

#include <string>

namespace orb::host::live {

// The first line of every log this program writes.
inline constexpr const char* logMark = "CREATED-BY: orb-host log";

class LiveLogFile {
 public:
  // Opens or creates `path`. A new (or empty) file gets the mark and the
  // header lines `header` (each ending in "\n"). An existing one must begin
  // with the mark, else UserError. A last line without its line end (the
  // program died while writing it) is cut off; `repaired` says so.
  LiveLogFile(const std::string& path, const std::string& header);
  ~LiveLogFile();
  LiveLogFile(const LiveLogFile&) = delete;
  LiveLogFile& operator=(const LiveLogFile&) = delete;

  const std::string& path() const { return path_; }
  // The file's text as it was opened (after a repair).
  const std::string& text() const { return text_; }
  bool repaired() const { return repaired_; }

  // Appends one line (without its end) and waits until it is on disk; the
  // text grows by it. Throws UserError with the system's reason when it is
  // not, with the file cut back to what it held.
  void append(const std::string& line);
  // Replaces the whole file with `text` (a scratch file beside it, synced
  // and renamed over it) and keeps it open and locked.
  void replace(const std::string& text);

 private:
  void openLocked(bool create);
  std::string path_;
  std::string text_;
  int fd_ = -1;
  bool repaired_ = false;
};

}  // namespace orb::host::live

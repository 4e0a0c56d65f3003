// The files orb-host writes and the scratch files it needs, so that no file
// of the user's is ever harmed:
// - an output that is one of the inputs (under any name, link or spelling)
//   is refused before anything is written;
// - a regular file is written whole or not at all, through the platform's
//   replacement (platform::Platform::startOutput): a scratch file beside it,
//   unnamed where the system allows it, flushed and put in place at the
//   end; on a failure an earlier file of the name stays and no scratch file;
// - a symbolic link has its target written (the link stays a link);
// - a character device, pipe or FIFO, and "-" (or the file standard output
//   is) for standard output, are written directly: all of the data
//   arriving there is success.
// Every failure throws UserError naming the user's path and the reason:
// "cannot write OUT: Permission denied (creating a scratch file in DIR)".
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output_file.h"

namespace orb::host {

// True when both paths name one existing file, however either is written.
bool isSameFile(const std::string& a, const std::string& b);

// True for "-" and "", and for a path naming the file standard output is.
bool isStandardOutput(const std::string& path);

// Throws UserError when `output` is one of `inputs`.
void refuseInputAsOutput(const std::string& output, const std::vector<std::string>& inputs);

// An output written in parts as they are produced, by the rules above. The
// input check and the open come first, so that a refused output costs no
// work; finish() puts the file in place. An output destroyed unfinished
// (an error on the way) leaves the user's file as it was.
class CommandOutput {
 public:
  // `path` is the user's ("-" or "" for standard output); `inputs` are the
  // files the command reads.
  CommandOutput(const std::string& path, const std::vector<std::string>& inputs);
  ~CommandOutput();
  CommandOutput(const CommandOutput&) = delete;
  CommandOutput& operator=(const CommandOutput&) = delete;

  void write(std::string_view part);
  void finish();
  bool toStandardOutput() const { return !file_; }

 private:
  std::string path_;
  std::unique_ptr<platform::OutputFile> file_;  // none for standard output
};

// Writes `content` to `path` at once, as a CommandOutput does.
void writeOutputFile(const std::string& path, std::string_view content,
                     const std::vector<std::string>& inputs);
// The same with the content in pieces, written one after the other: a
// large output built in parts is not joined first.
void writeOutputFile(const std::string& path, const std::vector<std::string_view>& pieces,
                     const std::vector<std::string>& inputs);

// Why `path` cannot be read as a file, in the user's terms: "no such file",
// "permission denied", "it is a folder, not a file", "it is a pipe, not a
// file", "it is a link loop", "it is N MB, larger than the 64 MB orb-host
// reads" and the like; "" when nothing stands in the way.
std::string unreadableReason(const std::string& path);

// The whole file, byte for byte; nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

// The scratch files of a run, in the system's temporary folder, made by
// the platform (platform::Platform::createScratchFile) so that a run killed
// at any moment leaves as little as the system allows: on Linux a file
// with content has no name at all, on Windows each has a random name of
// its own. All are removed at the end of its life. Safe to use from
// several threads at once.
class ScratchFiles {
 public:
  ScratchFiles() = default;
  ~ScratchFiles();
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

  // A path for a file another writes (the module's export), ending in
  // `name`: nothing holds it, and it is removed at the end.
  std::string pathOf(const std::string& name);
  // A file holding `content`, for the module or a started process to read
  // or write by its path; throws UserError saying that `user` (the user's
  // output or input it stands for) could not be written, and why.
  std::string create(const std::string& name, std::string_view content, const std::string& user);

 private:
  std::mutex lock_;
  std::vector<std::unique_ptr<platform::ScratchFile>> files_;
};

}  // namespace orb::host

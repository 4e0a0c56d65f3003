/*
 * Turns paths from the user into readable inputs, outputs and scratch files, and failures into
 * sentences for the user. CommandOutput does its checks in the constructor: when it leaves file_
 * null, write() goes to standard output, otherwise write() appends to the platform's output and
 * finish() commits it. The writeOutputFile pair is that same sequence in one call. ScratchFiles
 * owns the objects behind the paths it hands out, so a path is good only while the ScratchFiles
 * lives; its mutex guards the list of them.
 */
#include "files/host_files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/options.h"
#include "files/host_output.h"
#include "platform/platform.h"

namespace orb::host {

namespace {

// Comparing with std::errc goes by portable condition, so an operating system's own error code
// maps to the same wording; a code outside this list gets the library's message.
std::string reasonOfError(const std::error_code& error) {
  if (error == std::errc::no_such_file_or_directory) return "no such file";
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
    return "permission denied";
  if (error == std::errc::too_many_symbolic_link_levels)
    return "it is a link loop (a symbolic link that leads back to itself)";
  if (error == std::errc::not_a_directory) return "a part of its path is a file, not a folder";
  if (error == std::errc::filename_too_long) return "its name is too long";
  return error.message();
}

}  // namespace

std::string unreadableReason(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path file(path);
  // This looks at the name itself, while the status call below follows links. A name that exists
  // here but fails there with "no such file" is therefore a dangling link and not a missing file.
  const fs::file_status link = fs::symlink_status(file, error);
  if (error) return reasonOfError(error);
  const fs::file_status status = fs::status(file, error);
  if (error) {
    if (fs::is_symlink(link) && error == std::errc::no_such_file_or_directory)
      return "it is a symbolic link to a file that does not exist";
    return reasonOfError(error);
  }
  if (fs::is_directory(status)) return "it is a folder, not a file";
  // The kinds are told apart before the fopen below, because opening a FIFO for reading would wait
  // for a writer.
  if (fs::is_fifo(status)) return "it is a pipe (FIFO), not a file";
  if (fs::is_socket(status)) return "it is a socket, not a file";
  if (fs::is_character_file(status) || fs::is_block_file(status))
    return "it is a device, not a file";
  if (!fs::is_regular_file(status)) return "it is no regular file";
  // A file of exactly the limit passes. If the size cannot be had, the open below decides instead.
  // The shift by 20 turns bytes into MB: 67108864 would show as 64.
  const uintmax_t size = fs::file_size(file, error);
  if (!error && size > static_cast<uintmax_t>(platform::maxReadableFileBytes))
    return "it is larger than " + std::to_string(platform::maxReadableFileBytes >> 20) +
           " MB, the largest file orb-host reads";
  // The open only tests access and is closed at once. errno is cleared first so that a stale value
  // is not reported, and EIO stands in when fopen leaves it at zero.
  errno = 0;
  std::FILE* opened = std::fopen(path.c_str(), "rb");
  if (!opened) return reasonOfError(std::error_code(errno ? errno : EIO, std::generic_category()));
  std::fclose(opened);
  return {};
}

void refuseInputAsOutput(const std::string& output, const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs)
    if (isSameFile(output, input))
      throw UserError("the output " + output + " is the input " + input + "; nothing was written");
}

bool isSameFile(const std::string& a, const std::string& b) {
  return platform::current().isSameFile(a, b);
}

CommandOutput::CommandOutput(const std::string& path, const std::vector<std::string>& inputs)
    : path_(path) {
  // An empty path or "-" leaves file_ null, which is what sends write() to standard output.
  if (path.empty() || path == "-") return;
  // Has to come before startOutput, so that an input is refused while no output has been started
  // for it.
  refuseInputAsOutput(path, inputs);
  // The file standard output already writes is written through it: a
  // replacement would take the file from under the output around it.
  if (isStandardOutput(path)) return;
  file_ = platform::current().startOutput(path);
  // startOutput's failure is read from status(). Throwing here still destroys file_, since members
  // already built are cleaned up when a constructor throws.
  if (const platform::WriteResult opened = file_->status(); !opened)
    throw UserError("cannot write " + path_ + ": " + opened.error().describe());
}

CommandOutput::~CommandOutput() = default;

void CommandOutput::write(std::string_view part) {
  if (!file_) {
    writeStandardOutput(part);
    return;
  }
  if (const platform::WriteResult written = file_->append(part); !written)
    throw UserError("cannot write " + path_ + ": " + written.error().describe());
}

void CommandOutput::finish() {
  // Nothing is left to do for standard output: writeStandardOutput flushed and checked each part
  // as it came.
  if (!file_) return;
  if (const platform::WriteResult committed = file_->commit(); !committed)
    throw UserError("cannot write " + path_ + ": " + committed.error().describe());
}

ScratchFiles::~ScratchFiles() = default;

std::string ScratchFiles::pathOf(const std::string& name) {
  // The platform is called before the lock is taken; the lock covers just the list, so threads do
  // not wait for each other's file work.
  std::unique_ptr<platform::ScratchFile> file = platform::current().reserveScratchName("-" + name);
  const std::lock_guard<std::mutex> held(lock_);
  files_.push_back(std::move(file));
  return files_.back()->path();
}

// `name` appears only in the error text, beside `user`; the path returned is the platform's
// choice.
std::string ScratchFiles::create(const std::string& name, std::string_view content,
                                 const std::string& user) {
  platform::WriteError error;
  std::unique_ptr<platform::ScratchFile> file =
      platform::current().createScratchFile(content, error);
  if (!file)
    throw UserError("cannot write " + user + ": " + error.describe() +
                    " (orb-host's scratch copy, " + name + ")");
  const std::lock_guard<std::mutex> held(lock_);
  files_.push_back(std::move(file));
  return files_.back()->path();
}

void writeOutputFile(const std::string& path, std::string_view content,
                     const std::vector<std::string>& inputs) {
  // The one-element list holds a view, so the content is not copied here.
  writeOutputFile(path, std::vector<std::string_view>{content}, inputs);
}

void writeOutputFile(const std::string& path, const std::vector<std::string_view>& pieces,
                     const std::vector<std::string>& inputs) {
  // If a write throws, `output` is destroyed without finish(), so nothing is committed.
  CommandOutput output(path, inputs);
  for (std::string_view piece : pieces) output.write(piece);
  output.finish();
}

}  // namespace orb::host

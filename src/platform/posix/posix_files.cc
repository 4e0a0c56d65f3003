// File access of the Linux platform.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/posix/posix_platform.h"
#include "platform/text_lines.h"

namespace orb::platform {

std::string toPosixPath(const std::string& path) {
  std::string result = path;
  for (char& c : result)
    if (c == '\\') c = '/';
  return result;
}

namespace {

bool isReadableFile(const std::string& posixPath) {
  struct stat info {};
  if (posixPath.empty() || stat(posixPath.c_str(), &info) != 0) return false;
  if (S_ISDIR(info.st_mode)) return false;
  std::FILE* f = std::fopen(posixPath.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool writeAll(const std::string& posixPath, std::string_view content) {
  std::FILE* f = std::fopen(posixPath.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  const bool flushed = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  const bool closed = std::fclose(f) == 0;
  return written && flushed && closed;
}

}  // namespace

bool PosixPlatform::canOpenForReading(const std::string& path) {
  return isReadableFile(toPosixPath(path));
}

std::optional<std::string> PosixPlatform::readText(const std::string& path) {
  const std::string posixPath = toPosixPath(path);
  if (!isReadableFile(posixPath)) return std::nullopt;
  std::ifstream in(posixPath, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // Read in one piece into a text of the file's size, so no growth holds
  // the content twice; whatever lies beyond that size follows as it comes.
  const std::streamoff size = in.tellg();
  in.seekg(0);
  std::string content(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  content.resize(static_cast<size_t>(in.gcount()));
  if (in) content.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return content;
}

std::optional<std::vector<std::string>> PosixPlatform::readLines(const std::string& path) {
  const auto content = PosixPlatform::readText(path);  // not an override: one read
  if (!content) return std::nullopt;
  return splitLines(*content);
}

bool PosixPlatform::writeFile(const std::string& path, std::string_view content) {
  if (path.empty()) return false;
  return writeAll(toPosixPath(path), content);
}

bool PosixPlatform::isSameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  if (stat(toPosixPath(a).c_str(), &first) != 0) return false;
  if (stat(toPosixPath(b).c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::optional<CivilTime> PosixPlatform::fileWriteTime(const std::string& path) {
  const std::string posixPath = toPosixPath(path);
  if (!isReadableFile(posixPath)) return std::nullopt;
  struct stat info {};
  if (stat(posixPath.c_str(), &info) != 0) return std::nullopt;
  std::tm local{};
  const std::time_t seconds = info.st_mtime;
  if (!localtime_r(&seconds, &local)) return std::nullopt;
  return CivilTime{local.tm_year + 1900,
                   local.tm_mon + 1,
                   local.tm_mday,
                   local.tm_hour,
                   local.tm_min,
                   local.tm_sec,
                   0};
}

std::string PosixPlatform::hostExecutablePath() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::string(buffer, static_cast<size_t>(n));
}

}  // namespace orb::platform

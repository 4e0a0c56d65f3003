/*
 * Builds a folder of awkward output targets, picks paths in it from the fuzz input, and tests the
 * folder after a write. Laying out comes first: `choosePath` and `writeLog` do it themselves, and
 * the two checks return at once while no layout has been made. Choosing a path also plants a link
 * at the scratch name beside it, so a writer that follows the link changes a planted file, which
 * the content check then reports. The second check compares a listing taken before the write with
 * the folder afterwards.
 */
#include "harness/export_scene.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/posix/posix_platform.h"

namespace orb::fuzz {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view plantedContent = "a file no export may change\r\n";
constexpr std::string_view scratchSuffix = ".orb-tmp";
constexpr std::string_view plantedNames[] = {"planted.cbr", "planted-hard.cbr"};
// The longest output path the export takes from the dialog.
constexpr size_t pathCapacity = 260;

constexpr std::string_view logText =
    "QSO:12A OP1 LEFT 14000 CW 2025-05-03 1234 QX1ABC 599 123  Q1XYZ 599 45 \r\n"
    "QSO:2 QX1ABC RIGHT 7010 PH 2025-05-03 0102 QX1ABC 59 7  Q9ZZZ 59 8 \r\n";

void writeText(const std::string& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // This text differs from the planted content, so a deleted planted file fails the check just as
  // a changed one does.
  if (!in) return "(missing)";
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "orb fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

ExportScene::ExportScene(std::string folder) : folder_(std::move(folder)) {}

// Staleness is not looked at here: after `markStale` a folder laid out earlier is kept as it is,
// while a later `prepare` still rebuilds it.
void ExportScene::layOutOnce() {
  if (!laidOut_) prepare();
}

void ExportScene::prepare() {
  if (!stale_) return;
  stale_ = false;
  laidOut_ = true;
  std::error_code ignored;
  // Outputs and links left by an earlier input go first, so each layout starts from the same
  // names.
  fs::remove_all(folder_, ignored);
  fs::create_directories(folder_ + "/folder.adi", ignored);
  const std::string at = folder_ + "/";
  for (std::string_view name : plantedNames) writeText(at + std::string(name), plantedContent);
  writeText(at + "log.cbr", logText);
  writeText(at + "old.adi", "an earlier export\r\n");
  chmod((at + "old.adi").c_str(), 0640);
  writeText(at + "readonly.adi", "a read-only earlier export\r\n");
  // The mode is set after the content is written, because a file without write permission would
  // normally refuse the open for writing.
  chmod((at + "readonly.adi").c_str(), 0444);
  writeText(at + "linked-target.adi", "the file a link names\r\n");
  // Link targets are relative names, which resolve inside this folder whatever its own path is.
  fs::create_symlink("linked-target.adi", at + "linked.adi", ignored);
  fs::create_symlink("missing-target.adi", at + "dangling.adi", ignored);
  fs::create_symlink("log.cbr", at + "log-link.adi", ignored);
  fs::create_hard_link(at + "log.cbr", at + "log-hard.adi", ignored);
  // An ordinary open of a pipe for reading waits until a writer appears.
  mkfifo((at + "pipe.adi").c_str(), 0644);
  // Files no reader may take in: a device that never ends and a file one
  // byte above the size limit (sparse, so it costs nothing).
  fs::create_symlink("/dev/zero", at + "zero.cbr", ignored);
  if (std::FILE* big = std::fopen((at + "big.cbr").c_str(), "wb")) {
    if (ftruncate(fileno(big), platform::maxReadableFileBytes + 1) != 0) std::perror("big.cbr");
    std::fclose(big);
  }
  // A hard link at a scratch name: writing through it changes the planted
  // file's content while its name stays.
  fs::create_hard_link(at + "planted-hard.cbr", at + "old.adi.orb-tmp", ignored);
  // These two names are taken before `plantBeside` runs, which leaves them alone, so old.adi and
  // readonly.adi meet a hard link where other outputs meet a symbolic one.
  fs::create_hard_link(at + "planted-hard.cbr", at + "readonly.adi.orb-tmp", ignored);
}

void ExportScene::writeLog(std::string_view content) {
  prepare();
  // Truncating keeps the same file, so log-hard.adi and log-link.adi show the new lines too.
  writeText(logPath(), content);
}

std::string ExportScene::choosePath(ByteReader& user) {
  prepare();
  const std::string at = folder_ + "/";
  std::string path;
  // An exhausted input reads 0 and gives the empty path.
  switch (user.byte() % 18) {
    case 0:
      return {};
    case 1:
      path = at + "out.adi";
      break;
    case 2:
      path = at + "old.adi";
      break;
    case 3:
      path = at + "readonly.adi";
      break;
    case 4:
      path = at + "linked.adi";
      break;
    case 5:
      path = at + "dangling.adi";
      break;
    case 6:
      path = logPath();
      break;
    case 7:
      path = at + "log-link.adi";
      break;
    case 8:
      path = at + "log-hard.adi";
      break;
    case 9:
      path = at + "folder.adi";
      break;
    case 10:
      path = at + "pipe.adi";
      break;
    case 11:
      path = at + "missing/out.adi";
      break;
    case 12:  // Windows separators throughout
      path = at + "out.adi";
      std::replace(path.begin(), path.end(), '/', '\\');
      break;
    case 13: {  // a name the user types
      std::string name;
      // At most 47 bytes are drawn, and the filter drops separators, so the name stays a single
      // path component.
      for (char c : user.bytes(user.byte() % 48))
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')
          name += c;
      path = at + (name.empty() ? "x" : name);
      if (isPlanted(path)) path = at + "x-" + name;
      break;
    }
    case 14:  // longer than the export takes: it is cut
      // With a final byte of 0 the path has 264 characters, and a cut at 260 removes exactly the
      // ".adi".
      path = at + std::string(pathCapacity - at.size() + user.byte() % 64, 'L') + ".adi";
      break;
    case 15:
      path = at + "./out.adi";
      break;
    case 16:  // outside the scratch folder: the platform refuses it
      return "orb-fuzz-out.adi";
    default:
      return at + "../" + fs::path(folder_).filename().string() + "/out.adi";
  }
  plantBeside(path);
  // A cut path has a scratch name of its own, so that one gets a link as well.
  if (path.size() > pathCapacity) plantBeside(path.substr(0, pathCapacity));
  std::error_code ignored;
  // For linked.adi this resolves to linked-target.adi, so a link is planted beside the file behind
  // the link too.
  const fs::path target = fs::weakly_canonical(platform::toPosixPath(path), ignored);
  if (!ignored) plantBeside(target.string());
  return path;
}

void ExportScene::plantBeside(const std::string& path) {
  const fs::path planted = fs::path(platform::toPosixPath(path) + std::string(scratchSuffix));
  std::error_code ignored;
  const fs::path folder = fs::weakly_canonical(folder_, ignored);
  // Nothing is planted outside the folder itself: missing/out.adi has another parent and is left
  // alone.
  if (fs::weakly_canonical(planted.parent_path(), ignored) != folder) return;
  // The status of the link itself is asked for, so a link whose target is gone still counts as
  // present.
  if (fs::exists(fs::symlink_status(planted, ignored))) return;
  fs::create_symlink("planted.cbr", planted, ignored);
}

bool ExportScene::isPlanted(const std::string& posixPath) const {
  const fs::path path = fs::path(posixPath).lexically_normal();
  std::error_code ignored;
  if (fs::weakly_canonical(path.parent_path(), ignored) != fs::weakly_canonical(folder_, ignored))
    return false;
  const std::string name = path.filename().string();
  // The suffix alone decides, whether or not such a file exists yet.
  if (endsWith(name, scratchSuffix)) return true;
  return std::find(std::begin(plantedNames), std::end(plantedNames), name) !=
         std::end(plantedNames);
}

std::vector<std::string> ExportScene::listing() const {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, ignored))
    names.push_back(entry.path().filename().string());
  // Directory order is unspecified; sorting makes listings comparable.
  std::sort(names.begin(), names.end());
  return names;
}

void ExportScene::checkPlantedFiles(const std::string& after) const {
  if (!laidOut_) return;
  for (std::string_view name : plantedNames) {
    const std::string path = folder_ + "/" + std::string(name);
    if (readText(path) != plantedContent)
      fail("after " + after + " the planted file " + path +
           " changed: a write followed a link planted at a scratch name");
  }
}

void ExportScene::checkNothingLeftBeside(const std::string& output,
                                         const std::vector<std::string>& before) const {
  if (!laidOut_) return;
  std::error_code ignored;
  const fs::path folder = fs::weakly_canonical(folder_, ignored);
  std::vector<std::string> allowed = before;
  const fs::path named = fs::path(platform::toPosixPath(output)).lexically_normal();
  allowed.push_back(named.filename().string());
  const fs::path target = fs::weakly_canonical(named, ignored);
  // Writing linked.adi may therefore also create or replace linked-target.adi.
  if (target.parent_path() == folder) allowed.push_back(target.filename().string());
  // Only added names are reported; one that vanished since `before` is not.
  for (const std::string& name : listing())
    if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
      fail("writing " + output + " left " + folder_ + "/" + name + " behind");
}

}  // namespace orb::fuzz

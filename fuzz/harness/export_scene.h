// The folder an ADIF export writes into, laid out afresh once per input
// that uses it: the host's log, outputs that already exist in several forms
// (a file, links to a file and to nothing, links to the log, a folder, a
// pipe), files no read may take in (the pipe, a link to /dev/zero, a file
// above the size limit), and planted files that no export may change, reachable only
// through links planted at the scratch names beside the outputs
// ("OUT.orb-tmp"). The user of the dialog picks one of these paths or types
// a name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "harness/byte_reader.h"

namespace orb::fuzz {

class ExportScene {
 public:
  explicit ExportScene(std::string folder);

  // Lays the folder out unless it was this input already.
  void prepare();
  // Lays the folder out unless it ever was, for targets that only read it.
  void layOutOnce();
  // The next input lays the folder out again when it uses it.
  void markStale() { stale_ = true; }

  const std::string& folder() const { return folder_; }
  std::string logPath() const { return folder_ + "/log.cbr"; }
  std::string pathOf(std::string_view name) const { return folder_ + "/" + std::string(name); }
  // Writes the log's lines (the scene is prepared first).
  void writeLog(std::string_view content);

  // A path for the dialog's edit box or its save-file dialog; a link to a
  // planted file is set at the scratch name beside it where nothing is.
  std::string choosePath(ByteReader& user);

  // True for a path that names a planted file or a planted link: the
  // platform lets nothing write there directly.
  bool isPlanted(const std::string& posixPath) const;

  // The names the folder holds, sorted.
  std::vector<std::string> listing() const;
  // Aborts, naming `after`, when a planted file changed or went away.
  void checkPlantedFiles(const std::string& after) const;
  // Aborts when the folder holds a name that is not in `before` (its
  // listing before the write of `output`) and is neither the output nor the
  // file its link names: the writer's own scratch files must be gone.
  void checkNothingLeftBeside(const std::string& output,
                              const std::vector<std::string>& before) const;

 private:
  void plantBeside(const std::string& path);
  std::string folder_;
  bool stale_ = true;
  bool laidOut_ = false;
};

}  // namespace orb::fuzz

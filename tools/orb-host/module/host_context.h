// What every command of orb-host shares: the loaded module, the platform
// installed in the core library, the folder of the bundled data and the
// paths derived from it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "module/host_platform.h"
#include "module/loaded_module.h"

namespace orb::host {

struct HostContext {
  LoadedModule* module = nullptr;
  HostPlatform* platform = nullptr;
  std::string dataDir;  // the bundled data folder, empty when none was found
  // What it takes to run orb-host again as a process of its own: the
  // program's path and the global options (--data, --module, --now) as given.
  std::string programPath;
  std::vector<std::string> globalOptions;
  // --cty FILE: the country file every contest is opened with, its full
  // path; "" when not given.
  std::string cty;

  // The definition the user named, else the bundled CW definition.
  std::string definition(const std::string& given) const;
  // The same, after checking that it can be read (the error names the file
  // as the user gave it), as the module is to open it: with --cty, a copy
  // of it whose prefix sources are that one file (withCountryFile).
  std::string readableDefinition(const std::string& given) const;
  // `definition` itself, or with --cty its copy in a scratch file of
  // orb-host's (ScratchFiles): every line but the PREFIXSOURCE lines, and
  // "PREFIXSOURCE=" with the country file's full path, which the module
  // uses as it stands. Throws UserError for a definition naming multiplier
  // source files, which a copy elsewhere would not find.
  std::string withCountryFile(const std::string& definition) const;
  // The definition as the user named it, for a path withCountryFile gave.
  std::string shownDefinition(const std::string& opened) const;
  // The user's files behind a definition the module opens: the definition
  // and the country file of --cty (for refusing them as an output).
  std::vector<std::string> definitionInputs(const std::string& opened) const;
  // A path inside the data folder.
  std::string dataPath(const std::string& relative) const;

  // The copies withCountryFile made, by the definition's path, and the
  // scratch files that hold them (made at the first).
  struct CountryFileCopies;
  mutable std::shared_ptr<CountryFileCopies> countryFileCopies;
};

// Checks the --cty file (readable, a country file's full path the module
// keeps) and returns its full path. Throws UserError naming it and why.
std::string countryFilePath(const std::string& given);

// The full path of `path`, for the module: it finds the prefix sources in
// the parent of the definition's folder, which a relative path may not name.
std::string absolutePath(const std::string& path);

// The path as the system writes it: on Windows "/" becomes "\".
std::string systemPath(std::string path);

// Finds the data folder: `given` (from --data) if not empty, else the
// folder named by ORB_HOST_DATA, else "data" beside the program, else
// "../share/orb" beside it (the installed layout). A folder counts when it
// holds contests/ORB-CW.def. Throws UserError when `given` does not hold
// it; returns "" when no candidate does.
std::string findDataDir(platform::Platform& probe, const std::string& programPath,
                        const std::string& given);

}  // namespace orb::host

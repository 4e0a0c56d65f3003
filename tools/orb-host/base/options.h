// Command-line options of orb-host: "--name value", "--name=value", short
// aliases such as "-o", and positional arguments.
#pragma once

#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace orb::host {

// A failure the user can mend: printed as one line, exit status 1.
class UserError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs `work`; an allocation that fails in it becomes the UserError "not
// enough memory to " + `what` (e.g. "read log file big.cbr"), in place of
// std::bad_alloc.
template <typename Work>
auto withMemoryFor(const std::string& what, Work&& work) -> decltype(work()) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    throw UserError("not enough memory to " + what);
  }
}

struct OptionSpec {
  OptionSpec(std::string name, std::string shortAlias = "", bool takesValue = true)
      : name(std::move(name)), shortAlias(std::move(shortAlias)), takesValue(takesValue) {}
  std::string name;        // without the leading "--"
  std::string shortAlias;  // e.g. "-o", or empty
  bool takesValue;
};

class Arguments {
 public:
  // Parses `args` against `specs`; "--help" and "-h" are always known.
  // Throws UserError for an unknown option or a missing value.
  Arguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs);

  bool has(const std::string& name) const { return values_.count(name) != 0; }
  // The last value given for the option, or `fallback`.
  std::string value(const std::string& name, const std::string& fallback = "") const;
  // Every value given for the option, in order, with comma lists split.
  std::vector<std::string> list(const std::string& name) const;
  const std::vector<std::string>& positionals() const { return positionals_; }
  bool help() const { return has("help"); }

 private:
  std::map<std::string, std::vector<std::string>> values_;
  std::vector<std::string> positionals_;
};

// A whole number option value; throws UserError when it is none.
int parseIntOption(const std::string& name, const std::string& text);

}  // namespace orb::host

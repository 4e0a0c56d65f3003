/*
 * Turns a command's words into positionals and named option values, checked against the specs the
 * command passes in. The constructor does the whole parse and throws UserError at the first bad
 * word. Values pile up per option name in the order given, which lets value() take the last one
 * while list() joins them all.
 */
#include "base/options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace orb::host {

Arguments::Arguments(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs) {
  auto find = [&](const std::string& word) -> const OptionSpec* {
    for (const OptionSpec& spec : specs)
      if (word == "--" + spec.name || (!spec.shortAlias.empty() && word == spec.shortAlias))
        return &spec;
    return nullptr;
  };
  bool onlyPositionals = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string word = args[i];
    // A lone "-" counts as a positional, and so does every word after "--".
    if (onlyPositionals || word.size() < 2 || word[0] != '-') {
      positionals_.push_back(word);
      continue;
    }
    if (word == "--") {
      onlyPositionals = true;
      continue;
    }
    // Accepted without a spec. Parsing goes on, so a later bad word still throws.
    if (word == "--help" || word == "-h") {
      values_["help"].push_back("");
      continue;
    }
    std::string inlineValue;
    bool hasInlineValue = false;
    const size_t equals = word.find('=');
    // Only long options are split, at the first "=": "--a=b=c" gives "b=c". "-o=x" is looked up
    // whole.
    if (word.rfind("--", 0) == 0 && equals != std::string::npos) {
      inlineValue = word.substr(equals + 1);
      hasInlineValue = true;
      word = word.substr(0, equals);
    }
    const OptionSpec* spec = find(word);
    if (!spec) throw UserError("unknown option " + word);
    if (!spec->takesValue) {
      if (hasInlineValue) throw UserError("option " + word + " takes no value");
      values_[spec->name].push_back("");
      continue;
    }
    if (!hasInlineValue) {
      if (i + 1 >= args.size()) throw UserError("option " + word + " needs a value");
      // Takes the next word whatever it looks like, even one that starts with "-", and skips it in
      // the loop.
      inlineValue = args[++i];
    }
    values_[spec->name].push_back(inlineValue);
  }
}

std::string Arguments::value(const std::string& name, const std::string& fallback) const {
  const auto it = values_.find(name);
  // An empty value given as "--name=" is returned as it is. The fallback serves only an option
  // that was not given.
  return it == values_.end() || it->second.empty() ? fallback : it->second.back();
}

std::vector<std::string> Arguments::list(const std::string& name) const {
  std::vector<std::string> result;
  const auto it = values_.find(name);
  if (it == values_.end()) return result;
  for (const std::string& value : it->second) {
    size_t start = 0;
    // "a,,b" gives a and b. A start equal to the size, as after "a,", yields one empty piece and
    // ends the loop.
    while (start <= value.size()) {
      const size_t comma = value.find(',', start);
      const std::string piece =
          value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (!piece.empty()) result.push_back(piece);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return result;
}

int parseIntOption(const std::string& name, const std::string& text) {
  // strtol sets errno on overflow but does not clear it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
    throw UserError("option --" + name + " needs a whole number, not \"" + text + "\"");
  return static_cast<int>(value);
}

}  // namespace orb::host

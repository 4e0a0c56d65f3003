/*
 * Turns a command's declared options into a CLI11 parser and its help text. Each declaration
 * registers the option with CLI11 and also records an Entry. Parsing first runs the words through
 * checked(), which uses the entries to settle what is an option and what is a value; CLI11 then
 * validates the values and stores them in the targets. The help is laid out from the same entries,
 * so an option must be known to both sides. Targets are held by reference and have to live until
 * parsing is over, and CLI11's parse errors leave parse() as UserErrors.
 */
#include "commands/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "base/options.h"
#include "base/shown_text.h"

namespace orb::host {

namespace {

// Pieces are not trimmed. The result has at least one element, even for an empty string, so
// callers may use front(). "--output,-o" has its comma at 8, giving "--output" and then, from 9,
// "-o".
std::vector<std::string> splitNames(const std::string& names) {
  std::vector<std::string> result;
  size_t start = 0;
  while (start <= names.size()) {
    const size_t comma = names.find(',', start);
    result.push_back(names.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return result;
}

// "--jobs N, -j N": every name with the value word.
std::string termOf(const CommandLine::Entry& entry) {
  if (!entry.shown.empty()) return entry.shown;
  std::string term;
  for (const std::string& name : entry.names) {
    if (!term.empty()) term += ", ";
    term += name + (entry.valueWord.empty() ? "" : " " + entry.valueWord);
  }
  return term;
}

// Lays out a command's help: the usage lines, the text before the list, the
// listed options, each as "  TERM  description" with its description's
// lines at the column, and the text after the list.
class HelpLayout : public CLI::Formatter {
 public:
  // Keeps references, not copies: entries declared after the formatter was installed still show
  // up, and both objects must outlive it.
  HelpLayout(const CommandHelp& help,
             const std::vector<std::unique_ptr<CommandLine::Entry>>& entries)
      : help_(help), entries_(entries) {}

  std::string make_help(const CLI::App*, std::string, CLI::AppFormatMode) const override {
    std::string text = std::string(help_.usage) + help_.before;
    for (const auto& entry : entries_) {
      if (entry->description.empty()) continue;
      // A column of 0 means none was set for the entry, so the command's own column applies.
      const int column = entry->descriptionColumn ? entry->descriptionColumn : help_.column;
      const std::string indent(static_cast<size_t>(column), ' ');
      std::string line = "  " + termOf(*entry);
      // At least two spaces part term and description. With column 18, "  --jobs N, -j N" is 16
      // long and gets exactly two; a longer term pushes its description to the right.
      line += line.size() + 2 <= static_cast<size_t>(column)
                  ? std::string(static_cast<size_t>(column) - line.size(), ' ')
                  : "  ";
      std::string description = entry->description;
      // Indents each continuation line, then steps past the line break and the indent just
      // inserted. Without that step the same break would be found again forever.
      for (size_t at = 0; (at = description.find('\n', at)) != std::string::npos; at += 1 + column)
        description.insert(at + 1, indent);
      text += line + description + "\n";
    }
    return text + help_.after;
  }

 private:
  const CommandHelp& help_;
  const std::vector<std::unique_ptr<CommandLine::Entry>>& entries_;
};

// A whole number in decimal, as an int; false when `text` is none.
bool wholeNumber(const std::string& text, int& value) {
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // a good number.
  errno = 0;
  char* end = nullptr;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  // Empty text needs its own test, because strtol then stops at the terminator as it does after a
  // good number. "12x" stops at the x. 3000000000 is refused by the INT_MAX test where long has 64
  // bits, by ERANGE where it has 32. On refusal value is left as it was.
  if (text.empty() || *end != '\0' || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
    return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace

// The CLI11 app and what it points to. The app holds the address of words, and its formatter
// refers to help and entries, so a Parser must stay where it was built; CommandLine moves only the
// pointer to it.
struct CommandLine::Parser {
  Parser(const std::string& command, const CommandHelp& shown) : app("", command), help(shown) {
    // Without arguments this removes the help flag CLI11 adds by itself.
    app.set_help_flag();
    // Leftover words then end up in remaining(), where parse() words the fault itself.
    app.allow_extras();
    // "/x" is a path, on Windows too (CLI11 reads it as an option there).
    app.allow_windows_style_options(false);
    app.formatter(std::make_shared<HelpLayout>(help, entries));
    // Every word that is no option lands here, wanted or not: the command
    // says what it makes of them.
    app.add_option("ARGS", words);
  }

  // Matches whole names only, so "--jo" does not find "--jobs". Null when no entry has the name.
  const Entry* find(const std::string& word) const {
    for (const auto& entry : entries)
      if (std::find(entry->names.begin(), entry->names.end(), word) != entry->names.end())
        return entry.get();
    return nullptr;
  }

  // The faults CLI11 reads otherwise, found in orb-host's terms: a word that
  // begins with "-" is an option, and an option that takes a value takes the
  // next word, whatever it is. An empty "--name=" value stays a value.
  std::vector<std::string> checked(const std::vector<std::string>& args) const {
    std::vector<std::string> words;
    for (size_t i = 0; i < args.size(); ++i) {
      std::string word = args[i];
      if (word == "--") {
        words.insert(words.end(), args.begin() + static_cast<long>(i), args.end());
        break;
      }
      // An empty word and a lone "-" count as arguments.
      if (word.size() < 2 || word[0] != '-') {
        words.push_back(word);
        continue;
      }
      const size_t equals = word.find('=');
      // Only long names take "=": "-o=x" is looked up as a whole and ends as an unknown option.
      const bool inlineValue = word.rfind("--", 0) == 0 && equals != std::string::npos;
      const std::string name = inlineValue ? word.substr(0, equals) : word;
      const Entry* entry = find(name);
      if (!entry) throw UserError("unknown option " + name);
      if (entry->valueWord.empty()) {
        if (inlineValue) throw UserError("option " + name + " takes no value");
        words.push_back(word);
        continue;
      }
      if (inlineValue) {
        // Split into two words, so "--output=" becomes "--output" followed by an empty word and
        // the empty value survives.
        words.insert(words.end(), {name, word.substr(equals + 1)});
        continue;
      }
      if (i + 1 >= args.size()) throw UserError("option " + name + " needs a value");
      // Skips the value so that it is not examined as an option itself: in "--contest --" the "--"
      // is the value and does not end the options.
      words.insert(words.end(), {word, args[++i]});
    }
    return words;
  }

  CLI::App app;
  CommandHelp help;
  // Held by pointer so that the Entry& returned by add() stays valid while the vector grows.
  std::vector<std::unique_ptr<Entry>> entries;
  std::vector<std::string> words;
  // Null while the command has declared no arguments; parse() then refuses any.
  std::vector<std::string>* arguments = nullptr;
};

CommandLine::CommandLine(const std::string& command, const CommandHelp& help)
    : parser_(std::make_unique<Parser>(command, help)) {}
// This and the moves are defaulted here because unique_ptr needs the complete Parser to delete it,
// and the header only declares it.
CommandLine::~CommandLine() = default;
CommandLine::CommandLine(CommandLine&&) noexcept = default;
CommandLine& CommandLine::operator=(CommandLine&&) noexcept = default;

// Records the help and lookup side only; the caller registers the same names with CLI11. The
// reference returned lets listed() and the like be chained.
CommandLine::Entry& CommandLine::add(const std::string& names, const std::string& valueWord) {
  auto entry = std::make_unique<Entry>();
  entry->names = splitNames(names);
  entry->valueWord = valueWord;
  parser_->entries.push_back(std::move(entry));
  return *parser_->entries.back();
}

CommandLine::Entry& CommandLine::text(const std::string& names, const std::string& valueWord,
                                      std::string& target) {
  parser_->app.add_option(names, target)
      ->type_name(valueWord)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  return add(names, valueWord);
}

CommandLine::Entry& CommandLine::text(const std::string& names, const std::string& valueWord,
                                      std::string& target,
                                      std::function<std::string(const std::string&)> fault) {
  // A non-empty string from fault makes CLI11 throw a ValidationError, which parse() turns into a
  // UserError with that text.
  parser_->app.add_option(names, target)
      ->type_name(valueWord)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->check(CLI::Validator([fault](std::string& value) { return fault(value); }, valueWord));
  return add(names, valueWord);
}

CommandLine::Entry& CommandLine::list(const std::string& names, const std::string& valueWord,
                                      std::vector<std::string>& target) {
  parser_->app
      .add_option_function<std::vector<std::string>>(
          names,
          [&target](const std::vector<std::string>& values) {
            // Appends without clearing, so what target held before stays. "a,,b" adds "a" and "b".
            for (const std::string& value : values)
              if (!value.empty()) target.push_back(value);
          })
      ->type_name(valueWord)
      ->expected(1)
      ->allow_extra_args(false)  // one value a time: the word after it is no value
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->delimiter(',');
  return add(names, valueWord);
}

// Messages use the first name in names, so the long one has to come first.
CommandLine::Entry& CommandLine::number(const std::string& names, const std::string& valueWord,
                                        int& target, int least,
                                        std::function<std::string(int)> tooSmall) {
  const std::string longName = splitNames(names).front();
  const CLI::Validator inRange(
      [=](std::string& text) {
        int value = 0;
        if (!wholeNumber(text, value))
          return "option " + longName + " needs a whole number, not \"" + text + "\"";
        if (value >= least) return std::string();
        return tooSmall
                   ? tooSmall(value)
                   : "option " + longName + " needs a number of at least " + std::to_string(least);
      },
      valueWord);
  parser_->app
      .add_option_function<std::string>(
          names, [&target](const std::string& text) { wholeNumber(text, target); })
      ->type_name(valueWord)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->check(inRange);
  return add(names, valueWord);
}

// Exceptions other than UserError pass through. A UserError with an empty message would read as no
// fault.
std::string faultOf(const std::function<void()>& check) {
  try {
    check();
  } catch (const UserError& error) {
    return error.what();
  }
  return "";
}

namespace {

// What in `text` is neither an ASCII letter, digit nor sign ("a space" only
// when spaces are not let through), or null.
const char* oddCharacterIn(const std::string& text, bool spaces) {
  for (const char c : text) {
    // Where char is signed, a byte from 0x80 up would be negative and be taken for a control
    // character.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ' && !spaces) return "a space";
    if (byte < 0x20 || byte == 0x7f) return "a control character";
    if (byte >= 0x80) return "a character beyond ASCII";
  }
  return nullptr;
}

}  // namespace

// An empty call has no odd character and so is not refused here.
std::string callFault(const std::string& option, const std::string& call) {
  const char* odd = oddCharacterIn(call, false);
  return odd ? option + " takes a call of ASCII letters, digits and signs, not \"" +
                   shownText(call, false) + "\" (it holds " + odd + ")"
             : "";
}

// Differs from callFault in letting spaces pass: "TWO WORDS" is accepted, while a tab is still a
// control character.
std::string headerValueFault(const std::string& option, const std::string& value) {
  const char* odd = oddCharacterIn(value, true);
  return odd ? option + " takes ASCII letters, digits, signs and spaces, not \"" +
                   shownText(value, false) + "\" (it holds " + odd + ")"
             : "";
}

CommandLine::Entry& CommandLine::call(const std::string& names, const std::string& valueWord,
                                      std::string& target) {
  const std::string longName = splitNames(names).front();
  parser_->app.add_option(names, target)
      ->type_name(valueWord)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->check(CLI::Validator(
          [=](std::string& text) { return callFault("option " + longName, text); }, valueWord));
  return add(names, valueWord);
}

CommandLine::Entry& CommandLine::flag(const std::string& names, bool& target) {
  parser_->app.add_flag(names, target);
  // The empty value word marks the entry as a flag; checked() and takeOwn() then leave the next
  // word alone.
  return add(names, "");
}

void CommandLine::arguments(std::vector<std::string>& target) { parser_->arguments = &target; }

// Words this line does not know are passed on without complaint, for another line to judge. If
// only "--cty FILE" is declared, {"--cty", "f", "check"} returns {"--cty", "f"} and adds "check"
// to rest.
std::vector<std::string> CommandLine::takeOwn(const std::vector<std::string>& args,
                                              std::vector<std::string>& rest) const {
  std::vector<std::string> own;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--") {
      // The "--" goes along, so whoever parses rest still sees where the options end.
      rest.insert(rest.end(), args.begin() + static_cast<long>(i), args.end());
      break;
    }
    const size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
    const Entry* entry = parser_->find(word.substr(0, equals));
    if (!entry) {
      rest.push_back(word);
      continue;
    }
    own.push_back(word);
    // "--name=value" stays one word here; checked() splits it when the returned words are parsed.
    if (equals != std::string::npos || entry->valueWord.empty()) continue;
    if (i + 1 >= args.size()) throw UserError("option " + word + " needs a value");
    own.push_back(args[++i]);
  }
  return own;
}

void CommandLine::parse(const std::vector<std::string>& args) {
  std::vector<std::string> words = parser_->checked(args);
  // CLI11's parse of a vector takes its words from the back.
  std::reverse(words.begin(), words.end());
  try {
    parser_->app.parse(words);
  } catch (const CLI::ValidationError& error) {
    // CLI11 puts the option's name before what the check said.
    const std::string said = error.what();
    // "--jobs: option --jobs needs a number of at least 1" loses its first eight characters, up to
    // and including the first ": ".
    const size_t cut = said.find(": ");
    throw UserError(cut == std::string::npos ? said : said.substr(cut + 2));
  } catch (const CLI::ParseError& error) {
    throw UserError(error.what());
  }
  for (const std::string& extra : parser_->app.remaining())
    if (extra != "--") throw UserError("unknown option " + extra);
  // By now app.parse has filled the options' targets, so they may be changed even when this
  // throws.
  if (parser_->arguments)
    *parser_->arguments = parser_->words;
  else if (!parser_->words.empty())
    throw UserError(parser_->app.get_name() + " takes no arguments");
}

// Meaningful after parse(). The name must be a declared one, as CLI11 throws for an option it does
// not have.
bool CommandLine::given(const std::string& name) const { return parser_->app.count(name) > 0; }

// Needs no parse() first: CLI11 calls HelpLayout, which reads just the declarations.
std::string CommandLine::help() const { return parser_->app.help(); }

}  // namespace orb::host

// A command's options, each declared once with its validation and its entry
// in the command's help; CLI11 parses them and lays out the help. Faults are
// thrown as one-line UserErrors: "unknown option --x", "option -o needs a
// value", "option --jobs needs a whole number, not "x"".
//
// Words are read as orb-host always read them, on every system: a word that
// begins with "-" (but "-" itself) is an option, and must be one declared
// ("-ofile" is not "-o file"); an option that takes a value takes the next
// word, whatever it is; "--name=" gives an empty value; a flag takes none;
// after "--" every word is an argument; "/x" is a path.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orb::host {

// The text of a command's help around its list of options: the usage lines,
// the text before the list and the text after it. The descriptions of the
// list start at `column`.
struct CommandHelp {
  const char* usage;
  const char* before;
  const char* after = "";
  int column = 0;
};

class CommandLine {
 public:
  CommandLine(const std::string& command, const CommandHelp& help);
  ~CommandLine();
  CommandLine(CommandLine&&) noexcept;
  CommandLine& operator=(CommandLine&&) noexcept;

  // How an option is shown in the help's list; one without `listed` is told
  // of in the help's text alone.
  // How an option is shown in the help's list; one without `listed` is told
  // of in the help's text alone.
  struct Entry {
    // A line break in `description` continues it at the list's column.
    Entry& listed(std::string text) {
      description = std::move(text);
      return *this;
    }
    // Shown in place of the option's names and value word.
    Entry& term(std::string text) {
      shown = std::move(text);
      return *this;
    }
    // The column of this entry's description, in place of the list's.
    Entry& column(int at) {
      descriptionColumn = at;
      return *this;
    }

    std::vector<std::string> names;  // as written: "--jobs", "-j"
    std::string valueWord;           // "N", or empty for a flag
    std::string description, shown;
    int descriptionColumn = 0;
  };

  // An option taking a value ("--contest", or "--output,-o"): the last one
  // given is kept; `valueWord` names the value in the help (FILE, N).
  Entry& text(const std::string& names, const std::string& valueWord, std::string& target);
  // As text, with `fault(value)` saying why a value is refused ("" when it
  // is not): one line, naming the option.
  Entry& text(const std::string& names, const std::string& valueWord, std::string& target,
              std::function<std::string(const std::string& value)> fault);
  // As text, every value in order, comma lists split, empty pieces dropped.
  Entry& list(const std::string& names, const std::string& valueWord,
              std::vector<std::string>& target);
  // A whole number; one below `least` is refused with `tooSmall(value)`,
  // by default "option --NAME needs a number of at least LEAST".
  Entry& number(const std::string& names, const std::string& valueWord, int& target,
                int least = INT_MIN, std::function<std::string(int value)> tooSmall = nullptr);
  // The own call: ASCII letters, digits and signs, nothing that hides or
  // reorders text (control, format or bidirectional characters), no space.
  Entry& call(const std::string& names, const std::string& valueWord, std::string& target);
  // An option without a value.
  Entry& flag(const std::string& names, bool& target);
  // The words that are no option, and every word after "--"; a command
  // without them says it takes no arguments when given any.
  void arguments(std::vector<std::string>& target);

  // Takes this line's options, each with its value, out of `args` wherever
  // they stand before a "--", and returns them; the other words, in their
  // order, go to `rest`. Throws for an option whose value is missing.
  std::vector<std::string> takeOwn(const std::vector<std::string>& args,
                                   std::vector<std::string>& rest) const;
  // Parses `args`; `target`s hold what was given.
  void parse(const std::vector<std::string>& args);
  // Whether the option (by its long name, "--call") was given.
  bool given(const std::string& name) const;
  std::string help() const;

 private:
  struct Parser;
  Entry& add(const std::string& names, const std::string& valueWord);
  std::unique_ptr<Parser> parser_;
};

// The message of the UserError `check` throws, or "" when it throws none:
// a check that maps a value (and says why it cannot) serves as an option's.
std::string faultOf(const std::function<void()>& check);

// Why `call` is no own call ("" when it is one); `option` names it.
std::string callFault(const std::string& option, const std::string& call);
// Why `value` cannot stand in a line of a file's header ("" when it can):
// a control character would end the line or hide what follows, and only
// ASCII is sure to read the same everywhere; `option` names it.
std::string headerValueFault(const std::string& option, const std::string& value);

}  // namespace orb::host

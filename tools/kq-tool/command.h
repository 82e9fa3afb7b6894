#pragma once

#include <map>
#include <string>
#include <vector>

namespace kq::tool {

/// One thing that a command takes. A name that begins with "--" is an option, any other is positional.
struct Argument {
  enum Kind { Required, Optional, Flag };

  const char* name;
  const char* help;
  Kind kind = Required;
};

/// What was given, by argument name. An optional argument or a flag that was left out has no entry.
using Arguments = std::map<std::string, std::string>;

/// One subcommand of kq-tool. Define it at namespace scope, in a file of its own in this folder:
///
///     const Command copy("copy", "Copies a file", {{"IN", "The original"}, {"OUT", "The copy"}},
///                        [](const Arguments& given) {
///                          files::Write(given.at("OUT"), files::Read(given.at("IN")));
///                        });
///
/// Every command also takes --help, and --settings, which is loaded before it runs. A command fails by
/// throwing: the text goes to standard error and the exit code is 1.
struct Command {
  using Run = void (*)(const Arguments& given);

  Command(const char* name, const char* summary, std::vector<Argument> arguments, Run run);

  const char* name;
  const char* summary;
  std::vector<Argument> arguments;
  Run run;
};

}  // namespace kq::tool

// The only file that includes CLI11, which is slow to compile.
#include <CLI/CLI.hpp>

#include "command.h"
#include "core/settings/build_settings.h"
#include "engine/base/immortal.h"

namespace kq::tool {
namespace {

struct Commands : std::map<std::string, const Command*> {};

const Argument kSettings{"--settings", "A YAML file that overrides build settings", Argument::Optional};

void Offer(CLI::App& to, const Argument& argument, Arguments& given) {
  const std::string name = argument.name;
  if (argument.kind == Argument::Flag) {
    const auto note = [&given, name] { given[name]; };
    to.add_flag_callback(name, note, argument.help);
  } else {
    const auto note = [&given, name](const std::string& value) { given[name] = value; };
    to.add_option_function<std::string>(name, note, argument.help)
        ->required(argument.kind == Argument::Required);
  }
}

int Main(int count, char** words) {
  CLI::App app("Makes the files that the KQ client reads.", "kq-tool");
  app.require_subcommand(1);
  Arguments given;
  Offer(app, kSettings, given);
  for (const auto& [name, command] : Immortal<Commands>()) {
    CLI::App& subcommand = *app.add_subcommand(name, command->summary);
    for (const Argument& argument : command->arguments) Offer(subcommand, argument, given);
    Offer(subcommand, kSettings, given);
  }
  CLI11_PARSE(app, count, words);

  if (given.contains(kSettings.name)) BuildSettings::Current().Load(given.at(kSettings.name));
  Immortal<Commands>().at(app.get_subcommands().front()->get_name())->run(given);
  return 0;
}

}  // namespace

Command::Command(const char* name, const char* summary, std::vector<Argument> arguments, Run run)
    : name(name), summary(summary), arguments(std::move(arguments)), run(run) {
  Immortal<Commands>()[name] = this;
}

}  // namespace kq::tool

int main(int count, char** words) {
  int exitCode = 1;
  vexa::Guarded([&] { exitCode = kq::tool::Main(count, words); });
  return exitCode;
}

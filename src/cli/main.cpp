// kestrum-cli: the command-line face of the expression compiler. The first argument names a
// subcommand; the rest belongs to it.
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/check_command.h"
#include "cli/command.h"
#include "cli/generate_command.h"
#include "cli/presets_command.h"
#include "cli/solve_command.h"

namespace {

using kestrum::cli::CommandFunction;

// One row of the command table: the name matched against the first argument, the line the help
// listing shows, and the function that runs with the arguments after the name.
struct CommandEntry {
  std::string_view name;
  std::string_view summary;
  CommandFunction run;
};

// Help lists the commands in this order, and main runs the first entry whose name equals the first
// argument.
constexpr CommandEntry kCommands[] = {
    {"tokens", "pre-process an expression; show its token text and parameter table",
     kestrum::cli::RunTokensCommand},
    {"eval", "compile and run an expression with parameter values", kestrum::cli::RunEvalCommand},
    {"code", "compile an expression and show its machine code", kestrum::cli::RunCodeCommand},
    {"solve", "solve the exercises of a sheet file", kestrum::cli::RunSolveCommand},
    {"check", "mark the answers written into a sheet file", kestrum::cli::RunCheckCommand},
    {"generate", "write a block of exercises", kestrum::cli::RunGenerateCommand},
    {"presets", "list the presets and their settings", kestrum::cli::RunPresetsCommand},
    {"pdf", "lay out saved sheet and key files as a printable PDF file",
     kestrum::cli::RunPdfCommand},
};

// Printed alone when no argument is given, and after the message for an unknown command.
constexpr std::string_view kUsage = "usage: kestrum-cli COMMAND [OPTIONS] [--] ARGUMENTS\n";

void PrintHelp(std::ostream& out) {
  out << kUsage << "\nCommands:\n";
  for (const CommandEntry& command : kCommands) {
    out << "  " << command.name << "  " << command.summary << '\n';
  }
  out << "\n\"kestrum-cli COMMAND --help\" explains a command.\n";
}

}  // namespace

// Only the first argument is checked for "--help", "-h" or "help", so "kestrum-cli eval --help"
// reaches the eval command. The views in args point into argv, which lasts for the whole run.
int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << kUsage;
    return kestrum::cli::kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp(std::cout);
    return kestrum::cli::kExitOk;
  }
  for (const CommandEntry& command : kCommands) {
    if (command.name == args[0]) {
      // subspan(1) drops the command name, so each command sees only its own arguments.
      return command.run(std::span(args).subspan(1), std::cout, std::cerr);
    }
  }
  std::cerr << "kestrum-cli: unknown command " << args[0] << '\n' << kUsage;
  return kestrum::cli::kExitUsage;
}

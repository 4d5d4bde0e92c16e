// The command-line options parser shared by the subcommands. Options come first; "--" ends them,
// and so does the first argument that is not an option, so an operand may begin with "-" when it
// follows "--". "-" alone counts as an operand.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrum::cli {

struct OptionSpec {
  std::string_view name;  // with its dashes: "--params"
  bool takesValue = false;
};

struct CommandLine {
  std::vector<std::pair<std::string_view, std::string_view>> options;  // in the order given
  std::vector<std::string_view> operands;

  bool Has(std::string_view name) const;
  // The value of the last occurrence of `name`, or `fallback` when it was not given.
  std::string_view Value(std::string_view name, std::string_view fallback = {}) const;
};

// Splits `args` into options and operands. A value follows its option as the next argument or
// after "=" ("--params=x,y"). Returns an empty text on success, otherwise what was wrong.
std::string ParseCommandLine(std::span<const std::string_view> args,
                             std::span<const OptionSpec> specs, CommandLine& line);

}  // namespace kestrum::cli

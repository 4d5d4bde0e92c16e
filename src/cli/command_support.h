// Helpers the subcommands of kestrum-cli share.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"

#include "compiler/front/compiler.h"

namespace kestrum::cli {

// An Extended as "%.21Lg" prints it: "inf", "-inf" and "nan" for those.
std::string FormatExtended(Extended value);

// Reads a decimal number with "." as the point; false when the text is not one.
bool ParseExtended(std::string_view text, Extended& value);

// What a subcommand says about itself.
struct CommandText {
  std::string_view name;   // "eval"
  std::string_view usage;  // the usage line, ending in a line break
  std::string_view help;   // what --help prints after it
};

// Writes "kestrum-cli NAME: PROBLEM" and the usage line; returns the usage exit status.
int UsageError(std::ostream& err, const CommandText& text, std::string_view problem);

// Reads the command line into `line`. Returns an exit status when the command is done already:
// after a usage error, or after printing the help for "--help" (one of `options`).
std::optional<int> ReadCommandLine(std::span<const std::string_view> args,
                                   std::span<const OptionSpec> options, const CommandText& text,
                                   CommandLine& line, std::ostream& out, std::ostream& err);

// The expression operand EXPR: itself, or for "-" all of standard input without one final line
// break, since a command line cannot carry every text.
std::string ExpressionOperand(std::string_view operand);

// Reports why SetText or Preprocess failed ("error N: MESSAGE", or a rejected parameter list
// when `listRejected`); returns the failure exit status.
int CompileFailure(std::ostream& err, const TCompile& compiler, bool listRejected);

// Reads a sheet file, or standard input for "-", as UTF-8 or GBK into its lines. Gives what went
// wrong ("FILE: REASON"), nothing when read.
std::optional<std::string> ReadSheetFile(std::string_view file, std::vector<std::string>& lines);

}  // namespace kestrum::cli

#include "cli/command_support.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <ostream>

#include "cli/command.h"

namespace kestrum::cli {

std::string FormatExtended(Extended value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.21Lg", value);
  return buffer;
}

bool ParseExtended(std::string_view text, Extended& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

int UsageError(std::ostream& err, const CommandText& text, std::string_view problem) {
  err << "kestrum-cli " << text.name << ": " << problem << '\n' << text.usage;
  return kExitUsage;
}

std::optional<int> ReadCommandLine(std::span<const std::string_view> args,
                                   std::span<const OptionSpec> options, const CommandText& text,
                                   CommandLine& line, std::ostream& out, std::ostream& err) {
  const std::string problem = ParseCommandLine(args, options, line);
  if (!problem.empty()) return UsageError(err, text, problem);
  if (line.Has("--help")) {
    out << text.usage << '\n' << text.help;
    return kExitOk;
  }
  return std::nullopt;
}

std::string ExpressionOperand(std::string_view operand) {
  if (operand != "-") return std::string(operand);
  std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  if (text.ends_with('\n')) text.pop_back();
  if (text.ends_with('\r')) text.pop_back();
  return text;
}

int CompileFailure(std::ostream& err, const TCompile& compiler, bool listRejected) {
  if (listRejected) {
    err << "error: the parameter list was rejected (expected names separated by commas)\n";
    return kExitFailure;
  }
  // A failure without a code can only be an unexpected one.
  const int code = compiler.ErrorCode != kErrNone ? compiler.ErrorCode : kErrUnknown;
  err << "error " << code << ": " << TCompile::GetErrorText(code) << '\n';
  return kExitFailure;
}

}  // namespace kestrum::cli

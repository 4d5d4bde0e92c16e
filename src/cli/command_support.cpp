/*
 * Shared helpers for the kestrum-cli subcommands. ReadCommandLine parses the arguments and handles
 * usage errors and --help, and each subcommand calls it before anything else. ExpressionOperand
 * turns an operand into expression text, taking it from standard input for "-". CompileFailure
 * reports a failed compile. FormatExtended and ParseExtended convert between Extended and text.
 * ReadSheetFile gets raw bytes through ReadAll, decodes them as UTF-8 or GBK and splits them into
 * lines.
 */
#include "cli/command_support.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <system_error>

#include "cli/command.h"
#include "workbench/gbk.h"

namespace kestrum::cli {
namespace {

// The bytes of `file`, or of standard input for "-"; gives what went wrong, nothing when read.
std::optional<std::string> ReadAll(std::string_view file, std::string& bytes) {
  if (file == "-") {
    // Reads to end of file. Only bad() counts as an error, because reaching the end also sets the
    // eof and fail bits.
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) return std::string("standard input: read error");
    return std::nullopt;
  }
  std::ifstream stream{std::string(file), std::ios::binary};
  // A failed open leaves the reason in errno, and generic_category turns it into text such as "No
  // such file or directory".
  if (!stream) {
    return std::string(file).append(": ").append(std::generic_category().message(errno));
  }
  bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  if (stream.bad()) return std::string(file).append(": read error");
  return std::nullopt;
}

}  // namespace

std::string FormatExtended(Extended value) {
  char buffer[64];
  // 21 significant digits plus sign, point and exponent fit well within 64 chars.
  std::snprintf(buffer, sizeof buffer, "%.21Lg", value);
  return buffer;
}

bool ParseExtended(std::string_view text, Extended& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars accepts no leading "+" or blank, and end must reach the last char, so "1.5x" and
  // "+2" are rejected. The empty check rejects "" explicitly.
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
  // A non-empty problem text means the arguments did not parse, which ends the command with exit
  // status 64.
  if (!problem.empty()) return UsageError(err, text, problem);
  // --help is looked at only after a clean parse, so an unknown option beside --help still gives a
  // usage error.
  if (line.Has("--help")) {
    out << text.usage << '\n' << text.help;
    return kExitOk;
  }
  return std::nullopt;
}

std::string ExpressionOperand(std::string_view operand) {
  if (operand != "-") return std::string(operand);
  std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  // The "\n" is dropped first and then a "\r", so "x\r\n" gives "x". Only one break goes, so
  // "x\n\n" gives "x\n".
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

std::optional<std::string> ReadSheetFile(std::string_view file, std::vector<std::string>& lines) {
  std::string bytes;
  if (auto error = ReadAll(file, bytes)) return error;
  const Conversion text = DecodeTextFile(bytes);
  if (text.Fault) {
    // "-" is named "standard input" in the message rather than "-".
    std::string error(file == "-" ? "standard input" : file);
    // Fault->Offset is the byte at which neither decoding held, printed as e.g. "(byte 17)".
    return error.append(": neither UTF-8 nor GBK text (byte ")
        .append(std::to_string(text.Fault->Offset))
        .append(")");
  }
  lines = SplitLines(text.Bytes);
  return std::nullopt;
}

}  // namespace kestrum::cli

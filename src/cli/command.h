// What every subcommand of kestrum-cli shares: its signature and the exit statuses. Each
// subcommand lives in its own file and is listed in main.cpp.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace kestrum::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 2;  // the input was read and rejected
inline constexpr int kExitFault = 3;    // compiled code raised a floating-point fault
inline constexpr int kExitUsage = 64;   // the command line itself is wrong

// A subcommand gets the arguments after its name and writes its results to `out` and its
// diagnostics to `err`; it returns the exit status.
using CommandFunction = int (*)(std::span<const std::string_view> args, std::ostream& out,
                                std::ostream& err);

// kestrum-cli tokens [--params LIST] [--no-comments] [--] EXPR
int RunTokensCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// kestrum-cli eval [--params LIST] [--no-fold] [--no-comments] [--seed N] [--] EXPR [NAME=VALUE...]
int RunEvalCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// kestrum-cli code [--params LIST] [--no-fold] [--] EXPR
int RunCodeCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// kestrum-cli pdf [--title T] [--columns N] [--pages P] SHEET [KEY] --out FILE.pdf
int RunPdfCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace kestrum::cli

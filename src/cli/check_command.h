// kestrum-cli check [--places P] [--] FILE|-: marks the answers written into a sheet file the way
// the check button does and prints the checked sheet.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace kestrum::cli {

// Exit status of a check in which some answer is wrong or missing.
inline constexpr int kExitSomeWrong = 1;

// Reads FILE (standard input for "-") as UTF-8 or GBK, whichever it is, and writes the checked
// sheet to `out` in UTF-8, every line ended by LF. Exit status 0 when every answer is right, 1
// when some are wrong or missing, 2 when the input could not be read or decoded, 64 for a wrong
// command line.
int RunCheckCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace kestrum::cli

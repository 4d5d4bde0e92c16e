// kestrum-cli solve [--places P] [--] [FILE|-]: answers the exercises of a sheet file the way the
// solve button does and prints the solved sheet.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace kestrum::cli {

// Reads FILE (standard input for "-" or none) as UTF-8 or GBK, whichever it is, and writes the
// solved sheet to `out` in UTF-8, every line ended by LF. Exit status 0 when every line was
// solved, 2 when the input could not be read or decoded or a line could not be computed (the
// sheet is still written then), 64 for a wrong command line.
int RunSolveCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace kestrum::cli

// kestrum-cli solve [--places P] [FILE|-]: answers the exercises of a sheet file the way the solve
// button does and prints the solved sheet.
#pragma once

namespace kestrum {

// `argv[0]` is the subcommand's name, the arguments follow. Reads FILE (standard input for "-" or
// none) as UTF-8 or GBK, whichever it is, and prints the solved sheet in UTF-8, one line per line
// with LF ends; P (default 2, 0 to 18) is the number of decimal places. Returns 0 when every line
// was solved, 2 when the input could not be read or decoded or a line could not be computed (the
// sheet is still printed then), 64 for a wrong command line.
int RunSolveCommand(int argc, char** argv);

}  // namespace kestrum

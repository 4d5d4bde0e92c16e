// kestrum-cli code: compiles one expression and prints its machine code, with the bytes that
// hold addresses shown as 00 so the output is the same on every run.
#include <ostream>
#include <string>

#include "cli/command.h"
#include "cli/command_support.h"
#include "cli/options.h"
#include "compiler/front/compiler.h"

namespace kestrum::cli {
namespace {

// Printed after each usage error and before the help text.
constexpr std::string_view kUsage = "usage: kestrum-cli code [--params LIST] [--no-fold] [--] EXPR\n";

constexpr std::string_view kHelp =
    "Compiles the expression EXPR and prints the code as emitted: upper-case hex bytes\n"
    "separated by one blank. Bytes that hold an address (the prologue's two operands, every\n"
    "slot or code address) are printed as 00.\n"
    "\n"
    "  --params LIST   declare the parameters in LIST (names separated by commas) first\n"
    "  --no-fold       compile without folding constant sub-expressions\n"
    "  --              end of options; EXPR may then begin with \"-\"\n"
    "\n"
    "EXPR \"-\" reads the expression from standard input (one final line break dropped).\n"
    "\n"
    "Exit status: 0 on success, 2 when the expression or the list is rejected, 64 on a usage\n"
    "error.\n";

// The second member is true for an option that takes a value, as --params does with its LIST.
constexpr OptionSpec kOptions[] = {
    {"--params", true},
    {"--no-fold", false},
    {"--help", false},
};

constexpr CommandText kText{"code", kUsage, kHelp};

}  // namespace

int RunCodeCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  CommandLine line;
  // A status here means a usage error or --help was already handled, and the command ends with it.
  if (const auto done = ReadCommandLine(args, kOptions, kText, line, out, err)) return *done;
  if (line.operands.size() != 1) return UsageError(err, kText, "expects one expression");
  TCompile compiler;
  compiler.SetFoldConstants(!line.Has("--no-fold"));
  // A failed SetText that leaves ErrorCode at kErrNone is taken as a rejected parameter list, so
  // CompileFailure reports the list rather than an error number.
  if (!compiler.SetText(ExpressionOperand(line.operands[0]), line.Value("--params"), true)) {
    return CompileFailure(err, compiler, compiler.ErrorCode == kErrNone);
  }
  // Nothing is run; only the compiled code is printed, and the status is then 0.
  out << compiler.Code.Dump() << '\n';
  return kExitOk;
}

}  // namespace kestrum::cli

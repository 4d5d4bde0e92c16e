// kestrum-cli eval: compiles one expression, writes the given values into its parameters' slots
// and runs the code with fault checking.
#include <ostream>
#include <string>

#include "cli/command.h"
#include "cli/command_support.h"
#include "cli/options.h"
#include "compiler/front/compiler.h"
#include "compiler/x87/fault.h"

namespace kestrum::cli {
namespace {

constexpr std::string_view kUsage =
    "usage: kestrum-cli eval [--params LIST] [--no-fold] [--no-comments] [--seed N] [--] EXPR "
    "[NAME=VALUE ...]\n";

constexpr std::string_view kHelp =
    "Compiles the expression EXPR, writes each VALUE into the slot of parameter NAME, runs the\n"
    "compiled code and prints the result to 21 significant digits (\"inf\", \"-inf\", \"nan\").\n"
    "Parameters that are not given keep their start value (0; e for E).\n"
    "\n"
    "  --params LIST   declare the parameters in LIST (names separated by commas) first\n"
    "  --no-fold       compile without folding constant sub-expressions\n"
    "  --no-comments   treat { }, /* */ and // as ordinary characters\n"
    "  --seed N        start the random function from N (default 0)\n"
    "  --              end of options; EXPR may then begin with \"-\"\n"
    "\n"
    "EXPR \"-\" reads the expression from standard input (one final line break dropped).\n"
    "\n"
    "Exit status: 0 on success, 2 when the expression or the list is rejected, 3 when the\n"
    "code faults (invalid operation, division by zero, overflow), 64 on a usage error, for\n"
    "example a NAME the expression has no slot for.\n";

// The true entries take a value: --params and --seed.
constexpr OptionSpec kOptions[] = {
    {"--params", true}, {"--no-fold", false}, {"--no-comments", false},
    {"--seed", true},   {"--help", false},
};

constexpr CommandText kText{"eval", kUsage, kHelp};

}  // namespace

int RunEvalCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  CommandLine line;
  if (const auto done = ReadCommandLine(args, kOptions, kText, line, out, err)) return *done;
  // The first operand is EXPR; any further operands are NAME=VALUE assignments.
  if (line.operands.empty()) return UsageError(err, kText, "expects an expression");
  std::uint32_t seed = 0;
  if (line.Has("--seed")) {
    Extended value = 0;
    // Range is checked before the cast so the conversion is defined. The round trip then rejects
    // fractions: 1.5 casts to 1, which differs from 1.5. 4294967296 fails the upper bound.
    if (!ParseExtended(line.Value("--seed"), value) || value < 0 || value > 4294967295.0L ||
        value != static_cast<Extended>(static_cast<std::uint32_t>(value))) {
      return UsageError(err, kText, "--seed takes a whole number from 0 to 4294967295");
    }
    seed = static_cast<std::uint32_t>(value);
  }

  TCompile compiler;
  // Comments and folding are both on unless their --no- option is given.
  compiler.SetAllowComments(!line.Has("--no-comments"));
  compiler.SetFoldConstants(!line.Has("--no-fold"));
  if (!compiler.SetText(ExpressionOperand(line.operands[0]), line.Value("--params"), true)) {
    // ErrorCode still kErrNone after a failure is read as a rejected parameter list.
    return CompileFailure(err, compiler, compiler.ErrorCode == kErrNone);
  }
  // Assignments are applied in order, so a NAME given twice keeps its last VALUE.
  for (std::size_t i = 1; i < line.operands.size(); ++i) {
    const std::string_view assignment = line.operands[i];
    // Splits at the first "=", so "x=1=2" leaves "1=2" as the value, which ParseExtended rejects.
    const std::size_t equals = assignment.find('=');
    Extended value = 0;
    if (equals == std::string_view::npos ||
        !ParseExtended(assignment.substr(equals + 1), value)) {
      return UsageError(err, kText,
                        "expects NAME=VALUE, not " + std::string(assignment));
    }
    // Null means the expression has no parameter of that name, reported as a usage error (64).
    // Otherwise the slot is written as an Extended.
    std::uint8_t* slot = compiler.GetParamAddress(assignment.substr(0, equals));
    if (slot == nullptr) {
      return UsageError(err, kText,
                        "the expression has no parameter " + std::string(assignment.substr(0, equals)));
    }
    *reinterpret_cast<Extended*>(slot) = value;
  }
  // Set after all parameter writes, right before Run; without --seed it stays 0.
  compiler.Area().RandomSeed = seed;
  // A FloatingPointFault from Run prints nothing on `out` and gives exit status 3.
  try {
    out << FormatExtended(compiler.Run()) << '\n';
  } catch (const FloatingPointFault& fault) {
    err << "fault: " << fault.what() << '\n';
    return kExitFault;
  }
  return kExitOk;
}

}  // namespace kestrum::cli

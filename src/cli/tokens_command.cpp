// kestrum-cli tokens: pre-processes one expression and shows the token text and the parameter
// table it leaves, the way the compiler sees them before parsing.
#include <ostream>

#include "cli/command.h"
#include "cli/command_support.h"
#include "cli/options.h"
#include "compiler/front/compiler.h"

namespace kestrum::cli {
namespace {

// Printed with usage errors.
constexpr std::string_view kUsage =
    "usage: kestrum-cli tokens [--params LIST] [--no-comments] [--] EXPR\n";

constexpr std::string_view kHelp =
    "Pre-processes the expression EXPR and prints its token text on the first line, then one\n"
    "line per entry of the parameter table: index, name, slot offset, 1 for a compile-time\n"
    "constant or 0, and the slot's value, separated by tabs.\n"
    "\n"
    "  --params LIST   declare the parameters in LIST (names separated by commas) first\n"
    "  --no-comments   treat { }, /* */ and // as ordinary characters\n"
    "  --              end of options; EXPR may then begin with \"-\"\n"
    "\n"
    "EXPR \"-\" reads the expression from standard input (one final line break dropped).\n"
    "\n"
    "Exit status: 0 on success, 2 when the expression or the list is rejected, 64 on a usage\n"
    "error.\n";

// --params takes a comma-separated list; --no-comments and --help are flags.
constexpr OptionSpec kOptions[] = {
    {"--params", true},
    {"--no-comments", false},
    {"--help", false},
};

constexpr CommandText kText{"tokens", kUsage, kHelp};

}  // namespace

int RunTokensCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  CommandLine line;
  if (const auto done = ReadCommandLine(args, kOptions, kText, line, out, err)) return *done;
  // Exactly one operand, so an expression that contains spaces must be quoted as a single
  // argument.
  if (line.operands.size() != 1) return UsageError(err, kText, "expects exactly one expression");

  TCompile compiler;
  // Comments are allowed unless --no-comments is given.
  compiler.SetAllowComments(!line.Has("--no-comments"));
  // ExpressionOperand turns the operand into the text to compile; an absent --params gives an
  // empty list. A SetText failure means the expression or the parameter list was rejected.
  if (!compiler.SetText(ExpressionOperand(line.operands[0]), line.Value("--params"), false)) {
    return CompileFailure(err, compiler, true);
  }
  // Preprocess rewrites a copy of ExprText in place, and that rewritten text is what gets printed.
  std::string text = compiler.ExprText;
  if (!compiler.Preprocess(text)) return CompileFailure(err, compiler, false);
  out << text << '\n';
  const ParameterTable& params = compiler.Params;
  // One tab-separated line per table entry: index, name, slot offset, constant flag as 0 or 1, and
  // the slot value formatted by FormatExtended.
  for (int i = 0; i < params.Count(); ++i) {
    out << i << '\t' << params.NameOf(i) << '\t' << params[i].Offset << '\t'
        << static_cast<int>(params[i].IsConstant) << '\t' << FormatExtended(params.Value(i))
        << '\n';
  }
  return kExitOk;
}

}  // namespace kestrum::cli

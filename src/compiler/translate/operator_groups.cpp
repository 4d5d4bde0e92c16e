#include "compiler/translate/operator_groups.h"

#include "compiler/front/compiler.h"
#include "compiler/front/text.h"
#include "compiler/translate/operation_table.h"

namespace kestrum {
namespace {
using enum TokenGroup;
}  // namespace

// Every name of an infix operation in the function table is an infix operator (both names of
// kArcTan2 are), so the group of a name is that of its operation.
TokenGroup GroupOfOperation(Operation operation) { return RowOf(operation).group; }

TokenGroup GroupOf(std::string_view token) {
  int builtIn = 0;
  return GroupOf(token, builtIn);
}

TokenGroup GroupOf(std::string_view token, int& builtIn) {
  builtIn = -2;
  if (token.empty()) return kNone;
  if (token[0] == '&') return kOperand;
  if (token == "@)") return kClose;
  if (token == "@#") return kEnd;
  // Infix operators are built-in names with "@" in front; an integral operator counts by its
  // base name, which has it in any case.
  if (token[0] != '@' && !(token.size() > 10 && TCompile::IsIntegralName(token))) return kOpening;
  builtIn = FunctionTable::FindBuiltIn(token);
  if (builtIn < 0) return kOpening;
  return GroupOfOperation(FunctionTable::BuiltIns()[builtIn].Emitter);
}
}  // namespace kestrum

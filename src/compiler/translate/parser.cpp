#include <cstddef>

#include "compiler/front/compiler.h"
#include "compiler/front/text.h"
#include "compiler/translate/operator_groups.h"

namespace kestrum {
namespace {

// What the precedence relation and the adjacency check need to know of a token.
struct TokenInfo {
  TokenGroup group;
  bool addOrSub;  // "@ADD" or "@SUB", which are additive
  bool logical;   // "@AND", "@OR" or "@XOR", which are in the power group
  bool power;     // "@POWER" or "@INTPOWER"
};

TokenInfo InfoOfGroup(TokenGroup group, Operation operation) {
  using enum Operation;
  return {group, operation == kAdd || operation == kSub,
          operation == kAnd || operation == kOr || operation == kXor,
          operation == kPower || operation == kIntPower};
}

TokenInfo InfoOf(const Token& token) {
  switch (token.kind) {
    case TokenKind::kParameter:
    case TokenKind::kConstant:
      return {TokenGroup::kOperand, false, false, false};
    case TokenKind::kClose:
      return {TokenGroup::kClose, false, false, false};
    case TokenKind::kEnd:
      return {TokenGroup::kEnd, false, false, false};
    case TokenKind::kFunction:
    case TokenKind::kSymbol:
      break;
  }
  if (token.builtIn < 0) return {TokenGroup::kOpening, false, false, false};
  return InfoOfGroup(GroupOfOperation(token.operation), token.operation);
}

// The view of a token written as token text ("@ADD", "&X"), for the relation of two names.
TokenInfo InfoOfName(std::string_view token) {
  int builtIn = -2;
  const TokenGroup group = GroupOf(token, builtIn);
  if (builtIn < 0) return InfoOfGroup(group, Operation::kNone);
  return InfoOfGroup(group, FunctionTable::BuiltIns()[builtIn].Emitter);
}

// Whether a token may not follow the one before it.
bool Rejects(const TokenInfo& previous, const TokenInfo& current) {
  const TokenGroup prev = previous.group;
  const TokenGroup cur = current.group;
  const bool closes = cur == TokenGroup::kClose || cur == TokenGroup::kEnd;
  if (prev == TokenGroup::kOperand || prev == TokenGroup::kClose) return !(IsInfix(cur) || closes);
  if (prev == TokenGroup::kNone || prev == TokenGroup::kEnd) return cur == TokenGroup::kClose;
  if (IsInfix(prev) && !previous.logical) return (IsInfix(cur) && !current.logical) || closes;
  return current.logical || cur == TokenGroup::kMultiplicative || current.power || closes;
}

// Loads the operands on the way to the next operator token and returns that token, with the
// view of the last token read in `last` kept up to date. The end of the stream is read again and
// again.
const Token& ReadToken(TCompile& compiler, const Token*& next, TokenInfo& last) {
  for (;;) {
    const Token& token = *next;
    if (token.kind != TokenKind::kEnd) ++next;
    const bool operand = token.kind == TokenKind::kParameter || token.kind == TokenKind::kConstant;
    if (operand) compiler.LoadOperand(token.index);
    const TokenInfo info = InfoOf(token);
    if (Rejects(last, info)) compiler.ErrorCode = kErrExpression;
    last = info;
    if (!operand) return token;
  }
}

// 1: apply the operator on top; -1: push the incoming one; 0: the incoming token closes the top
// (a bracket, or the end on the bottom marker); -2: a bracket mismatch.
int Relation(const TokenInfo& top, const TokenInfo& incoming) {
  const TokenGroup in = incoming.group;
  const bool closes = in == TokenGroup::kClose || in == TokenGroup::kEnd;
  switch (top.group) {
    case TokenGroup::kEnd:  // only "@#" is in this group
      if (in == TokenGroup::kClose) return -2;
      return in == TokenGroup::kEnd ? 0 : -1;
    case TokenGroup::kComparison:
      return closes ? 1 : -1;
    case TokenGroup::kAdditive:
      return (closes || in == TokenGroup::kComparison || in == TokenGroup::kAdditive) ? 1 : -1;
    case TokenGroup::kMultiplicative:
      return (closes || in == TokenGroup::kComparison || incoming.addOrSub ||
              in == TokenGroup::kMultiplicative)
                 ? 1
                 : -1;
    case TokenGroup::kPower:
      return (closes || in == TokenGroup::kComparison || incoming.addOrSub ||
              in == TokenGroup::kMultiplicative || in == TokenGroup::kPower)
                 ? 1
                 : -1;
    default:  // an opening token
      if (in == TokenGroup::kClose) return 0;
      return in == TokenGroup::kEnd ? -2 : -1;
  }
}

}  // namespace

bool TCompile::Compile() {
  try {
    if (ExprText.size() > kMaxTextLength) {
      ErrorCode = kErrExpression;
      return false;
    }
    Code.Clear();
    Code.EmitPrologue();
    if (!PreprocessTokens(ExprText)) return false;
    return Translate();
  } catch (...) {
    return false;
  }
}

bool TCompile::Translate() {
  try {
    if (Tokens.empty() || Tokens.back().kind != TokenKind::kEnd) {
      if (ErrorCode == kErrNone) ErrorCode = kErrUnknown;
      return false;
    }
    // The last token read is the incoming one; the views of it and of the operator on top are
    // kept as they change.
    const Token* next = Tokens.data();
    TokenInfo in{TokenGroup::kNone, false, false, false};
    const Token* incoming = &ReadToken(*this, next, in);
    State.StartOperators();
    TokenInfo top = InfoOf(State.TopOperator());
    for (;;) {
      if (ErrorCode > 0) return false;
      const int relation = Relation(top, in);
      if (relation == -2) {
        ErrorCode = kErrBrackets;
      } else if (relation == -1) {
        State.PushOperator(*incoming);
        top = in;
        incoming = &ReadToken(*this, next, in);
      } else {
        // 0: the incoming token closes the top, which is reduced like any other; the end closes
        // the bottom marker.
        if (relation == 0 && top.group == TokenGroup::kEnd) break;
        ReduceOperation(State.PopOperator());
        top = InfoOf(State.TopOperator());
        if (relation == 0) incoming = &ReadToken(*this, next, in);
      }
    }
    // A text of nothing but blanks yields 0 rather than a function that returns no value.
    if (State.LoadedOperands() == 0) LoadOperand(Params.AddConstant(0));
    if (ErrorCode > 0) return false;
    if (State.ValueCount() != 1 || State.HasOpenIntegral()) {
      ErrorCode = kErrExpression;
      return false;
    }
    return Link();
  } catch (...) {
    return false;
  }
}

bool TCompile::Link() {
  Code.EmitReturn();
  const std::uint32_t operandArea = Work.Address() + offsetof(RunArea, OperandArea);
  ErrorCode = Code.Resolve(Params, operandArea + kScratchSize, operandArea);
  Entry = Code.Entry();
  return ErrorCode == kErrNone;
}

int TCompile::OperatorRelation(std::string_view top, std::string_view incoming) {
  return Relation(InfoOfName(top), InfoOfName(incoming));
}

}  // namespace kestrum

#include <array>
#include <cstddef>
#include <cstdint>

#include "compiler/front/compiler.h"
#include "compiler/translate/operator_groups.h"

namespace kestrum {
namespace {

using enum TokenClass;

constexpr bool IsInfix(TokenClass c) {
  return c == kComparison || c == kAddSub || c == kAdditive || c == kMultiplicative ||
         c == kLogical || c == kPower;
}
constexpr bool IsAdditive(TokenClass c) { return c == kAddSub || c == kAdditive; }
constexpr bool IsPowerGroup(TokenClass c) { return c == kLogical || c == kPower; }
constexpr bool Closes(TokenClass c) { return c == kClose || c == kEnd; }

// Whether a token of class `cur` may not follow one of class `prev`.
constexpr bool Rejects(TokenClass prev, TokenClass cur) {
  if (prev == kOperand || prev == kClose) return !(IsInfix(cur) || Closes(cur));
  if (prev == kNone || prev == kEnd) return cur == kClose;
  if (IsInfix(prev) && prev != kLogical) return (IsInfix(cur) && cur != kLogical) || Closes(cur);
  return cur == kLogical || cur == kMultiplicative || cur == kPower || Closes(cur);
}

// 1: apply the operator on top; -1: push the incoming one; 0: the incoming token closes the top
// (a bracket, or the end on the bottom marker); -2: a bracket mismatch.
constexpr int Relation(TokenClass top, TokenClass in) {
  if (top == kEnd) {  // only the bottom marker is in this class
    if (in == kClose) return -2;
    return in == kEnd ? 0 : -1;
  }
  if (top == kComparison) return Closes(in) ? 1 : -1;
  if (IsAdditive(top)) return (Closes(in) || in == kComparison || IsAdditive(in)) ? 1 : -1;
  if (top == kMultiplicative) {
    return (Closes(in) || in == kComparison || in == kAddSub || in == kMultiplicative) ? 1 : -1;
  }
  if (IsPowerGroup(top)) {
    return (Closes(in) || in == kComparison || in == kAddSub || in == kMultiplicative ||
            IsPowerGroup(in))
               ? 1
               : -1;
  }
  // an opening token
  if (in == kClose) return 0;
  return in == kEnd ? -2 : -1;
}

constexpr std::size_t kClasses = static_cast<std::size_t>(TokenClass::kCount);

// A rule over two classes as a table, so that the parser loop applies it with one lookup.
template <typename Result>
constexpr auto Tabulate(Result (*rule)(TokenClass, TokenClass)) {
  std::array<std::array<Result, kClasses>, kClasses> table{};
  for (std::size_t a = 0; a < kClasses; ++a) {
    for (std::size_t b = 0; b < kClasses; ++b) {
      table[a][b] = rule(static_cast<TokenClass>(a), static_cast<TokenClass>(b));
    }
  }
  return table;
}

constexpr auto kRejects = Tabulate(Rejects);
constexpr auto kRelation = Tabulate(Relation);

constexpr std::size_t Index(TokenClass c) { return static_cast<std::size_t>(c); }

// Loads the operands on the way to the next operator token and returns that token, with the
// class of the last token read in `last` kept up to date. The end of the stream is read again
// and again.
const Token& ReadToken(TCompile& compiler, const Token*& next, TokenClass& last) {
  for (;;) {
    const Token& token = *next;
    if (token.kind != TokenKind::kEnd) ++next;
    const bool operand = token.tokenClass == kOperand;
    if (operand) compiler.LoadOperand(token.index);
    if (kRejects[Index(last)][Index(token.tokenClass)]) compiler.ErrorCode = kErrExpression;
    last = token.tokenClass;
    if (!operand) return token;
  }
}

// The class of a token written as token text ("@ADD", "&X").
TokenClass ClassOfName(std::string_view token) {
  int builtIn = -2;
  const TokenGroup group = GroupOf(token, builtIn);
  const Operation operation =
      builtIn >= 0 ? FunctionTable::BuiltIns()[builtIn].Emitter : Operation::kNone;
  return ClassOfOperator(group, operation);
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
    // The last token read is the incoming one; the classes of it and of the operator on top are
    // kept as they change.
    const Token* next = Tokens.data();
    TokenClass in = kNone;
    const Token* incoming = &ReadToken(*this, next, in);
    State.StartOperators();
    TokenClass top = State.TopOperator().tokenClass;
    for (;;) {
      if (ErrorCode > 0) return false;
      const int relation = kRelation[Index(top)][Index(in)];
      if (relation == -2) {
        ErrorCode = kErrBrackets;
      } else if (relation == -1) {
        State.PushOperator(*incoming);
        top = in;
        incoming = &ReadToken(*this, next, in);
      } else {
        // 0: the incoming token closes the top, which is reduced like any other; the end closes
        // the bottom marker.
        if (relation == 0 && top == kEnd) break;
        ReduceOperation(State.PopOperator());
        top = State.TopOperator().tokenClass;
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
  return kRelation[Index(ClassOfName(top))][Index(ClassOfName(incoming))];
}

}  // namespace kestrum

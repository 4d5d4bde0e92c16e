#include "compiler/front/compiler.h"
#include "compiler/front/text.h"
#include "compiler/translate/operator_groups.h"
#include "compiler/x87/code_bytes.h"

namespace kestrum {
namespace {

constexpr std::string_view kEndToken = "@#";

bool IsAddOrSub(std::string_view token) {
  return EqualsIgnoringCase(token, "@ADD") || EqualsIgnoringCase(token, "@SUB");
}

// What the precedence relation and the adjacency check need to know of a token, and for the
// dispatcher the token's entry in the function table when that came with it (otherwise -2).
struct TokenInfo {
  TokenGroup group;
  bool addOrSub;  // "@ADD" or "@SUB", which are additive
  bool logical;   // "@AND", "@OR" or "@XOR", which are in the power group
  bool power;     // "@POWER" or "@INTPOWER"
  int function;
};

TokenInfo InfoOf(std::string_view token, const TCompile* compiler = nullptr) {
  int builtIn = -2;
  const TokenGroup group = GroupOf(token, builtIn);
  TokenInfo info{group, false, false, false, -2};
  // On the shared table a built-in entry is the object's entry, if the count reaches it.
  if (compiler != nullptr && builtIn != -2 && compiler->Functions.UsesBuiltIns()) {
    info.function = builtIn < compiler->FunctionCount ? builtIn : -1;
  }
  if (group == TokenGroup::kAdditive) info.addOrSub = IsAddOrSub(token);
  if (group == TokenGroup::kPower) {
    info.logical = IsLogicalInfix(token);
    info.power = EqualsIgnoringCase(token, "@POWER") || EqualsIgnoringCase(token, "@INTPOWER");
  }
  return info;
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

// Loads the operands on the way to the next operator token, with the view of LastToken in `last`
// kept up to date: true when it read that token ("@#" at the end of the text), which is then
// LastToken, false after an error.
bool ReadToken(TCompile& compiler, std::string_view& tokenText, TokenInfo& last) {
  try {
    for (;;) {
      if (tokenText.empty()) {
        if (compiler.ErrorCode == kErrNone) compiler.ErrorCode = kErrUnknown;
        return false;
      }
      const char first = tokenText[0];
      if (first == '#') {
        const TokenInfo end = InfoOf(kEndToken);
        if (Rejects(last, end)) compiler.ErrorCode = kErrExpression;
        compiler.LastToken = kEndToken;
        last = end;
        return true;
      }
      if (first != '&' && first != '@') {
        // Pre-processing never writes such a token; stop instead of reading it forever.
        if (compiler.ErrorCode == kErrNone) compiler.ErrorCode = kErrUnknown;
        return false;
      }
      const int end = TCompile::ScanTokenName(tokenText, 2);
      if (end == 0) {
        compiler.ErrorCode = first == '&' ? kErrParamName : kErrFunctionName;
        return false;
      }
      const std::string_view token = tokenText.substr(0, end);
      tokenText.remove_prefix(end);
      if (first == '&') compiler.LoadOperand(token);
      const TokenInfo info = InfoOf(token, &compiler);
      if (Rejects(last, info)) compiler.ErrorCode = kErrExpression;
      compiler.LastToken.assign(token);
      last = info;
      if (first == '@') return true;
    }
  } catch (...) {
    if (compiler.ErrorCode == kErrNone) compiler.ErrorCode = kErrUnknown;
    return false;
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
    CodeLength = 0;
    EmitBytes(*this, kLoadOperandStack);
    EmitBytes(*this, kLoadScratch);
    // The token text's buffer stays with the thread, so a compilation seldom allocates it.
    thread_local std::string tokens;
    tokens.assign(ExprText);
    if (!Preprocess(tokens)) return false;
    return Translate(tokens);
  } catch (...) {
    return false;
  }
}

namespace {

// The views of the operators on the stack, as far as they are kept; the ones deeper down are
// read again from their token.
class OperatorViews {
 public:
  explicit OperatorViews(TCompile& compiler) : compiler_(compiler), base_(compiler.OperatorCount) {}

  void Push(const std::string& token, const TokenInfo& info) {
    const int depth = compiler_.OperatorCount - base_;
    compiler_.PushOperator(token);
    if (depth < kKept) kept_[depth] = info;
  }

  // Pops the top operator and reduces it.
  void Reduce() {
    --compiler_.OperatorCount;
    const int depth = compiler_.OperatorCount - base_;
    const std::string& token = compiler_.OperatorStack[compiler_.OperatorCount];
    if (depth < kKept && kept_[depth].function != -2) {
      compiler_.ReduceOperation(token, kept_[depth].function);
    } else {
      compiler_.ReduceOperation(token);
    }
  }

  TokenInfo Top() const {
    const int depth = compiler_.OperatorCount - base_ - 1;
    return depth < kKept ? kept_[depth] : InfoOf(compiler_.TopOperator(), &compiler_);
  }

 private:
  static constexpr int kKept = 64;
  TCompile& compiler_;
  int base_;
  TokenInfo kept_[kKept];
};

}  // namespace

bool TCompile::Translate(std::string_view tokenText) {
  try {
    // The last token read is the incoming one. Its view and that of the operator on top are kept
    // as they change.
    TokenInfo in = InfoOf(LastToken, this);
    ReadToken(*this, tokenText, in);
    if (ErrorCode > 0) return false;
    OperatorViews operators(*this);
    operators.Push(std::string(kEndToken), InfoOf(kEndToken));
    TokenInfo top = operators.Top();
    for (;;) {
      if (ErrorCode > 0) return false;
      const int relation = Relation(top, in);
      if (relation == -2) {
        ErrorCode = kErrBrackets;
      } else if (relation == -1) {
        operators.Push(LastToken, in);
        top = in;
        ReadToken(*this, tokenText, in);
      } else if (relation == 0) {
        if (top.group == TokenGroup::kEnd) break;
        operators.Reduce();
        top = operators.Top();
        ReadToken(*this, tokenText, in);
      } else {
        operators.Reduce();
        top = operators.Top();
      }
    }
    // A text of nothing but blanks yields 0 rather than a function that returns no value.
    if (LoadedOperands == 0) LoadOperand(AddConstant(0));
    if (ErrorCode > 0) return false;
    if (ValueCount != 1 || !OpenIntegrals.empty()) {
      ErrorCode = kErrExpression;
      return false;
    }
    EmitBytes(*this, kReturn);
    ResolveFixups();
    if (ErrorCode != kErrNone) return false;
    Entry = CodeEntry();
    return true;
  } catch (...) {
    return false;
  }
}

int TCompile::OperatorRelation(std::string_view top, std::string_view incoming) {
  return Relation(InfoOf(top), InfoOf(incoming));
}

void TCompile::PushOperator(const std::string& name) {
  OperatorStack.Store(OperatorCount, name);
  ++OperatorCount;
}

std::string TCompile::PopOperator() {
  --OperatorCount;
  return OperatorStack[OperatorCount];
}

const std::string& TCompile::TopOperator() const { return OperatorStack[OperatorCount - 1]; }

}  // namespace kestrum

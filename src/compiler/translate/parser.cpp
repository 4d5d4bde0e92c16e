#include "compiler/front/compiler.h"
#include "compiler/front/text.h"
#include "compiler/translate/operator_groups.h"

namespace kestrum {
namespace {

constexpr std::string_view kEndToken = "@#";

bool IsAddOrSub(std::string_view token) {
  return EqualsIgnoringCase(token, "@ADD") || EqualsIgnoringCase(token, "@SUB");
}

}  // namespace

bool TCompile::Compile() {
  try {
    if (ExprText.size() > kMaxTextLength) {
      ErrorCode = kErrExpression;
      return false;
    }
    CodeLength = 0;
    EmitHex("b900000000");
    EmitHex("ba00000000");
    std::string tokens = ExprText;
    if (!Preprocess(tokens)) return false;
    return Translate(tokens);
  } catch (...) {
    return false;
  }
}

bool TCompile::Translate(std::string_view tokenText) {
  try {
    std::string incoming = NextToken(tokenText);
    if (ErrorCode > 0) return false;
    PushOperator(std::string(kEndToken));
    for (;;) {
      if (ErrorCode > 0) return false;
      const int relation = OperatorRelation(TopOperator(), incoming);
      if (relation == -2) {
        ErrorCode = kErrBrackets;
      } else if (relation == -1) {
        PushOperator(incoming);
        incoming = NextToken(tokenText);
      } else if (relation == 0) {
        if (TopOperator() == kEndToken) break;
        ReduceOperation(PopOperator());
        incoming = NextToken(tokenText);
      } else {
        ReduceOperation(PopOperator());
      }
    }
    // A text of nothing but blanks yields 0 rather than a function that returns no value.
    if (LoadedOperands == 0) LoadOperand(AddConstant(0));
    if (ErrorCode > 0) return false;
    if (ValueCount != 1 || !OpenIntegrals.empty()) {
      ErrorCode = kErrExpression;
      return false;
    }
    EmitHex("C3");
    ResolveFixups();
    if (ErrorCode != kErrNone) return false;
    Entry = CodeEntry();
    return true;
  } catch (...) {
    return false;
  }
}

// Operands on the way are loaded one by one; the result is the next operator token, "@#" at the
// end of the text, or empty after an error.
std::string TCompile::NextToken(std::string_view& tokenText) {
  try {
    for (;;) {
      if (tokenText.empty()) {
        if (ErrorCode == kErrNone) ErrorCode = kErrUnknown;
        return {};
      }
      const char first = tokenText[0];
      if (first == '#') {
        CheckAdjacency(LastToken, kEndToken);
        LastToken = kEndToken;
        return LastToken;
      }
      if (first != '&' && first != '@') {
        // Pre-processing never writes such a token; stop instead of reading it forever.
        if (ErrorCode == kErrNone) ErrorCode = kErrUnknown;
        return {};
      }
      const int end = ScanTokenName(tokenText, 2);
      if (end == 0) {
        ErrorCode = first == '&' ? kErrParamName : kErrFunctionName;
        return {};
      }
      std::string token(tokenText.substr(0, end));
      tokenText.remove_prefix(end);
      if (first == '&') LoadOperand(token);
      CheckAdjacency(LastToken, token);
      LastToken = token;
      if (first == '@') return token;
    }
  } catch (...) {
    if (ErrorCode == kErrNone) ErrorCode = kErrUnknown;
    return {};
  }
}

// 1: apply the operator on top; -1: push the incoming one; 0: the incoming token closes the top
// (a bracket, or the end on the bottom marker); -2: a bracket mismatch.
int TCompile::OperatorRelation(std::string_view top, std::string_view incoming) {
  const TokenGroup in = GroupOf(incoming);
  const bool closes = in == TokenGroup::kClose || in == TokenGroup::kEnd;
  if (top == kEndToken) {
    if (in == TokenGroup::kClose) return -2;
    return in == TokenGroup::kEnd ? 0 : -1;
  }
  switch (GroupOf(top)) {
    case TokenGroup::kComparison:
      return closes ? 1 : -1;
    case TokenGroup::kAdditive:
      return (closes || in == TokenGroup::kComparison || in == TokenGroup::kAdditive) ? 1 : -1;
    case TokenGroup::kMultiplicative:
      return (closes || in == TokenGroup::kComparison || IsAddOrSub(incoming) ||
              in == TokenGroup::kMultiplicative)
                 ? 1
                 : -1;
    case TokenGroup::kPower:
      return (closes || in == TokenGroup::kComparison || IsAddOrSub(incoming) ||
              in == TokenGroup::kMultiplicative || in == TokenGroup::kPower)
                 ? 1
                 : -1;
    default:  // an opening token
      if (in == TokenGroup::kClose) return 0;
      return in == TokenGroup::kEnd ? -2 : -1;
  }
}

void TCompile::CheckAdjacency(std::string_view previous, std::string_view current) {
  const TokenGroup prev = GroupOf(previous);
  const TokenGroup cur = GroupOf(current);
  const bool closes = cur == TokenGroup::kClose || cur == TokenGroup::kEnd;
  bool rejected;
  if (prev == TokenGroup::kOperand || prev == TokenGroup::kClose) {
    rejected = !(IsInfix(cur) || closes);
  } else if (prev == TokenGroup::kNone || prev == TokenGroup::kEnd) {
    rejected = cur == TokenGroup::kClose;
  } else if (IsInfix(prev) && !IsLogicalInfix(previous)) {
    rejected = (IsInfix(cur) && !IsLogicalInfix(current)) || closes;
  } else {
    rejected = IsLogicalInfix(current) || cur == TokenGroup::kMultiplicative ||
               EqualsIgnoringCase(current, "@POWER") || EqualsIgnoringCase(current, "@INTPOWER") ||
               closes;
  }
  if (rejected) ErrorCode = kErrExpression;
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

#include "compiler/front/compiler.h"
#include "compiler/front/text.h"
#include "compiler/translate/operator_groups.h"

namespace kestrum {
namespace {

constexpr std::string_view kEndToken = "@#";

bool IsAddOrSub(std::string_view token) {
  return EqualsIgnoringCase(token, "@ADD") || EqualsIgnoringCase(token, "@SUB");
}

// What the precedence relation needs to know of a token.
struct TokenInfo {
  TokenGroup group;
  bool addOrSub;  // "@ADD" or "@SUB", which are additive
};

TokenInfo InfoOf(std::string_view token) {
  const TokenGroup group = GroupOf(token);
  return {group, group == TokenGroup::kAdditive && IsAddOrSub(token)};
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
    // The relation's view of the incoming token and of the operator on top, kept as they change.
    TokenInfo in = InfoOf(incoming);
    TokenInfo top = InfoOf(kEndToken);
    for (;;) {
      if (ErrorCode > 0) return false;
      const int relation = Relation(top, in);
      if (relation == -2) {
        ErrorCode = kErrBrackets;
      } else if (relation == -1) {
        PushOperator(incoming);
        top = in;
        incoming = NextToken(tokenText);
        in = InfoOf(incoming);
      } else if (relation == 0) {
        if (top.group == TokenGroup::kEnd) break;
        --OperatorCount;
        ReduceOperation(OperatorStack[OperatorCount]);
        top = InfoOf(TopOperator());
        incoming = NextToken(tokenText);
        in = InfoOf(incoming);
      } else {
        --OperatorCount;
        ReduceOperation(OperatorStack[OperatorCount]);
        top = InfoOf(TopOperator());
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
      const std::string_view token = tokenText.substr(0, end);
      tokenText.remove_prefix(end);
      if (first == '&') LoadOperand(token);
      CheckAdjacency(LastToken, token);
      LastToken.assign(token);
      if (first == '@') return LastToken;
    }
  } catch (...) {
    if (ErrorCode == kErrNone) ErrorCode = kErrUnknown;
    return {};
  }
}

int TCompile::OperatorRelation(std::string_view top, std::string_view incoming) {
  return Relation(InfoOf(top), InfoOf(incoming));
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

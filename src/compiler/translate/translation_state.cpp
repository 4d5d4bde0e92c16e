/*
 * Resets the translator's state and manages the precedence stack and open integrals, whose loop
 * heads are read and set only through the innermost one.
 */
#include "compiler/translate/translation_state.h"

namespace kestrum {

void TranslationState::Clear() {
  operators_.clear();
  current_ = OperandState{};
  previous_ = OperandState{};
  below_.clear();
  loadedOperands_ = 0;
  valueCount_ = 0;
  integrals_.clear();
}

void TranslationState::StartOperators() {
  operators_.clear();
  // A default token as bottom marker keeps TopOperator valid before any operator is pushed.
  operators_.push_back(Token{});
}

Token TranslationState::PopOperator() {
  const Token token = operators_.back();
  operators_.pop_back();
  return token;
}

void TranslationState::SetLoopHead(int position) {
  // With no open integral the position is dropped.
  if (!integrals_.empty()) integrals_.back().loopHead = position;
}

int TranslationState::LoopHead(int otherwise) const {
  return integrals_.empty() ? otherwise : integrals_.back().loopHead;
}

}  // namespace kestrum

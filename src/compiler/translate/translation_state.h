// What the translator knows while it turns the token stream into code: the operators waiting on
// the precedence stack, what is known at compile time of the run-time values, how many values
// the code so far leaves, and the integrals whose loop is open. Together they keep every
// compiled function inside its operand stack and its machine stack balanced, whatever token
// sequence reaches the translator.
#pragma once

#include <vector>

#include "compiler/front/parameter_table.h"
#include "compiler/front/token.h"

namespace kestrum {

// Compile-time knowledge of one run-time value.
struct OperandState {
  bool IsConst = false;
  Extended Value = 0;
};

// An integral whose loop is open: its level, the value count right after its start, and the
// code position where each pass of its loop starts.
struct OpenIntegral {
  int level;
  int valueCount;
  int loopHead = 0;
};

class TranslationState {
 public:
  void Clear();

  // ---- The precedence stack: a bottom marker (the end token) under the operators ----
  void StartOperators();
  void PushOperator(const Token& token) { operators_.push_back(token); }
  Token PopOperator();
  const Token& TopOperator() const { return operators_.back(); }

  // ---- Operand states: the value in ST(0), the one below it, and the rest ----
  const OperandState& Current() const { return current_; }
  const OperandState& Previous() const { return previous_; }
  // A new value on top: the current one becomes the previous, the previous is kept below. The
  // fields are written one by one: a state assembled in memory and copied whole would be read
  // before its parts are stored, which stalls the copy.
  void PushOperand(bool isConst, Extended value) {
    below_.push_back(previous_);
    previous_ = current_;
    current_.IsConst = isConst;
    current_.Value = value;
  }
  // The current value replaced by a constant; with `mergePrevious` the previous one goes too,
  // and the one kept below it comes back.
  void ReplaceWithConstant(Extended value, bool mergePrevious) {
    if (mergePrevious) {
      previous_ = below_.back();
      below_.pop_back();
    }
    current_.IsConst = true;
    current_.Value = value;
  }
  void SetCurrentValue(Extended value) { current_.Value = value; }

  // ---- Operand loads in the code: the first needs no push of a value before it ----
  int LoadedOperands() const { return loadedOperands_; }
  // Counts a load; true when a value is loaded already and must be pushed first.
  bool CountLoad() { return loadedOperands_++ != 0; }
  void UncountLoads(int count) { loadedOperands_ -= count; }

  // ---- Run-time values the code leaves: the top in ST(0), the rest on the operand stack ----
  int ValueCount() const { return valueCount_; }
  void ChangeValueCount(int change) { valueCount_ += change; }

  // ---- Open integrals ----
  bool HasOpenIntegral() const { return !integrals_.empty(); }
  const OpenIntegral& InnermostIntegral() const { return integrals_.back(); }
  void OpenIntegralAt(int level) { integrals_.push_back({level, valueCount_ - 2}); }
  void CloseIntegral() { integrals_.pop_back(); }
  // The loop head of the innermost open integral, set when its loop code starts.
  void SetLoopHead(int position);
  int LoopHead(int otherwise) const;

 private:
  std::vector<Token> operators_;
  OperandState current_;
  OperandState previous_;
  std::vector<OperandState> below_;
  int loadedOperands_ = 0;
  int valueCount_ = 0;
  std::vector<OpenIntegral> integrals_;
};

}  // namespace kestrum

#include <cstring>
#include <stdexcept>
#include <string>

#include "compiler/front/compiler.h"
#include "engines.h"
#include "throwing_sink.h"
#include "workbench/evaluation.h"

namespace kestrum::bench {
namespace {

// A parameter the text does not use has no slot; its value then goes nowhere.
void StoreSlot(std::uint8_t* slot, long double value) {
  if (slot != nullptr) std::memcpy(slot, &value, 10);
}

void CompileOrThrow(TCompile& compiler, const BenchExpression& expression,
                    std::string_view paramList = "") {
  if (!compiler.SetText(expression.kestrum, paramList, true)) {
    std::string problem = "Kestrum rejects ";
    problem.append(expression.kestrum).append(" with code ");
    problem.append(std::to_string(compiler.GetError()));
    throw std::runtime_error(problem);
  }
}

long double CompileAndRun(TCompile& compiler, const BenchExpression& expression, long double x,
                          long double y, std::string_view paramList = "") {
  CompileOrThrow(compiler, expression, paramList);
  StoreSlot(compiler.GetParamAddress(expression.first), x);
  StoreSlot(compiler.GetParamAddress(expression.second), y);
  return compiler.Run();
}

// Calls the code through Entry, as a caller evaluating many points does, or through Run(),
// which checks for faults after every call.
template <bool kThroughRun>
class KestrumEvaluator : public GridEvaluator {
 public:
  explicit KestrumEvaluator(const BenchExpression& expression) {
    CompileOrThrow(compiler_, expression);
    first_ = compiler_.GetParamAddress(expression.first);
    second_ = compiler_.GetParamAddress(expression.second);
  }

  long double Sweep() override {
    const CompiledFunction entry = compiler_.Entry;
    return SweepGrid([this](long double x) { StoreSlot(first_, x); },
                     [this](long double y) { StoreSlot(second_, y); },
                     [this, entry] {
                       if constexpr (kThroughRun) {
                         return compiler_.Run();
                       } else {
                         return entry();
                       }
                     });
  }

 private:
  TCompile compiler_;
  std::uint8_t* first_ = nullptr;
  std::uint8_t* second_ = nullptr;
};

}  // namespace

long double KestrumOnce(const BenchExpression& expression, long double x, long double y) {
  TCompile compiler;
  return CompileAndRun(compiler, expression, x, y);
}

long double KestrumNewCodeOnce(const BenchExpression& expression, long double x, long double y) {
  // An unused parameter first in every other list moves each value slot, so the code's
  // addresses, and with them its bytes, differ from the last compile's.
  static bool shifted = false;
  shifted = !shifted;
  TCompile compiler;
  return CompileAndRun(compiler, expression, x, y, shifted ? "unused" : "");
}

long double KestrumReusedOnce(const BenchExpression& expression, long double x, long double y) {
  static TCompile compiler;
  return CompileAndRun(compiler, expression, x, y);
}

long double EvaluationServiceOnce(const BenchExpression& expression, long double x,
                                  long double y) {
  static ThrowingSink sink;
  LetterValues values{};
  values[expression.first[0] - 'a'] = x;
  values[expression.second[0] - 'a'] = y;
  return EvaluateExpression(expression.kestrum, values, sink);
}

std::unique_ptr<GridEvaluator> KestrumEntryGrid(const BenchExpression& expression) {
  return std::make_unique<KestrumEvaluator<false>>(expression);
}

std::unique_ptr<GridEvaluator> KestrumRunGrid(const BenchExpression& expression) {
  return std::make_unique<KestrumEvaluator<true>>(expression);
}

}  // namespace kestrum::bench

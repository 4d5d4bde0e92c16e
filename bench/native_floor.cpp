/*
 * Defines the floor functions: plain long double arithmetic, with sin, cos and sqrt done by the
 * x87 instructions. They are kept out of line so the grid loop calls them the way it calls
 * compiled code. NativeEvaluator runs one of them over the grid, and main also calls them directly
 * for the reference values.
 */
#include "native_floor.h"

#include <memory>
#include <numbers>

#include "engines.h"

namespace kestrum::bench {

// Out of line, like a call of compiled code: the loop around them is the same for every engine.
#define KESTRUM_NATIVE __attribute__((noinline))

constexpr long double kPi = std::numbers::pi_v<long double>;

KESTRUM_NATIVE long double NativeSum(long double x, long double y) { return y + x; }

KESTRUM_NATIVE long double NativeDoubleSum(long double x, long double y) { return 2 * (y + x); }

KESTRUM_NATIVE long double NativePolynomial(long double x, long double y) {
  return ((1.23L * (x * x)) / y) - 123.123L;
}

KESTRUM_NATIVE long double NativeTrigonometric(long double x, long double y) {
  return X87Sin(2 * x) + X87Cos(kPi / y);
}

KESTRUM_NATIVE long double NativeRoot(long double x, long double y) {
  return X87Sqrt(111.111L - X87Sin(2 * x) + X87Cos(kPi / y) / 333.333L);
}

KESTRUM_NATIVE long double NativeQuotient(long double a, long double b) { return a / b; }

// Ignores both operands; the text "8.25*1.5" has no parameters, so the value is constant.
KESTRUM_NATIVE long double NativeDecimalProduct(long double, long double) { return 8.25L * 1.5L; }

KESTRUM_NATIVE long double NativeFractionSum(long double, long double) {
  return (1 + 1.0L / 2) + (3.0L / 4);
}

#undef KESTRUM_NATIVE

namespace {

class NativeEvaluator : public GridEvaluator {
 public:
  explicit NativeEvaluator(NativeFunction function) : function_(function) {}

  // Stores the coordinates in members and calls through the pointer, the same loop shape as the
  // other engines' evaluators.
  long double Sweep() override {
    return SweepGrid([this](long double x) { x_ = x; }, [this](long double y) { y_ = y; },
                     [this] { return function_(x_, y_); });
  }

 private:
  NativeFunction function_;
  long double x_ = 0;
  long double y_ = 0;
};

}  // namespace

std::unique_ptr<GridEvaluator> NativeGrid(const BenchExpression& expression) {
  return std::make_unique<NativeEvaluator>(expression.native);
}

}  // namespace kestrum::bench

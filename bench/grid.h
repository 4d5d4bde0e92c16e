// The grid of the "many" rows: 500 x 500 points (x, y), each engine evaluating an expression
// that it compiled once. Every engine runs the same loop; only storing a coordinate and calling
// the compiled expression differ.
#pragma once

#include <array>

namespace kestrum::bench {

inline constexpr int kGridSide = 500;
inline constexpr long kGridPoints = long{kGridSide} * kGridSide;

// x from 0.25 and y from 0.5 in steps of 0.01: no quotient, logarithm or root leaves its domain.
struct GridAxes {
  std::array<long double, kGridSide> x;
  std::array<long double, kGridSide> y;
};

inline const GridAxes& Axes() {
  static const GridAxes axes = [] {
    GridAxes made{};
    for (int i = 0; i < kGridSide; ++i) {
      made.x[i] = 0.25L + i * 0.01L;
      made.y[i] = 0.5L + i * 0.01L;
    }
    return made;
  }();
  return axes;
}

// Sums `evaluate()` over the grid; `setX` and `setY` hand a coordinate to the engine.
template <typename SetX, typename SetY, typename Evaluate>
long double SweepGrid(SetX setX, SetY setY, Evaluate evaluate) {
  const GridAxes& axes = Axes();
  long double sum = 0;
  for (int i = 0; i < kGridSide; ++i) {
    setX(axes.x[i]);
    for (int j = 0; j < kGridSide; ++j) {
      setY(axes.y[j]);
      sum += evaluate();
    }
  }
  return sum;
}

// An expression compiled once by one engine, evaluated over the whole grid per sweep.
class GridEvaluator {
 public:
  virtual ~GridEvaluator() = default;
  virtual long double Sweep() = 0;
};

}  // namespace kestrum::bench

// The expressions every engine evaluates, each written the way its engine reads it, with the
// native long double function that is the floor for evaluating it many times.
#pragma once

#include <span>

namespace kestrum::bench {

// The native floor of one expression: x87 code compiled ahead of time, called once per point.
using NativeFunction = long double (*)(long double x, long double y);

struct BenchExpression {
  const char* label;     // the column heading
  const char* kestrum;   // the text as Kestrum and the workbench write it
  const char* fparser;   // fparser has no pi: it gets the constant through AddConstant
  const char* muparser;  // muparser spells pi "_pi"
  const char* first;     // the two parameters: "x" and "y", or the exercise's "a" and "b"
  const char* second;
  bool usesPi;
  NativeFunction native;
};

std::span<const BenchExpression> BenchExpressions();

}  // namespace kestrum::bench

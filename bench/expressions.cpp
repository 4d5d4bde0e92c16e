/*
 * Holds the fixed table of eight benchmark expressions. Each entry has one text per engine, its
 * two parameter names, a flag for pi, and its native floor function. BenchExpressions hands the
 * table out as a read-only span.
 */
#include "expressions.h"

#include <array>

#include "native_floor.h"

namespace kestrum::bench {
namespace {

// The last three are exercise texts as the integer, decimal and fraction generators build them.
constexpr std::array<BenchExpression, 8> kExpressions = {{
    {"(y+x)", "(y+x)", "(y+x)", "(y+x)", "x", "y", false, NativeSum},
    {"2*(y+x)", "2*(y+x)", "2*(y+x)", "2*(y+x)", "x", "y", false, NativeDoubleSum},
    {"1.23x^2/y", "((1.23*x^2)/y)-123.123", "((1.23*x^2)/y)-123.123", "((1.23*x^2)/y)-123.123",
     "x", "y", false, NativePolynomial},
    {"sin+cos", "sin(2*x)+cos(pi/y)", "sin(2*x)+cos(pi/y)", "sin(2*x)+cos(_pi/y)", "x", "y", true,
     NativeTrigonometric},
    {"sqrt(..)", "sqrt(111.111-sin(2*x)+cos(pi/y)/333.333)",
     "sqrt(111.111-sin(2*x)+cos(pi/y)/333.333)", "sqrt(111.111-sin(2*x)+cos(_pi/y)/333.333)", "x",
     "y", true, NativeRoot},
    {"a/b", "a/b", "a/b", "a/b", "a", "b", false, NativeQuotient},
    {"8.25*1.5", "8.25*1.5", "8.25*1.5", "8.25*1.5", "x", "y", false, NativeDecimalProduct},
    {"(1+1/2)+(3/4)", "(1+1/2)+(3/4)", "(1+1/2)+(3/4)", "(1+1/2)+(3/4)", "x", "y", false,
     NativeFractionSum},
}};

}  // namespace

// The span views a namespace-scope array, so it stays valid for the whole program.
std::span<const BenchExpression> BenchExpressions() { return kExpressions; }

}  // namespace kestrum::bench

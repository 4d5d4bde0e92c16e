// The engines side by side. "Once": a fresh compiler or parser object compiles the expression,
// evaluates it at (x, y) once and is released. "Grid": the expression is compiled once and
// evaluated over the grid.
#pragma once

#include <memory>

#include "expressions.h"
#include "grid.h"

namespace kestrum::bench {

using OnceFunction = long double (*)(const BenchExpression& expression, long double x,
                                     long double y);
using GridFactory = std::unique_ptr<GridEvaluator> (*)(const BenchExpression& expression);

// fparser_engine.cpp: FunctionParser (double) with Parse and Eval; the grid after Optimize.
long double FparserOnce(const BenchExpression& expression, long double x, long double y);
std::unique_ptr<GridEvaluator> FparserGrid(const BenchExpression& expression);

// muparser_engine.cpp: mu::Parser (double) with DefineVar, SetExpr and Eval.
long double MuparserOnce(const BenchExpression& expression, long double x, long double y);
std::unique_ptr<GridEvaluator> MuparserGrid(const BenchExpression& expression);

// kestrum_engine.cpp: TCompile directly, the workbench's EvaluateExpression, and the compiled
// code called through Entry or through Run().
long double KestrumOnce(const BenchExpression& expression, long double x, long double y);
// The same, with code whose bytes differ from the last evaluation's, as when the text changes:
// storing into code the processor ran lately is slow, and a compile that produces the bytes the
// thread's code block holds already does not store them again.
long double KestrumNewCodeOnce(const BenchExpression& expression, long double x, long double y);
// The same with one object that every evaluation compiles anew.
long double KestrumReusedOnce(const BenchExpression& expression, long double x, long double y);
long double EvaluationServiceOnce(const BenchExpression& expression, long double x,
                                  long double y);
std::unique_ptr<GridEvaluator> KestrumEntryGrid(const BenchExpression& expression);
std::unique_ptr<GridEvaluator> KestrumRunGrid(const BenchExpression& expression);

// The native floor.
std::unique_ptr<GridEvaluator> NativeGrid(const BenchExpression& expression);

}  // namespace kestrum::bench

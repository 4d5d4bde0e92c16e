// kestrum_bench: Kestrum beside muparser, fparser and native x87 code, printed as one table.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "constrained_blocks.h"
#include "engines.h"
#include "measure.h"
#include "print_pdf.h"
#include "scaling.h"
#include "workbench_blocks.h"

namespace kestrum::bench {
namespace {

constexpr int kRuns = 9;
// Each batch is sized so that one timed run lasts about 0.02 s.
constexpr double kRunSeconds = 0.02;
// Where the "once" rows evaluate, and how far an engine's value may stray from the floor's:
// fparser and muparser compute in double.
constexpr long double kCheckX = 0.7L;
constexpr long double kCheckY = 1.3L;
// Applied relative to the floor's value in Agrees, never below an absolute 1e-9.
constexpr long double kTolerance = 1e-9L;

struct OnceRow {
  const char* name;
  OnceFunction once;
};

struct GridRow {
  const char* name;
  GridFactory make;
};

// The first row of each section is the one the others are compared with.
constexpr OnceRow kOnceRows[] = {
    {"fparser 4.5 (double)", FparserOnce},
    {"muparser 2.3 (double)", MuparserOnce},
    {"Kestrum TCompile", KestrumOnce},
    {"Kestrum TCompile, new code", KestrumNewCodeOnce},
    {"Kestrum TCompile reused", KestrumReusedOnce},
    {"Kestrum EvaluateExpression", EvaluationServiceOnce},
};

// NativeGrid is first, so every grid ratio is measured against the floor.
constexpr GridRow kGridRows[] = {
    {"native x87 (long double)", NativeGrid},
    {"fparser (Optimize)", FparserGrid},
    {"muparser", MuparserGrid},
    {"Kestrum Entry", KestrumEntryGrid},
    {"Kestrum Run()", KestrumRunGrid},
};

constexpr int kLabelWidth = 28;
constexpr int kCellWidth = 15;

// The allowed gap is 1e-9 times |reference|, but never less than 1e-9; for a reference of 0.5 the
// gap may be 1e-9, for 200 it may be 2e-7.
bool Agrees(long double value, long double reference) {
  return std::fabs(value - reference) <= kTolerance * std::fmax(1.0L, std::fabs(reference));
}

// Prints both values with 18 significant digits and exits with status 1 before the section's rows
// are printed.
void Fail(const char* engine, const BenchExpression& expression, long double value,
          long double reference) {
  std::fprintf(stderr, "%s computes %.18Lg for %s, the floor %.18Lg\n", engine, value,
               expression.kestrum, reference);
  std::exit(1);
}

// One decimal below 10 ns, none from 10 up; 7.34 ns at ratio 0.5 gives "7.3 (0.50)", and 1234.6 ns
// at ratio 2 gives "1235 (2.00)".
std::string Cell(double nanoseconds, double ratio) {
  char text[64];
  std::snprintf(text, sizeof text, nanoseconds < 10 ? "%.1f (%.2f)" : "%.0f (%.2f)", nanoseconds,
                ratio);
  return text;
}

// The label is left-aligned in 28 columns and each cell right-aligned in 15; an empty cell list
// prints only the label, as the second header line does.
void PrintRow(const char* label, const std::vector<std::string>& cells) {
  std::printf("%-*s", kLabelWidth, label);
  for (const std::string& cell : cells) std::printf("%*s", kCellWidth, cell.c_str());
  std::printf("\n");
}

// Ratios of a row to the reference row, with their geometric mean as the last cell.
void PrintTimes(const char* label, const std::vector<double>& times,
                const std::vector<double>& reference) {
  // The times and the reference need one entry per expression, in the same order. For ratios 2 and
  // 0.5 the geometric mean is exp((ln 2 + ln 0.5) / 2) = 1.00, and the reference row always prints
  // 1.00.
  std::vector<std::string> cells;
  double logSum = 0;
  for (std::size_t i = 0; i < times.size(); ++i) {
    const double ratio = times[i] / reference[i];
    cells.push_back(Cell(times[i], ratio));
    logSum += std::log(ratio);
  }
  char mean[32];
  std::snprintf(mean, sizeof mean, "%.2f", std::exp(logSum / static_cast<double>(times.size())));
  cells.push_back(mean);
  PrintRow(label, cells);
}

void PrintHeader(std::span<const BenchExpression> expressions, const char* title) {
  std::vector<std::string> cells;
  for (const BenchExpression& expression : expressions) cells.push_back(expression.label);
  cells.push_back("geo mean");
  PrintRow(title, cells);
}

// The times of every row for each expression: times[row][expression].
using TimeTable = std::vector<std::vector<double>>;

// For each expression it checks every row's single result against the floor at (0.7, 1.3) before
// timing anything. It then times all rows together so their runs interleave, and appends the
// medians column by column, so times[row] ends with one entry per expression.
TimeTable TimeOnce(std::span<const BenchExpression> expressions) {
  TimeTable times(std::size(kOnceRows));
  for (const BenchExpression& expression : expressions) {
    const long double reference = expression.native(kCheckX, kCheckY);
    std::vector<Batch> batches;
    for (const OnceRow& row : kOnceRows) {
      const long double value = row.once(expression, kCheckX, kCheckY);
      if (!Agrees(value, reference)) Fail(row.name, expression, value, reference);
      // The function pointer is captured by value and the expression by reference; the batches are
      // used up before this iteration ends.
      batches.push_back([&expression, once = row.once](long units) {
        long double sum = 0;
        for (long i = 0; i < units; ++i) sum += once(expression, kCheckX, kCheckY);
        return sum;
      });
    }
    const std::vector<double> medians = MedianNanoseconds(batches, 1, kRuns, kRunSeconds);
    for (std::size_t row = 0; row < medians.size(); ++row) times[row].push_back(medians[row]);
  }
  return times;
}

// The evaluators stay in a vector until MedianNanoseconds returns, because the batches hold raw
// pointers to them. Passing kGridPoints as operations per unit makes the times per point, not per
// sweep.
TimeTable TimeGrid(std::span<const BenchExpression> expressions) {
  TimeTable times(std::size(kGridRows));
  for (const BenchExpression& expression : expressions) {
    // The floor's sum comes from a fresh native evaluator, separate from the one that is timed.
    const long double reference = NativeGrid(expression)->Sweep();
    std::vector<std::unique_ptr<GridEvaluator>> evaluators;
    std::vector<Batch> batches;
    for (const GridRow& row : kGridRows) {
      evaluators.push_back(row.make(expression));
      GridEvaluator* evaluator = evaluators.back().get();
      const long double sum = evaluator->Sweep();
      // The sums are compared as means per point, so the floor of 1 in Agrees works at the scale
      // of one evaluation, not of a 250 000-point sum.
      if (!Agrees(sum / kGridPoints, reference / kGridPoints)) {
        Fail(row.name, expression, sum, reference);
      }
      batches.push_back([evaluator](long units) {
        long double total = 0;
        for (long i = 0; i < units; ++i) total += evaluator->Sweep();
        return total;
      });
    }
    const std::vector<double> medians = MedianNanoseconds(batches, kGridPoints, kRuns, kRunSeconds);
    for (std::size_t row = 0; row < medians.size(); ++row) times[row].push_back(medians[row]);
  }
  return times;
}

// Prints the "once" section, then the grid section, and then the scaling, workbench, print and
// constrained blocks in that order; each section's ratios are relative to its row 0.
void PrintTable() {
  const std::span<const BenchExpression> expressions = BenchExpressions();
  std::printf("Median of %d runs taken in turns, ns per evaluation; in brackets the ratio to the "
              "section's first row.\n"
              "once: per evaluation a new object compiles the text, evaluates it at (0.7, 1.3) and "
              "is released.\n"
              "many: x and y are stored before each call of the expression compiled once; the floor "
              "is a\n"
              "  long double function out of line with fsin, fcos and fsqrt in place of the "
              "library's.\n\n",
              kRuns);
  PrintHeader(expressions, "once: new object, compile,");
  PrintRow("  evaluate once, release", {});
  const TimeTable once = TimeOnce(expressions);
  for (std::size_t row = 0; row < once.size(); ++row) {
    PrintTimes(kOnceRows[row].name, once[row], once[0]);
  }

  std::printf("\n");
  PrintHeader(expressions, "many: 500 x 500 grid,");
  PrintRow("  compiled once", {});
  const TimeTable grid = TimeGrid(expressions);
  for (std::size_t row = 0; row < grid.size(); ++row) {
    PrintTimes(kGridRows[row].name, grid[row], grid[0]);
  }

  std::printf("\n");
  PrintScaling();

  std::printf("\n");
  PrintWorkbenchBlocks();

  std::printf("\n");
  PrintPdfWriting();
  std::printf("\n");
  PrintConstrainedBlocks();
}

}  // namespace
}  // namespace kestrum::bench

int main() {
  kestrum::bench::PrintTable();
  return 0;
}

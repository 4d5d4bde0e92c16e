// kestrum_bench: Kestrum beside muparser, fparser and native x87 code, printed as one table.
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "engines.h"
#include "measure.h"
#include "workbench_blocks.h"

namespace kestrum::bench {
namespace {

constexpr int kRuns = 7;
constexpr double kRunSeconds = 0.02;
// Where the "once" rows evaluate, and how far an engine's value may stray from the floor's:
// fparser and muparser compute in double.
constexpr long double kCheckX = 0.7L;
constexpr long double kCheckY = 1.3L;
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
    {"Kestrum EvaluateExpression", EvaluationServiceOnce},
};

constexpr GridRow kGridRows[] = {
    {"native x87 (long double)", NativeGrid},
    {"fparser (Optimize)", FparserGrid},
    {"muparser", MuparserGrid},
    {"Kestrum Entry", KestrumEntryGrid},
    {"Kestrum Run()", KestrumRunGrid},
};

constexpr int kLabelWidth = 28;
constexpr int kCellWidth = 15;

bool Agrees(long double value, long double reference) {
  return std::fabs(value - reference) <= kTolerance * std::fmax(1.0L, std::fabs(reference));
}

void Fail(const char* engine, const BenchExpression& expression, long double value,
          long double reference) {
  std::fprintf(stderr, "%s computes %.18Lg for %s, the floor %.18Lg\n", engine, value,
               expression.kestrum, reference);
  std::exit(1);
}

std::string Cell(double nanoseconds, double ratio) {
  char text[64];
  std::snprintf(text, sizeof text, nanoseconds < 10 ? "%.1f (%.2f)" : "%.0f (%.2f)", nanoseconds,
                ratio);
  return text;
}

void PrintRow(const char* label, const std::vector<std::string>& cells) {
  std::printf("%-*s", kLabelWidth, label);
  for (const std::string& cell : cells) std::printf("%*s", kCellWidth, cell.c_str());
  std::printf("\n");
}

// Ratios of a row to the reference row, with their geometric mean as the last cell.
void PrintTimes(const char* label, const std::vector<double>& times,
                const std::vector<double>& reference) {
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

std::vector<double> TimeOnce(const OnceRow& row, std::span<const BenchExpression> expressions) {
  std::vector<double> times;
  for (const BenchExpression& expression : expressions) {
    const long double reference = expression.native(kCheckX, kCheckY);
    const long double value = row.once(expression, kCheckX, kCheckY);
    if (!Agrees(value, reference)) Fail(row.name, expression, value, reference);
    times.push_back(MedianNanoseconds(
        [&](long units) {
          long double sum = 0;
          for (long i = 0; i < units; ++i) sum += row.once(expression, kCheckX, kCheckY);
          return sum;
        },
        1, kRuns, kRunSeconds));
  }
  return times;
}

std::vector<double> TimeGrid(const GridRow& row, std::span<const BenchExpression> expressions) {
  std::vector<double> times;
  for (const BenchExpression& expression : expressions) {
    const long double reference = NativeGrid(expression)->Sweep();
    const auto evaluator = row.make(expression);
    const long double sum = evaluator->Sweep();
    if (!Agrees(sum / kGridPoints, reference / kGridPoints)) {
      Fail(row.name, expression, sum, reference);
    }
    times.push_back(MedianNanoseconds(
        [&](long units) {
          long double total = 0;
          for (long i = 0; i < units; ++i) total += evaluator->Sweep();
          return total;
        },
        kGridPoints, kRuns, kRunSeconds));
  }
  return times;
}

void PrintTable() {
  const std::span<const BenchExpression> expressions = BenchExpressions();
  std::printf("Median of %d runs, ns per evaluation; in brackets the ratio to the section's first "
              "row.\n\n", kRuns);

  PrintHeader(expressions, "once: new object, compile,");
  PrintRow("  evaluate once, release", {});
  std::vector<double> onceReference;
  for (const OnceRow& row : kOnceRows) {
    const std::vector<double> times = TimeOnce(row, expressions);
    if (onceReference.empty()) onceReference = times;
    PrintTimes(row.name, times, onceReference);
  }

  std::printf("\n");
  PrintHeader(expressions, "many: 500 x 500 grid,");
  PrintRow("  compiled once", {});
  std::vector<double> gridReference;
  for (const GridRow& row : kGridRows) {
    const std::vector<double> times = TimeGrid(row, expressions);
    if (gridReference.empty()) gridReference = times;
    PrintTimes(row.name, times, gridReference);
  }

  std::printf("\n");
  PrintWorkbenchBlocks();
}

}  // namespace
}  // namespace kestrum::bench

int main() {
  kestrum::bench::PrintTable();
  return 0;
}

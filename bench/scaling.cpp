#include "scaling.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/front/compiler.h"
#include "measure.h"

namespace kestrum::bench {
namespace {

// Term counts of each shape. A shape whose text at some count is past the compiler's length limit
// is measured there at the largest count that fits.
constexpr int kTermCounts[] = {1000, 10000, 100000};
constexpr int kRuns = 5;
constexpr double kRunSeconds = 0.2;

// A text of N terms: `opening` N times, then `first`, then `link` N times after it when the
// terms open brackets around the first (`opening` not empty), otherwise N - 1 times.
struct Shape {
  const char* name;
  const char* opening;
  const char* first;
  const char* link;
};

std::string TextOf(const Shape& shape, int terms) {
  const std::string_view opening = shape.opening;
  const int links = opening.empty() ? terms - 1 : terms;
  std::string text;
  for (int i = 0; i < terms && !opening.empty(); ++i) text += opening;
  text += shape.first;
  for (int i = 0; i < links; ++i) text += shape.link;
  return text;
}

constexpr Shape kShapes[] = {
    // One parameter loaded again and again.
    {"sum x+x+...", "", "x", "+x"},
    // A new constant for every literal, none folded.
    {"constants x+0.5+0.5+...", "", "x", "+0.5"},
    // Brackets nested as deep as there are terms.
    {"nesting ((x+1)+1)...", "(", "x", "+1)"},
    // IF calls side by side, each rewritten with its condition moved last.
    {"IF calls if(x,1,2)+...", "", "if(x,1,2)", "+if(x,1,2)"},
    // Calls nested in their first argument.
    {"nested max(max(x,1),1)...", "max(", "x", ",1)"},
    // Integrals side by side, each with a body of its own to rename.
    {"integrals ff(0,1,t,t)+...", "", "ff(0,1,t,t)", "+ff(0,1,t,t)"},
};

// The largest count up to `terms` whose text fits the length limit; texts grow by the same
// number of bytes with each term.
int FittingTerms(const Shape& shape, int terms) {
  const std::size_t one = TextOf(shape, 1).size();
  const std::size_t perTerm = TextOf(shape, 2).size() - one;
  if (one + perTerm * static_cast<std::size_t>(terms - 1) <= kMaxTextLength) return terms;
  return static_cast<int>((kMaxTextLength - one) / perTerm) + 1;
}

}  // namespace

void PrintScaling() {
  std::printf(
      "scaling: ns per term to compile a text of N terms with a fresh object; last column\n"
      "  the time per term at the largest N over that at the smallest\n");
  std::printf("%-28s", "");
  for (int terms : kTermCounts) std::printf("%12d", terms);
  std::printf("%12s\n", "ratio");
  std::string notes;
  for (const Shape& shape : kShapes) {
    std::vector<Batch> batches;
    std::vector<int> counts;
    std::vector<std::string> texts;
    for (int terms : kTermCounts) {
      counts.push_back(FittingTerms(shape, terms));
      texts.push_back(TextOf(shape, counts.back()));
      if (counts.back() != terms) {
        notes += std::string("  * ") + shape.name + ": " + std::to_string(counts.back()) +
                 " terms, as " + std::to_string(terms) + " are past the length limit\n";
      }
    }
    for (const std::string& text : texts) {
      TCompile check;
      if (!check.SetText(text, "", true)) {
        throw std::runtime_error(std::string("Kestrum rejects the scaling text ") + shape.name);
      }
      batches.push_back([&text](long units) {
        long double sum = 0;
        for (long i = 0; i < units; ++i) {
          TCompile compiler;
          sum += compiler.SetText(text, "", true) ? 1 : 0;
        }
        return sum;
      });
    }
    const std::vector<double> medians = MedianNanoseconds(batches, 1, kRuns, kRunSeconds);
    std::printf("%-28s", shape.name);
    for (std::size_t i = 0; i < medians.size(); ++i) {
      const bool fitted = counts[i] != kTermCounts[i];
      std::printf("%11.0f%s", medians[i] / counts[i], fitted ? "*" : " ");
    }
    const std::size_t last = medians.size() - 1;
    std::printf("%12.2f\n", (medians[last] / counts[last]) / (medians[0] / counts[0]));
  }
  std::printf("%s", notes.c_str());
}

}  // namespace kestrum::bench

#include "scaling.h"

#include <cstdio>
#include <stdexcept>
#include <string>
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

struct Shape {
  const char* name;
  std::string (*text)(int terms);
};

// x+x+...+x: one parameter loaded again and again.
std::string Sum(int terms) {
  std::string text = "x";
  for (int i = 1; i < terms; ++i) text += "+x";
  return text;
}

// x+0.5+0.5+...: a new constant for every literal, none folded.
std::string ConstantsChain(int terms) {
  std::string text = "x";
  for (int i = 1; i < terms; ++i) text += "+0.5";
  return text;
}

// ((...((x+1)+1)...)+1): brackets nested as deep as there are terms.
std::string Nesting(int terms) {
  std::string text(static_cast<std::size_t>(terms), '(');
  text += "x";
  for (int i = 0; i < terms; ++i) text += "+1)";
  return text;
}

// if(x,1,2)+if(x,1,2)+...: IF calls side by side, each rewritten with its condition moved last.
std::string IfCalls(int terms) {
  std::string text = "if(x,1,2)";
  for (int i = 1; i < terms; ++i) text += "+if(x,1,2)";
  return text;
}

// max(max(...max(x,1)...,1),1): calls nested in their first argument.
std::string NestedMax(int terms) {
  std::string text;
  for (int i = 0; i < terms; ++i) text += "max(";
  text += "x";
  for (int i = 0; i < terms; ++i) text += ",1)";
  return text;
}

// ff(0,1,t,t)+ff(0,1,t,t)+...: integrals side by side, each with a body of its own to rename.
std::string Integrals(int terms) {
  std::string text = "ff(0,1,t,t)";
  for (int i = 1; i < terms; ++i) text += "+ff(0,1,t,t)";
  return text;
}

constexpr Shape kShapes[] = {
    {"sum x+x+...", Sum},
    {"constants x+0.5+0.5+...", ConstantsChain},
    {"nesting ((x+1)+1)...", Nesting},
    {"IF calls if(x,1,2)+...", IfCalls},
    {"nested max(max(x,1),1)...", NestedMax},
    {"integrals ff(0,1,t,t)+...", Integrals},
};

// The largest count up to `terms` whose text fits the length limit; texts grow by the same
// number of bytes with each term.
int FittingTerms(const Shape& shape, int terms) {
  const std::size_t one = shape.text(1).size();
  const std::size_t perTerm = shape.text(2).size() - one;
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
      texts.push_back(shape.text(counts.back()));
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

#include "scaling.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "compiler/front/compiler.h"
#include "measure.h"

namespace kestrum::bench {
namespace {

// Term counts of each shape; the largest text stays within the compiler's length limit.
constexpr int kTermCounts[] = {1000, 2000, 4000};
constexpr int kRuns = 5;
constexpr double kRunSeconds = 0.05;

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

constexpr Shape kShapes[] = {
    {"sum x+x+...", Sum},
    {"constants x+0.5+0.5+...", ConstantsChain},
    {"nesting ((x+1)+1)...", Nesting},
};

}  // namespace

void PrintScaling() {
  std::printf("scaling: ns per term to compile a text of N terms with a fresh object; last column\n"
              "  the time per term at the largest N over that at the smallest\n");
  std::printf("%-28s", "");
  for (int terms : kTermCounts) std::printf("%12d", terms);
  std::printf("%12s\n", "ratio");
  for (const Shape& shape : kShapes) {
    std::vector<Batch> batches;
    std::vector<std::string> texts;
    for (int terms : kTermCounts) texts.push_back(shape.text(terms));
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
      std::printf("%12.0f", medians[i] / kTermCounts[i]);
    }
    const std::size_t last = medians.size() - 1;
    std::printf("%12.2f\n", (medians[last] / kTermCounts[last]) / (medians[0] / kTermCounts[0]));
  }
}

}  // namespace kestrum::bench

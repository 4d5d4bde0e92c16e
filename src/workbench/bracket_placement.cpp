/*
 * Decides which bracket spans change the value of a chain of operations by comparing the weakest
 * level inside a span with the operations just before and after it; SpansThatMatter tries every
 * span of two or more terms.
 */
#include "workbench/bracket_placement.h"

#include <algorithm>

#include "workbench/sheet.h"

namespace kestrum {
namespace {

// 0 for ＋ and －, 1 for × and ÷.
int Level(int operation) {
  return operation == kMultiplication || operation == kDivision ? 1 : 0;
}

// The inverse operation of a level: － for sums, ÷ for products.
int InverseOf(int level) { return level == 0 ? kSubtraction : kDivision; }

}  // namespace

bool BracketsMatter(std::span<const int> operations, const BracketSpan& span) {
  const int terms = static_cast<int>(operations.size()) + 1;
  if (span.First < 0 || span.Last >= terms || span.Last <= span.First) return false;
  if (span.First == 0 && span.Last == terms - 1) return false;
  // The operations inside are the Last − First ones between term First and term Last.
  const std::span<const int> inside = operations.subspan(span.First, span.Last - span.First);
  const int weakest = Level(*std::min_element(inside.begin(), inside.end(),
                                              [](int a, int b) { return Level(a) < Level(b); }));
  if (span.First > 0) {
    const int before = operations[span.First - 1];
    // For a－b＋c and span 1..2 the inside ＋ is level 0 and the － before it is InverseOf(0), so
    // a－(b＋c) matters.
    if (Level(before) > weakest || before == InverseOf(weakest)) return true;
  }
  return span.Last < terms - 1 && Level(operations[span.Last]) > weakest;
}

std::vector<BracketSpan> SpansThatMatter(std::span<const int> operations) {
  const int terms = static_cast<int>(operations.size()) + 1;
  std::vector<BracketSpan> spans;
  for (int first = 0; first < terms; ++first) {
    for (int last = first + 1; last < terms; ++last) {
      if (BracketsMatter(operations, {first, last})) spans.push_back({first, last});
    }
  }
  return spans;
}

}  // namespace kestrum

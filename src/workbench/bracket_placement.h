// Where one pair of brackets changes an exercise of n terms. The terms are read with the usual
// precedence, × and ÷ before ＋ and －, each level from left to right; ＋ and × are associative, so
// brackets around a sum after a ＋, or around a product after a ×, change nothing.
//
// A pair around terms first..last (at least two, not all of them) matters exactly when its
// weakest inside operation binds less than a neighbour that would otherwise take one of its
// terms: the operation after it binds more strongly (a＋b)×c, or the one before it binds more
// strongly a×(b＋c), or the one before it is the inverse of the inside's level a－(b＋c), a÷(b×c).
#pragma once

#include <span>
#include <vector>

namespace kestrum {

// The terms first..last (0-based, inclusive) inside the brackets.
struct BracketSpan {
  int First = 0;
  int Last = 0;

  friend bool operator==(const BracketSpan&, const BracketSpan&) = default;
};

// `operations` (kAddition ... kDivision) stand between the terms, one fewer than the terms.
bool BracketsMatter(std::span<const int> operations, const BracketSpan& span);

// Every span of two or more terms, not all of them, whose brackets matter, left to right.
std::vector<BracketSpan> SpansThatMatter(std::span<const int> operations);

}  // namespace kestrum

// Whole-number and decimal exercises of one operation, as pairs of scaled operands: the first
// shown operand is A / 10^Places1, the second B / 10^Places2 (whole numbers have no places).
//
// As in the unconstrained generators the larger operand comes first and either operand may come
// from either range, so the space is every (A, B) with a ≥ b and A from the first range and B
// from the second, or A from the second and B from the first. For each B (a row) the allowed A
// form at most two intervals, cut by a ≥ b and the answer range, thinned by one rule (multiples
// of B, or digits within bounds for the carry and borrow rules) and without up to three single
// values (the trivial ones). Each row is counted in a few steps, so the whole space is counted
// exactly, and the exercise at an index is found by the row's running total and a binary search
// inside the row. Counting costs a few steps a row, so a space with more rows than
// kRowsCountedAtOnce first draws by rejection from the rectangle of A and B and is counted only
// when the draws fall short; one with more than kMostOperandRows (decimals with many places over
// wide ranges) is never counted.
#pragma once

#include <cstdint>
#include <memory>

#include "workbench/exercise_settings.h"
#include "workbench/exercise_space.h"

namespace kestrum {

inline constexpr std::int64_t kRowsCountedAtOnce = 20000;
inline constexpr std::int64_t kMostOperandRows = 1000000;

// The space of `operation` (one of the four) under `constraints`, which already hold what
// 必须整除 asks; counted when `count` is set and it has at most kMostOperandRows rows.
std::unique_ptr<ExerciseSpace> MakeScaledSpace(const ExerciseSettings& settings,
                                               const ExerciseConstraints& constraints,
                                               int operation, bool count);

}  // namespace kestrum

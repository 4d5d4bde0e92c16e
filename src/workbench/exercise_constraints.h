// Constraints on the exercises of a block: settings that every exercise written meets, checked
// on the values as the sheet shows them (rounded decimals, the fractions as written).
//
// Each constraint is a row of one table: its key, its Chinese name for the window and its
// messages, which exercises it applies to, whether it is chosen and the check of one shown
// exercise. "No exercise twice" is a property of the block, not of one exercise; its row has no
// check and the block generator keeps it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "workbench/mixed_number.h"

namespace kestrum {

enum class ExerciseType;

// What the column-by-column rules ask of carries, borrows and remainders.
enum class ColumnRule { kAny = 0, kNone = 1, kSome = 2 };

// Every member off (kAny, unset) means no constraint, and then the generators write what they
// always did.
struct ExerciseConstraints {
  bool Distinct = false;                        // no exercise twice in a block
  bool NoTrivial = false;                       // no 0 or 1 operand, no a-a or a÷a
  ColumnRule Carry = ColumnRule::kAny;          // whole-number additions
  ColumnRule Borrow = ColumnRule::kAny;         // whole-number subtractions
  std::optional<std::int64_t> AnswerMin;        // whole-number and decimal answers
  std::optional<std::int64_t> AnswerMax;        //   (the quotient for a whole-number division)
  ColumnRule Remainder = ColumnRule::kAny;      // whole-number divisions, on top of 必须整除
  bool Proper = false;                          // fractions without whole part
  bool Reduced = false;                         // every shown fraction in lowest terms
  bool LikeDenominators = false;                // both fractions share a denominator

  bool operator==(const ExerciseConstraints&) const = default;
};

// The largest answer bound a setting can hold.
inline constexpr std::int64_t kLargestAnswerBound = 999999999999;

// One exercise as shown. Whole numbers and decimals are scaled: the first operand is
// A / 10^Places1, the second B / 10^Places2 (whole numbers have no places). Fractions are the
// two mixed numbers as written.
struct ShownExercise {
  int Operation = 0;  // kAddition ... kDivision
  std::int64_t A = 0;
  std::int64_t B = 0;
  int Places1 = 0;
  int Places2 = 0;
  MixedNumber First;
  MixedNumber Second;
};

enum class ConstraintId {
  kDistinct,
  kNoTrivial,
  kCarry,
  kBorrow,
  kAnswerRange,
  kRemainder,
  kProper,
  kReduced,
  kLikeDenominators,
};
inline constexpr int kConstraintCount = 9;

// Per constraint row, how many drawn exercises it turned down.
using UnmetCounts = std::array<std::uint64_t, kConstraintCount>;

struct ConstraintRow {
  ConstraintId Id;
  const char* Key;          // names it in the settings store and on the command line
  const char* ChineseName;  // names it in the window and in messages
  // Whether it constrains exercises of `type` with `operation` (one of the four).
  bool (*AppliesTo)(ExerciseType type, int operation);
  bool (*IsChosen)(const ExerciseConstraints& constraints);
  // Turns the constraint off.
  void (*Relax)(ExerciseConstraints& constraints);
  // Whether one shown exercise meets it; null for the block's own rule.
  bool (*Holds)(const ExerciseConstraints& constraints, ExerciseType type,
                const ShownExercise& exercise);
};

std::span<const ConstraintRow> ConstraintTable();
const ConstraintRow& FindConstraint(ConstraintId id);

// Whether the constraint applies to `type` with `operation`, one of the four or "混合".
bool ConstraintApplies(const ConstraintRow& row, ExerciseType type, int operation);

// Whether any constraint that applies to `type` with `operation` is chosen.
bool AnyConstraintChosen(const ExerciseConstraints& constraints, ExerciseType type,
                         int operation);

// The first chosen constraint that applies to the exercise's type and operation and that
// `exercise` does not meet; null when it meets them all. The one routine that decides what may
// be written.
const ConstraintRow* FirstUnmetConstraint(const ExerciseConstraints& constraints, ExerciseType type,
                                          const ShownExercise& exercise);

inline bool MeetsConstraints(const ExerciseConstraints& constraints, ExerciseType type,
                             const ShownExercise& exercise) {
  return FirstUnmetConstraint(constraints, type, exercise) == nullptr;
}

}  // namespace kestrum

/*
 * Gives ExerciseSpace a default draw that picks a uniform index over a counted space, and builds
 * the key that identifies an exercise up to swapping the operands of a sum or a product.
 */
#include "workbench/exercise_space.h"

#include <algorithm>
#include <utility>

#include "workbench/exercise_settings.h"
#include "workbench/sheet.h"

namespace kestrum {

std::optional<ShownExercise> ExerciseSpace::Draw(RandomSource& random, UnmetCounts&) const {
  const std::uint64_t count = Count().value_or(0);
  // A space without a count, or with nothing allowed, makes every draw fail.
  if (count == 0) return std::nullopt;
  return Pick(random.RandomIndex(count));
}

ExerciseKey KeyOf(ExerciseType type, const ShownExercise& exercise) {
  // Each operand as a triple: whole numbers and decimals by their value in millionths, which
  // holds every shown decimal exactly; fractions as written.
  std::array<std::int64_t, 3> first{};
  std::array<std::int64_t, 3> second{};
  if (type == ExerciseType::kFraction) {
    first = {exercise.First.Whole, exercise.First.Numerator, exercise.First.Denominator};
    second = {exercise.Second.Whole, exercise.Second.Numerator, exercise.Second.Denominator};
  } else {
    std::int64_t a = exercise.A;
    std::int64_t b = exercise.B;
    // Scales to millionths: A 125 with Places1 2 (1.25) becomes 1250000, so 1.25 and 1.250 share a
    // key.
    for (int places = exercise.Places1; places < kMostPlaces; ++places) a *= 10;
    for (int places = exercise.Places2; places < kMostPlaces; ++places) b *= 10;
    first[0] = a;
    second[0] = b;
  }
  const bool commutes =
      exercise.Operation == kAddition || exercise.Operation == kMultiplication;
  // Arrays compare lexicographically, so the smaller operand goes first for + and ×, while − and ÷
  // keep their written order.
  if (commutes && second < first) std::swap(first, second);
  return {exercise.Operation, first[0], first[1], first[2], second[0], second[1], second[2]};
}

}  // namespace kestrum

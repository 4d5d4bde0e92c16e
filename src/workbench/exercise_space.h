// The exercises of one operation that a block may hold under its constraints. A space either
// knows them exactly (counted or listed: then Pick reaches every one by its index) or can only
// draw them by rejection (then Draw may fail and the block generator bounds the tries).
// Either way a draw is uniform over the exercises allowed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "workbench/exercise_constraints.h"
#include "workbench/random_source.h"

namespace kestrum {

class ExerciseSpace {
 public:
  virtual ~ExerciseSpace() = default;
  // How many exercises are allowed, when the space knows it.
  virtual std::optional<std::uint64_t> Count() const = 0;
  // The exercise at `index`, below Count(); only for a space that knows its count.
  virtual ShownExercise Pick(std::uint64_t index) const = 0;
  // One try of a rejection draw: an allowed exercise, or nothing when the try failed. A space
  // that knows its count picks a uniform index instead. `unmet` counts the tries each
  // constraint turned down.
  virtual std::optional<ShownExercise> Draw(RandomSource& random, UnmetCounts& unmet) const;
};

// Names an exercise up to commutation: a+b and b+a, a×b and b×a have the same key.
using ExerciseKey = std::array<std::int64_t, 7>;
ExerciseKey KeyOf(ExerciseType type, const ShownExercise& exercise);

}  // namespace kestrum

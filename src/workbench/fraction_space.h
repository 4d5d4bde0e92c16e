// Fraction exercises of one operation: the first mixed number from the first whole range and
// digit count, the second from the second, each with a proper fraction part whose numerator and
// denominator lie in [10^(digits-1), 10^digits - 2] (as in the unconstrained generator). A
// subtraction's first operand is not below its second.
//
// "Proper" fixes both whole parts at 0 and "like denominators" draws one denominator for both,
// so neither is left to chance. A space of at most kFractionsListedAtOnce candidates is listed
// whole, which counts it exactly (with "no exercise twice", one exercise of each a+b, b+a pair);
// a larger one draws by rejection, where the constraints left (lowest terms, no trivial
// exercise, the order of a subtraction) turn down only a part of the draws, and is listed when
// the draws fall short and it has at most kMostListedFractions candidates.
#pragma once

#include <cstdint>
#include <memory>

#include "workbench/exercise_settings.h"
#include "workbench/exercise_space.h"

namespace kestrum {

inline constexpr std::uint64_t kFractionsListedAtOnce = 20000;
inline constexpr std::uint64_t kMostListedFractions = 400000;

// The space of `operation` (one of the four) under `constraints`; listed when `count` is set
// and it has at most kMostListedFractions candidates.
std::unique_ptr<ExerciseSpace> MakeFractionSpace(const ExerciseSettings& settings,
                                                 const ExerciseConstraints& constraints,
                                                 int operation, bool count);

}  // namespace kestrum

// One block of exercises under constraints. The allowed exercises of each operation in play
// form a space (scaled_space.h, fraction_space.h); a space that is counted or listed decides at
// once whether the block can be filled, and picks uniform indices. A space too large for that
// draws by rejection with a bounded number of tries. All exercises are chosen before the block
// is written: when too few are possible, nothing is written and one message names the setting
// whose relaxing helps most and how many exercises are possible.
//
// With "混合" each exercise takes an operation uniformly from those with exercises left, then an
// exercise uniformly from that operation's space; "no exercise twice" takes each allowed
// exercise at most once (a+b and b+a being the same).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "workbench/exercise_constraints.h"
#include "workbench/exercise_settings.h"
#include "workbench/generators_lines.h"
#include "workbench/message_sink.h"
#include "workbench/random_source.h"
#include "workbench/sheet.h"

namespace kestrum {

// The constraints a block meets: those of the settings, and for whole-number divisions a
// remainder rule of none when 必须整除 is ticked and no rule is chosen.
ExerciseConstraints EffectiveConstraints(const ExerciseSettings& settings);

// Why a block cannot be written.
struct Shortfall {
  const ConstraintRow* Relax = nullptr;  // the setting to relax; null for the operand ranges
  std::uint64_t Possible = 0;            // exercises possible (found, when not Exact)
  int Asked = 0;
  bool Exact = true;  // Possible was counted, not just reached by drawing
};

// The exercises of one block, or why there cannot be enough.
using BlockChoice = std::variant<std::vector<ShownExercise>, Shortfall>;

// Chooses the exercises of one constrained block of `settings` (valid ones), drawing from
// `random`.
BlockChoice ChooseBlock(const ExerciseSettings& settings, RandomSource& random);

// Whether the constrained block of `settings` cannot be filled: a choice with a fixed seed, so
// the answer is always the same.
std::optional<Shortfall> FindShortfall(const ExerciseSettings& settings);

// The window's message for `shortfall`.
std::string ShortfallMessage(const Shortfall& shortfall);

// Writes one exercise's lines.
using ExerciseWriter = std::function<ExerciseLines(const ShownExercise&)>;

// Fills one block as WriteBlock does, with the exercises chosen under the settings'
// constraints, or reports a shortfall through `sink` and writes nothing.
void WriteConstrainedBlock(const ExerciseSettings& settings, Sheet& sheet, RandomSource& random,
                           MessageSink& sink, const ExerciseWriter& write);

}  // namespace kestrum

#include "workbench/constrained_block.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "workbench/exercise_space.h"
#include "workbench/fraction_space.h"
#include "workbench/generators_common.h"
#include "workbench/scaled_space.h"

namespace kestrum {
namespace {

// A counted or listed space at most this large is drawn from without replacement directly.
constexpr std::uint64_t kMostPooled = 4096;
// Rejection tries a block may spend: a base and a number per exercise asked.
constexpr std::uint64_t kBaseTries = 10000;
constexpr std::uint64_t kTriesPerExercise = 200;

std::unique_ptr<ExerciseSpace> MakeSpace(const ExerciseSettings& settings,
                                         const ExerciseConstraints& constraints, int operation) {
  if (settings.Type == ExerciseType::kFraction) {
    return MakeFractionSpace(settings, constraints, operation);
  }
  return MakeScaledSpace(settings, constraints, operation);
}

struct OperationSpace {
  int Operation;
  std::unique_ptr<ExerciseSpace> Space;
  std::optional<std::uint64_t> Count;
};

std::vector<OperationSpace> MakeSpaces(const ExerciseSettings& settings,
                                       const ExerciseConstraints& constraints) {
  std::vector<OperationSpace> spaces;
  for (int operation = 0; operation < kOperationCount; ++operation) {
    if (settings.Operation != kMixedOperations && settings.Operation != operation) continue;
    std::unique_ptr<ExerciseSpace> space = MakeSpace(settings, constraints, operation);
    const std::optional<std::uint64_t> count = space->Count();
    spaces.push_back({operation, std::move(space), count});
  }
  return spaces;
}

int Asked(const ExerciseSettings& settings) {
  return settings.Count == 0 ? kMostPasses : settings.Count;
}

// How many exercises a block can hold: with "no exercise twice" the allowed ones, otherwise
// none or any number (nothing). A space that draws counts as any number.
std::optional<std::uint64_t> Possible(const std::vector<OperationSpace>& spaces, bool distinct) {
  std::uint64_t total = 0;
  for (const OperationSpace& space : spaces) {
    if (!space.Count) return std::nullopt;
    total += *space.Count;
  }
  if (!distinct && total > 0) return std::nullopt;
  return total;
}

// A count of 0 asks for as many as possible, so only an empty space falls short.
bool Enough(const std::optional<std::uint64_t>& possible, const ExerciseSettings& settings) {
  const std::uint64_t needed = settings.Count == 0 ? 1 : static_cast<std::uint64_t>(settings.Count);
  return !possible || *possible >= needed;
}

std::optional<Shortfall> ShortfallOf(const ExerciseSettings& settings,
                                     const ExerciseConstraints& constraints,
                                     const std::vector<OperationSpace>& spaces) {
  const std::optional<std::uint64_t> possible = Possible(spaces, constraints.Distinct);
  if (Enough(possible, settings)) return std::nullopt;
  Shortfall shortfall{nullptr, *possible, Asked(settings), true};
  // The setting whose relaxing allows the most exercises; the ranges when none helps.
  std::uint64_t best = *possible;
  for (const ConstraintRow& row : ConstraintTable()) {
    if (!row.IsChosen(constraints) || !ConstraintApplies(row, settings.Type, settings.Operation)) {
      continue;
    }
    ExerciseConstraints relaxed = constraints;
    row.Relax(relaxed);
    const std::optional<std::uint64_t> allowed =
        Possible(MakeSpaces(settings, relaxed), relaxed.Distinct);
    if (allowed && *allowed <= best) continue;
    shortfall.Relax = &row;
    if (!allowed) break;
    best = *allowed;
  }
  return shortfall;
}

// The draw state of one operation's space within a block.
struct Drawing {
  const OperationSpace* Space = nullptr;
  std::uint64_t Taken = 0;
  bool Pooled = false;
  std::vector<std::uint64_t> Pool;  // indices not taken yet, for a small space

  bool HasLeft(bool distinct) const {
    if (!Space->Count) return true;
    return distinct ? *Space->Count > Taken : *Space->Count > 0;
  }
};

// Chooses the block's exercises; fewer than `asked` when the tries ran out.
std::vector<ShownExercise> ChooseExercises(const ExerciseSettings& settings,
                                           const ExerciseConstraints& constraints,
                                           const std::vector<OperationSpace>& spaces,
                                           std::uint64_t asked, RandomSource& random,
                                           UnmetCounts& unmet) {
  const bool distinct = constraints.Distinct;
  std::vector<Drawing> drawings;
  for (const OperationSpace& space : spaces) {
    Drawing drawing;
    drawing.Space = &space;
    drawings.push_back(std::move(drawing));
  }
  std::vector<ShownExercise> chosen;
  std::set<ExerciseKey> used;
  std::uint64_t triesLeft = kBaseTries + kTriesPerExercise * asked;
  std::vector<Drawing*> open;
  while (chosen.size() < asked && triesLeft > 0) {
    open.clear();
    for (Drawing& drawing : drawings) {
      if (drawing.HasLeft(distinct)) open.push_back(&drawing);
    }
    if (open.empty()) break;
    Drawing& drawing = *open[static_cast<std::size_t>(random.Random(static_cast<int>(open.size())))];
    const OperationSpace& space = *drawing.Space;
    std::optional<ShownExercise> exercise;
    if (distinct && space.Count && *space.Count <= kMostPooled) {
      if (!drawing.Pooled) {
        drawing.Pool.resize(*space.Count);
        std::iota(drawing.Pool.begin(), drawing.Pool.end(), std::uint64_t{0});
        drawing.Pooled = true;
      }
      const std::uint64_t at = random.RandomIndex(drawing.Pool.size());
      exercise = space.Space->Pick(drawing.Pool[at]);
      drawing.Pool[at] = drawing.Pool.back();
      drawing.Pool.pop_back();
    } else {
      exercise = space.Space->Draw(random, unmet);
    }
    if (!exercise) {
      --triesLeft;
      continue;
    }
    if (space.Count && !MeetsConstraints(constraints, settings.Type, *exercise)) {
      throw std::logic_error("a counted exercise space holds an exercise its constraints refuse");
    }
    if (distinct && !used.insert(KeyOf(settings.Type, *exercise)).second) {
      ++unmet[static_cast<std::size_t>(ConstraintId::kDistinct)];
      --triesLeft;
      continue;
    }
    ++drawing.Taken;
    chosen.push_back(*exercise);
  }
  return chosen;
}

}  // namespace

ExerciseConstraints EffectiveConstraints(const ExerciseSettings& settings) {
  ExerciseConstraints constraints = settings.Constraints;
  if (settings.Type == ExerciseType::kInteger && settings.ExactDivision &&
      constraints.Remainder == ColumnRule::kAny) {
    constraints.Remainder = ColumnRule::kNone;
  }
  return constraints;
}

std::optional<Shortfall> FindShortfall(const ExerciseSettings& settings) {
  const ExerciseConstraints constraints = EffectiveConstraints(settings);
  return ShortfallOf(settings, constraints, MakeSpaces(settings, constraints));
}

std::string ShortfallMessage(const Shortfall& shortfall) {
  const std::string name = shortfall.Relax != nullptr ? shortfall.Relax->ChineseName : "数值范围";
  const std::string relax = "请放宽“" + name + "”。";
  if (shortfall.Exact && shortfall.Possible == 0) return "按现在的设置出不了题，" + relax;
  const std::string counts = std::to_string(shortfall.Possible) + "道题（要求" +
                             std::to_string(shortfall.Asked) + "道），";
  if (!shortfall.Exact) return "按现在的设置只找到" + counts + relax;
  return "按现在的设置最多只能出" + counts + relax;
}

void WriteConstrainedBlock(const ExerciseSettings& settings, Sheet& sheet, RandomSource& random,
                           MessageSink& sink, const ExerciseWriter& write) {
  const ExerciseConstraints constraints = EffectiveConstraints(settings);
  const std::vector<OperationSpace> spaces = MakeSpaces(settings, constraints);
  if (const std::optional<Shortfall> shortfall = ShortfallOf(settings, constraints, spaces)) {
    sink.ShowMessage(ShortfallMessage(*shortfall));
    return;
  }
  std::uint64_t asked = static_cast<std::uint64_t>(Asked(settings));
  if (settings.Count == 0 && constraints.Distinct) {
    asked = std::min(asked, Possible(spaces, true).value_or(asked));
  }
  random.Randomize();
  UnmetCounts unmet{};
  const std::vector<ShownExercise> chosen =
      ChooseExercises(settings, constraints, spaces, asked, random, unmet);
  if (chosen.size() < asked) {
    const auto most = std::max_element(unmet.begin(), unmet.end());
    const bool anyUnmet = *most > 0;
    const Shortfall shortfall{
        anyUnmet ? &FindConstraint(static_cast<ConstraintId>(most - unmet.begin())) : nullptr,
        chosen.size(), static_cast<int>(asked), false};
    sink.ShowMessage(ShortfallMessage(shortfall));
    return;
  }
  sheet.OpenBlock();
  for (const ShownExercise& exercise : chosen) {
    ExerciseLines lines = write(exercise);
    sheet.Append(std::move(lines.Answer), std::move(lines.Exercise));
  }
  sheet.CloseBlock();
}

}  // namespace kestrum

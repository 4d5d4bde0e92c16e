#include "workbench/constrained_block.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <stdexcept>
#include <utility>
#include <variant>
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

// A fixed seed for the trial that FindShortfall runs, so that its answer is the same each time.
constexpr std::uint64_t kTrialSeed = 1;

std::unique_ptr<ExerciseSpace> MakeSpace(const ExerciseSettings& settings,
                                         const ExerciseConstraints& constraints, int operation,
                                         bool count) {
  if (settings.Type == ExerciseType::kFraction) {
    return MakeFractionSpace(settings, constraints, operation, count);
  }
  return MakeScaledSpace(settings, constraints, operation, count);
}

struct OperationSpace {
  int Operation;
  std::unique_ptr<ExerciseSpace> Space;
  std::optional<std::uint64_t> Count;
};

// The spaces of the operations in play; `count` counts every space that can be counted.
std::vector<OperationSpace> MakeSpaces(const ExerciseSettings& settings,
                                       const ExerciseConstraints& constraints, bool count) {
  std::vector<OperationSpace> spaces;
  for (int operation = 0; operation < kOperationCount; ++operation) {
    if (!OperationsOf(settings).Holds(operation)) continue;
    std::unique_ptr<ExerciseSpace> space = MakeSpace(settings, constraints, operation, count);
    const std::optional<std::uint64_t> size = space->Count();
    spaces.push_back({operation, std::move(space), size});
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
        Possible(MakeSpaces(settings, relaxed, true), relaxed.Distinct);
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

// How many exercises the block takes from `spaces`: as asked, and for a count of 0 with "no
// exercise twice" as many as there are, up to the limit.
std::uint64_t BlockSize(const ExerciseSettings& settings, const ExerciseConstraints& constraints,
                        const std::vector<OperationSpace>& spaces) {
  const std::uint64_t asked = static_cast<std::uint64_t>(Asked(settings));
  if (settings.Count != 0 || !constraints.Distinct) return asked;
  return std::min(asked, Possible(spaces, true).value_or(asked));
}

}  // namespace

BlockChoice ChooseBlock(const ExerciseSettings& settings, RandomSource& random) {
  const ExerciseConstraints constraints = EffectiveConstraints(settings);
  UnmetCounts unmet{};
  std::size_t found = 0;
  // First as cheaply as possible; when the draws fall short, with every space counted that can
  // be, which decides for sure.
  for (const bool count : {false, true}) {
    const std::vector<OperationSpace> spaces = MakeSpaces(settings, constraints, count);
    if (std::optional<Shortfall> shortfall = ShortfallOf(settings, constraints, spaces)) {
      return *shortfall;
    }
    const std::uint64_t size = BlockSize(settings, constraints, spaces);
    std::vector<ShownExercise> chosen =
        ChooseExercises(settings, constraints, spaces, size, random, unmet);
    if (chosen.size() == size) return chosen;
    found = chosen.size();
    const bool allCounted = std::all_of(spaces.begin(), spaces.end(),
                                        [](const OperationSpace& space) { return space.Count; });
    if (allCounted) break;
  }
  const auto most = std::max_element(unmet.begin(), unmet.end());
  const ConstraintRow* relax =
      *most > 0 ? &FindConstraint(static_cast<ConstraintId>(most - unmet.begin())) : nullptr;
  return Shortfall{relax, found, Asked(settings), false};
}

ExerciseConstraints EffectiveConstraints(const ExerciseSettings& settings) {
  ExerciseConstraints constraints = settings.Constraints;
  if (settings.Type == ExerciseType::kInteger && settings.ExactDivision &&
      constraints.Remainder == ColumnRule::kAny) {
    constraints.Remainder = ColumnRule::kNone;
  }
  return constraints;
}

std::optional<Shortfall> FindShortfall(const ExerciseSettings& settings) {
  RandomSource trial(kTrialSeed);
  const BlockChoice choice = ChooseBlock(settings, trial);
  if (const Shortfall* shortfall = std::get_if<Shortfall>(&choice)) return *shortfall;
  return std::nullopt;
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
  random.Randomize();
  const BlockChoice choice = ChooseBlock(settings, random);
  if (const Shortfall* shortfall = std::get_if<Shortfall>(&choice)) {
    sink.ShowMessage(ShortfallMessage(*shortfall));
    return;
  }
  sheet.OpenBlock();
  for (const ShownExercise& exercise : std::get<std::vector<ShownExercise>>(choice)) {
    ExerciseLines lines = write(exercise);
    sheet.Append(std::move(lines.Answer), std::move(lines.Exercise));
  }
  sheet.CloseBlock();
}

}  // namespace kestrum

/*
 * Holds the window's sheet and its state: the mode, the kind a save writes, the unsaved flag and
 * whether the generate and solve buttons are shown. Each window event handler updates this state.
 * Generate and GenerateVersions refuse unusable settings before changing anything. Save chooses
 * per-version saving or a single sheet from the saved kind and whether the exercise area holds
 * versions. The free functions give range corrections and the control settings for an exercise
 * type.
 */
#include "workbench/workbench_state.h"

#include <algorithm>
#include <limits>
#include <string>

#include "workbench/answer_key.h"
#include "workbench/constrained_block.h"
#include "workbench/generators.h"
#include "workbench/sheet_versions.h"
#include "workbench/version_saving.h"

namespace kestrum {
namespace {

// The upper bound of all four range spins.
constexpr int kRangeUpper = 999999;
// Whole-number ranges move in tens, and their maxima stay at one digit or more.
constexpr int kIntegerStep = 10;
constexpr int kIntegerMaximumLower = 9;
// The lowest operation value for which the exact-division choice is shown.
constexpr int kDivide = 3;

constexpr const char* kNothingToSave =
    "题目区里没有可保存的题目。请先点“出题”，或在题目区输入题目（每道题带“＝”），再保存。";

// Clamps to int, so `maximum - 10` at int's minimum gives int's minimum rather than overflowing.
int Saturated(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

void WorkbenchState::Start() { mode_ = SheetMode::kIdle; }

void WorkbenchState::Generate(const ExerciseSettings& settings, RandomSource& random,
                              MessageSink& sink) {
  // Settings no generator can use change nothing, not even the areas of an idle sheet.
  if (const std::string problem = FindSettingsProblem(settings); !problem.empty()) {
    sink.ShowMessage(problem);
    return;
  }
  // Nor do constraints that allow too few exercises.
  if (AnyConstraintChosen(settings.Constraints, settings.Type, settings.Operation)) {
    if (const std::optional<Shortfall> shortfall = FindShortfall(settings)) {
      sink.ShowMessage(ShortfallMessage(*shortfall));
      return;
    }
  }
  // An idle sheet is cleared before its first block is added. When ExerciseCounter is 0, the areas
  // are also cleared whatever the mode, so a sheet of versions is never added to.
  if (mode_ == SheetMode::kIdle) sheet_.ClearAreas();
  mode_ = SheetMode::kGenerated;
  savedKind_ = SavedSheetKind::kSheetWithKey;
  unsaved_ = true;
  solveVisible_ = false;
  if (sheet_.ExerciseCounter == 0) sheet_.ClearAreas();
  GenerateExercises(settings, sheet_, random, sink);
}

void WorkbenchState::GenerateVersions(const ExerciseSettings& settings, int count,
                                      RandomSource& random, MessageSink& sink) {
  if (const std::string problem = FindSettingsProblem(settings); !problem.empty()) {
    sink.ShowMessage(problem);
    return;
  }
  // Only the settings problem is checked here. The sheet is then replaced whole, so no clearing is
  // needed whatever the mode.
  mode_ = SheetMode::kGenerated;
  savedKind_ = SavedSheetKind::kSheetWithKey;
  unsaved_ = true;
  solveVisible_ = false;
  sheet_ = kestrum::GenerateVersions(settings, count, random, sink);
}

void WorkbenchState::Clear() {
  // ExerciseCounter is reset too, so the next Generate clears the areas and starts a new sheet.
  mode_ = SheetMode::kIdle;
  savedKind_ = SavedSheetKind::kSheetWithKey;
  unsaved_ = false;
  sheet_.ClearAreas();
  sheet_.ExerciseCounter = 0;
  ShowBothButtons();
}

void WorkbenchState::GuideShown() {
  // The areas are left as they are; only the state and both buttons are reset.
  mode_ = SheetMode::kIdle;
  savedKind_ = SavedSheetKind::kSheetWithKey;
  unsaved_ = false;
  ShowBothButtons();
}

void WorkbenchState::Solved() {
  mode_ = SheetMode::kSolved;
  savedKind_ = SavedSheetKind::kSolved;
  unsaved_ = true;
  generateVisible_ = false;
}

void WorkbenchState::Checked() {
  // Solved runs first for its unsaved flag and hidden generate button, then mode and kind are
  // overridden.
  Solved();
  mode_ = SheetMode::kChecked;
  savedKind_ = SavedSheetKind::kChecked;
}

// savedKind_ is kept, so a solved or checked sheet keeps saving as such until Generate,
// GenerateVersions, Clear or GuideShown resets it.
void WorkbenchState::Saved() {
  mode_ = SheetMode::kIdle;
  unsaved_ = false;
  ShowBothButtons();
}

bool WorkbenchState::HasUnsavedWork(bool typedSinceSave) const {
  // Unsaved work counts only while the exercise area holds exercises.
  return (unsaved_ || typedSinceSave) && HoldsExercises(sheet_.Exercises);
}

std::optional<SavedFiles> WorkbenchState::Save(const std::string& folder, bool guideShowing,
                                               int divisionPlaces, SaveDialog& dialog,
                                               MessageSink& sink, const PdfWriter& pdf) {
  if (guideShowing || !HoldsExercises(sheet_.Exercises)) {
    sink.ShowMessage(kNothingToSave);
    return std::nullopt;
  }
  // Version saving applies only to a sheet saved with its key. A solved or checked sheet of
  // versions is saved as one sheet.
  if (savedKind_ == SavedSheetKind::kSheetWithKey && !SplitVersions(sheet_.Exercises).empty()) {
    int uncomputed = 0;
    const std::optional<std::vector<SavedFiles>> files =
        SaveVersionSheets(sheet_, folder, divisionPlaces, dialog, sink, uncomputed, pdf);
    if (!files) return std::nullopt;
    Saved();
    sink.ShowMessage(SaveConfirmationOfMany(*files, uncomputed));
    // The files of the first planned file are returned; the message covers all of them.
    return files->front();
  }
  SheetToSave toSave;
  toSave.Kind = savedKind_;
  toSave.Exercises = sheet_.Exercises;
  // Only a sheet saved with its key gets a derived key; solved and checked sheets save their
  // exercise area alone.
  if (toSave.Kind == SavedSheetKind::kSheetWithKey) {
    toSave.Key = DeriveAnswerKey(sheet_, divisionPlaces, &toSave.UncomputedKeyLines);
  }
  std::optional<SavedFiles> files = SaveSheet(toSave, folder, dialog, sink, pdf);
  if (!files) return std::nullopt;
  Saved();
  sink.ShowMessage(SaveConfirmation(*files, toSave.UncomputedKeyLines));
  return files;
}

void WorkbenchState::ShowBothButtons() {
  generateVisible_ = true;
  solveVisible_ = true;
}

// An integer range is corrected by lowering its minimum, others by raising their maximum. Integer
// 50 to 30 gives minimum 20, and decimal 5 to 5 gives maximum 6.
std::optional<RangeCorrection> CorrectRange(ExerciseType type, int minimum, int maximum) {
  if (minimum < maximum) return std::nullopt;
  if (type == ExerciseType::kInteger) {
    return RangeCorrection{RangeEnd::kMinimum, Saturated(static_cast<long long>(maximum) - 10)};
  }
  return RangeCorrection{RangeEnd::kMaximum, Saturated(static_cast<long long>(minimum) + 1)};
}

bool ExactDivisionVisible(ExerciseType type, int operation) {
  return type == ExerciseType::kInteger && operation >= kDivide;
}

TypeControls ControlsForType(ExerciseType type, int operation) {
  const ExerciseSettings values = ExerciseSettings::ForType(type);
  const bool integer = type == ExerciseType::kInteger;
  const int step = integer ? kIntegerStep : 1;
  const int maximumLower = integer ? kIntegerMaximumLower : 0;

  TypeControls controls{};
  // Spin values come from the type's defaults in ExerciseSettings::ForType. Integer maxima start
  // at 9 and all integer spins move in tens.
  controls.Ranges = {SpinSetting{0, kRangeUpper, step, values.Min1},
                     SpinSetting{maximumLower, kRangeUpper, step, values.Max1},
                     SpinSetting{0, kRangeUpper, step, values.Min2},
                     SpinSetting{maximumLower, kRangeUpper, step, values.Max2}};
  controls.PlacesVisible = !integer;
  // Integers have no places spin and so no caption. A fraction's places spin starts at 1, other
  // types' at 0.
  controls.PlacesCaption = type == ExerciseType::kDecimal    ? "小数位数"
                           : type == ExerciseType::kFraction ? "分母位数"
                                                             : nullptr;
  controls.PlacesLower = type == ExerciseType::kFraction ? 1 : 0;
  controls.ExactDivisionVisible = ExactDivisionVisible(type, operation);
  return controls;
}

}  // namespace kestrum

// The workbench between user actions: what the exercise area holds, which of the generate and
// solve buttons show, the sheet with its block counter and whether it holds unsaved work;
// and the rules the window's settings follow when the user changes the type, the operation or a
// range. The window reads its controls, calls these and shows the result.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "workbench/exercise_settings.h"
#include "workbench/message_sink.h"
#include "workbench/random_source.h"
#include "workbench/saving.h"
#include "workbench/sheet.h"
#include "workbench/sheet_mode.h"

namespace kestrum {

class WorkbenchState {
 public:
  SheetMode Mode() const { return mode_; }
  bool GenerateButtonVisible() const { return generateVisible_; }
  bool SolveButtonVisible() const { return solveVisible_; }

  // The areas as the window hands them over before an action and shows them after it.
  Sheet& CurrentSheet() { return sheet_; }
  const Sheet& CurrentSheet() const { return sheet_; }

  // The window is shown: idle.
  void Start();
  // The generate button: an idle sheet, or one cleared since the last block, starts afresh;
  // then one block is appended. The solve button hides before the generator runs, so a
  // generator that throws leaves the mode and the buttons of a generated sheet. Settings that
  // no generator can use are reported through `sink` and change nothing.
  void Generate(const ExerciseSettings& settings, RandomSource& random, MessageSink& sink);
  // The generate button with more than one version: the areas are replaced by `count` versions
  // (GenerateVersions), and the next single block starts a fresh sheet. Settings that no
  // generator can use are reported through `sink` and change nothing.
  void GenerateVersions(const ExerciseSettings& settings, int count, RandomSource& random,
                        MessageSink& sink);
  // The clear button: both areas empty, block numbers start again at 1.
  void Clear();
  // The guide is in the exercise area now.
  void GuideShown();
  // The exercise area holds a solved sheet.
  void Solved();
  // The exercise area holds a checked sheet.
  void Checked();
  // The sheet was written to its files.
  void Saved();
  // True when the exercise area holds exercises generated, solved or (`typedSinceSave`) typed by
  // the user since the last save, clear or guide.
  bool HasUnsavedWork(bool typedSinceSave) const;
  // The save button. With no exercise line in the area, or the user guide showing, it opens no
  // dialog and says what to do first. Otherwise it saves (SaveSheet) into `folder`, which ends in
  // a path separator: a solved sheet as a solved sheet, any other sheet, generated or typed, as
  // an exercise sheet with its answer key, derived from the area as it stands (DeriveAnswerKey,
  // whole-number divisions answered to `divisionPlaces`), an area of versions as one sheet and
  // key per version (SaveVersionSheets); after a completed save, Saved(). Gives
  // the files of a completed save; otherwise nothing has changed.
  // With a `pdf` writer the user may also choose one PDF file.
  std::optional<SavedFiles> Save(const std::string& folder, bool guideShowing, int divisionPlaces,
                                 SaveDialog& dialog, MessageSink& sink, const PdfWriter& pdf = {});
  // True when the area holds answered exercises (a solved sheet), which print and save without a
  // key.
  bool HoldsAnsweredSheet() const { return savedKind_ != SavedSheetKind::kSheetWithKey; }

 private:
  void ShowBothButtons();

  SheetMode mode_ = SheetMode::kIdle;
  // What a save writes for the area; unlike the mode it outlives a save, so saving twice writes
  // the same kind of file twice.
  SavedSheetKind savedKind_ = SavedSheetKind::kSheetWithKey;
  bool unsaved_ = false;
  bool generateVisible_ = true;
  bool solveVisible_ = true;
  Sheet sheet_;
};

// Which end of an operand range a spin edit holds.
enum class RangeEnd { kMinimum, kMaximum };

// A value to put into one end of a range; the spin edit then holds it within its limits.
struct RangeCorrection {
  RangeEnd End;
  int Value;
};

// Keeps a range's minimum below its maximum after either end changed. For whole numbers the
// minimum gives way, to ten below the maximum; for decimals and fractions the maximum gives way,
// to one above the minimum. Nothing to do when the minimum is already below the maximum.
std::optional<RangeCorrection> CorrectRange(ExerciseType type, int minimum, int maximum);

// Limits, step and value of one spin edit.
struct SpinSetting {
  int Lower;
  int Upper;
  int Step;
  int Value;
};

// What choosing an exercise type sets on the window.
struct TypeControls {
  // The four range spin edits in the order first minimum, first maximum, second minimum,
  // second maximum, which is also the order in which they are set.
  std::array<SpinSetting, 4> Ranges;
  // The places (or denominator digits) caption and its two spin edits.
  bool PlacesVisible;
  // Caption beside the places spin edits; null leaves it as it was.
  const char* PlacesCaption;
  // Lowest value of the two places spin edits: a fraction needs at least one denominator digit.
  int PlacesLower;
  // "必须整除" is shown for whole-number divisions only; "答案保留小数位" starts hidden and the
  // box starts ticked on every type change.
  bool ExactDivisionVisible;
};

inline constexpr int kPlacesUpper = 6;

TypeControls ControlsForType(ExerciseType type, int operation);

// "必须整除" shows for whole-number exercises whose operation can divide ("除" or "混合").
bool ExactDivisionVisible(ExerciseType type, int operation);

}  // namespace kestrum

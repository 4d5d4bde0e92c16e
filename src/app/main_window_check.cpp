// The check button: marks the answers typed into the exercise area and scores each block. P is
// asked as the solve button asks it; the checked sheet replaces the area in one step.
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/memo_lines.h"
#include "workbench/checking.h"
#include "workbench/sheet.h"

void TForm1::CheckButtonClick() {
  std::vector<std::string> lines = MemoLines(*Memo1);
  if (!kestrum::CheckExerciseArea(lines, SpinEdit8->value(), *inputBox_, sink_)) return;
  ShowMemoLines(*Memo1, lines);
  state_.Checked();
  ShowButtons();
}

void TForm1::UpdateSheetButtons() {
  const bool exercises = !GuideShowing() && kestrum::HoldsExercises(MemoLines(*Memo1));
  CheckButton->setEnabled(exercises);
  PrintButton->setEnabled(exercises);
}

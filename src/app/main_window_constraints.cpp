// The "更多设置" button and the constraints the window remembers in its settings store. The
// dialog shows "必须整除" and the remainder rule as one choice of three (不限, 整除, 都有余数);
// the window keeps 整除 in its check box and 都有余数 in the store.
#include <QDialog>

#include "app/main_window.h"
#include "app/more_settings_dialog.h"
#include "app/window_font.h"
#include "workbench/constraint_fields.h"

using kestrum::ColumnRule;

kestrum::ExerciseConstraints TForm1::StoredConstraints() const {
  return kestrum::ReadConstraints(*settings_, kestrum::WindowStartConstraints());
}

void TForm1::MoreSettingsButtonClick() {
  const kestrum::ExerciseType type = SelectedType();
  const int operation = operations_.checkedId();
  const bool remainderApplies = kestrum::ConstraintApplies(
      kestrum::FindConstraint(kestrum::ConstraintId::kRemainder), type, operation);
  kestrum::ExerciseConstraints shown = StoredConstraints();
  if (remainderApplies && shown.Remainder != ColumnRule::kSome) {
    shown.Remainder = CheckBox1->isChecked() ? ColumnRule::kNone : ColumnRule::kAny;
  }
  MoreSettingsDialog dialog(shown, type, operation, this);
  dialog.setFont(WindowFont());
  if (dialog.exec() != QDialog::Accepted) return;

  kestrum::ExerciseConstraints chosen = dialog.Constraints();
  const bool exact = chosen.Remainder == ColumnRule::kNone;
  if (exact) chosen.Remainder = ColumnRule::kAny;
  kestrum::WriteConstraints(chosen, *settings_);
  if (remainderApplies) CheckBox1->setChecked(exact);
  ShowMatchingPreset();
}

void TForm1::ForgetRemainderRuleUnderExactDivision() {
  if (!CheckBox1->isChecked()) return;
  kestrum::ExerciseConstraints stored = StoredConstraints();
  if (stored.Remainder != ColumnRule::kSome) return;
  stored.Remainder = ColumnRule::kAny;
  kestrum::WriteConstraints(stored, *settings_);
}

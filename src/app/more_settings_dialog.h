// The "更多设置" dialog: the generator constraints, one control each. Only the constraints that
// apply to the chosen type and operation can be changed; the others show their stored values
// greyed out.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QSpinBox>

#include "workbench/exercise_constraints.h"
#include "workbench/exercise_settings.h"

class MoreSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  MoreSettingsDialog(const kestrum::ExerciseConstraints& constraints, kestrum::ExerciseType type,
                     int operation, QWidget* parent = nullptr);

  // The constraints as the controls show them.
  kestrum::ExerciseConstraints Constraints() const;

 private:
  void KeepBoundsOrdered();

  kestrum::ExerciseConstraints shown_;
  QCheckBox* flags_[5];
  QComboBox* rules_[3];
  QCheckBox* boundChecks_[2];
  QSpinBox* boundSpins_[2];
};

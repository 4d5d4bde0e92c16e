// The controls of the exercise forms: 项数 takes 2 to 4 terms for whole numbers and decimals and
// shows 2, disabled, for fractions; 带括号 and 填空 are enabled only where they apply, and a
// disabled box, ticked or not, does not count. Beside 混合, the list of what it mixes (四则,
// 加减 or 乘除) is enabled while 混合 is chosen.
#include <QPalette>

#include "app/main_window.h"
#include "workbench/exercise_forms.h"

namespace {

struct CheckRow {
  QCheckBox* TForm1::*Field;
  const char* Name;
  const char* Caption;
  QRect Place;
};

const CheckRow kFormChecks[] = {
    {&TForm1::BracketsCheckBox, "BracketsCheckBox", "带括号", {184, 176, 97, 20}},
    {&TForm1::BlankCheckBox, "BlankCheckBox", "填空", {184, 204, 97, 20}},
};

// By Mixing.
const char* const kMixCaptions[] = {"四则混合", "加减混合", "乘除混合"};

}  // namespace

void TForm1::CreateFormControls() {
  for (const CheckRow& row : kFormChecks) {
    auto* box = new QCheckBox(QString::fromUtf8(row.Caption), this);
    box->setObjectName(QString::fromLatin1(row.Name));
    box->setGeometry(row.Place);
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    box->setPalette(palette);
    this->*row.Field = box;
  }
  MixBox = new QComboBox(this);
  MixBox->setObjectName(QStringLiteral("MixBox"));
  MixBox->setGeometry(168, 300, 97, 26);
  for (const char* caption : kMixCaptions) MixBox->addItem(QString::fromUtf8(caption));
  ApplyFormRules();
}

void TForm1::ConnectFormControls() {
  const auto apply = [this] { ApplyFormRules(); };
  connect(&operations_, &QButtonGroup::idToggled, this, apply);
  connect(&types_, &QButtonGroup::idToggled, this, apply);
  connect(SpinEdit7, &QSpinBox::valueChanged, this, apply);
  for (const CheckRow& row : kFormChecks) {
    connect(this->*row.Field, &QCheckBox::toggled, this, [this] { RunHandler(&TForm1::SettingsChange); });
  }
  connect(MixBox, &QComboBox::currentIndexChanged, this,
          [this] { RunHandler(&TForm1::SettingsChange); });
}

void TForm1::ApplyFormRules() {
  const kestrum::ExerciseType type = SelectedType();
  const int mostTerms = kestrum::MostTerms(type);
  SpinEdit7->setMaximum(mostTerms);
  SpinEdit7->setEnabled(mostTerms > kestrum::kFewestTerms);
  const int terms = SpinEdit7->value();
  BracketsCheckBox->setEnabled(kestrum::BracketsApply(type, operations_.checkedId(), terms));
  BlankCheckBox->setEnabled(kestrum::BlankApplies(type, terms));
  MixBox->setEnabled(operations_.checkedId() == kestrum::kMixedOperations);
}

int TForm1::ChosenMixing() const {
  return MixBox->isEnabled() ? MixBox->currentIndex() : kestrum::kMixAllFour;
}

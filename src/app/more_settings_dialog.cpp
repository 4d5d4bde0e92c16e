/*
 * Builds a form whose controls map, through member pointers in three tables, to the flag, rule and
 * answer-bound members of ExerciseConstraints, so the constructor and Constraints() read and write
 * the same fields by table index. Controls start from the given constraints and are greyed out
 * where ConstraintApplies says the constraint does not fit the type and operation.
 * KeepBoundsOrdered keeps the two bound spins from crossing while the user edits them, and
 * Constraints() starts from the copy kept at construction.
 */
#include "app/more_settings_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>

namespace {

using kestrum::ColumnRule;
using kestrum::ConstraintId;
using kestrum::ExerciseConstraints;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

struct FlagRow {
  bool ExerciseConstraints::*Member;
  ConstraintId Id;
  const char* Name;
  const char* Caption;
};

// In the order shown: the two for every type first.
const FlagRow kFlags[] = {
    {&ExerciseConstraints::Distinct, ConstraintId::kDistinct, "DistinctBox", "不重复"},
    {&ExerciseConstraints::NoTrivial, ConstraintId::kNoTrivial, "NoTrivialBox",
     "不出简单题（0、1、a−a、a÷a）"},
    {&ExerciseConstraints::Proper, ConstraintId::kProper, "ProperBox", "真分数（不带整数部分）"},
    {&ExerciseConstraints::Reduced, ConstraintId::kReduced, "ReducedBox", "分数都是最简分数"},
    {&ExerciseConstraints::LikeDenominators, ConstraintId::kLikeDenominators,
     "LikeDenominatorsBox", "同分母"},
};

// The choices of a rule in the order of ColumnRule: any, none, some.
struct RuleRow {
  ColumnRule ExerciseConstraints::*Member;
  ConstraintId Id;
  const char* Name;
  const char* Caption;
  // Indexed by ColumnRule value: the constructor selects item static_cast<int>(rule) and
  // Constraints() casts the index back, so the choices must follow the enum's order.
  const char* Choices[3];
};

const RuleRow kRules[] = {
    {&ExerciseConstraints::Carry, ConstraintId::kCarry, "CarryBox", "加法进位",
     {"不限", "不进位", "要进位"}},
    {&ExerciseConstraints::Borrow, ConstraintId::kBorrow, "BorrowBox", "减法退位",
     {"不限", "不退位", "要退位"}},
    {&ExerciseConstraints::Remainder, ConstraintId::kRemainder, "RemainderBox", "除法余数",
     {"不限", "整除", "都有余数"}},
};

// A bound whose box is unchecked is no bound, an empty optional.
struct BoundRow {
  std::optional<std::int64_t> ExerciseConstraints::*Member;
  const char* CheckName;
  const char* SpinName;
  const char* Caption;
};

const BoundRow kBounds[] = {
    {&ExerciseConstraints::AnswerMin, "AnswerMinBox", "AnswerMinSpin", "不小于"},
    {&ExerciseConstraints::AnswerMax, "AnswerMaxBox", "AnswerMaxSpin", "不大于"},
};

// The spin boxes hold an int.
constexpr int kLargestShownBound = 999999999;

bool Applies(ConstraintId id, kestrum::ExerciseType type, int operation) {
  return kestrum::ConstraintApplies(kestrum::FindConstraint(id), type, operation);
}

}  // namespace

MoreSettingsDialog::MoreSettingsDialog(const ExerciseConstraints& constraints,
                                       kestrum::ExerciseType type, int operation, QWidget* parent)
    : QDialog(parent), shown_(constraints) {
  setObjectName(QStringLiteral("MoreSettingsDialog"));
  setWindowTitle(Text("更多设置"));
  auto* form = new QFormLayout(this);

  // flags_ holds exactly five boxes; rows 0 and 1 sit at the top and rows 2 to 4 below the answer
  // bounds, so reordering kFlags moves them on the form.
  for (std::size_t i = 0; i < std::size(kFlags); ++i) {
    const FlagRow& row = kFlags[i];
    flags_[i] = new QCheckBox(Text(row.Caption), this);
    flags_[i]->setObjectName(QString::fromLatin1(row.Name));
    flags_[i]->setChecked(constraints.*row.Member);
    // A greyed box still shows, and later hands back, its stored value.
    flags_[i]->setEnabled(Applies(row.Id, type, operation));
  }
  form->addRow(flags_[0]);
  form->addRow(flags_[1]);

  for (std::size_t i = 0; i < std::size(kRules); ++i) {
    const RuleRow& row = kRules[i];
    rules_[i] = new QComboBox(this);
    rules_[i]->setObjectName(QString::fromLatin1(row.Name));
    for (const char* choice : row.Choices) rules_[i]->addItem(Text(choice));
    rules_[i]->setCurrentIndex(static_cast<int>(constraints.*row.Member));
    const bool applies = Applies(row.Id, type, operation);
    rules_[i]->setEnabled(applies);
    form->addRow(Text(row.Caption), rules_[i]);
    form->labelForField(rules_[i])->setEnabled(applies);
  }

  const bool answerApplies = Applies(ConstraintId::kAnswerRange, type, operation);
  auto* bounds = new QHBoxLayout;
  for (std::size_t i = 0; i < std::size(kBounds); ++i) {
    const BoundRow& row = kBounds[i];
    const std::optional<std::int64_t>& value = constraints.*row.Member;
    boundChecks_[i] = new QCheckBox(Text(row.Caption), this);
    boundChecks_[i]->setObjectName(QString::fromLatin1(row.CheckName));
    boundChecks_[i]->setChecked(value.has_value());
    boundChecks_[i]->setEnabled(answerApplies);
    boundSpins_[i] = new QSpinBox(this);
    boundSpins_[i]->setObjectName(QString::fromLatin1(row.SpinName));
    boundSpins_[i]->setRange(0, kLargestShownBound);
    // Without a stored bound the lower spin starts at 0 and the upper at 100; a larger stored
    // value is shown as kLargestShownBound.
    boundSpins_[i]->setValue(static_cast<int>(std::min<std::int64_t>(
        value.value_or(i == 0 ? 0 : 100), kLargestShownBound)));
    boundSpins_[i]->setEnabled(answerApplies);
    bounds->addWidget(boundChecks_[i]);
    bounds->addWidget(boundSpins_[i]);
    // Connected after this spin's first setValue, and spin 1 gets its value before its own
    // connect, so the slot, which reads both spins, never runs during construction.
    connect(boundSpins_[i], &QSpinBox::valueChanged, this, &MoreSettingsDialog::KeepBoundsOrdered);
  }
  form->addRow(Text("得数"), bounds);
  form->labelForField(bounds)->setEnabled(answerApplies);

  form->addRow(flags_[2]);
  form->addRow(flags_[3]);
  form->addRow(flags_[4]);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(Text("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(Text("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

// sender() tells which spin moved: with the lower at 30 and the upper at 50, raising the lower to
// 60 sets the upper to 60. That setValue re-enters this slot through valueChanged, which then
// returns because the values are equal.
void MoreSettingsDialog::KeepBoundsOrdered() {
  // The upper bound follows a lower one raised above it, and the lower one an upper one lowered.
  if (boundSpins_[0]->value() <= boundSpins_[1]->value()) return;
  if (sender() == boundSpins_[0]) {
    boundSpins_[1]->setValue(boundSpins_[0]->value());
  } else {
    boundSpins_[0]->setValue(boundSpins_[1]->value());
  }
}

ExerciseConstraints MoreSettingsDialog::Constraints() const {
  // Starting from shown_ keeps fields that no control edits; every table member is then
  // overwritten from its control, greyed or not.
  ExerciseConstraints constraints = shown_;
  for (std::size_t i = 0; i < std::size(kFlags); ++i) {
    constraints.*kFlags[i].Member = flags_[i]->isChecked();
  }
  for (std::size_t i = 0; i < std::size(kRules); ++i) {
    constraints.*kRules[i].Member = static_cast<ColumnRule>(rules_[i]->currentIndex());
  }
  for (std::size_t i = 0; i < std::size(kBounds); ++i) {
    std::optional<std::int64_t>& bound = constraints.*kBounds[i].Member;
    // Unchecked leaves no bound whatever the spin shows; checked takes the spin's value.
    bound.reset();
    if (boundChecks_[i]->isChecked()) bound = boundSpins_[i]->value();
  }
  return constraints;
}

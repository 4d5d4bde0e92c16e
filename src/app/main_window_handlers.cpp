/*
 * The window's handlers for the five buttons, the type and operation groups, the range spins and
 * the exact-division box, and for the show and close events. Most of them follow one path:
 * TakeSheet copies both text areas into the workbench's current sheet, the workbench acts, then
 * ShowSheet copies the sheet back and ShowButtons sets which of the generate and solve buttons are
 * visible. The workbench judges unsaved work from the sheet together with the exercise area's
 * modified flag. Clearing, showing the guide and closing ask before they discard that work.
 */
#include <exception>
#include <string>
#include <vector>

#include <QCloseEvent>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>

#include "app/main_window.h"
#include "app/memo_lines.h"
#include "app/spin_setting.h"
#include "app/user_guide.h"
#include "app/yes_no_question.h"
#include "print/pdf_file.h"
#include "workbench/save_folder.h"

namespace {

// The window sits this many pixels above the centre of the screen.
constexpr int kAboveCentre = 10;

// Each question is asked only when HasUnsavedWork is true; see MayDiscardWork.
constexpr const char* kClearQuestion = "练习区里的题目还没有保存，清空后就找不回来了。确定要清空吗？";
constexpr const char* kGuideQuestion =
    "练习区里的题目还没有保存，显示说明会替换掉它们。确定要显示说明吗？";
constexpr const char* kCloseQuestion = "练习区里的题目还没有保存。确定要退出吗？";

std::string DocumentsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

}  // namespace

// An std::exception shows its own message, anything else a fixed one; either way the box takes the
// window title and the handler's remaining steps are skipped.
void TForm1::RunHandler(void (TForm1::*handler)()) {
  try {
    (this->*handler)();
  } catch (const std::exception& error) {
    QMessageBox::critical(this, windowTitle(), QString::fromStdString(error.what()));
  } catch (...) {
    QMessageBox::critical(this, windowTitle(), QString::fromUtf8("发生了未知错误。"));
  }
}

void TForm1::FormShow() {
  const bool guideLoaded = LoadUserGuide();
  // Integer division truncates toward zero, also for a screen smaller than the window.
  const QSize screenSize = screen()->size();
  // For a 1920x1080 screen and an 800x600 window, x = (1920 - 800) / 2 = 560 and y = (1080 - 600)
  // / 2 - 10 = 230.
  move((screenSize.width() - width()) / 2, (screenSize.height() - height()) / 2 - kAboveCentre);
  state_.Start();
  RestoreSettings();
  // The window comes up first, then the message about the guide above it.
  if (!guideLoaded) {
    QMetaObject::invokeMethod(this, &TForm1::ReportMissingGuide, Qt::QueuedConnection);
  }
}

void TForm1::BitBtn1Click() {
  // Several versions go to GenerateVersionsClick, which asks before it replaces unsaved work; a
  // single sheet is generated into the current sheet without asking.
  if (VersionsSpin->value() > 1) {
    GenerateVersionsClick();
    return;
  }
  TakeSheet();
  try {
    state_.Generate(ReadSettings(), random_, sink_);
  } catch (...) {
    // The lines written before the failure stay on the sheet.
    ShowSheet();
    ShowButtons();
    // Rethrown so that RunHandler shows the error box after the area has been refreshed.
    throw;
  }
  ShowSheet();
  ShowButtons();
}

void TForm1::BitBtn2Click() {
  // Taken first so that the save sees what the user typed since the last refresh.
  TakeSheet();
  const std::string folder = kestrum::ChooseSaveFolder(*settings_, DocumentsFolder());
  const kestrum::PdfWriter pdf = [this](const std::string& path, const kestrum::SheetToSave& sheet) {
    return kestrum::WriteSheetPdf(
        path, {sheet.Exercises, sheet.Key, sheet.Kind != kestrum::SavedSheetKind::kSheetWithKey},
        printOptions_);
  };
  const std::optional<kestrum::SavedFiles> files =
      state_.Save(folder, GuideShowing(), SpinEdit8->value(), *saveDialog1_, sink_, pdf);
  // Without saved files the folder is not remembered and the modified flag stays set.
  if (!files) return;
  kestrum::RememberSaveFolder(*settings_, files->Sheet);
  // Cleared after a save so that HasUnsavedWork does not count the typing that was just saved.
  Memo1->document()->setModified(false);
  ShowButtons();
}

void TForm1::BitBtn3Click() {
  if (!MayDiscardWork(kClearQuestion)) return;
  state_.Clear();
  ShowSheet();
  ShowButtons();
}

void TForm1::BitBtn4Click() {
  std::vector<std::string> lines = MemoLines(*Memo1);
  // The lines are changed in place; on false the area is left as it was. SpinEdit8 gives the
  // answer places.
  if (!kestrum::SolveExerciseArea(lines, SpinEdit8->value(), *inputBox_, sink_)) return;
  ShowMemoLines(*Memo1, lines);
  state_.Solved();
  ShowButtons();
}

void TForm1::BitBtn5Click() {
  // The guide is read before anything is asked, so a missing file is reported without a question
  // about discarding work.
  const std::optional<QString> guide = ReadUserGuide(guidePath_);
  if (!guide) {
    ReportMissingGuide();
    return;
  }
  if (!MayDiscardWork(kGuideQuestion)) return;
  ShowGuide(*guide);
  state_.GuideShown();
  ShowButtons();
}

void TForm1::RadioGroup1Click() {
  CheckBox1->setVisible(kestrum::ExactDivisionVisible(SelectedType(), operations_.checkedId()));
}

void TForm1::RadioGroup2Click() {
  const kestrum::TypeControls controls =
      kestrum::ControlsForType(SelectedType(), operations_.checkedId());
  // Every type starts with exact division ticked and the answer places and the box hidden; the
  // controls for the type then decide what shows again.
  CheckBox1->setChecked(true);
  Label8->hide();
  SpinEdit8->hide();
  CheckBox1->hide();
  QSpinBox* const ranges[] = {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4};
  // Only the first controls.Ranges.size() spins of the four get a setting.
  for (std::size_t i = 0; i < controls.Ranges.size(); ++i) {
    ApplySpinSetting(*ranges[i], controls.Ranges[i]);
  }
  Label7->setVisible(controls.PlacesVisible);
  SpinEdit5->setVisible(controls.PlacesVisible);
  SpinEdit6->setVisible(controls.PlacesVisible);
  // Without a caption, Label7 keeps its text.
  if (controls.PlacesCaption != nullptr) Label7->setText(QString::fromUtf8(controls.PlacesCaption));
  SpinEdit5->setMinimum(controls.PlacesLower);
  SpinEdit6->setMinimum(controls.PlacesLower);
  CheckBox1->setVisible(controls.ExactDivisionVisible);
}

void TForm1::SpinEdit1Change() { KeepRangeOrdered(SpinEdit1, SpinEdit2); }

void TForm1::SpinEdit3Change() { KeepRangeOrdered(SpinEdit3, SpinEdit4); }

void TForm1::CheckBox1Click() {
  // Runs first so that ticking the box drops a stored 都有余数 rule; the answer places are shown only
  // while division need not be exact.
  ForgetRemainderRuleUnderExactDivision();
  const bool answerPlacesShown = !CheckBox1->isChecked();
  Label8->setVisible(answerPlacesShown);
  SpinEdit8->setVisible(answerPlacesShown);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (MayDiscardWork(kCloseQuestion)) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool TForm1::HasUnsavedWork() {
  // Taken first so the workbench judges the area as it is now.
  TakeSheet();
  return state_.HasUnsavedWork(Memo1->document()->isModified());
}

bool TForm1::MayDiscardWork(const char* question) {
  // With nothing unsaved the question is never asked.
  return !HasUnsavedWork() || AskYesNo(this, QString::fromUtf8(question));
}

bool TForm1::LoadUserGuide() {
  const std::optional<QString> guide = ReadUserGuide(guidePath_);
  if (!guide) return false;
  ShowGuide(*guide);
  return true;
}

void TForm1::ShowGuide(const QString& guide) {
  Memo1->setPlainText(guide);
  // Read back from the area so that GuideShowing compares the area's text with text in the same
  // form.
  guideText_ = Memo1->toPlainText();
  UpdateSheetButtons();
}

bool TForm1::GuideShowing() const {
  // Needed because a null QString compares equal to an empty one: before any guide is loaded, an
  // empty area would otherwise count as the guide.
  return !guideText_.isNull() && Memo1->toPlainText() == guideText_;
}

void TForm1::ReportMissingGuide() {
  const QString text =
      QString::fromUtf8("无法读取使用说明文件：") + QDir::toNativeSeparators(guidePath_);
  sink_.ShowMessage(text.toStdString());
}

kestrum::ExerciseType TForm1::SelectedType() const {
  // The ids of the type buttons are ExerciseType values; ShowSettings picks the button by the same
  // id.
  return static_cast<kestrum::ExerciseType>(types_.checkedId());
}

kestrum::ExerciseSettings TForm1::ReadSettings() const {
  kestrum::ExerciseSettings settings;
  settings.Type = SelectedType();
  settings.Operation = operations_.checkedId();
  settings.Min1 = SpinEdit1->value();
  settings.Max1 = SpinEdit2->value();
  settings.Places1 = SpinEdit5->value();
  settings.Min2 = SpinEdit3->value();
  settings.Max2 = SpinEdit4->value();
  settings.Places2 = SpinEdit6->value();
  settings.ExactDivision = CheckBox1->isChecked();
  settings.AnswerPlaces = SpinEdit8->value();
  settings.Count = SpinEdit9->value();
  settings.Terms = SpinEdit7->value();
  // A disabled box counts as unticked, whatever it shows.
  settings.Brackets = BracketsCheckBox->isEnabled() && BracketsCheckBox->isChecked();
  settings.Blank = BlankCheckBox->isEnabled() && BlankCheckBox->isChecked();
  settings.Mixing = ChosenMixing();
  settings.Constraints = StoredConstraints();
  return settings;
}

void TForm1::KeepRangeOrdered(QSpinBox* minimum, QSpinBox* maximum) {
  const std::optional<kestrum::RangeCorrection> correction =
      kestrum::CorrectRange(SelectedType(), minimum->value(), maximum->value());
  if (!correction) return;
  // The correction names the end to move and its new value.
  QSpinBox* const spin = correction->End == kestrum::RangeEnd::kMinimum ? minimum : maximum;
  spin->setValue(correction->Value);
}

void TForm1::TakeSheet() {
  kestrum::Sheet& sheet = state_.CurrentSheet();
  sheet.Exercises = MemoLines(*Memo1);
  sheet.Answers = MemoLines(*Memo2);
}

void TForm1::ShowSheet() {
  const kestrum::Sheet& sheet = state_.CurrentSheet();
  ShowMemoLines(*Memo1, sheet.Exercises);
  ShowMemoLines(*Memo2, sheet.Answers);
}

void TForm1::ShowButtons() {
  BitBtn1->setVisible(state_.GenerateButtonVisible());
  BitBtn4->setVisible(state_.SolveButtonVisible());
}

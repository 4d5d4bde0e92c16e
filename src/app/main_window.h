// The program's one window: exercise settings on the left, the exercise area on the right, five
// buttons below. The handlers read the controls, run the workbench and show what it did.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QWidget>

#include "app/message_box_sink.h"
#include "workbench/settings_store.h"
#include "app/print_dialogs.h"
#include "workbench/exercise_settings.h"
#include "workbench/random_source.h"
#include "workbench/saving.h"
#include "workbench/solver.h"
#include "workbench/workbench_state.h"

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // `guidePath` is the user guide shown at start and on the guide button.
  explicit TForm1(QString guidePath, QWidget* parent = nullptr);

  const kestrum::WorkbenchState& State() const { return state_; }

  // The solve button's input box and the save button's file dialog are Qt dialogs; a caller that
  // answers them itself, as the window tests do, puts its own in their place.
  void SetInputBox(std::unique_ptr<kestrum::InputBox> box) { inputBox_ = std::move(box); }
  void SetSaveDialog(std::unique_ptr<kestrum::SaveDialog> dialog) {
    saveDialog1_ = std::move(dialog);
  }
  // What the window remembers across restarts: the platform's settings store, or the tests' own.
  kestrum::SettingsStore& Settings() { return *settings_; }
  void SetSettings(std::unique_ptr<kestrum::SettingsStore> settings) {
    settings_ = std::move(settings);
  }
  void SetPrintDialogs(std::unique_ptr<PrintDialogs> dialogs) {
    printDialogs_ = std::move(dialogs);
  }

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QSpinBox* SpinEdit3;
  QSpinBox* SpinEdit4;
  QSpinBox* SpinEdit5;
  QSpinBox* SpinEdit6;
  QSpinBox* SpinEdit7;
  QSpinBox* SpinEdit8;
  QSpinBox* SpinEdit9;
  QGroupBox* RadioGroup1;
  QGroupBox* RadioGroup2;
  QCheckBox* CheckBox1;
  QCheckBox* BracketsCheckBox;
  QCheckBox* BlankCheckBox;
  QComboBox* MixBox;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* Memo2;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QLabel* PresetLabel;
  QComboBox* PresetBox;
  QLabel* VersionsLabel;
  QSpinBox* VersionsSpin;
  QPushButton* DefaultsButton;
  QPushButton* PrintButton;
  QPushButton* CheckButton;
  QPushButton* MoreSettingsButton;

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing asks before it discards unsaved exercises.
  void closeEvent(QCloseEvent* event) override;
  // Enter presses the focused button, as Space does.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Handlers, one per user action.
  void FormShow();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void RadioGroup1Click();
  void RadioGroup2Click();
  void SpinEdit1Change();
  void SpinEdit3Change();
  void CheckBox1Click();
  // Presets, versions and remembered settings (main_window_presets.cpp).
  void PresetBoxChange();
  void DefaultsButtonClick();
  void SettingsChange();
  void GenerateVersionsClick();
  void RestoreSettings();
  void FillPresetBox();
  void ShowMatchingPreset();
  // Puts `settings` into the controls, as if the user had set each one.
  void ShowSettings(const kestrum::ExerciseSettings& settings);
  void SaveOwnPreset();
  void DeleteOwnPreset();
  void PrintButtonClick();
  // The answer key that prints with the sheet.
  std::vector<std::string> KeyForPrinting();
  void CheckButtonClick();
  // The print and check buttons are enabled while the exercise area holds exercises and not the
  // guide.
  void UpdateSheetButtons();
  void MoreSettingsButtonClick();

  // Builds the controls at their places, in their colours.
  void CreateControls();
  void ConnectHandlers();
  // 项数, 带括号 and 填空: built, connected, and enabled where they apply to the type, the
  // operation and the terms chosen.
  void CreateFormControls();
  void ConnectFormControls();
  // What 混合 mixes; all four when 混合 is not chosen.
  int ChosenMixing() const;
  void ApplyFormRules();
  // Runs a handler; an exception that leaves it is shown in an error box and the program goes on.
  void RunHandler(void (TForm1::*handler)());

  // Tab follows the controls as they are seen: the settings on the left from top to bottom, the
  // exercise area, then the buttons below from left to right. Shortcuts press the buttons.
  void ConnectKeyboard();
  void ApplyTabOrder();

  // True when the exercise area holds exercises generated, solved or typed since the last save.
  bool HasUnsavedWork();
  // Asks `question` when there is unsaved work; true when the work may go.
  bool MayDiscardWork(const char* question);

  // Puts the user guide into the exercise area; false when it cannot be read.
  bool LoadUserGuide();
  void ShowGuide(const QString& guide);
  // True while the exercise area shows the guide as it was loaded.
  bool GuideShowing() const;
  void ReportMissingGuide();
  kestrum::ExerciseSettings ReadSettings() const;
  // The constraints as the settings store remembers them.
  kestrum::ExerciseConstraints StoredConstraints() const;
  // "必须整除" ticked turns a remainder rule of "都有余数" off.
  void ForgetRemainderRuleUnderExactDivision();
  kestrum::ExerciseType SelectedType() const;
  // The range rule after `minimum` or `maximum` changed.
  void KeepRangeOrdered(QSpinBox* minimum, QSpinBox* maximum);
  // Copies the areas into the workbench's sheet, and back.
  void TakeSheet();
  void ShowSheet();
  void ShowButtons();

  QButtonGroup operations_;
  QButtonGroup types_;
  QString guidePath_;
  QString guideText_;
  bool shown_ = false;
  kestrum::WorkbenchState state_;
  kestrum::RandomSource random_;
  MessageBoxSink sink_{this};
  std::unique_ptr<kestrum::InputBox> inputBox_;
  std::unique_ptr<kestrum::SaveDialog> saveDialog1_;
  std::unique_ptr<kestrum::SettingsStore> settings_;
  // While ShowSettings fills the controls, their changes are not stored one by one.
  bool showingSettings_ = false;
  // The preset the drop-down showed before an action item was chosen.
  QString shownPreset_;
  std::unique_ptr<PrintDialogs> printDialogs_;
  kestrum::PrintOptions printOptions_;
};

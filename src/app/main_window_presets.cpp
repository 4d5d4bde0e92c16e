// The preset drop-down, the versions spin, the defaults button and the settings the window
// remembers. The drop-down lists "自定义", the built-in presets, the user's own presets and two
// actions, saving the settings as an own preset and deleting one; it shows the preset whose
// settings the controls hold, "自定义" when none. Every change of a control is written to the
// settings store at once, the print options when they are chosen, and the show handler puts the
// stored settings back.
#include <algorithm>
#include <charconv>

#include <QSignalBlocker>

#include "app/main_window.h"
#include "app/yes_no_question.h"
#include "workbench/constraint_fields.h"
#include "workbench/grade_presets.h"
#include "workbench/print_option_fields.h"
#include "workbench/settings_fields.h"

namespace {

constexpr const char* kVersionsKey = "settings/versions";
constexpr const char* kSaveItem = "保存当前设置为预设…";
constexpr const char* kDeleteItem = "删除我的预设…";
constexpr const char* kVersionsQuestion =
    "练习区里的题目还没有保存，生成多份试卷会替换掉它们。确定要继续吗？";

// What an item of the drop-down does when chosen.
enum class PresetItem { kCustom, kPreset, kSave, kDelete };

// The settings the window starts with the first time.
kestrum::ExerciseSettings WindowStartSettings() {
  kestrum::ExerciseSettings settings;
  settings.Constraints = kestrum::WindowStartConstraints();
  return settings;
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

void AddItem(QComboBox& box, const QString& text, PresetItem kind) {
  box.addItem(text, static_cast<int>(kind));
}

}  // namespace

void TForm1::FillPresetBox() {
  const QSignalBlocker blocker(PresetBox);
  PresetBox->clear();
  AddItem(*PresetBox, QString::fromUtf8(kestrum::kCustomPresetName), PresetItem::kCustom);
  for (const kestrum::GradePreset& preset : kestrum::GradePresets()) {
    AddItem(*PresetBox, QString::fromUtf8(preset.Name), PresetItem::kPreset);
  }
  for (const kestrum::OwnPreset& preset : kestrum::LoadOwnPresets(*settings_)) {
    AddItem(*PresetBox, Text(preset.Name), PresetItem::kPreset);
  }
  PresetBox->insertSeparator(PresetBox->count());
  AddItem(*PresetBox, QString::fromUtf8(kSaveItem), PresetItem::kSave);
  AddItem(*PresetBox, QString::fromUtf8(kDeleteItem), PresetItem::kDelete);
}

void TForm1::ShowMatchingPreset() {
  shownPreset_ = Text(kestrum::MatchingPresetName(ReadSettings(), *settings_));
  const QSignalBlocker blocker(PresetBox);
  PresetBox->setCurrentIndex(std::max(PresetBox->findText(shownPreset_), 0));
}

void TForm1::PresetBoxChange() {
  const auto kind = static_cast<PresetItem>(PresetBox->currentData().toInt());
  if (kind == PresetItem::kPreset) {
    const std::optional<kestrum::ExerciseSettings> settings =
        kestrum::FindPreset(PresetBox->currentText().toStdString(), *settings_);
    if (settings) ShowSettings(*settings);
  } else if (kind == PresetItem::kSave) {
    SaveOwnPreset();
  } else if (kind == PresetItem::kDelete) {
    DeleteOwnPreset();
  }
  ShowMatchingPreset();
}

void TForm1::SaveOwnPreset() {
  const std::optional<std::string> name = inputBox_->Ask("保存预设", "预设名称：", "");
  if (!name) return;
  if (const std::string problem = kestrum::FindPresetNameProblem(*name); !problem.empty()) {
    sink_.ShowMessage(problem);
    return;
  }
  std::vector<kestrum::OwnPreset> presets = kestrum::LoadOwnPresets(*settings_);
  std::erase_if(presets, [&](const kestrum::OwnPreset& preset) { return preset.Name == *name; });
  presets.push_back({*name, kestrum::SettingsText(ReadSettings())});
  kestrum::StoreOwnPresets(presets, *settings_);
  FillPresetBox();
}

void TForm1::DeleteOwnPreset() {
  std::vector<kestrum::OwnPreset> presets = kestrum::LoadOwnPresets(*settings_);
  const std::string name = shownPreset_.toStdString();
  const auto shown = [&](const kestrum::OwnPreset& preset) { return preset.Name == name; };
  if (std::none_of(presets.begin(), presets.end(), shown)) {
    sink_.ShowMessage("只能删除自己保存的预设。请先在预设列表中选中它，再选“删除我的预设”。");
    return;
  }
  if (!AskYesNo(this, QString::fromStdString("确定要删除预设“" + name + "”吗？"))) return;
  std::erase_if(presets, shown);
  kestrum::StoreOwnPresets(presets, *settings_);
  FillPresetBox();
}

void TForm1::ShowSettings(const kestrum::ExerciseSettings& settings) {
  showingSettings_ = true;
  types_.button(static_cast<int>(settings.Type))->setChecked(true);
  operations_.button(settings.Operation)->setChecked(true);
  {
    // The range rule would move one end while the other is still the old value.
    const QSignalBlocker minimum1(SpinEdit1);
    const QSignalBlocker maximum1(SpinEdit2);
    const QSignalBlocker minimum2(SpinEdit3);
    const QSignalBlocker maximum2(SpinEdit4);
    SpinEdit1->setValue(settings.Min1);
    SpinEdit2->setValue(settings.Max1);
    SpinEdit3->setValue(settings.Min2);
    SpinEdit4->setValue(settings.Max2);
  }
  SpinEdit5->setValue(settings.Places1);
  SpinEdit6->setValue(settings.Places2);
  CheckBox1->setChecked(settings.ExactDivision);
  SpinEdit8->setValue(settings.AnswerPlaces);
  SpinEdit9->setValue(settings.Count);
  SpinEdit7->setValue(settings.Terms);
  BracketsCheckBox->setChecked(settings.Brackets);
  BlankCheckBox->setChecked(settings.Blank);
  MixBox->setCurrentIndex(settings.Mixing);
  kestrum::WriteConstraints(settings.Constraints, *settings_);
  showingSettings_ = false;
  SettingsChange();
}

void TForm1::SettingsChange() {
  if (showingSettings_) return;
  kestrum::StoreSettings(ReadSettings(), *settings_);
  settings_->Write(kVersionsKey, std::to_string(VersionsSpin->value()));
  ShowMatchingPreset();
}

void TForm1::RestoreSettings() {
  FillPresetBox();
  const kestrum::ExerciseSettings stored = kestrum::LoadSettings(*settings_, WindowStartSettings());
  const std::string versions = settings_->Read(kVersionsKey).value_or("1");
  int count = 1;
  const auto [end, error] =
      std::from_chars(versions.data(), versions.data() + versions.size(), count);
  if (error == std::errc() && end == versions.data() + versions.size()) {
    // Not stored yet: the other settings are still those of the start.
    showingSettings_ = true;
    VersionsSpin->setValue(count);  // the spin keeps it within 1 to 10
    showingSettings_ = false;
  }
  if (stored != ReadSettings()) ShowSettings(stored);
  ShowMatchingPreset();
  printOptions_ = kestrum::LoadPrintOptions(*settings_, printOptions_);
}

void TForm1::DefaultsButtonClick() {
  printOptions_ = {};
  kestrum::StorePrintOptions(printOptions_, *settings_);
  VersionsSpin->setValue(1);
  ShowSettings(WindowStartSettings());
}

void TForm1::GenerateVersionsClick() {
  if (!MayDiscardWork(kVersionsQuestion)) return;
  TakeSheet();
  state_.GenerateVersions(ReadSettings(), VersionsSpin->value(), random_, sink_);
  ShowSheet();
  ShowButtons();
}

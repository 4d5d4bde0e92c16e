// The preset drop-down, the versions spin, the defaults button and the settings the window
// keeps across restarts.
#include <set>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "tests/app/window_fixture.h"
#include "tests/workbench/folder_dialog.h"
#include "workbench/constraint_fields.h"
#include "workbench/grade_presets.h"
#include "workbench/save_folder.h"
#include "workbench/settings_fields.h"
#include "workbench/sheet_versions.h"

namespace kestrum {
namespace {

// Gives one fixed name, or cancels.
class NameBox : public InputBox {
 public:
  explicit NameBox(std::optional<std::string> name) : name_(std::move(name)) {}
  // Ignores the caption, prompt and default text: each call returns the stored name, so a box made
  // with std::nullopt cancels every time and one made with a name gives that same name on every
  // call.
  std::optional<std::string> Ask(const std::string&, const std::string&,
                                 const std::string&) override {
    return name_;
  }

 private:
  std::optional<std::string> name_;
};

// Each test starts the window on an in-memory settings store, so it begins from given settings and
// can read back what the window wrote; Store() reads the window's own store, not the value passed
// to StartWith.
class PresetsTest : public WindowTest {
 protected:
  // A window that keeps its settings in `store`, a copy of which the test keeps.
  void StartWith(const MemorySettingsStore& store) {
    form = std::make_unique<TForm1>(QString::fromUtf8(KESTRUM_GUIDE_FILE));
    // The window gets a fresh copy of `store`, so later writes by the window never reach the
    // caller's object; a test that restarts must copy Store() before resetting the form.
    form->SetSettings(std::make_unique<MemorySettingsStore>(store));
    form->show();
    // Runs the events queued by show() so the controls are in their shown state before the test
    // reads them.
    QCoreApplication::processEvents();
  }
  QComboBox& Box() const { return Find<QComboBox>("PresetBox"); }
  // Chooses an item of the drop-down as the user does.
  void Choose(const QString& text) {
    // findText gives -1 for a text not in the list; the assertion then marks the test failed and
    // returns from Choose before any index is set.
    const int index = Box().findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    Box().setCurrentIndex(index);
    // setCurrentIndex does not emit activated, the signal Qt sends only for a user's pick, so it
    // is emitted by hand to make the window react as it would to a real choice.
    emit Box().activated(index);
  }
  QString Shown() const { return Box().currentText(); }
  const MemorySettingsStore& Store() const {
    // The reference dynamic_cast throws std::bad_cast if the window's store is not a
    // MemorySettingsStore, for instance when the window was not started through StartWith.
    return dynamic_cast<const MemorySettingsStore&>(form->Settings());
  }
};

TEST_F(PresetsTest, EveryPresetSetsTheControlsAndGeneratesItsSheet) {
  StartWith({});
  EXPECT_EQ(Shown(), QString::fromUtf8(kCustomPresetName));
  // Each built-in preset in turn must set the controls, leave exactly the preset's settings in the
  // store and give a block of Count exercises plus two further lines.
  for (const GradePreset& preset : GradePresets()) {
    const QString name = QString::fromUtf8(preset.Name);
    Choose(name);
    EXPECT_EQ(Shown(), name);
    // What the controls hold is what the window remembers.
    EXPECT_EQ(LoadSettings(Store(), {}), PresetSettings(preset.Settings)) << preset.Name;
    // Clears the area before generating, so the line count below covers only this preset's block.
    Click("BitBtn3");
    Click("BitBtn1");
    EXPECT_TRUE(boxes.Boxes.empty()) << preset.Name;
    EXPECT_EQ(Lines("Memo1").size(), PresetSettings(preset.Settings)->Count + 2) << preset.Name;
  }
}

TEST_F(PresetsTest, ChangingAControlAfterAPresetKeepsTheChangeAndShowsCustom) {
  StartWith({});
  Choose(QString::fromUtf8("二年级上：表内乘法"));
  // Moving one spin away from the preset shows the custom entry but keeps the other values the
  // preset set, such as SpinEdit2 at 9.
  Type("SpinEdit9", QStringLiteral("10"));
  EXPECT_EQ(Shown(), QString::fromUtf8(kCustomPresetName));
  EXPECT_EQ(Spin("SpinEdit2").value(), 9);
  EXPECT_EQ(Spin("SpinEdit9").value(), 10);
  // Typing back 25 makes the controls match the preset again, and the drop-down shows its name
  // once more.
  Type("SpinEdit9", QStringLiteral("25"));
  EXPECT_EQ(Shown(), QString::fromUtf8("二年级上：表内乘法"));
}

// 加减混合 beside 混合: the preset of that name chooses it, the block holds only ＋ and －, a
// change shows 自定义, and the choice is kept across a restart until 恢复默认.
TEST_F(PresetsTest, WhatMixedMixesIsChosenBesideIt) {
  StartWith({});
  auto& mix = Find<QComboBox>("MixBox");
  // The mix list stays disabled until the mixed operation, RadioGroup1Item4, is checked.
  EXPECT_FALSE(mix.isEnabled());
  Choose(QString::fromUtf8("一年级上：10以内加减法"));
  EXPECT_TRUE(Find<QAbstractButton>("RadioGroup1Item4").isChecked());
  EXPECT_TRUE(mix.isEnabled());
  EXPECT_EQ(mix.currentText(), QString::fromUtf8("加减混合"));
  Click("BitBtn1");
  std::set<QString> signs;
  // Collects which of the four full-width signs appear anywhere in the generated area; the set
  // must hold exactly plus and minus.
  for (const QString& line : Lines("Memo1")) {
    for (const char* sign : {"＋", "－", "×", "÷"}) {
      if (line.contains(QString::fromUtf8(sign))) signs.insert(QString::fromUtf8(sign));
    }
  }
  EXPECT_EQ(signs, (std::set<QString>{QString::fromUtf8("＋"), QString::fromUtf8("－")}));

  // A programmatic index change, with no activated signal, is enough for the window to switch the
  // preset box to the custom entry.
  mix.setCurrentIndex(mix.findText(QString::fromUtf8("乘除混合")));
  EXPECT_EQ(Shown(), QString::fromUtf8(kCustomPresetName));
  // Copies the store before reset destroys the form and the store it owns; the copy is what the
  // restarted window reads.
  const MemorySettingsStore kept = Store();
  form.reset();
  StartWith(kept);
  EXPECT_EQ(Find<QComboBox>("MixBox").currentText(), QString::fromUtf8("乘除混合"));
  EXPECT_EQ(LoadSettings(Store(), {}).Mixing, kMixMultiplyDivide);

  // With another operation the list is off and does not count.
  Click("RadioGroup1Item0");
  EXPECT_FALSE(Find<QComboBox>("MixBox").isEnabled());
  // While the list is disabled, the stored settings report kMixAllFour, whatever text the list
  // still shows.
  EXPECT_EQ(LoadSettings(Store(), {}).Mixing, kMixAllFour);
  Click("RadioGroup1Item4");
  // The defaults button also resets the mix list to the all-four entry.
  Click("DefaultsButton");
  EXPECT_EQ(Find<QComboBox>("MixBox").currentText(), QString::fromUtf8("四则混合"));
}

TEST_F(PresetsTest, OwnPresetsAreSavedChosenAndDeleted) {
  StartWith({});
  Click("RadioGroup2Item0");
  Type("SpinEdit2", QStringLiteral("50"));
  // The save entry asks the input box for a name; with this answer the new preset becomes the
  // shown item and the only own preset in the store.
  form->SetInputBox(std::make_unique<NameBox>("五十以内"));
  Choose(QString::fromUtf8("保存当前设置为预设…"));
  EXPECT_EQ(Shown(), QString::fromUtf8("五十以内"));
  ASSERT_EQ(LoadOwnPresets(Store()).size(), 1u);

  Click("DefaultsButton");
  EXPECT_EQ(Shown(), QString::fromUtf8(kCustomPresetName));
  Choose(QString::fromUtf8("五十以内"));
  EXPECT_EQ(Spin("SpinEdit2").value(), 50);
  EXPECT_TRUE(Find<QAbstractButton>("RadioGroup2Item0").isChecked());

  Choose(QString::fromUtf8("删除我的预设…"));
  // Deleting puts one question, then removes the preset from the store and from the drop-down and
  // falls back to the custom entry.
  EXPECT_EQ(boxes.Questions.size(), 1);
  EXPECT_TRUE(LoadOwnPresets(Store()).empty());
  EXPECT_EQ(Box().findText(QString::fromUtf8("五十以内")), -1);
  EXPECT_EQ(Shown(), QString::fromUtf8(kCustomPresetName));

  // A built-in preset's name is refused.
  form->SetInputBox(std::make_unique<NameBox>("二年级上：表内乘法"));
  // A name equal to a built-in preset brings up one message box, and nothing is stored.
  Choose(QString::fromUtf8("保存当前设置为预设…"));
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_TRUE(LoadOwnPresets(Store()).empty());
}

TEST_F(PresetsTest, SettingsComeBackAfterARestartAndDefaultsRestoresTheStartValues) {
  StartWith({});
  Click("RadioGroup2Item2");
  Click("RadioGroup1Item3");
  Type("SpinEdit2", QStringLiteral("7"));
  Type("SpinEdit6", QStringLiteral("3"));
  Type("VersionsSpin", QStringLiteral("4"));
  // The copy holds everything the window wrote for these choices, so the restarted window must
  // show them all again.
  const MemorySettingsStore kept = Store();
  form.reset();

  StartWith(kept);
  EXPECT_TRUE(Find<QAbstractButton>("RadioGroup2Item2").isChecked());
  EXPECT_TRUE(Find<QAbstractButton>("RadioGroup1Item3").isChecked());
  EXPECT_EQ(Spin("SpinEdit2").value(), 7);
  EXPECT_EQ(Spin("SpinEdit6").value(), 3);
  EXPECT_EQ(Spin("VersionsSpin").value(), 4);

  Click("DefaultsButton");
  EXPECT_TRUE(Find<QAbstractButton>("RadioGroup2Item1").isChecked());
  EXPECT_TRUE(Find<QAbstractButton>("RadioGroup1Item0").isChecked());
  EXPECT_EQ(Spin("SpinEdit2").value(), 10);
  EXPECT_EQ(Spin("SpinEdit4").value(), 2);
  EXPECT_EQ(Spin("SpinEdit6").value(), 1);
  EXPECT_EQ(Spin("SpinEdit9").value(), 25);
  EXPECT_EQ(Spin("VersionsSpin").value(), 1);
  // Stored are the start-up values themselves, not merely no values.
  ExerciseSettings start;
  start.Constraints = WindowStartConstraints();
  EXPECT_EQ(LoadSettings(Store(), ExerciseSettings::ForType(ExerciseType::kFraction)), start);
}

TEST_F(PresetsTest, ADamagedSettingsFileStartsWithTheStartValues) {
  // This test uses the window's default QSettings store, so it starts from empty real settings and
  // finds the INI file that store uses under the user scope.
  QSettingsStore().Clear();
  const QString file =
      QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kestrum"),
                QStringLiteral("Kestrum"))
          .fileName();
  // mkpath creates the settings folder, which may not exist yet.
  QDir().mkpath(QFileInfo(file).path());
  QFile damaged(file);
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // The explicit length of 64 keeps the bytes after the embedded zero byte, which a plain C-string
  // write would stop at.
  damaged.write(QByteArray("\xff\xfe\x00[settings]\ntype=frac\nplaces1=0\nmax1=\"\n[[[\n=\n"
                           "[constraints]\ncarry=\x01\x02\n",
                           64));
  damaged.close();
  // No SetSettings here, so the window reads the damaged file through its own store and must show
  // the start values.
  form = std::make_unique<TForm1>(QString::fromUtf8(KESTRUM_GUIDE_FILE));
  form->show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Find<QAbstractButton>("RadioGroup2Item1").isChecked());
  EXPECT_EQ(Spin("SpinEdit2").value(), 10);
  EXPECT_EQ(Spin("SpinEdit5").value(), 2);
  EXPECT_EQ(Shown(), QString::fromUtf8(kCustomPresetName));
  // Destroys the window and clears the real settings again, so later tests start from none.
  form.reset();
  QSettingsStore().Clear();
}

TEST_F(PresetsTest, VersionsFillTheAreaAndAreSavedOnePairOfFilesEach) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  MemorySettingsStore store;
  // The save folder is set in the store, so the save dialog's suggestion lands in the temporary
  // folder.
  store.Write(kSaveFolderKey, folder.path().toStdString());
  StartWith(store);
  form->SetSaveDialog(std::make_unique<FolderDialog>(folder.path().toStdString()));
  Type("VersionsSpin", QStringLiteral("3"));
  Type("SpinEdit9", QStringLiteral("5"));
  Click("BitBtn1");
  const QStringList lines = Lines("Memo1");
  ASSERT_EQ(lines.size(), 3 * 8);
  for (int version = 0; version < 3; ++version) {
    const std::optional<SheetCode> code = ReadVersionHeader(lines[8 * version].toStdString());
    ASSERT_TRUE(code.has_value()) << lines[8 * version].toStdString();
    EXPECT_EQ(code->Version, version);
  }
  // Saving writes one sheet and one key per version, lettered A, B and C after the shared number
  // 001.
  Click("BitBtn2");
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
            (QStringList{"001da-A.txt", "001da-B.txt", "001da-C.txt", "001tm-A.txt",
                         "001tm-B.txt", "001tm-C.txt"}));
}

}  // namespace
}  // namespace kestrum

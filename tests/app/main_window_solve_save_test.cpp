// The solve and save buttons, driven by clicks, with the input box and the file dialog answered by
// test doubles and the saved files read back from disk.
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "tests/app/window_fixture.h"
#include "workbench/saving.h"
#include "workbench/solver.h"
#include "tests/workbench/folder_dialog.h"
#include "workbench/save_folder.h"
#include "workbench/settings_store.h"

namespace kestrum {
namespace {

struct Question {
  std::string Caption;
  std::string Prompt;
  std::string DefaultText;
  bool operator==(const Question&) const = default;
};

// Answers the input box with a fixed text (nothing: cancelled), or throws; records the questions.
class ScriptedInputBox : public InputBox {
 public:
  std::optional<std::string> Ask(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultText) override {
    Questions.push_back({caption, prompt, defaultText});
    if (Throws) throw std::runtime_error("the input box failed");
    return Reply;
  }

  std::optional<std::string> Reply = "2";
  bool Throws = false;
  std::vector<Question> Questions;
};

// "3A BD" -> the bytes 0x3A 0xBD.
QByteArray Bytes(const char* hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

// The file form of a block of whole-number additions, worked out by hand: every line in GBK
// ("＋" is A3 AB, "＝" A3 BD, the rest ASCII) and ended by CR LF.
QByteArray GbkFileOfAdditions(const QStringList& lines) {
  QByteArray file;
  for (const QString& line : lines) {
    for (const QChar c : line) {
      if (c == QChar(0xFF0B)) {
        file.append("\xA3\xAB");
      } else if (c == QChar(0xFF1D)) {
        file.append("\xA3\xBD");
      } else {
        EXPECT_LT(c.unicode(), 0x80) << line.toStdString();
        file.append(static_cast<char>(c.unicode()));
      }
    }
    file.append("\r\n");
  }
  return file;
}


class SolveSaveTest : public WindowTest {
 protected:
  // Starts the window with the doubles in place of the input box, the file dialog and the
  // settings store, which has the temporary folder as the folder last saved to.
  void StartWithDoubles() {
    ASSERT_TRUE(folder.isValid());
    StartWindow();
    auto settings = std::make_unique<MemorySettingsStore>();
    settings->Write(kSaveFolderKey, folder.path().toStdString());
    form->SetSettings(std::move(settings));
    auto box = std::make_unique<ScriptedInputBox>();
    inputBox = box.get();
    form->SetInputBox(std::move(box));
    auto dialog = std::make_unique<FolderDialog>(folder.path().toStdString());
    saveDialog = dialog.get();
    form->SetSaveDialog(std::move(dialog));
  }

  // Clears the sheet and types `lines` into the exercise area: ASCII as key presses, Chinese
  // signs as an input method commits them.
  void TypeSheet(const QStringList& lines) {
    Click("BitBtn3");
    QPlainTextEdit& memo = Find<QPlainTextEdit>("Memo1");
    memo.setFocus();
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(&memo, Qt::Key_Return);
      for (const QChar c : lines[i]) {
        if (c.unicode() < 0x80) {
          QTest::keyClicks(&memo, QString(c));
          continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QApplication::sendEvent(&memo, &commit);
      }
    }
    ASSERT_EQ(Lines("Memo1"), lines);
  }

  // A block of three whole-number additions.
  void GenerateSmallSheet() {
    Click("RadioGroup2Item0");
    Type("SpinEdit9", QStringLiteral("3"));
    Click("BitBtn1");
    ASSERT_EQ(Lines("Memo1").size(), 5);
  }

  QByteArray ReadFile(const char* name) const {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
  }
  QStringList Files() const {
    return QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
  }

  // The suggested name in the save folder.
  std::string InSaveFolder(const char* name) const {
    return folder.filePath(QString::fromLatin1(name)).toStdString();
  }
  QString Saved(const char* files) const {
    return QString::fromUtf8("已保存到文件夹“") + folder.path() + QString::fromUtf8("”：") +
           QString::fromUtf8(files);
  }

  QTemporaryDir folder;
  ScriptedInputBox* inputBox = nullptr;
  FolderDialog* saveDialog = nullptr;
};

TEST_F(SolveSaveTest, SavingAGeneratedSheetWritesTheSheetAndItsKeyAndTheNextSheetStartsAfresh) {
  StartWithDoubles();
  GenerateSmallSheet();
  const QStringList exercises = Lines("Memo1");
  const QStringList answers = Lines("Memo2");
  Click("BitBtn2");
  EXPECT_EQ(saveDialog->Suggestions, std::vector{InSaveFolder("001tm.txt")});
  EXPECT_EQ(Files(), (QStringList{QStringLiteral("001da.txt"), QStringLiteral("001tm.txt")}));
  EXPECT_EQ(ReadFile("001tm.txt"), GbkFileOfAdditions(exercises));
  EXPECT_EQ(ReadFile("001da.txt"), GbkFileOfAdditions(answers));
  EXPECT_EQ(form->State().Mode(), SheetMode::kIdle);
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, Saved("题目 001tm.txt，答案 001da.txt。"));
  EXPECT_TRUE(Shown("BitBtn1"));
  EXPECT_TRUE(Shown("BitBtn4"));
  EXPECT_EQ(Lines("Memo1"), exercises);  // the saved sheet stays in view

  // The next block replaces the saved sheet and goes on numbering; the next name is 002.
  Click("BitBtn1");
  EXPECT_EQ(Lines("Memo1").front(), QStringLiteral("2."));
  EXPECT_EQ(Lines("Memo1").size(), 5);
  EXPECT_FALSE(Shown("BitBtn4"));
  Click("BitBtn2");
  EXPECT_EQ(saveDialog->Suggestions.back(), InSaveFolder("002tm.txt"));
  EXPECT_EQ(Files().size(), 4);

  // Saving the same sheet again writes it again, under the next free number.
  Click("BitBtn2");
  EXPECT_EQ(saveDialog->Suggestions.back(), InSaveFolder("003tm.txt"));
  EXPECT_EQ(Files().size(), 6);

  // A saved sheet is cleared without a question.
  Click("BitBtn3");
  EXPECT_TRUE(Lines("Memo1").isEmpty());
  EXPECT_TRUE(Lines("Memo2").isEmpty());
  EXPECT_EQ(boxes.Boxes.size(), 3u);
  EXPECT_TRUE(boxes.Questions.empty());
}

TEST_F(SolveSaveTest, SolvingATypedSheetAndSavingItWritesTheSolvedSheet) {
  StartWithDoubles();
  TypeSheet({QStringLiteral("1."), QString::fromUtf8("17÷5＝"), QString::fromUtf8("37×5＝"),
             QStringLiteral("***")});
  Click("BitBtn4");
  EXPECT_EQ(inputBox->Questions, (std::vector<Question>{{"请输入", "答案保留小数位", "2"}}));
  EXPECT_EQ(Lines("Memo1"),
            (QStringList{QStringLiteral("1."), QString::fromUtf8("17÷5 = 3……余数2  (3.40)"),
                         QString::fromUtf8("37×5 = 185.00"), QStringLiteral("***")}));
  EXPECT_EQ(form->State().Mode(), SheetMode::kSolved);
  EXPECT_FALSE(Shown("BitBtn1"));
  EXPECT_TRUE(Shown("BitBtn4"));

  Click("BitBtn2");
  EXPECT_EQ(saveDialog->Suggestions, std::vector{InSaveFolder("jt001.txt")});
  EXPECT_EQ(Files(), QStringList{QStringLiteral("jt001.txt")});
  EXPECT_EQ(ReadFile("jt001.txt"),
            Bytes("31 2E 0D 0A "
                  "31 37 A1 C2 35 20 3D 20 33 A1 AD A1 AD D3 E0 CA FD 32 20 20 28 33 2E 34 30 29 "
                  "0D 0A "
                  "33 37 A1 C1 35 20 3D 20 31 38 35 2E 30 30 0D 0A "
                  "2A 2A 2A 0D 0A"));
  EXPECT_EQ(form->State().Mode(), SheetMode::kIdle);
  EXPECT_TRUE(Shown("BitBtn1"));
  EXPECT_TRUE(Shown("BitBtn4"));
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Text, Saved("jt001.txt。"));
}

// A sheet typed by the user is saved as a sheet with its key, and the number skips the files
// already in the folder, as after a restart.
TEST_F(SolveSaveTest, ATypedSheetIsSavedWithItsKeyUnderTheFirstFreeNumber) {
  StartWithDoubles();
  for (const char* name : {"001tm.txt", "001da.txt", "002da.txt"}) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  TypeSheet({QStringLiteral("12+5=")});
  Click("BitBtn2");
  EXPECT_EQ(saveDialog->Suggestions, std::vector{InSaveFolder("003tm.txt")});
  EXPECT_EQ(ReadFile("003tm.txt"), QByteArray("12+5=\r\n"));
  EXPECT_NE(ReadFile("003da.txt"), QByteArray("(missing)"));
  EXPECT_TRUE(saveDialog->Questions.empty());
}

// The key follows the exercise area as it stands: an edited exercise is answered afresh in the
// generator's form, a deleted one drops out, the others keep their generated answers.
TEST_F(SolveSaveTest, TheKeyOfAnEditedSheetFollowsTheSheet) {
  StartWithDoubles();
  Click("RadioGroup2Item0");
  Click("RadioGroup1Item3");
  Type("SpinEdit9", QStringLiteral("5"));
  Click("BitBtn1");
  const QStringList answers = Lines("Memo2");
  QStringList exercises = Lines("Memo1");
  ASSERT_EQ(exercises.size(), 7);
  exercises[2] = QString::fromUtf8("100÷4＝");
  exercises.removeAt(3);
  Find<QPlainTextEdit>("Memo1").setPlainText(exercises.join(QLatin1Char('\n')));
  Click("BitBtn2");

  const QStringList expectedKey = {answers[0], answers[1], QString::fromUtf8("100÷4＝25.00"),
                                   answers[4], answers[5], answers[6]};
  QStringDecoder fromGbk("GBK");
  const QString key = fromGbk(ReadFile("001da.txt"));
  EXPECT_EQ(key, expectedKey.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  const QString sheet = fromGbk(ReadFile("001tm.txt"));
  EXPECT_EQ(sheet, exercises.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The folder of the last save is remembered for the next one.
TEST_F(SolveSaveTest, TheNextSaveOpensInTheFolderLastSavedTo) {
  StartWithDoubles();
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("class3")));
  GenerateSmallSheet();
  saveDialog->Typed = InSaveFolder("class3/week1.txt");
  Click("BitBtn2");
  EXPECT_EQ(form->Settings().Read(kSaveFolderKey), InSaveFolder("class3"));
  saveDialog->Typed.reset();
  Click("BitBtn1");
  Click("BitBtn2");
  EXPECT_EQ(saveDialog->Suggestions.back(), InSaveFolder("class3/001tm.txt"));
}

// A division by a letter (0) faults in the compiled code: that line gets an error text, one box
// says which line it was, and the other lines are solved.
TEST_F(SolveSaveTest, ALineThatCannotBeComputedIsMarkedAndTheOthersAreSolved) {
  StartWithDoubles();
  TypeSheet({QStringLiteral("1+1="), QString::fromUtf8("5÷x＝"), QString::fromUtf8("2×3＝")});
  Click("BitBtn4");
  EXPECT_EQ(Lines("Memo1"),
            (QStringList{QStringLiteral("1+1= 2.00"), QString::fromUtf8("5÷x = 计算出错"),
                         QString::fromUtf8("2×3 = 6.00")}));
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Icon, QMessageBox::Information);
  EXPECT_EQ(boxes.Boxes[0].Text, QString::fromUtf8("第2行无法计算：除数为零"));
  EXPECT_EQ(form->State().Mode(), SheetMode::kSolved);
  EXPECT_FALSE(Shown("BitBtn1"));
}

// A cancelled box solves with the value of SpinEdit8, which it showed as its default.
TEST_F(SolveSaveTest, ACancelledInputBoxSolvesWithThePlacesOfSpinEditEight) {
  StartWithDoubles();
  Spin("SpinEdit8").setValue(4);
  TypeSheet({QString::fromUtf8("37×5＝")});
  inputBox->Reply = std::nullopt;
  Click("BitBtn4");
  EXPECT_EQ(inputBox->Questions, (std::vector<Question>{{"请输入", "答案保留小数位", "4"}}));
  EXPECT_EQ(Lines("Memo1"), QStringList{QString::fromUtf8("37×5 = 185.0000")});
}

TEST_F(SolveSaveTest, SolvingAnEmptyAreaAsksNothingAndChangesNothing) {
  StartWithDoubles();
  Click("BitBtn3");
  Click("BitBtn4");
  EXPECT_TRUE(inputBox->Questions.empty());
  EXPECT_EQ(form->State().Mode(), SheetMode::kIdle);
  EXPECT_TRUE(Shown("BitBtn1"));
  EXPECT_TRUE(boxes.Boxes.empty());
}

// With the guide showing, or an empty area, no dialog opens; one message says what to do first.
TEST_F(SolveSaveTest, WithNothingToSaveNoDialogOpens) {
  StartWithDoubles();
  Click("BitBtn2");
  Click("BitBtn3");
  Click("BitBtn2");
  EXPECT_TRUE(saveDialog->Suggestions.empty());
  EXPECT_TRUE(Files().isEmpty());
  EXPECT_EQ(form->State().Mode(), SheetMode::kIdle);
  ASSERT_EQ(boxes.Boxes.size(), 2u);
  for (const RecordedBox& box : boxes.Boxes) {
    EXPECT_TRUE(box.Text.startsWith(QString::fromUtf8("题目区里没有可保存的题目。")));
  }
}

TEST_F(SolveSaveTest, CancellingTheDialogChangesNothing) {
  StartWithDoubles();
  GenerateSmallSheet();
  const QStringList exercises = Lines("Memo1");
  saveDialog->Cancel = true;
  Click("BitBtn2");
  EXPECT_TRUE(Files().isEmpty());
  EXPECT_EQ(form->State().Mode(), SheetMode::kGenerated);
  EXPECT_FALSE(Shown("BitBtn4"));
  EXPECT_EQ(Lines("Memo1"), exercises);
  EXPECT_TRUE(boxes.Boxes.empty());

  saveDialog->Cancel = false;
  Click("BitBtn2");
  EXPECT_EQ(saveDialog->Suggestions.back(), InSaveFolder("001tm.txt"));
  EXPECT_EQ(Files().size(), 2);
}

// A folder path through a plain file cannot be written, not even by root.
TEST_F(SolveSaveTest, AFailedSaveSaysSoAndLeavesTheStateAsItWas) {
  StartWithDoubles();
  QFile plain(folder.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.write("content");
  plain.close();
  GenerateSmallSheet();
  const std::string typed = folder.filePath(QStringLiteral("plain/001tm.txt")).toStdString();
  saveDialog->Typed = typed;
  Click("BitBtn2");
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Icon, QMessageBox::Information);
  EXPECT_TRUE(boxes.Boxes[0].Text.startsWith(
      QString::fromUtf8("无法写入文件“") + QString::fromStdString(typed) + QString::fromUtf8("”")))
      << boxes.Boxes[0].Text.toStdString();
  EXPECT_EQ(Files(), QStringList{QStringLiteral("plain")});
  EXPECT_EQ(ReadFile("plain"), QByteArray("content"));
  EXPECT_EQ(form->State().Mode(), SheetMode::kGenerated);
  EXPECT_FALSE(Shown("BitBtn4"));
  EXPECT_TRUE(Shown("BitBtn1"));
}

// An exception that leaves a handler ends it with an error box; the window goes on working.
TEST_F(SolveSaveTest, AnExceptionInAHandlerIsShownAndTheProgramGoesOn) {
  StartWithDoubles();
  TypeSheet({QStringLiteral("1+1=")});
  inputBox->Throws = true;
  Click("BitBtn4");
  ASSERT_EQ(boxes.Boxes.size(), 1u);
  EXPECT_EQ(boxes.Boxes[0].Icon, QMessageBox::Critical);
  EXPECT_EQ(boxes.Boxes[0].Text, QStringLiteral("the input box failed"));
  EXPECT_EQ(Lines("Memo1"), QStringList{QStringLiteral("1+1=")});
  EXPECT_EQ(form->State().Mode(), SheetMode::kIdle);
  EXPECT_TRUE(Shown("BitBtn1"));

  inputBox->Throws = false;
  Click("BitBtn4");
  EXPECT_EQ(Lines("Memo1"), QStringList{QStringLiteral("1+1= 2.00")});
  Click("BitBtn3");
  Click("BitBtn1");
  EXPECT_EQ(Lines("Memo1").front(), QStringLiteral("1."));
  EXPECT_EQ(boxes.Boxes.size(), 1u);
}

// A child's answers typed into the area, checked, checked again, and saved as "pg001.txt".
TEST_F(SolveSaveTest, CheckingTypedAnswersMarksThemAndSavesTheCheckedSheet) {
  StartWithDoubles();
  QPushButton& check = Find<QPushButton>("CheckButton");
  EXPECT_FALSE(check.isEnabled());  // the guide is showing
  TypeSheet({QStringLiteral("1."), QStringLiteral("12+5=17"), QStringLiteral("3*4=11"),
             QString::fromUtf8("10÷3＝3.33"), QStringLiteral("***")});
  EXPECT_TRUE(check.isEnabled());

  const QStringList checked = {QStringLiteral("1."),
                               QString::fromUtf8("12+5=17  √"),
                               QString::fromUtf8("3*4=11  错（应为 12）"),
                               QString::fromUtf8("10÷3＝3.33  √"),
                               QString::fromUtf8("共 3 题，答对 2 题，得分 67"),
                               QStringLiteral("***")};
  Click("CheckButton");
  EXPECT_EQ(inputBox->Questions, (std::vector<Question>{{"请输入", "答案保留小数位", "2"}}));
  EXPECT_EQ(Lines("Memo1"), checked);
  EXPECT_EQ(form->State().Mode(), SheetMode::kChecked);
  EXPECT_FALSE(Shown("BitBtn1"));
  Click("CheckButton");
  EXPECT_EQ(Lines("Memo1"), checked);

  Click("BitBtn2");
  EXPECT_EQ(saveDialog->Suggestions, std::vector{InSaveFolder("pg001.txt")});
  EXPECT_EQ(Files(), QStringList{QStringLiteral("pg001.txt")});
  // Worked out by hand and checked with iconv: "√" is A1 CC, "错" B4 ED, "（" A3 A8 …
  EXPECT_EQ(ReadFile("pg001.txt"),
            Bytes("31 2E 0D 0A "
                  "31 32 2B 35 3D 31 37 20 20 A1 CC 0D 0A "
                  "33 2A 34 3D 31 31 20 20 B4 ED A3 A8 D3 A6 CE AA 20 31 32 A3 A9 0D 0A "
                  "31 30 A1 C2 33 A3 BD 33 2E 33 33 20 20 A1 CC 0D 0A "
                  "B9 B2 20 33 20 CC E2 A3 AC B4 F0 B6 D4 20 32 20 CC E2 A3 AC B5 C3 B7 D6 20 36 37 "
                  "0D 0A "
                  "2A 2A 2A 0D 0A"));
  EXPECT_EQ(boxes.Boxes.back().Text, Saved("pg001.txt。"));

  // An area without exercises has nothing to check.
  Click("BitBtn3");
  EXPECT_FALSE(check.isEnabled());
}

}  // namespace
}  // namespace kestrum

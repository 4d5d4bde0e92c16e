#include "app/file_save_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>

#include "tests/app/modal_answer.h"

namespace kestrum {
namespace {

// What the file dialog showed when it opened.
struct Shown {
  QFileDialog::AcceptMode Mode = QFileDialog::AcceptOpen;
  QString DefaultSuffix;
  QStringList Filters;
  bool ConfirmsOverwrite = false;
  bool Resizable = false;
  QString Folder;
  QStringList Selected;
};

Shown Record(const QFileDialog& dialog) {
  return {dialog.acceptMode(),
          dialog.defaultSuffix(),
          dialog.nameFilters(),
          !dialog.testOption(QFileDialog::DontConfirmOverwrite),
          dialog.isSizeGripEnabled(),
          QFileInfo(dialog.directory().absolutePath()).canonicalFilePath(),
          dialog.selectedFiles()};
}

// The OK button; QFileDialog's own accept() checks the typed name as a click on it would.
void Accept(QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); }

class FileSaveDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  std::string InFolder(const char* name) const {
    return folder.filePath(QString::fromLatin1(name)).toStdString();
  }

  QTemporaryDir folder;
  QWidget parent;
  FileSaveDialog saver{&parent};
};

TEST_F(FileSaveDialogTest, OpensOnTheSuggestedNameWithItsSettings) {
  Shown shown;
  ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) {
    shown = Record(dialog);
    Accept(dialog);
  });
  EXPECT_EQ(saver.ChooseFileName(InFolder("001tm.txt"), SaveDialogSettings{}),
            InFolder("001tm.txt"));
  ASSERT_TRUE(answer.Answered());
  EXPECT_EQ(shown.Mode, QFileDialog::AcceptSave);
  EXPECT_EQ(shown.DefaultSuffix, QStringLiteral("txt"));
  EXPECT_EQ(shown.Filters, QStringList{QStringLiteral("*.txt (*.txt)")});
  EXPECT_TRUE(shown.ConfirmsOverwrite);
  EXPECT_TRUE(shown.Resizable);
  EXPECT_EQ(shown.Folder, QFileInfo(folder.path()).canonicalFilePath());
  EXPECT_EQ(shown.Selected, QStringList{QString::fromStdString(InFolder("001tm.txt"))});
}

// A name typed without an extension gets ".txt"; a run without a suggestion opens on the name
// the dialog last held, also after a cancel.
TEST_F(FileSaveDialogTest, AddsTheDefaultSuffixAndKeepsTheLastName) {
  {
    ModalAnswer<QFileDialog> answer([](QFileDialog& dialog) {
      dialog.selectFile(QStringLiteral("mine"));
      Accept(dialog);
    });
    EXPECT_EQ(saver.ChooseFileName(InFolder("001tm.txt"), SaveDialogSettings{}),
              InFolder("mine.txt"));
  }
  // The first run follows the save, the second the first run's cancel.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    Shown shown;
    ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) {
      shown = Record(dialog);
      dialog.reject();
    });
    EXPECT_EQ(saver.ChooseFileName(std::nullopt, SaveDialogSettings{}), std::nullopt);
    EXPECT_EQ(shown.Selected, QStringList{QString::fromStdString(InFolder("mine.txt"))});
  }
}

TEST_F(FileSaveDialogTest, ConfirmIsAYesOrNoQuestion) {
  for (const QMessageBox::StandardButton reply : {QMessageBox::Yes, QMessageBox::No}) {
    QString text;
    QMessageBox::StandardButtons buttons;
    ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
      text = box.text();
      buttons = box.standardButtons();
      box.button(reply)->click();
    });
    EXPECT_EQ(saver.Confirm("答案文件已存在，要替换它吗？"), reply == QMessageBox::Yes);
    EXPECT_EQ(text, QString::fromUtf8("答案文件已存在，要替换它吗？"));
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
  }
}

}  // namespace
}  // namespace kestrum

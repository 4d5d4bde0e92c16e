/*
 * Drives the application's file save dialog through real QFileDialog and QMessageBox instances,
 * answering each one as it opens. One test records the dialog's mode, suffix, filters, overwrite
 * option, folder and preselected file. Others type a name, pick a file type or cancel, then check
 * the returned path and the reported filter. Confirm is checked as a yes-or-no question whose
 * default answer keeps the file.
 */
#include "app/file_save_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "tests/app/modal_answer.h"

namespace kestrum {
namespace {

// What the file dialog showed when it opened.
struct Shown {
  QFileDialog::AcceptMode Mode = QFileDialog::AcceptOpen;
  QString DefaultSuffix;
  QStringList Filters;
  // Stored the opposite way to Qt's DontConfirmOverwrite option, so true means QFileDialog would
  // itself ask before replacing a file.
  bool ConfirmsOverwrite = false;
  bool Resizable = false;
  // Compared as canonical paths, since the temporary folder may be reached through a symbolic link
  // and the two spellings would otherwise differ.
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
  // Declared after parent, so it is built with an existing parent widget and destroyed before that
  // widget.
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
  // Without this, a dialog that never opened would leave `shown` at its defaults, and the checks
  // below would test those defaults instead.
  ASSERT_TRUE(answer.Answered());
  EXPECT_EQ(shown.Mode, QFileDialog::AcceptSave);
  EXPECT_EQ(shown.DefaultSuffix, QStringLiteral("txt"));
  EXPECT_EQ(shown.Filters, QStringList{QString::fromUtf8("文本文件 (*.txt)")});
  // The save asks itself, in Chinese, before it replaces a file.
  EXPECT_FALSE(shown.ConfirmsOverwrite);
  EXPECT_TRUE(shown.Resizable);
  EXPECT_EQ(shown.Folder, QFileInfo(folder.path()).canonicalFilePath());
  EXPECT_EQ(shown.Selected, QStringList{QString::fromStdString(InFolder("001tm.txt"))});
}

// A name typed without an extension gets ".txt"; a cancelled dialog chooses nothing.
TEST_F(FileSaveDialogTest, AddsTheDefaultSuffix) {
  {
    ModalAnswer<QFileDialog> answer([](QFileDialog& dialog) {
      dialog.selectFile(QStringLiteral("mine"));
      Accept(dialog);
    });
    EXPECT_EQ(saver.ChooseFileName(InFolder("001tm.txt"), SaveDialogSettings{}),
              InFolder("mine.txt"));
  }
  ModalAnswer<QFileDialog> answer([](QFileDialog& dialog) { dialog.reject(); });
  // A rejected dialog gives no path at all, not the suggested one.
  EXPECT_EQ(saver.ChooseFileName(InFolder("002tm.txt"), SaveDialogSettings{}), std::nullopt);
}

// Choosing "PDF 文件" turns the suggested name's suffix into ".pdf".
TEST_F(FileSaveDialogTest, ChoosingThePdfFilterGivesThePdfSuffix) {
  SaveDialogSettings settings;
  settings.Filters = {kTextFilter, kPdfFilter};
  QStringList filters;
  ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    // fileTypeCombo is the object name of the file-type box inside Qt's own non-native dialog.
    // setCurrentIndex alone does not emit activated, the signal a user's choice sends, so it is
    // emitted by hand.
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(1);
    emit types->activated(1);
    Accept(dialog);
  });
  EXPECT_EQ(saver.ChooseFileName(InFolder("001tm.txt"), settings), InFolder("001tm.pdf"));
  EXPECT_EQ(filters, (QStringList{QString::fromUtf8("文本文件 (*.txt)"),
                                  QString::fromUtf8("PDF 文件 (*.pdf)")}));
  EXPECT_EQ(saver.ChosenFilter(), kPdfFilter);
}

// Of two kinds with the same pattern, the one chosen is the one reported; a cancelled dialog
// reports none.
TEST_F(FileSaveDialogTest, TheChosenKindIsReported) {
  SaveDialogSettings settings;
  // Two of the three filters match *.pdf, so the reported filter must follow the chosen row, not
  // the pattern of the returned name.
  settings.Filters = {kTextFilter, kPdfPerVersionFilter, kPdfOfAllVersionsFilter};
  for (const int chosen : {0, 1, 2}) {
    ModalAnswer<QFileDialog> answer([&](QFileDialog& dialog) {
      auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      ASSERT_NE(types, nullptr);
      types->setCurrentIndex(chosen);
      emit types->activated(chosen);
      Accept(dialog);
    });
    EXPECT_EQ(saver.ChooseFileName(InFolder("001tm.txt"), settings),
              InFolder(chosen == 0 ? "001tm.txt" : "001tm.pdf"));
    EXPECT_EQ(saver.ChosenFilter(), settings.Filters[chosen]);
  }
  ModalAnswer<QFileDialog> answer([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(saver.ChooseFileName(InFolder("001tm.txt"), settings), std::nullopt);
  // A cancel clears the filter reported by the previous, accepted dialog.
  EXPECT_EQ(saver.ChosenFilter(), std::nullopt);
}

TEST_F(FileSaveDialogTest, ConfirmIsAYesOrNoQuestion) {
  for (const QMessageBox::StandardButton reply : {QMessageBox::Yes, QMessageBox::No}) {
    QString text;
    QMessageBox::StandardButtons buttons;
    QAbstractButton* defaultButton = nullptr;
    QAbstractButton* noButton = nullptr;
    ModalAnswer<QMessageBox> answer([&](QMessageBox& box) {
      text = box.text();
      buttons = box.standardButtons();
      defaultButton = box.defaultButton();
      noButton = box.button(QMessageBox::No);
      // Clicks the button for this round's reply, which closes the box with that answer.
      box.button(reply)->click();
    });
    EXPECT_EQ(saver.Confirm("答案文件已存在，要替换它吗？"), reply == QMessageBox::Yes);
    EXPECT_EQ(text, QString::fromUtf8("答案文件已存在，要替换它吗？"));
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
    // Enter keeps the file.
    EXPECT_EQ(defaultButton, noButton);
  }
}

}  // namespace
}  // namespace kestrum

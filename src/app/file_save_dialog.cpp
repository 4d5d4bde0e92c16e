#include "app/file_save_dialog.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

std::optional<std::string> FileSaveDialog::ChooseFileName(
    const std::optional<std::string>& suggestedName, const kestrum::SaveDialogSettings& settings) {
  QFileDialog dialog(parent_);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString::fromStdString(settings.DefaultSuffix));
  // Qt writes a filter as its name followed by its patterns in brackets.
  dialog.setNameFilter(QString::fromStdString(settings.FilterName) + QStringLiteral(" (") +
                       QString::fromStdString(settings.FilterPattern) + QStringLiteral(")"));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings.PromptBeforeOverwriting);
  dialog.setSizeGripEnabled(settings.Resizable);
  // settings.HideReadOnly: Qt's dialog has no read-only box to hide.

  if (suggestedName) fileName_ = QString::fromStdString(*suggestedName);
  // An absolute name also opens the dialog in its folder.
  if (!fileName_.isEmpty()) dialog.selectFile(fileName_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  fileName_ = chosen.front();
  return fileName_.toStdString();
}

bool FileSaveDialog::Confirm(const std::string& question) {
  return QMessageBox::question(parent_, parent_->windowTitle(), QString::fromStdString(question)) ==
         QMessageBox::Yes;
}

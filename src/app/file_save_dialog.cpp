#include "app/file_save_dialog.h"

#include <QFileDialog>
#include <QStringList>

#include "app/yes_no_question.h"

std::optional<std::string> FileSaveDialog::ChooseFileName(
    const std::string& suggestedName, const kestrum::SaveDialogSettings& settings) {
  QFileDialog dialog(parent_, QStringLiteral("保存"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt's own dialog, so its texts come from the Chinese translations on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setDefaultSuffix(QString::fromStdString(settings.DefaultSuffix));
  // Qt writes a filter as its name followed by its patterns in brackets.
  dialog.setNameFilter(QString::fromStdString(settings.FilterName) + QStringLiteral(" (") +
                       QString::fromStdString(settings.FilterPattern) + QStringLiteral(")"));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings.PromptBeforeOverwriting);
  dialog.setSizeGripEnabled(settings.Resizable);
  // settings.HideReadOnly: Qt's dialog has no read-only box to hide.

  // An absolute name also opens the dialog in its folder.
  dialog.selectFile(QString::fromStdString(suggestedName));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.front().toStdString();
}

bool FileSaveDialog::Confirm(const std::string& question) {
  return AskYesNo(parent_, QString::fromStdString(question));
}

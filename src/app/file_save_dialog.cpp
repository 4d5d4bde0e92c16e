#include "app/file_save_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>

#include "app/yes_no_question.h"

namespace {

// Qt writes a filter as its name followed by its patterns in brackets.
QString FilterText(const kestrum::FileFilter& filter) {
  return QString::fromStdString(filter.Name) + QStringLiteral(" (") +
         QString::fromStdString(filter.Pattern) + QStringLiteral(")");
}

// Choosing another kind of file gives the name in the name field that kind's suffix, so the
// suggested "001tm.txt" turns into "001tm.pdf".
void FollowChosenFilter(QFileDialog& dialog, const std::vector<kestrum::FileFilter>& filters) {
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, filters](const QString& chosen) {
                     for (const kestrum::FileFilter& filter : filters) {
                       if (FilterText(filter) != chosen) continue;
                       const QString suffix = QString::fromStdString(filter.Suffix);
                       dialog.setDefaultSuffix(suffix);
                       auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                       if (name == nullptr || name->text().isEmpty()) return;
                       const QString base = QFileInfo(name->text()).completeBaseName();
                       name->setText(base + QLatin1Char('.') + suffix);
                     }
                   });
}

}  // namespace

std::optional<std::string> FileSaveDialog::ChooseFileName(
    const std::string& suggestedName, const kestrum::SaveDialogSettings& settings) {
  QFileDialog dialog(parent_, QStringLiteral("保存"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt's own dialog, so its texts come from the Chinese translations on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QStringList filters;
  for (const kestrum::FileFilter& filter : settings.Filters) filters.append(FilterText(filter));
  dialog.setNameFilters(filters);
  if (!settings.Filters.empty()) {
    dialog.setDefaultSuffix(QString::fromStdString(settings.Filters.front().Suffix));
  }
  FollowChosenFilter(dialog, settings.Filters);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !settings.PromptBeforeOverwriting);
  dialog.setSizeGripEnabled(settings.Resizable);
  // settings.HideReadOnly: Qt's dialog has no read-only box to hide.

  // An absolute name also opens the dialog in its folder.
  dialog.selectFile(QString::fromStdString(suggestedName));
  chosenFilter_.reset();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  for (const kestrum::FileFilter& filter : settings.Filters) {
    if (FilterText(filter) == dialog.selectedNameFilter()) chosenFilter_ = filter;
  }
  return chosen.front().toStdString();
}

bool FileSaveDialog::Confirm(const std::string& question) {
  return AskYesNo(parent_, QString::fromStdString(question));
}

// The save button's file dialog as a Qt save-file dialog, and its yes-or-no question as a message
// box. Like the window's one save dialog, it keeps the name it last held: a run without a
// suggested name opens on that name.
#pragma once

#include <QString>
#include <QWidget>

#include "workbench/saving.h"

class FileSaveDialog : public kestrum::SaveDialog {
 public:
  explicit FileSaveDialog(QWidget* parent) : parent_(parent) {}
  std::optional<std::string> ChooseFileName(const std::optional<std::string>& suggestedName,
                                            const kestrum::SaveDialogSettings& settings) override;
  bool Confirm(const std::string& question) override;

 private:
  QWidget* parent_;
  QString fileName_;
};

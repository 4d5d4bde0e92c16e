// The save button's file dialog as a Qt save-file dialog, and its yes-or-no question as a message
// box whose default answer is no.
#pragma once

#include <QWidget>

#include "workbench/saving.h"

class FileSaveDialog : public kestrum::SaveDialog {
 public:
  explicit FileSaveDialog(QWidget* parent) : parent_(parent) {}
  std::optional<std::string> ChooseFileName(const std::string& suggestedName,
                                            const kestrum::SaveDialogSettings& settings) override;
  bool Confirm(const std::string& question) override;
  std::optional<kestrum::FileFilter> ChosenFilter() const override { return chosenFilter_; }

 private:
  QWidget* parent_;
  std::optional<kestrum::FileFilter> chosenFilter_;
};

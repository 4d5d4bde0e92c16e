// The print options: the title (empty: the title of the sheet's type, shown greyed), the columns
// (自动 or 1 to 5) and which pages to print (题目和答案, 只印题目, 只印答案).
#pragma once

#include <string>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>

#include "workbench/page_layout.h"

class PrintOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // A solved sheet prints as one list: the choice of pages is shown but cannot be changed.
  PrintOptionsDialog(const kestrum::PrintOptions& current, const std::string& defaultTitle,
                     bool solved, QWidget* parent = nullptr);

  kestrum::PrintOptions Options() const;

  QLineEdit* TitleEdit;
  QSpinBox* ColumnsSpin;
  QComboBox* PagesCombo;

 private:
  // A solved sheet's dialog hands back the choice it was opened with, for the next sheet.
  kestrum::PageSelection openedPages_;
};

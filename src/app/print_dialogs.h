// The print button's two dialogs: the print options, then Qt's print preview, from which the
// user prints to a printer or a PDF file. A caller that answers them itself, as the window tests
// do, puts its own in their place.
#pragma once

#include <optional>
#include <string>

#include <QWidget>

#include "workbench/page_layout.h"

class PrintDialogs {
 public:
  virtual ~PrintDialogs() = default;
  // Asks for the options, starting from `current`; `defaultTitle` is the title an empty title
  // stands for, and a solved sheet offers no choice of pages. Nothing when cancelled.
  virtual std::optional<kestrum::PrintOptions> ChooseOptions(const kestrum::PrintOptions& current,
                                                             const std::string& defaultTitle,
                                                             bool solved) = 0;
  // Shows the laid-out pages until the user prints or closes the preview.
  virtual void Preview(const kestrum::PageLayout& layout) = 0;
};

// The options dialog (PrintOptionsDialog) and QPrintPreviewDialog on an A4 printer.
class QtPrintDialogs : public PrintDialogs {
 public:
  explicit QtPrintDialogs(QWidget* parent) : parent_(parent) {}
  std::optional<kestrum::PrintOptions> ChooseOptions(const kestrum::PrintOptions& current,
                                                     const std::string& defaultTitle,
                                                     bool solved) override;
  void Preview(const kestrum::PageLayout& layout) override;

 private:
  QWidget* parent_;
};

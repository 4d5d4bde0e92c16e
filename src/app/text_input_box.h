// The solve button's input box as a Qt input dialog: caption, prompt and a default text in; the
// entered text out, nothing when the user cancels.
#pragma once

#include <QWidget>

#include "workbench/solver.h"

class TextInputBox : public kestrum::InputBox {
 public:
  explicit TextInputBox(QWidget* parent) : parent_(parent) {}
  std::optional<std::string> Ask(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultText) override;

 private:
  QWidget* parent_;
};

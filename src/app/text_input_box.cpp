/*
 * Asks for one line of text in a modal input dialog parented to the given widget.
 */
#include "app/text_input_box.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QString>

std::optional<std::string> TextInputBox::Ask(const std::string& caption, const std::string& prompt,
                                             const std::string& defaultText) {
  bool accepted = false;
  const QString text = QInputDialog::getText(parent_, QString::fromStdString(caption),
                                             QString::fromStdString(prompt), QLineEdit::Normal,
                                             QString::fromStdString(defaultText), &accepted);
  // Cancelling yields nothing, while accepting an empty field yields an empty string.
  if (!accepted) return std::nullopt;
  return text.toStdString();
}

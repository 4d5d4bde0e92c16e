#include "app/yes_no_question.h"

#include <QMessageBox>

// parent must not be null, since its window gives the title; No is the default button.
bool AskYesNo(QWidget* parent, const QString& question) {
  return QMessageBox::question(parent, parent->window()->windowTitle(), question,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

/*
 * Shows each message in a blocking information box titled like the parent widget.
 */
#include "app/message_box_sink.h"

#include <QMessageBox>
#include <QString>

void MessageBoxSink::ShowMessage(const std::string& text) {
  QMessageBox::information(parent_, parent_->windowTitle(), QString::fromStdString(text));
}

// Workbench messages as plain message boxes with one OK button, one box per message.
#pragma once

#include <QWidget>

#include "workbench/message_sink.h"

class MessageBoxSink : public kestrum::MessageSink {
 public:
  explicit MessageBoxSink(QWidget* parent) : parent_(parent) {}
  void ShowMessage(const std::string& text) override;

 private:
  QWidget* parent_;
};

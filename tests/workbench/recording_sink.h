// A message sink that keeps every message instead of showing it.
#pragma once

#include <string>
#include <vector>

#include "workbench/message_sink.h"

namespace kestrum {

class RecordingSink : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  std::vector<std::string> Messages;
};

}  // namespace kestrum

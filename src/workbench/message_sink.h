// Where the workbench shows a message to the user: the window puts it in a plain message box with
// one OK button, tests record it.
#pragma once

#include <string>

namespace kestrum {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace kestrum

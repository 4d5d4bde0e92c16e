// A message sink for the benchmark: a message means an input the benchmark should never give.
#pragma once

#include <stdexcept>
#include <string>

#include "workbench/message_sink.h"

namespace kestrum::bench {

class ThrowingSink : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override { throw std::runtime_error(text); }
};

}  // namespace kestrum::bench

// Named text values that outlive the program: the window's settings, the constraints and the
// folder last saved to. The window keeps them in the platform's settings store; tests and the
// command-line tool keep them in memory. A value that was never written, or that a reader cannot
// use, is simply absent or refused by the reader, which then falls back to its default.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace kestrum {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::optional<std::string> Read(const std::string& key) const = 0;
  virtual void Write(const std::string& key, const std::string& value) = 0;
  // Forgets every value, so the next start comes up with the defaults.
  virtual void Clear() = 0;
};

class MemorySettingsStore : public SettingsStore {
 public:
  std::optional<std::string> Read(const std::string& key) const override {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }
  void Write(const std::string& key, const std::string& value) override { values_[key] = value; }
  void Clear() override { values_.clear(); }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace kestrum

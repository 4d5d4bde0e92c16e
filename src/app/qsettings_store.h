// The settings store of the window program: QSettings in the user's configuration folder
// (~/.config/Kestrum/Kestrum.conf on Linux).
#pragma once

#include <QSettings>

#include "workbench/settings_store.h"

class QSettingsStore : public kestrum::SettingsStore {
 public:
  QSettingsStore();
  std::optional<std::string> Read(const std::string& key) const override;
  void Write(const std::string& key, const std::string& value) override;
  void Clear() override;

 private:
  QSettings settings_;
};

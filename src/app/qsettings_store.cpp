#include "app/qsettings_store.h"

#include <QString>
#include <QVariant>

namespace {
QString Key(const std::string& key) { return QString::fromStdString(key); }
}  // namespace

// An INI file rather than the platform's native format, so the file stays readable and a damaged
// one is read as far as it goes instead of failing the start.
QSettingsStore::QSettingsStore()
    : settings_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kestrum"),
                QStringLiteral("Kestrum")) {}

std::optional<std::string> QSettingsStore::Read(const std::string& key) const {
  const QVariant value = settings_.value(Key(key));
  if (!value.isValid() || !value.canConvert<QString>()) return std::nullopt;
  return value.toString().toStdString();
}

void QSettingsStore::Write(const std::string& key, const std::string& value) {
  settings_.setValue(Key(key), QString::fromStdString(value));
}

void QSettingsStore::Clear() { settings_.clear(); }

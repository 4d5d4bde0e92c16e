// Kestrum's window program. Started with "--screenshot FILE [--click BUTTON]..." it shows the
// window, presses the named buttons, writes a picture of the window (and of a dialog the buttons
// opened) to FILE as PNG and exits, for checking the look on a machine without a screen.
#include <cstdio>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QStringList>

#include "app/chinese_translations.h"
#include "app/main_window.h"
#include "app/user_guide.h"
#include "app/window_picture.h"
#include "workbench/save_folder.h"
#include "workbench/settings_store.h"

namespace {

constexpr const char* kUsage = "usage: kestrum [--screenshot FILE.png [--click BUTTON]...]\n";

// The picture's file and the buttons to press first, or nothing for a usage error.
std::optional<std::pair<QString, QStringList>> ReadPictureArguments(const QStringList& arguments) {
  if (arguments.size() < 2 || arguments[0] != QStringLiteral("--screenshot")) return std::nullopt;
  QStringList clicks;
  for (qsizetype i = 2; i < arguments.size(); i += 2) {
    if (arguments[i] != QStringLiteral("--click") || i + 1 >= arguments.size()) {
      return std::nullopt;
    }
    clicks.append(arguments[i + 1]);
  }
  return std::pair{arguments[1], clicks};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Kestrum"));
  QApplication::setApplicationName(QStringLiteral("Kestrum"));
  LoadChineseTranslations(application);
  const QStringList arguments = QApplication::arguments().mid(1);
  const auto picture = ReadPictureArguments(arguments);
  if (!arguments.isEmpty() && !picture) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  TForm1 form(UserGuidePath());
  if (picture) {
    // A picture leaves the user's settings and folders alone.
    auto settings = std::make_unique<kestrum::MemorySettingsStore>();
    settings->Write(kestrum::kSaveFolderKey, QDir::tempPath().toStdString());
    form.SetSettings(std::move(settings));
  }
  form.show();
  if (picture) TakeWindowPicture(form, picture->first, picture->second);
  return QApplication::exec();
}

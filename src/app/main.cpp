// Kestrum's window program. Started with "--screenshot FILE [--click BUTTON]..." it shows the
// window, presses the named buttons, writes a picture of the window (and of a dialog the buttons
// opened) to FILE as PNG and exits, for checking the look on a machine without a screen. Started
// with "--check-guide" it shows the window, prints the path of the user guide it found and exits
// with 0 when the exercise area holds that guide, 1 when it does not, so that an installation can
// be checked without a screen.
#include <cstdio>
#include <memory>
#include <optional>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStringList>

#include "app/chinese_translations.h"
#include "app/main_window.h"
#include "app/user_guide.h"
#include "app/window_picture.h"
#include "workbench/save_folder.h"
#include "workbench/settings_store.h"

namespace {

constexpr const char* kUsage =
    "usage: kestrum [--screenshot FILE.png [--click BUTTON]... | --check-guide]\n";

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

// Runs before the event loop, so a missing guide's message box never opens.
int CheckGuide(const TForm1& form, const QString& guidePath) {
  const std::optional<QString> guide = ReadUserGuide(guidePath);
  if (!guide || form.Memo1->toPlainText() != *guide) {
    std::fprintf(stderr, "kestrum: the exercise area does not hold the user guide %s\n",
                 qPrintable(guidePath));
    return 1;
  }
  std::printf("%s\n", qPrintable(guidePath));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Kestrum"));
  QApplication::setApplicationName(QStringLiteral("Kestrum"));
  LoadChineseTranslations(application);
  // Ties the window to the installed desktop entry and icon; without an installation the icon
  // is empty and the platform's default stays.
  QGuiApplication::setDesktopFileName(QStringLiteral("kestrum"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("kestrum")));
  const QStringList arguments = QApplication::arguments().mid(1);
  const auto picture = ReadPictureArguments(arguments);
  const bool checkGuide = arguments == QStringList{QStringLiteral("--check-guide")};
  if (!arguments.isEmpty() && !picture && !checkGuide) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  const QString guidePath = UserGuidePath();
  TForm1 form(guidePath);
  if (picture || checkGuide) {
    // A picture or a check leaves the user's settings and folders alone.
    auto settings = std::make_unique<kestrum::MemorySettingsStore>();
    settings->Write(kestrum::kSaveFolderKey, QDir::tempPath().toStdString());
    form.SetSettings(std::move(settings));
  }
  form.show();
  if (checkGuide) return CheckGuide(form, guidePath);
  if (picture) TakeWindowPicture(form, picture->first, picture->second);
  return QApplication::exec();
}

// Kestrum's window program. Started with "--screenshot FILE" it shows the window, writes a picture
// of it to FILE as PNG and exits, for checking the layout on a machine without a screen. Started
// with "--check-guide" it shows the window, prints the path of the user guide it found and exits
// with 0 when the exercise area holds that guide, 1 when it does not, so that an installation can
// be checked without a screen.
#include <cstdio>
#include <optional>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

#include "app/main_window.h"
#include "app/user_guide.h"

namespace {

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
  // Ties the window to the installed desktop entry and icon; without an installation the icon
  // is empty and the platform's default stays.
  QGuiApplication::setDesktopFileName(QStringLiteral("kestrum"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("kestrum")));
  const QStringList arguments = QApplication::arguments().mid(1);
  const bool screenshot = arguments.size() == 2 && arguments[0] == QStringLiteral("--screenshot");
  const bool checkGuide = arguments == QStringList{QStringLiteral("--check-guide")};
  if (!arguments.isEmpty() && !screenshot && !checkGuide) {
    std::fputs("usage: kestrum [--screenshot FILE.png | --check-guide]\n", stderr);
    return 2;
  }

  const QString guidePath = UserGuidePath();
  TForm1 form(guidePath);
  form.show();
  if (checkGuide) return CheckGuide(form, guidePath);
  if (screenshot) {
    const QString file = arguments[1];
    QTimer::singleShot(0, &form, [&form, file] {
      const bool written = form.grab().save(file, "PNG");
      if (!written) std::fprintf(stderr, "kestrum: cannot write %s\n", qPrintable(file));
      QApplication::exit(written ? 0 : 1);
    });
  }
  return QApplication::exec();
}

// Kestrum's window program. Started with "--screenshot FILE" it shows the window, writes a picture
// of it to FILE as PNG and exits, for checking the layout on a machine without a screen.
#include <cstdio>

#include <QApplication>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

#include "app/chinese_translations.h"
#include "app/main_window.h"
#include "app/user_guide.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Kestrum"));
  QApplication::setApplicationName(QStringLiteral("Kestrum"));
  LoadChineseTranslations(application);
  const QStringList arguments = QApplication::arguments().mid(1);
  const bool screenshot = arguments.size() == 2 && arguments[0] == QStringLiteral("--screenshot");
  if (!arguments.isEmpty() && !screenshot) {
    std::fputs("usage: kestrum [--screenshot FILE.png]\n", stderr);
    return 2;
  }

  TForm1 form(UserGuidePath());
  form.show();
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

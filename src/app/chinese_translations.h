// Qt's own texts in Chinese: the buttons of message boxes (确定、取消、是、否), the file dialog
// and the input box. The translations come from Debian's Qt translation package.
#pragma once

#include <QCoreApplication>

// Installs Qt's Chinese translations into `application`; false when they are not installed, in
// which case Qt's texts stay English and the program works on.
bool LoadChineseTranslations(QCoreApplication& application);

// The user guide: a GBK text file beside the program, or where an installation puts it, shown in
// the exercise area.
#pragma once

#include <optional>

#include <QString>

// "使用说明.txt" in `programFolder` (the build tree), else in "../share/kestrum/" from it (an
// installation); the first of the two when neither holds the file, so that a message about the
// missing guide names the same place as ever.
QString FindUserGuide(const QString& programFolder);

// The guide found from the folder of the program file.
QString UserGuidePath();

// The guide's text with line ends as "\n", or nothing when the file cannot be read.
std::optional<QString> ReadUserGuide(const QString& path);

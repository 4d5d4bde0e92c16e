// The user guide: a GBK text file beside the program, shown in the exercise area.
#pragma once

#include <optional>

#include <QString>

// "使用说明.txt" in the folder of the program file.
QString UserGuidePath();

// The guide's text with line ends as "\n", or nothing when the file cannot be read.
std::optional<QString> ReadUserGuide(const QString& path);

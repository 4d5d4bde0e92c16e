// A question that could lose the user's work or files: "是" and "否", with "否" the default, so
// a hurried Enter keeps what is there.
#pragma once

#include <QString>
#include <QWidget>

bool AskYesNo(QWidget* parent, const QString& question);

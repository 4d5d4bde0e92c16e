// Where the save button suggests its numbered file names.
#pragma once

#include <QString>

// The program's own folder while the program runs from where it was built or unpacked (its
// guide beside it, or no guide at all); for an installed program, whose guide lies in
// "../share/kestrum" and whose folder the user cannot write, `documentsFolder` when it exists and
// the home folder otherwise. With a trailing separator.
QString SheetFolder(const QString& programFolder, const QString& documentsFolder);

// The same for the running program and the user's documents folder.
QString SheetFolder();

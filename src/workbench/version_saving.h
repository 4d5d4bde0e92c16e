// Saving a sheet of versions: each version as a sheet of its own with its answer key, under one
// number, the version's letter after the name: "001tm-A.txt" and "001da-A.txt", "001tm-B.txt"
// and "001da-B.txt", ... The dialog offers the first number whose files are all absent for every
// version; the name chosen there ("001tm.txt") gives the names of all versions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workbench/saving.h"
#include "workbench/sheet.h"

namespace kestrum {

// "001tm.txt" and "B" give "001tm-B.txt": the letter goes before the extension of the file name.
std::string VersionFileName(const std::string& name, const std::string& letter);

// Saves `sheet` (its exercise area cut into versions by SplitVersions; the answer area holds the
// answers the generators wrote) into `folder`, which ends in a path separator. Each version's key
// is derived from its part of the exercise area as it stands; lines that cannot be answered are
// added up in `uncomputedKeyLines`. With a `pdf` writer the dialog also offers PDF files, a file
// per version ("001tm-A.pdf", ...) or all versions in the one file chosen; a ".pdf" name typed
// under the text filter gets the one file. Asks once before replacing any file. Gives the files
// written for a completed save; nothing for a cancelled, refused or failed one. `sheet` must hold
// versions.
std::optional<std::vector<SavedFiles>> SaveVersionSheets(const Sheet& sheet,
                                                         const std::string& folder,
                                                         int divisionPlaces, SaveDialog& dialog,
                                                         MessageSink& sink,
                                                         int& uncomputedKeyLines,
                                                         const PdfWriter& pdf = {});

}  // namespace kestrum

// The names a save suggests and derives: numbered sheets, their answer keys and solved sheets.
// A suggestion takes the first number whose files are all absent from the folder, so a name is
// never offered twice, across restarts too, and a name typed by hand uses up no number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrum {

// What a save writes.
enum class SavedSheetKind {
  kSheetWithKey,  // an exercise sheet ("NNNtm.txt") and its answer key ("NNNda.txt")
  kSolved,        // a solved sheet ("jtNNN.txt")
  kChecked,       // a checked sheet ("pgNNN.txt")
};

// The file for `number` in `folder` (which ends in a path separator); the number has at least
// three digits: "001tm.txt", "jt042.txt", "pg007.txt", "1234tm.txt".
std::string NumberedFileName(SavedSheetKind kind, std::int32_t number, const std::string& folder);

// The numbered name with the lowest number from 1 up whose files (the sheet and, for a sheet with
// a key, its answer key) all do not exist in `folder`; nothing when every number is taken.
std::optional<std::string> SuggestedFileName(SavedSheetKind kind, const std::string& folder);

// The answer key's name for an exercise sheet saved as `sheetName`: every "tm" in the file-name
// part (not in the folder) becomes "da". A file name without "tm" gets "da" before its extension
// ("sheet.txt" gives "sheetda.txt", "sheet" gives "sheetda"), so the key never replaces the sheet.
std::string AnswerKeyName(const std::string& sheetName);

}  // namespace kestrum

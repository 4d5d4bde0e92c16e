/*
 * Builds numbered file names, finds the lowest free number in a folder, and derives an answer
 * key's name from a sheet's name. SuggestedFileName also checks the key name that AnswerKeyName
 * derives, so a sheet is not offered while its key's name is taken.
 */
#include "workbench/save_names.h"

#include <cstdio>
#include <limits>
#include <string_view>

#include "workbench/file_writing.h"

namespace kestrum {

std::string NumberedFileName(SavedSheetKind kind, std::int32_t number, const std::string& folder) {
  char digits[16];
  // "%.3d" pads to at least three digits: 7 gives "007", and 1234 stays "1234".
  std::snprintf(digits, sizeof digits, "%.3d", number);
  std::string name = folder;
  if (kind != SavedSheetKind::kSheetWithKey) {
    return name.append(kind == SavedSheetKind::kSolved ? "jt" : "pg").append(digits).append(".txt");
  }
  return name.append(digits).append("tm.txt");
}

std::optional<std::string> SuggestedFileName(SavedSheetKind kind, const std::string& folder) {
  for (std::int32_t number = 1; number < std::numeric_limits<std::int32_t>::max(); ++number) {
    std::string name = NumberedFileName(kind, number, folder);
    if (PathExists(name)) continue;
    if (kind == SavedSheetKind::kSheetWithKey && PathExists(AnswerKeyName(name))) continue;
    return name;
  }
  return std::nullopt;
}

std::string AnswerKeyName(const std::string& sheetName) {
  // When there is no '/', find_last_of gives npos, and npos + 1 wraps to 0.
  const std::size_t nameStart = sheetName.find_last_of('/') + 1;  // 0 when there is no folder
  std::string key = sheetName.substr(0, nameStart);
  const std::string_view fileName = std::string_view(sheetName).substr(nameStart);
  if (fileName.find("tm") == std::string_view::npos) {
    // "da" goes before the extension: the last "." that does not start the name.
    const std::size_t dot = fileName.find_last_of('.');
    const std::size_t cut = dot == std::string_view::npos || dot == 0 ? fileName.size() : dot;
    return key.append(fileName.substr(0, cut)).append("da").append(fileName.substr(cut));
  }
  // Each "tm" becomes "da", and i skips its second letter, so "tm2tm.txt" gives "da2da.txt".
  for (std::size_t i = 0; i < fileName.size(); ++i) {
    if (fileName.substr(i).starts_with("tm")) {
      key.append("da");
      ++i;
    } else {
      key.push_back(fileName[i]);
    }
  }
  return key;
}

}  // namespace kestrum

/*
 * Chooses the folder the save dialog opens in, and remembers the folder of each completed save
 * under the same settings key. A remembered folder wins only while it still exists. Otherwise the
 * documents folder's "Kestrum" folder is used, and the documents folder itself when that folder
 * cannot be made.
 */
#include "workbench/save_folder.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace kestrum {
namespace {

namespace fs = std::filesystem;

std::string WithSeparator(std::string folder) {
  if (!folder.ends_with('/')) folder.push_back('/');
  return folder;
}

}  // namespace

std::string ChooseSaveFolder(const SettingsStore& store, const std::string& documentsFolder) {
  std::error_code error;
  if (const std::optional<std::string> remembered = store.Read(kSaveFolderKey)) {
    // An empty value or a folder that has since gone falls through to the documents folder.
    if (!remembered->empty() && fs::is_directory(*remembered, error)) {
      return WithSeparator(*remembered);
    }
  }
  const fs::path own = fs::path(documentsFolder) / "Kestrum";
  fs::create_directories(own, error);
  if (fs::is_directory(own, error)) return WithSeparator(own.string());
  return WithSeparator(documentsFolder);
}

void RememberSaveFolder(SettingsStore& store, const std::string& savedFile) {
  store.Write(kSaveFolderKey, fs::path(savedFile).parent_path().string());
}

}  // namespace kestrum

// The folder the save dialog opens in: the folder last saved to, remembered across restarts;
// the first time (or when that folder is gone), a "Kestrum" folder in the user's documents.
#pragma once

#include <string>

#include "workbench/settings_store.h"

namespace kestrum {

inline constexpr const char* kSaveFolderKey = "save/folder";

// The folder with a trailing separator. The documents folder's "Kestrum" folder is created when
// it is chosen, so the dialog can open in it; failing that, the documents folder itself.
std::string ChooseSaveFolder(const SettingsStore& store, const std::string& documentsFolder);

// Remembers the folder of `savedFile` for the next save.
void RememberSaveFolder(SettingsStore& store, const std::string& savedFile);

}  // namespace kestrum

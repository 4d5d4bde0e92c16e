// Files written whole, and the reasons a write fails as Chinese text for the user.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrum {

// Writes `bytes` to a fresh temporary file in the folder of `name`, syncs it and renames it to
// `name`, so `name` holds either its old content or all of the new. Gives the reason on failure
// (SystemErrorText), after the temporary file is removed again.
std::optional<std::string> WriteFileWhole(const std::string& name, std::string_view bytes);

// A system error number as a short Chinese reason, e.g. "没有写入权限" for EACCES; an error
// without a Chinese text gives its number and the system's own words.
std::string SystemErrorText(int error);

// True when something (a file, a folder, a dangling link) has the name `name`.
bool PathExists(const std::string& name);

}  // namespace kestrum

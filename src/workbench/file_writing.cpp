/*
 * Saves a file through a temporary file in the same folder. Its name is built from the process id
 * and an attempt number; it is created exclusively, written fully, synced, closed and then renamed
 * over the target. Any failure removes the temporary file and turns errno into a reason from a
 * fixed table. PathExists checks a name without following a final link.
 */
#include "workbench/file_writing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kestrum {
namespace {

namespace fs = std::filesystem;

// Temporary names tried in turn; the next one only when a name is already taken.
constexpr int kTemporaryNameAttempts = 100;

struct ErrorReason {
  int Error;
  const char* Reason;
};

// The failures a user can meet when saving, in words a teacher understands.
constexpr ErrorReason kErrorReasons[] = {
    {EACCES, "没有写入权限"},
    {EPERM, "没有写入权限"},
    {EROFS, "这个位置是只读的"},
    {ENOENT, "文件夹不存在"},
    {ENOTDIR, "路径中的某一部分不是文件夹"},
    {EISDIR, "同名的文件夹已存在"},
    {ENOSPC, "磁盘空间不足"},
    {EDQUOT, "磁盘配额已用完"},
    {ENAMETOOLONG, "文件名太长"},
    {EEXIST, "同名的文件已存在"},
    {ENOTEMPTY, "同名的文件夹已存在且不为空"},
    {EIO, "读写设备时出错"},
    {EMFILE, "打开的文件太多"},
    {ENFILE, "打开的文件太多"},
    {EXDEV, "不能跨磁盘移动文件"},
    {ETXTBSY, "文件正在被使用"},
    {ELOOP, "路径中的链接太多"},
};

bool WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(file, bytes.data(), bytes.size());
    // A write interrupted by a signal is retried. A write of zero bytes counts as a failure, so
    // the loop cannot spin.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::string SystemErrorText(int error) {
  for (const ErrorReason& row : kErrorReasons) {
    if (row.Error == error) return row.Reason;
  }
  // Errors outside the table give their number and the generic category's text.
  return "系统错误 " + std::to_string(error) + "（" + std::generic_category().message(error) + "）";
}

bool PathExists(const std::string& name) {
  std::error_code error;
  // The error_code overload does not throw, and a failed lookup gives a status that exists reports
  // as absent.
  return fs::exists(fs::symlink_status(name, error));
}

std::optional<std::string> WriteFileWhole(const std::string& name, std::string_view bytes) {
  const fs::path folder = fs::path(name).parent_path();
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    std::string temporaryName(".kestrum-");
    temporaryName.append(std::to_string(::getpid())).append("-").append(std::to_string(attempt));
    const std::string temporary = (folder / temporaryName.append(".tmp")).string();
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL makes a name already in use fail with EEXIST, which moves on to the next attempt. Any
    // other open error ends the save.
    if (file < 0 && errno == EEXIST) continue;
    if (file < 0) return SystemErrorText(errno);

    bool written = WriteAll(file, bytes) && ::fsync(file) == 0;
    // errno is saved at once, before close can change it. A close failure replaces it only when
    // the writes had succeeded.
    int error = errno;
    if (::close(file) != 0 && written) {
      written = false;
      error = errno;
    }
    if (written && std::rename(temporary.c_str(), name.c_str()) == 0) return std::nullopt;
    // When only the rename failed, its errno is the reason; otherwise the saved write or close
    // error stays.
    if (written) error = errno;
    ::unlink(temporary.c_str());
    return SystemErrorText(error);
  }
  // If all 100 names are taken, the reason given is EEXIST.
  return SystemErrorText(EEXIST);
}

}  // namespace kestrum

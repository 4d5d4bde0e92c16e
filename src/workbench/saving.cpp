#include "workbench/saving.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "workbench/gbk.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

// Temporary names tried in turn; the next one only when a name is already taken.
constexpr int kTemporaryNameAttempts = 100;

std::string Quoted(const std::string& text) {
  std::string quoted("“");
  return quoted.append(text).append("”");
}

std::string ErrorText(int error) { return std::generic_category().message(error); }

// The character a conversion stopped at, with its code point, or its bytes when it was not text.
std::string DescribeCharacter(const ConversionFault& fault) {
  char buffer[16];
  std::string description;
  if (fault.Undecodable) {
    description = "字节";
    for (const char byte : fault.Text) {
      std::snprintf(buffer, sizeof buffer, " 0x%02X", static_cast<unsigned char>(byte));
      description.append(buffer);
    }
    return description;
  }
  // A well-formed UTF-8 sequence: the lead byte's payload bits, then six bits per further byte.
  const auto lead = static_cast<unsigned char>(fault.Text.front());
  const std::size_t length = fault.Text.size();
  char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(fault.Text[i]) & 0x3F);
  }
  std::snprintf(buffer, sizeof buffer, "(U+%04X)", static_cast<unsigned>(codePoint));
  return Quoted(fault.Text).append(buffer);
}

// The file bytes of one area, or the message that refuses the save.
std::optional<std::string> EncodeArea(const std::vector<std::string>& lines, const char* areaName,
                                      std::string& message) {
  Conversion file = EncodeGbkLines(lines);
  if (!file.Fault) return std::move(file.Bytes);
  message = areaName;
  message.append("第").append(std::to_string(file.Fault->Line + 1)).append("行的字符");
  message.append(DescribeCharacter(*file.Fault)).append("无法用GBK编码保存，没有写入任何文件。");
  return std::nullopt;
}

// Refuses a name that is empty or names a folder; gives the message, nothing for a usable name.
std::optional<std::string> CheckFileName(const std::string& name) {
  if (name.empty()) return std::string("文件名不能为空。");
  std::error_code error;
  if (fs::path(name).filename().empty() || fs::is_directory(name, error)) {
    return Quoted(name).append("是文件夹，不能作为文件名。");
  }
  return std::nullopt;
}

bool Exists(const std::string& name) {
  std::error_code error;
  return fs::exists(fs::symlink_status(name, error));
}

bool WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(file, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Writes `bytes` to a fresh temporary file in the folder of `name` and renames it to `name`, so
// `name` holds either its old content or all of the new. Gives the error text on failure, when
// the temporary file is removed again.
std::optional<std::string> WriteFileWhole(const std::string& name, std::string_view bytes) {
  const fs::path folder = fs::path(name).parent_path();
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    std::string temporaryName(".kestrum-");
    temporaryName.append(std::to_string(::getpid())).append("-").append(std::to_string(attempt));
    const std::string temporary = (folder / temporaryName.append(".tmp")).string();
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file < 0 && errno == EEXIST) continue;
    if (file < 0) return ErrorText(errno);

    bool written = WriteAll(file, bytes) && ::fsync(file) == 0;
    int error = errno;
    if (::close(file) != 0 && written) {
      written = false;
      error = errno;
    }
    if (written && std::rename(temporary.c_str(), name.c_str()) == 0) return std::nullopt;
    if (written) error = errno;
    ::unlink(temporary.c_str());
    return ErrorText(error);
  }
  return ErrorText(EEXIST);
}

std::string NumberText(std::int32_t saveCounter) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.3d", saveCounter);
  return buffer;
}

}  // namespace

std::optional<std::string> SuggestedFileName(SheetMode mode, std::int32_t saveCounter,
                                             const std::string& folder) {
  std::string name = folder;
  if (mode == SheetMode::kGenerated) {
    return name.append(NumberText(saveCounter)).append("tm.txt");
  }
  if (mode == SheetMode::kSolved) {
    return name.append("jt").append(NumberText(saveCounter)).append(".txt");
  }
  return std::nullopt;
}

std::string AnswerKeyName(const std::string& sheetName) {
  const std::size_t nameStart = sheetName.find_last_of('/') + 1;  // 0 when there is no folder
  std::string key = sheetName.substr(0, nameStart);
  const std::string_view fileName = std::string_view(sheetName).substr(nameStart);
  if (fileName.find("tm") == std::string_view::npos) {
    // "da" goes before the extension: the last "." that does not start the name.
    const std::size_t dot = fileName.find_last_of('.');
    const std::size_t cut = dot == std::string_view::npos || dot == 0 ? fileName.size() : dot;
    return key.append(fileName.substr(0, cut)).append("da").append(fileName.substr(cut));
  }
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

bool SaveSheet(const Sheet& sheet, SheetMode mode, std::int32_t saveCounter,
               const std::string& folder, SaveDialog& dialog, MessageSink& sink) {
  const std::optional<std::string> chosen =
      dialog.ChooseFileName(SuggestedFileName(mode, saveCounter, folder), SaveDialogSettings{});
  if (!chosen || (mode != SheetMode::kSolved && mode != SheetMode::kGenerated)) {
    return false;  // cancelled, or idle: there is nothing to write
  }
  const bool withKey = mode == SheetMode::kGenerated;
  const std::string keyName = withKey ? AnswerKeyName(*chosen) : std::string();

  std::optional<std::string> refusal = CheckFileName(*chosen);
  if (!refusal && withKey) refusal = CheckFileName(keyName);
  if (refusal) {
    sink.ShowMessage(*refusal);
    return false;
  }

  std::string message;
  const std::optional<std::string> sheetBytes = EncodeArea(sheet.Exercises, "题目", message);
  const std::optional<std::string> keyBytes =
      withKey && sheetBytes ? EncodeArea(sheet.Answers, "答案", message) : std::string();
  if (!sheetBytes || !keyBytes) {
    sink.ShowMessage(message);
    return false;
  }

  if (withKey && Exists(keyName)) {
    std::string question("答案文件");
    if (!dialog.Confirm(question.append(Quoted(keyName)).append("已存在，要替换它吗？"))) {
      return false;
    }
  }

  if (const auto error = WriteFileWhole(*chosen, *sheetBytes)) {
    sink.ShowMessage(
        std::string("无法写入文件").append(Quoted(*chosen)).append("：").append(*error));
    return false;
  }
  if (withKey) {
    if (const auto error = WriteFileWhole(keyName, *keyBytes)) {
      message = "无法写入答案文件";
      message.append(Quoted(keyName)).append("：").append(*error);
      sink.ShowMessage(message.append("。题目已保存到").append(Quoted(*chosen)).append("。"));
      return false;
    }
  }

  return true;
}

}  // namespace kestrum

/*
 * Carries out one save. SaveSheet first takes the suggested name, then runs the dialog and checks
 * the chosen names. Next it encodes both areas to GBK, asks before replacing files, and only then
 * writes the sheet followed by its key. With a PdfWriter, a chosen name ending in ".pdf" takes a
 * shorter path that gives the whole sheet to that writer and writes no key file. Each refusal or
 * failure becomes one Chinese message through the MessageSink. SaveConfirmation builds the closing
 * message from the SavedFiles that a completed save returns.
 */
#include "workbench/saving.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "workbench/file_writing.h"
#include "workbench/gbk.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& text) {
  std::string quoted("“");
  return quoted.append(text).append("”");
}

// The character a conversion stopped at, with its code point, or its bytes when it was not text.
std::string DescribeCharacter(const ConversionFault& fault) {
  char buffer[16];
  std::string description;
  // Text that is not valid UTF-8 is shown byte by byte in hex, for example "字节 0x81 0x30".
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
  // The mask keeps the lead byte's payload bits. For "中" (E4 B8 AD), the lead gives 0x4, then (0x4
  // << 6) | 0x38 = 0x138, then (0x138 << 6) | 0x2D = 0x4E2D, which prints "(U+4E2D)".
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
  // Fault lines count from 0, so the message adds 1 to match the line the user sees.
  message.append("第").append(std::to_string(file.Fault->Line + 1)).append("行的字符");
  message.append(DescribeCharacter(*file.Fault)).append("无法用GBK编码保存，没有写入任何文件。");
  return std::nullopt;
}

// Refuses a name that is empty or names a folder; gives the message, nothing for a usable name.
std::optional<std::string> CheckFileName(const std::string& name) {
  if (name.empty()) return std::string("文件名不能为空。");
  std::error_code error;
  // An empty filename() catches a name ending in a separator even when no such folder exists.
  // is_directory catches an existing folder named without one, and the error_code keeps it from
  // throwing.
  if (fs::path(name).filename().empty() || fs::is_directory(name, error)) {
    return Quoted(name).append("是文件夹，不能作为文件名。");
  }
  return std::nullopt;
}

// One question for every file the save would replace; true when nothing would be replaced or the
// user agrees.
bool MayReplace(const SavedFiles& files, SaveDialog& dialog) {
  std::vector<std::string> existing;
  if (PathExists(files.Sheet)) existing.push_back(files.Sheet);
  if (files.Key && PathExists(*files.Key)) existing.push_back(*files.Key);
  // One Confirm covers both files, so a single answer decides for the sheet and its key together.
  if (existing.empty()) return true;
  std::string question("文件");
  question.append(Quoted(existing[0]));
  if (existing.size() == 2) question.append("和").append(Quoted(existing[1]));
  question.append(existing.size() == 2 ? "都已存在，要替换它们吗？" : "已存在，要替换它吗？");
  return dialog.Confirm(question);
}

}  // namespace

bool IsPdfName(const std::string& name) {
  const std::string suffix = fs::path(name).extension().string();
  // extension() keeps the dot, so only four-character suffixes qualify. Each letter is lowercased,
  // so ".PDF" and ".Pdf" also count.
  return suffix.size() == 4 && std::tolower(static_cast<unsigned char>(suffix[1])) == 'p' &&
         std::tolower(static_cast<unsigned char>(suffix[2])) == 'd' &&
         std::tolower(static_cast<unsigned char>(suffix[3])) == 'f';
}

std::string SaveConfirmationOfMany(const std::vector<SavedFiles>& files, int uncomputedKeyLines) {
  std::string sheets;
  std::string keys;
  for (const SavedFiles& saved : files) {
    // Names are joined with "、". Keys are listed only for entries that have one; when none does,
    // the sheet names appear without the "题目" and "答案" labels.
    if (!sheets.empty()) sheets.append("、");
    sheets.append(fs::path(saved.Sheet).filename().string());
    if (!saved.Key) continue;
    if (!keys.empty()) keys.append("、");
    keys.append(fs::path(*saved.Key).filename().string());
  }
  std::string text("已保存到文件夹");
  // The folder comes from the first entry's sheet, so `files` must hold at least one entry.
  text.append(Quoted(fs::path(files.front().Sheet).parent_path().string())).append("：");
  if (!keys.empty()) {
    text.append("题目 ").append(sheets).append("，答案 ").append(keys).append("。");
  } else {
    text.append(sheets).append("。");
  }
  if (uncomputedKeyLines > 0) {
    text.append("其中 ").append(std::to_string(uncomputedKeyLines));
    text.append(" 道题无法计算，答案中写作“计算出错”。");
  }
  return text;
}

std::string SaveConfirmation(const SavedFiles& files, int uncomputedKeyLines) {
  return SaveConfirmationOfMany({files}, uncomputedKeyLines);
}

std::optional<SavedFiles> SaveSheet(const SheetToSave& sheet, const std::string& folder,
                                    SaveDialog& dialog, MessageSink& sink, const PdfWriter& pdf) {
  // Numbers are exhausted only when every int32 number up to the maximum is taken. The save then
  // stops before the dialog opens.
  const std::optional<std::string> suggestion = SuggestedFileName(sheet.Kind, folder);
  if (!suggestion) {
    sink.ShowMessage("文件夹" + Quoted(folder) + "中的编号已全部用完，请换一个文件夹。");
    return std::nullopt;
  }
  SaveDialogSettings settings;
  // The PDF filter is added after kTextFilter, so text stays the kind chosen when the dialog
  // opens.
  if (pdf) settings.Filters.push_back(kPdfFilter);
  const std::optional<std::string> chosen = dialog.ChooseFileName(*suggestion, settings);
  if (!chosen) return std::nullopt;
  // The PDF path checks only the name and asks about replacing the file. It does no GBK encoding,
  // and Key stays empty because the writer puts the key into the same file.
  if (pdf && IsPdfName(*chosen)) {
    const SavedFiles files{*chosen, std::nullopt};
    if (const auto refusal = CheckFileName(files.Sheet)) {
      sink.ShowMessage(*refusal);
      return std::nullopt;
    }
    if (!MayReplace(files, dialog)) return std::nullopt;
    if (const auto error = pdf(files.Sheet, sheet)) {
      sink.ShowMessage(*error);
      return std::nullopt;
    }
    return files;
  }
  const bool withKey = sheet.Kind == SavedSheetKind::kSheetWithKey;
  SavedFiles files{*chosen, std::nullopt};
  // The key's name follows the chosen name, so "001tm.txt" gives "001da.txt".
  if (withKey) files.Key = AnswerKeyName(*chosen);

  std::optional<std::string> refusal = CheckFileName(files.Sheet);
  // The key's name is checked only when the sheet's passed, so at most one refusal is shown.
  if (!refusal && files.Key) refusal = CheckFileName(*files.Key);
  if (refusal) {
    sink.ShowMessage(*refusal);
    return std::nullopt;
  }

  std::string message;
  const std::optional<std::string> sheetBytes = EncodeArea(sheet.Exercises, "题目", message);
  // The key is encoded only when the sheet encoded, so `message` holds the first fault. A save
  // without a key gets an empty string rather than nothing, so the check below passes.
  const std::optional<std::string> keyBytes =
      withKey && sheetBytes ? EncodeArea(sheet.Key, "答案", message) : std::string();
  if (!sheetBytes || !keyBytes) {
    sink.ShowMessage(message);
    return std::nullopt;
  }
  // The replace question comes after every refusal, so the user is never asked about a save that
  // would then be refused.
  if (!MayReplace(files, dialog)) return std::nullopt;

  // The sheet is written first. When the key then fails, the sheet stays written and the message
  // tells where it is.
  if (const auto error = WriteFileWhole(files.Sheet, *sheetBytes)) {
    sink.ShowMessage("无法写入文件" + Quoted(files.Sheet) + "：" + *error + "。");
    return std::nullopt;
  }
  if (files.Key) {
    if (const auto error = WriteFileWhole(*files.Key, *keyBytes)) {
      message = "无法写入答案文件" + Quoted(*files.Key) + "：" + *error + "。";
      sink.ShowMessage(message.append("题目已保存到").append(Quoted(files.Sheet)).append("。"));
      return std::nullopt;
    }
  }
  return files;
}

}  // namespace kestrum

#include "workbench/version_saving.h"

#include <filesystem>
#include <limits>

#include "workbench/answer_key.h"
#include "workbench/file_writing.h"
#include "workbench/sheet_versions.h"

namespace kestrum {
namespace {

// Hands each version's save its derived name; the question before replacing was asked already.
class FixedNameDialog : public SaveDialog {
 public:
  explicit FixedNameDialog(std::string name) : name_(std::move(name)) {}
  std::optional<std::string> ChooseFileName(const std::string&,
                                            const SaveDialogSettings&) override {
    return name_;
  }
  bool Confirm(const std::string&) override { return true; }

 private:
  std::string name_;
};

// Every file the versions write under the sheet name `name`: sheet and key per letter.
std::vector<std::string> VersionFiles(const std::string& name,
                                      const std::vector<VersionLines>& versions) {
  std::vector<std::string> files;
  for (const VersionLines& version : versions) {
    const std::string sheetName = VersionFileName(name, version.Letter);
    files.push_back(sheetName);
    files.push_back(AnswerKeyName(sheetName));
  }
  return files;
}

std::optional<std::string> SuggestedVersionName(const std::string& folder,
                                                const std::vector<VersionLines>& versions) {
  for (std::int32_t number = 1; number < std::numeric_limits<std::int32_t>::max(); ++number) {
    const std::string name = NumberedFileName(SavedSheetKind::kSheetWithKey, number, folder);
    bool free = true;
    for (const std::string& file : VersionFiles(name, versions)) free = free && !PathExists(file);
    if (free) return name;
  }
  return std::nullopt;
}

}  // namespace

std::string VersionFileName(const std::string& name, const std::string& letter) {
  const std::size_t nameStart = name.find_last_of('/') + 1;
  const std::size_t dot = name.find_last_of('.');
  const std::size_t cut = dot == std::string::npos || dot <= nameStart ? name.size() : dot;
  return name.substr(0, cut).append("-").append(letter).append(name.substr(cut));
}

std::optional<std::vector<SavedFiles>> SaveVersionSheets(const Sheet& sheet,
                                                         const std::string& folder,
                                                         int divisionPlaces, SaveDialog& dialog,
                                                         MessageSink& sink,
                                                         int& uncomputedKeyLines) {
  const std::vector<VersionLines> versions = SplitVersions(sheet.Exercises);
  const std::vector<VersionLines> answers = SplitVersions(sheet.Answers);
  const std::optional<std::string> suggestion = SuggestedVersionName(folder, versions);
  if (!suggestion) {
    sink.ShowMessage("文件夹“" + folder + "”中的编号已全部用完，请换一个文件夹。");
    return std::nullopt;
  }
  const std::optional<std::string> chosen = dialog.ChooseFileName(*suggestion, {});
  if (!chosen) return std::nullopt;
  const std::vector<std::string> names = VersionFiles(*chosen, versions);
  std::string existing;
  for (const std::string& name : names) {
    if (!PathExists(name)) continue;
    existing.append(existing.empty() ? "" : "、").append("“").append(name).append("”");
  }
  if (!existing.empty() && !dialog.Confirm("文件" + existing + "已存在，要替换吗？")) {
    return std::nullopt;
  }

  std::vector<SavedFiles> files;
  uncomputedKeyLines = 0;
  for (std::size_t i = 0; i < versions.size(); ++i) {
    Sheet part;
    part.Exercises = versions[i].Lines;
    for (const VersionLines& answer : answers) {
      if (answer.Letter == versions[i].Letter) part.Answers = answer.Lines;
    }
    SheetToSave toSave{SavedSheetKind::kSheetWithKey, part.Exercises, {}, 0};
    toSave.Key = DeriveAnswerKey(part, divisionPlaces, &toSave.UncomputedKeyLines);
    uncomputedKeyLines += toSave.UncomputedKeyLines;
    const std::filesystem::path sheetName(names[2 * i]);
    FixedNameDialog named(names[2 * i]);
    std::optional<SavedFiles> saved =
        SaveSheet(toSave, sheetName.parent_path().string() + "/", named, sink);
    if (!saved) return std::nullopt;
    files.push_back(std::move(*saved));
  }
  return files;
}

}  // namespace kestrum

/*
 * Saves a sheet of versions. VersionContents splits the sheet and derives each version's key.
 * SuggestedVersionName finds a number free for every version, and the dialog's chosen name is
 * turned by PlanFiles into one file or one file per version. WrittenFiles lists every path so that
 * one replace question covers them all, and only then is each file written through SaveSheet.
 * FixedNameDialog gives SaveSheet the planned name, so no second dialog appears.
 */
#include "workbench/version_saving.h"

#include <filesystem>
#include <limits>

#include "workbench/answer_key.h"
#include "workbench/file_writing.h"
#include "workbench/sheet_versions.h"

namespace kestrum {
namespace {

// Hands each file's save its derived name; the question before replacing was asked already.
class FixedNameDialog : public SaveDialog {
 public:
  // ChooseFileName ignores the suggestion and settings and returns the planned name. Confirm
  // always agrees because SaveVersionSheets has already asked about every file.
  explicit FixedNameDialog(std::string name) : name_(std::move(name)) {}
  std::optional<std::string> ChooseFileName(const std::string&,
                                            const SaveDialogSettings&) override {
    return name_;
  }
  bool Confirm(const std::string&) override { return true; }

 private:
  std::string name_;
};

// One version with its letter and the key derived from its exercises as they stand.
struct VersionContent {
  std::string Letter;
  SheetToSave Content;
};

std::vector<VersionContent> VersionContents(const Sheet& sheet, int divisionPlaces) {
  std::vector<VersionContent> contents;
  for (const VersionSheet& version : SplitVersionSheets(sheet)) {
    SheetToSave content{SavedSheetKind::kSheetWithKey, version.Part.Exercises, {}, 0};
    // The key comes from this version's own part, and the count of lines that could not be
    // answered goes into the content itself.
    content.Key = DeriveAnswerKey(version.Part, divisionPlaces, &content.UncomputedKeyLines);
    contents.push_back({version.Letter, std::move(content)});
  }
  return contents;
}

// One version, or all of them, to be written under a name: text files write the key beside the
// sheet, a PDF file holds both.
struct PlannedFile {
  std::string Name;
  SheetToSave Content;
};

// Every file the plan writes: the key beside each text sheet.
std::vector<std::string> WrittenFiles(const std::vector<PlannedFile>& plan) {
  std::vector<std::string> files;
  for (const PlannedFile& file : plan) {
    files.push_back(file.Name);
    // A PDF file holds its key inside it, so only a text sheet adds a separate key file to the
    // list.
    if (!IsPdfName(file.Name)) files.push_back(AnswerKeyName(file.Name));
  }
  return files;
}

// The files under the sheet name `name`: a sheet and a key per version, or a PDF file per
// version, or the versions one after another in one PDF file.
std::vector<PlannedFile> PlanFiles(const std::string& name,
                                   const std::vector<VersionContent>& versions, bool oneFile) {
  // All versions go into one file under the exact chosen name: exercises and keys are concatenated
  // in version order and the uncomputed counts are added up.
  if (oneFile) {
    SheetToSave all{SavedSheetKind::kSheetWithKey, {}, {}, 0};
    for (const VersionContent& version : versions) {
      const SheetToSave& part = version.Content;
      all.Exercises.insert(all.Exercises.end(), part.Exercises.begin(), part.Exercises.end());
      all.Key.insert(all.Key.end(), part.Key.begin(), part.Key.end());
      all.UncomputedKeyLines += part.UncomputedKeyLines;
    }
    return {{name, std::move(all)}};
  }
  std::vector<PlannedFile> files;
  for (const VersionContent& version : versions) {
    // One file per version, for example "001tm.pdf" with "B" gives "001tm-B.pdf".
    files.push_back({VersionFileName(name, version.Letter), version.Content});
  }
  return files;
}

std::optional<std::string> SuggestedVersionName(const std::string& folder,
                                                const std::vector<VersionContent>& versions) {
  // Numbers are tried upward from 1. A number is free only when neither the sheet nor the key of
  // any version exists under it. Nothing is returned when every number is taken.
  for (std::int32_t number = 1; number < std::numeric_limits<std::int32_t>::max(); ++number) {
    const std::string name = NumberedFileName(SavedSheetKind::kSheetWithKey, number, folder);
    bool free = true;
    for (const VersionContent& version : versions) {
      const std::string sheetName = VersionFileName(name, version.Letter);
      free = free && !PathExists(sheetName) && !PathExists(AnswerKeyName(sheetName));
    }
    if (free) return name;
  }
  return std::nullopt;
}

}  // namespace

std::string VersionFileName(const std::string& name, const std::string& letter) {
  // Without a '/', npos + 1 wraps to 0, so the whole name is searched. A dot at or before the
  // start of the file name, as in "a.b/001tm" or ".txt", does not count as an extension, and the
  // letter goes at the end: "a.b/001tm-B".
  const std::size_t nameStart = name.find_last_of('/') + 1;
  const std::size_t dot = name.find_last_of('.');
  const std::size_t cut = dot == std::string::npos || dot <= nameStart ? name.size() : dot;
  return name.substr(0, cut).append("-").append(letter).append(name.substr(cut));
}

std::optional<std::vector<SavedFiles>> SaveVersionSheets(const Sheet& sheet,
                                                         const std::string& folder,
                                                         int divisionPlaces, SaveDialog& dialog,
                                                         MessageSink& sink,
                                                         int& uncomputedKeyLines,
                                                         const PdfWriter& pdf) {
  const std::vector<VersionContent> versions = VersionContents(sheet, divisionPlaces);
  const std::optional<std::string> suggestion = SuggestedVersionName(folder, versions);
  if (!suggestion) {
    // An exhausted folder ends the save before any dialog is shown.
    sink.ShowMessage("文件夹“" + folder + "”中的编号已全部用完，请换一个文件夹。");
    return std::nullopt;
  }
  SaveDialogSettings settings;
  // PDF filters are offered only with a writer. Without one, asPdf is false, so a ".pdf" name is
  // still planned as text files with a letter each.
  if (pdf) settings.Filters = {kTextFilter, kPdfPerVersionFilter, kPdfOfAllVersionsFilter};
  const std::optional<std::string> chosen = dialog.ChooseFileName(*suggestion, settings);
  if (!chosen) return std::nullopt;
  const bool asPdf = pdf && IsPdfName(*chosen);
  // Any PDF name not under the per-version filter, including one typed under the text filter,
  // becomes a single file.
  const bool oneFile = asPdf && dialog.ChosenFilter() != kPdfPerVersionFilter;
  const std::vector<PlannedFile> plan = PlanFiles(*chosen, versions, oneFile);

  std::string existing;
  for (const std::string& name : WrittenFiles(plan)) {
    if (!PathExists(name)) continue;
    // Existing paths are joined with "、" into a single question; a refusal writes nothing.
    existing.append(existing.empty() ? "" : "、").append("“").append(name).append("”");
  }
  if (!existing.empty() && !dialog.Confirm("文件" + existing + "已存在，要替换吗？")) {
    return std::nullopt;
  }

  std::vector<SavedFiles> files;
  // The count is reset before summing, so it covers this save only.
  uncomputedKeyLines = 0;
  for (const PlannedFile& file : plan) {
    uncomputedKeyLines += file.Content.UncomputedKeyLines;
    FixedNameDialog named(file.Name);
    // SaveSheet expects a folder ending in a separator, so one is added to the planned file's
    // parent path.
    const std::string fileFolder = std::filesystem::path(file.Name).parent_path().string() + "/";
    std::optional<SavedFiles> saved = SaveSheet(file.Content, fileFolder, named, sink, pdf);
    // The first save that gives nothing ends the whole save with nothing; later files are not
    // written.
    if (!saved) return std::nullopt;
    files.push_back(std::move(*saved));
  }
  return files;
}

}  // namespace kestrum

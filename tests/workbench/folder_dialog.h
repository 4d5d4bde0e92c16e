// A save-file dialog for tests: it gives the suggested name with its folder swapped for
// `Folder`, or a typed name, or is cancelled, with the kind of file `Filter`; it records the names
// it was shown, the kinds it offered and the questions it was asked, and agrees to every question.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "workbench/saving.h"

namespace kestrum {

class FolderDialog : public SaveDialog {
 public:
  FolderDialog() = default;
  explicit FolderDialog(std::filesystem::path folder) : Folder(std::move(folder)) {}

  std::optional<std::string> ChooseFileName(const std::string& suggestedName,
                                            const SaveDialogSettings& settings) override {
    Suggestions.push_back(suggestedName);
    Offered = settings.Filters;
    if (Cancel) return std::nullopt;
    if (Typed) return Typed;
    return (Folder / std::filesystem::path(suggestedName).filename()).string();
  }
  bool Confirm(const std::string& question) override {
    Questions.push_back(question);
    return true;
  }
  std::optional<FileFilter> ChosenFilter() const override { return Filter; }

  std::filesystem::path Folder;
  bool Cancel = false;
  std::optional<std::string> Typed;
  std::optional<FileFilter> Filter;
  std::vector<FileFilter> Offered;
  std::vector<std::string> Suggestions;
  std::vector<std::string> Questions;
};

}  // namespace kestrum

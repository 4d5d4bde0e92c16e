// The save button: writes the exercise area as an exercise sheet with its answer key, or as a
// solved sheet, into GBK text files with CR LF line ends. The dialog opens on the first free
// numbered name in the folder it is given; replacing a file is asked first, and a completed
// save tells the user which files it wrote.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "workbench/message_sink.h"
#include "workbench/save_names.h"

namespace kestrum {

// One kind of file the dialog offers.
struct FileFilter {
  std::string Name;     // "文本文件"
  std::string Pattern;  // "*.txt"
  std::string Suffix;   // added to a name typed without one while this filter is chosen
  bool operator==(const FileFilter&) const = default;
};

inline const FileFilter kTextFilter{"文本文件", "*.txt", "txt"};
inline const FileFilter kPdfFilter{"PDF 文件", "*.pdf", "pdf"};
// The two ways to save the versions of a sheet as PDF: a file per version ("001tm-A.pdf",
// "001tm-B.pdf", ...) or all of them one after another in one file.
inline const FileFilter kPdfPerVersionFilter{"PDF 文件，每卷一个文件", "*.pdf", "pdf"};
inline const FileFilter kPdfOfAllVersionsFilter{"PDF 文件，各卷合成一个文件", "*.pdf", "pdf"};

// Settings of the save-file dialog.
struct SaveDialogSettings {
  std::vector<FileFilter> Filters{kTextFilter};  // the first is chosen when the dialog opens
  // The save asks itself, in Chinese and for the sheet and its key together.
  bool PromptBeforeOverwriting = false;
  bool HideReadOnly = true;
  bool Resizable = true;
};

// The save-file dialog and the one question a save may ask.
class SaveDialog {
 public:
  virtual ~SaveDialog() = default;
  // Runs the dialog on `suggestedName`, a full path that also names the folder it opens in.
  // Gives the chosen name, nothing when cancelled.
  virtual std::optional<std::string> ChooseFileName(const std::string& suggestedName,
                                                    const SaveDialogSettings& settings) = 0;
  // Asks a yes-or-no question whose safe answer is no; true for yes.
  virtual bool Confirm(const std::string& question) = 0;
  // The kind of file chosen with the last name ChooseFileName gave; nothing when the dialog has
  // no choice of kinds, and then the name's suffix alone decides.
  virtual std::optional<FileFilter> ChosenFilter() const { return std::nullopt; }
};

// Whether `name` ends in ".pdf", in any case.
bool IsPdfName(const std::string& name);

// What the save button writes.
struct SheetToSave {
  SavedSheetKind Kind = SavedSheetKind::kSheetWithKey;
  std::vector<std::string> Exercises;  // the exercise area
  std::vector<std::string> Key;        // the answer key's lines, for a sheet with a key
  int UncomputedKeyLines = 0;          // key lines answered "计算出错"
};

// Writes `sheet` (and its key) as one PDF file at `path`; gives nothing when the file is in place,
// otherwise why not as a one-line message for the user.
using PdfWriter =
    std::function<std::optional<std::string>(const std::string& path, const SheetToSave& sheet)>;

// The files a completed save wrote.
struct SavedFiles {
  std::string Sheet;
  std::optional<std::string> Key;
};

// Shows the dialog on the first free numbered name in `folder` (which ends in a path separator),
// then writes the sheet (and its key) each in full under a temporary name and moves it into
// place. Refuses, with a message and before writing anything, a name that is empty or a folder
// and a sheet with a character GBK cannot hold; asks before replacing existing files. With a
// `pdf` writer the dialog also offers PDF files: a name ending in ".pdf" gets the sheet and its
// key as one PDF instead of text files. Gives the files for a completed save; nothing for a
// cancelled, refused or failed one.
std::optional<SavedFiles> SaveSheet(const SheetToSave& sheet, const std::string& folder,
                                    SaveDialog& dialog, MessageSink& sink,
                                    const PdfWriter& pdf = {});

// The message that ends a completed save: the folder and the files written, and how many key
// lines could not be computed, if any.
std::string SaveConfirmation(const SavedFiles& files, int uncomputedKeyLines);
// The same for the files of several sheets saved into one folder together, named in lists.
std::string SaveConfirmationOfMany(const std::vector<SavedFiles>& files, int uncomputedKeyLines);

}  // namespace kestrum

// The save button: writes a generated sheet as an exercise sheet with its answer key, or a solved
// sheet, as numbered GBK text files. The sheet mode and the file number belong to the workbench's
// state (WorkbenchState), which moves on after a completed save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "workbench/message_sink.h"
#include "workbench/sheet.h"
#include "workbench/sheet_mode.h"

namespace kestrum {

// Settings of the save-file dialog.
struct SaveDialogSettings {
  std::string DefaultSuffix = "txt";  // added to a name typed without one
  std::string FilterName = "*.txt";
  std::string FilterPattern = "*.txt";
  bool PromptBeforeOverwriting = true;
  bool HideReadOnly = true;
  bool Resizable = true;
};

// The save-file dialog and the one question a save may ask.
class SaveDialog {
 public:
  virtual ~SaveDialog() = default;
  // Runs the dialog on `suggestedName` (nothing: the name it last held). Gives the chosen name,
  // nothing when cancelled.
  virtual std::optional<std::string> ChooseFileName(const std::optional<std::string>& suggestedName,
                                                    const SaveDialogSettings& settings) = 0;
  // Asks a yes-or-no question; true for yes.
  virtual bool Confirm(const std::string& question) = 0;
};

// The suggested name in `folder` (which ends in a path separator): number text and "tm.txt" for a
// generated sheet, "jt", number text and ".txt" for a solved one, none when idle. The number text
// is `saveCounter` with at least three digits.
std::optional<std::string> SuggestedFileName(SheetMode mode, std::int32_t saveCounter,
                                             const std::string& folder);

// The answer key's name for an exercise sheet saved as `sheetName`: every "tm" in the file-name
// part (not in the folder) becomes "da". A file name without "tm" gets "da" before its extension
// ("sheet.txt" gives "sheetda.txt", "sheet" gives "sheetda"), so the key never replaces the sheet.
std::string AnswerKeyName(const std::string& sheetName);

// The save button for a sheet in `mode` whose next file number is `saveCounter`. Shows the dialog
// on the suggested name; on OK writes the exercise area (and, for a generated sheet, the answer
// area to the answer key) as GBK with CR LF line ends, each file written in full under a temporary
// name in its folder and then moved into place. Refuses, with a message and before writing
// anything, a name that is empty or a folder and a sheet with a character GBK cannot hold; asks
// before replacing an existing answer key. Gives true for a completed save, after which the
// workbench turns idle, counts the number as used and shows the generate and solve buttons again;
// false for a cancelled, idle, refused or failed save, which leaves the workbench as it was.
bool SaveSheet(const Sheet& sheet, SheetMode mode, std::int32_t saveCounter,
               const std::string& folder, SaveDialog& dialog, MessageSink& sink);

}  // namespace kestrum

// The save button: writes a generated sheet as an exercise sheet with its answer key, or a solved
// sheet, as numbered GBK text files, and returns the workbench to the idle state.
#pragma once

#include <optional>
#include <string>

#include "workbench/message_sink.h"
#include "workbench/sheet.h"

namespace kestrum {

// What the exercise area holds.
inline constexpr int kSheetIdle = 0;       // the user guide, a cleared sheet or a saved one
inline constexpr int kSheetSolved = 1;     // answered by the solve button
inline constexpr int kSheetGenerated = 2;  // written by the generate button

// The window's state that saving reads and changes.
struct SaveState {
  int SheetMode = kSheetIdle;
  int SaveCounter = 1;  // number of the next suggested file name; the show handler starts it at 1
};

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
// is SaveCounter with at least three digits.
std::optional<std::string> SuggestedFileName(const SaveState& state, const std::string& folder);

// The answer key's name for an exercise sheet saved as `sheetName`: every "tm" in the file-name
// part (not in the folder) becomes "da". A file name without "tm" gets "da" before its extension
// ("sheet.txt" gives "sheetda.txt", "sheet" gives "sheetda"), so the key never replaces the sheet.
std::string AnswerKeyName(const std::string& sheetName);

// The save button. Shows the dialog on the suggested name; on OK writes the exercise area (and,
// for a generated sheet, the answer area to the answer key) as GBK with CR LF line ends, each file
// written in full under a temporary name in its folder and then moved into place. Refuses, with a
// message and before writing anything, a name that is empty or a folder and a sheet with a
// character GBK cannot hold; asks before replacing an existing answer key. Gives true for a
// completed save: SheetMode is then idle, SaveCounter one higher, and the window shows the
// generate and solve buttons again. On false `state` is unchanged.
bool SaveSheet(const Sheet& sheet, const std::string& folder, SaveState& state, SaveDialog& dialog,
               MessageSink& sink);

}  // namespace kestrum

// The print button: lays out the exercise area as it stands, with the answer key, and shows it
// in the print preview after the options dialog.
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/memo_lines.h"
#include "workbench/answer_key.h"
#include "workbench/print_option_fields.h"
#include "workbench/printed_sheet.h"
#include "workbench/version_printing.h"

void TForm1::PrintButtonClick() {
  kestrum::PrintSource source;
  source.Sheet = MemoLines(*Memo1);
  if (!kestrum::HoldsExercises(source.Sheet)) return;
  source.Solved = state_.HoldsAnsweredSheet();
  if (!source.Solved) source.Key = KeyForPrinting();

  const std::vector<kestrum::PrintedBlock> blocks = kestrum::ReadPrintedBlocks(source.Sheet);
  const std::string defaultTitle = kestrum::DefaultTitle(kestrum::SheetTypeOf(blocks));
  const std::optional<kestrum::PrintOptions> chosen =
      printDialogs_->ChooseOptions(printOptions_, defaultTitle, source.Solved);
  if (!chosen) return;
  printOptions_ = *chosen;
  kestrum::StorePrintOptions(printOptions_, *settings_);
  const kestrum::PageLayout layout = kestrum::LayOutPrintedSheet(source, printOptions_);
  if (layout.Pages.empty()) {
    sink_.ShowMessage("没有可打印的答案。");
    return;
  }
  printDialogs_->Preview(layout);
}

std::vector<std::string> TForm1::KeyForPrinting() {
  TakeSheet();
  return kestrum::DeriveAnswerKey(state_.CurrentSheet(), SpinEdit8->value(), nullptr);
}


/*
 * Turns the page-shaping options into PrintOptions and writes the PDF through WriteSheetPdf.
 * ReadPrintOptions fills Title, then Columns, then Pages, and returns at the first bad value, so
 * options may be partly filled after an error. WritePdfFile prints the path only on success;
 * otherwise it prints one line to err naming the command.
 */
#include "cli/pdf_output.h"

#include <optional>
#include <ostream>

#include "cli/command.h"
#include "print/pdf_file.h"
#include "workbench/solver.h"

namespace kestrum::cli {
namespace {

struct NamedPages {
  std::string_view Name;
  PageSelection Pages;
};

// The --pages values, matched exactly and case-sensitively.
constexpr NamedPages kPageChoices[] = {
    {"both", PageSelection::kSheetAndKey},
    {"sheet", PageSelection::kSheetOnly},
    {"key", PageSelection::kKeyOnly},
};

}  // namespace

std::string ReadPrintOptions(const CommandLine& line, PrintOptions& options) {
  options.Title = std::string(line.Value(kTitleOption.name));
  // An absent --columns reads as "0", which the help text describes as choosing the column count
  // from the widest exercise.
  const std::optional<int> columns = ReadWholeNumber(line.Value(kColumnsOption.name, "0"));
  if (!columns || *columns < 0 || *columns > kMostColumns) {
    return "--columns must be a whole number from 0 to 5";
  }
  options.Columns = *columns;
  const std::string_view pages = line.Value(kPagesOption.name, "both");
  for (const NamedPages& choice : kPageChoices) {
    if (choice.Name == pages) {
      options.Pages = choice.Pages;
      return {};
    }
  }
  return "--pages must be sheet, key or both";
}

int WritePdfFile(std::string_view command, const std::string& path, const PrintSource& source,
                 const PrintOptions& options, std::ostream& out, std::ostream& err) {
  EnsureGuiApplication();
  // A returned text means the write failed; no value means success.
  if (const std::optional<std::string> failure = WriteSheetPdf(path, source, options)) {
    err << "kestrum-cli " << command << ": " << *failure << '\n';
    return kExitFailure;
  }
  out << path << '\n';
  return kExitOk;
}

}  // namespace kestrum::cli

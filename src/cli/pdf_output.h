// What the PDF-writing subcommands share: the options that shape the pages (--title, --columns,
// --pages) and the writing of the file with its report.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "workbench/page_layout.h"

namespace kestrum::cli {

inline constexpr OptionSpec kTitleOption{"--title", true};
inline constexpr OptionSpec kColumnsOption{"--columns", true};
inline constexpr OptionSpec kPagesOption{"--pages", true};

inline constexpr std::string_view kPdfOptionsHelp =
    "  --title TEXT         the title on the first page of the sheet and of the key (default:\n"
    "                       after the exercise type, such as 整数四则运算练习)\n"
    "  --columns N          columns of exercises, 1 to 5; 0 or left out: as many as the widest\n"
    "                       exercise leaves room to write the answer\n"
    "  --pages P            sheet, key or both (default both: the key on pages of its own)\n";

// Fills `options` from the command line; gives what was wrong, or an empty text.
std::string ReadPrintOptions(const CommandLine& line, PrintOptions& options);

// Writes `source` as a PDF file at `path` and prints the path; on failure writes
// "kestrum-cli COMMAND: REASON" to `err`. Gives the exit status.
int WritePdfFile(std::string_view command, const std::string& path, const PrintSource& source,
                 const PrintOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kestrum::cli

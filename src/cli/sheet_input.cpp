/*
 * Reading helpers shared by the sheet commands. Each one reports its own error through `err` and
 * returns nothing, so callers only pick the exit status.
 */
#include "cli/sheet_input.h"

#include <ostream>

#include "workbench/solver.h"

namespace kestrum::cli {
namespace {

constexpr std::string_view kDefaultPlaces = "2";

}  // namespace

std::optional<int> ReadPlacesOption(const CommandLine& line, const CommandText& text,
                                    std::ostream& err, int& status) {
  // An absent --places reads as "2". "-1", "abc" or anything above kMaxAnswerPlaces is a usage
  // error.
  const std::optional<int> places = ReadWholeNumber(line.Value("--places", kDefaultPlaces));
  if (!places || *places < 0 || *places > kMaxAnswerPlaces) {
    std::string wrong("--places takes a whole number from 0 to ");
    // `status` is written only on this path, so callers set it before the call.
    status = UsageError(err, text, wrong.append(std::to_string(kMaxAnswerPlaces)));
    return std::nullopt;
  }
  return places;
}

std::optional<std::vector<std::string>> ReadSheetLines(std::string_view file,
                                                       std::string_view commandName,
                                                       std::ostream& err) {
  std::vector<std::string> lines;
  // ReadSheetFile gives an error text on failure; with none, `lines` holds the file.
  if (const auto error = ReadSheetFile(file, lines)) {
    err << "kestrum-cli " << commandName << ": " << *error << '\n';
    return std::nullopt;
  }
  return lines;
}

}  // namespace kestrum::cli

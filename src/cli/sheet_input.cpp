#include "cli/sheet_input.h"

#include <cerrno>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "workbench/gbk.h"
#include "workbench/solver.h"

namespace kestrum::cli {
namespace {

constexpr std::string_view kDefaultPlaces = "2";

// The bytes of `file`, or of standard input for "-"; gives what went wrong, nothing when read.
std::optional<std::string> ReadAll(std::string_view file, std::string& bytes) {
  if (file == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) return std::string("standard input: read error");
    return std::nullopt;
  }
  std::ifstream stream{std::string(file), std::ios::binary};
  if (!stream) {
    return std::string(file).append(": ").append(std::generic_category().message(errno));
  }
  bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  if (stream.bad()) return std::string(file).append(": read error");
  return std::nullopt;
}

}  // namespace

std::optional<int> ReadPlacesOption(const CommandLine& line, const CommandText& text,
                                    std::ostream& err, int& status) {
  const std::optional<int> places = ReadWholeNumber(line.Value("--places", kDefaultPlaces));
  if (!places || *places < 0 || *places > kMaxAnswerPlaces) {
    std::string wrong("--places takes a whole number from 0 to ");
    status = UsageError(err, text, wrong.append(std::to_string(kMaxAnswerPlaces)));
    return std::nullopt;
  }
  return places;
}

std::optional<std::vector<std::string>> ReadSheetLines(std::string_view file,
                                                       std::string_view commandName,
                                                       std::ostream& err) {
  std::string bytes;
  if (const auto error = ReadAll(file, bytes)) {
    err << "kestrum-cli " << commandName << ": " << *error << '\n';
    return std::nullopt;
  }
  const Conversion text = DecodeTextFile(bytes);
  if (text.Fault) {
    err << "kestrum-cli " << commandName << ": " << (file == "-" ? "standard input" : file)
        << ": neither UTF-8 nor GBK text (byte " << text.Fault->Offset << ")\n";
    return std::nullopt;
  }
  return SplitLines(text.Bytes);
}

}  // namespace kestrum::cli

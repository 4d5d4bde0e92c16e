#include "cli/solve_command.h"

#include <cerrno>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "workbench/gbk.h"
#include "workbench/solver.h"

namespace kestrum {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 2;
constexpr int kExitUsage = 64;
constexpr int kDefaultPlaces = 2;

constexpr std::string_view kUsage = "usage: kestrum-cli solve [--places P] [FILE|-]\n";
constexpr std::string_view kHelp =
    "Answers every line of the sheet that holds an equals sign (\"=\" or \"＝\") and prints the\n"
    "solved sheet in UTF-8. FILE may be UTF-8 or GBK; \"-\" or no FILE reads standard input.\n"
    "  --places P  decimal places of the answers, 0 to 18 (default 2)\n";

struct SolveOptions {
  int Places = kDefaultPlaces;
  std::string_view File = "-";
};

// Reads the command line into `options`; gives what was wrong, nothing when it is usable.
std::optional<std::string> ReadOptions(const std::vector<std::string_view>& args,
                                       SolveOptions& options) {
  bool fileSeen = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "--places" || arg.starts_with("--places="))) {
      std::string_view value;
      if (arg == "--places") {
        if (i + 1 == args.size()) return std::string("--places needs a value");
        value = args[++i];
      } else {
        value = arg.substr(std::string_view("--places=").size());
      }
      const std::optional<int> places = ReadWholeNumber(value);
      if (!places || *places < 0 || *places > kMaxAnswerPlaces) {
        return std::string("--places takes a whole number from 0 to ")
            .append(std::to_string(kMaxAnswerPlaces));
      }
      options.Places = *places;
    } else if (!optionsEnded && arg.size() > 1 && arg.starts_with('-')) {
      return std::string("unknown option ").append(arg);
    } else if (fileSeen) {
      return std::string("only one FILE may be given");
    } else {
      options.File = arg;
      fileSeen = true;
    }
  }
  return std::nullopt;
}

std::optional<std::string> ReadAll(std::string_view file, std::string& bytes) {
  if (file == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) return std::string("cannot read standard input");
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

int RunSolveCommand(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  for (const std::string_view arg : args) {
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << kHelp;
      return kExitOk;
    }
  }
  SolveOptions options;
  if (const auto wrong = ReadOptions(args, options)) {
    std::cerr << "kestrum-cli solve: " << *wrong << '\n' << kUsage;
    return kExitUsage;
  }

  std::string bytes;
  if (const auto error = ReadAll(options.File, bytes)) {
    std::cerr << "kestrum-cli solve: " << *error << '\n';
    return kExitFailure;
  }
  const Conversion text = DecodeTextFile(bytes);
  if (text.Fault) {
    const std::string_view source = options.File == "-" ? "standard input" : options.File;
    std::cerr << "kestrum-cli solve: " << source << ": neither UTF-8 nor GBK text (byte "
              << text.Fault->Offset << ")\n";
    return kExitFailure;
  }

  SolveReport report;
  for (const std::string& line : AnswerLines(SplitLines(text.Bytes), options.Places, report)) {
    std::cout << line << '\n';
  }
  std::cout.flush();
  if (report.FailedLines > 0) {
    std::cerr << "kestrum-cli solve: " << report.FailedLines
              << " line(s) could not be computed; the first is line " << report.FirstFailedLine
              << ": " << report.FirstFailure << '\n';
    return kExitFailure;
  }
  return std::cout ? kExitOk : kExitFailure;
}

}  // namespace kestrum

// kestrum-cli generate: runs one generator with settings from the command line and writes the
// block of the exercise area, or with --answers that of the answer area, one line per line; or,
// with --out, saves the sheet and its answer key into a folder as the save button does.
#include "cli/generate_command.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command.h"
#include "cli/command_support.h"
#include "cli/constraint_options.h"
#include "cli/options.h"
#include "cli/pdf_output.h"
#include "cli/sheet_options.h"
#include "workbench/exercise_forms.h"
#include "workbench/generators.h"
#include "workbench/generators_lines.h"
#include "workbench/saving.h"
#include "workbench/sheet_versions.h"
#include "workbench/version_saving.h"

namespace kestrum::cli {
namespace {

// Printed after each usage error, and first by --help.
constexpr std::string_view kUsage =
    "usage: kestrum-cli generate [--type int|dec|frac] [--op add|sub|mul|div|mix]\n"
    "         [--min1 N] [--max1 N] [--min2 N] [--max2 N] [--places1 N] [--places2 N]\n"
    "         [--answer-places N] [--count N] [--no-exact-division] [--seed N]\n"
    "         [--distinct] [--no-trivial] [--carry R] [--borrow R] [--remainder R]\n"
    "         [--answer-min N] [--answer-max N] [--proper] [--reduced] [--like-denominators]\n"
    "         [--preset NAME] [--versions N] [--code CODE]\n"
    "         [--terms N] [--brackets] [--blank] [--mix all|add-sub|mul-div]\n"
    "         [--answers | --out DIR\n"
    "          | --pdf FILE [--pdf-per-version] [--title T] [--columns N] [--pages P]]\n";

// Together with kPdfOptionsHelp and kHelpEnd this forms kHelp, so the option list continues across
// the three texts.
constexpr std::string_view kHelpStart =
    "Generates one block of exercises, as the generate button does, and writes the exercise\n"
    "area's block (header \"1.\", one line per exercise, \"***\") to standard output in UTF-8.\n"
    "Options left out take the values the window sets when the exercise type is chosen.\n"
    "\n"
    "  --type T             int, dec or frac (default dec)\n"
    "  --op O               add, sub, mul, div or mix (default add)\n"
    "  --mix M              what mix draws from: all four operations, add-sub (addition and\n"
    "                       subtraction) or mul-div (multiplication and division) (all)\n"
    "  --min1 N, --max1 N   range of the first operand (int: 0 and 999, otherwise 0 and 10)\n"
    "  --min2 N, --max2 N   range of the second operand (int: 0 and 99, otherwise 0 and 1)\n"
    "  --places1 N          decimal places or denominator digits of the first operand,\n"
    "  --places2 N          and of the second, 0 to 6 (defaults 2 and 1)\n"
    "  --answer-places N    decimal places of an integer division's answer, 0 to 5 (2)\n"
    "  --count N            exercises, 0 to 100; 0 writes as many as one run allows (25)\n"
    "  --no-exact-division  integer divisions may leave a remainder (--remainder any)\n"
    "  --seed N             draw from a seeded sequence instead of one seeded by the clock\n"
    "  --terms N            terms of each exercise, 2 to 4 for int and dec, 2 for frac (2);\n"
    "                       the first term takes the first range, the others the second, each\n"
    "                       operation is drawn (mix draws each one), every step is at least 0\n"
    "                       and every division exact\n"
    "  --brackets           with 3 or 4 terms: one pair of brackets where it changes the order\n"
    "                       (sub, div or mix)\n"
    "  --blank              with 2 terms, int or dec: one operand, the first or the second, is\n"
    "                       written as a blank \"（  ）\" and the result is shown; the answers\n"
    "                       give the missing number in the blank\n"
    "\n"
    "Constraints, each met by every exercise as shown; none is on unless given. R is any,\n"
    "none or some:\n"
    "  --distinct           no exercise twice in the block (a+b and b+a count as the same)\n"
    "  --no-trivial         no operand 0, no operand 1 in products and quotients, no a-a, a/a\n"
    "  --carry R            int additions: carries, column by column with the carry in\n"
    "  --borrow R           int subtractions: borrows, column by column\n"
    "  --remainder R        int divisions: none is exact division (the default), some leaves\n"
    "                       a remainder in every one, any either\n"
    "  --answer-min N       int and dec: the exact answer (an int division's quotient) is at\n"
    "  --answer-max N       least N, at most N\n"
    "  --proper             frac: no whole parts\n"
    "  --reduced            frac: every fraction shown in lowest terms\n"
    "  --like-denominators  frac: both fractions have the same denominator\n"
    "When the constraints and ranges allow fewer different exercises than asked (or none),\n"
    "nothing is written and one line names the option to relax.\n"
    "\n"
    "  --preset NAME        start from a preset (kestrum-cli presets lists them); the options\n"
    "                       given besides change it\n"
    "  --versions N         write N versions (1 to 10) of the settings with different\n"
    "                       exercises, each opening with its line \"A卷　编码：CODE\"; with --out\n"
    "                       saved as NNNtm-A.txt and NNNda-A.txt, NNNtm-B.txt, ...\n"
    "  --code CODE          write again the version that CODE names, byte for byte; takes no\n"
    "                       settings, --seed or --versions\n"
    "\n"
    "  --answers            write the answer area's block instead\n"
    "  --out DIR            save the block into the existing folder DIR as the save button\n"
    "                       does, in GBK with CR LF line ends: the exercises to NNNtm.txt and\n"
    "                       the answers to NNNda.txt, NNN the first number (001, 002, ...) whose\n"
    "                       two files do not exist yet; prints the two paths\n"
    "  --pdf FILE           write the block as a printable A4 PDF file instead: the exercises\n"
    "                       with room for the answers, then the key on pages of its own;\n"
    "                       prints the path. Versions follow one another in FILE, each on\n"
    "                       pages of its own\n"
    "  --pdf-per-version    with --pdf and versions: one PDF file per version instead,\n"
    "                       FILE's name with the letter added (sheet-A.pdf, sheet-B.pdf, ...)\n";

constexpr std::string_view kHelpEnd =
    "  --                   end of options\n"
    "\n"
    "Exit status: 0 on success, 2 when an exercise could not be answered, too few exercises\n"
    "are possible or the files could not be written, 64 on a usage error.\n";

// The options that make settings come first, before the nine that do not.
constexpr OptionSpec kOptions[] = {
    {"--type", true},     {"--op", true},      {"--min1", true},
    {"--max1", true},     {"--min2", true},    {"--max2", true},
    {"--places1", true},  {"--places2", true}, {"--answer-places", true},
    {"--count", true},    {"--seed", true},    {"--no-exact-division", false},
    {"--distinct", false},   {"--no-trivial", false}, {"--carry", true},
    {"--borrow", true},      {"--answer-min", true},  {"--answer-max", true},
    {"--remainder", true},   {"--proper", false},     {"--reduced", false},
    {"--like-denominators", false}, {"--preset", true}, {"--versions", true},
    {"--terms", true},       {"--brackets", false},   {"--blank", false},
    {"--mix", true},
    {"--answers", false}, {"--out", true},     {"--help", false}, {"--code", true},
    {"--pdf", true},      {"--pdf-per-version", false}, kTitleOption,
    kColumnsOption,       kPagesOption,
};
// Cuts off the last nine entries: --answers, --out, --help, --code, --pdf, --pdf-per-version and
// the three print options. Every entry before them counts as a settings option for ReadCodeOption,
// so a new option must go on the right side of the cut or the count must change.
constexpr std::span<const OptionSpec> kSettingsOptions =
    std::span(kOptions).first(std::size(kOptions) - 9);

// Built at run time, so kHelp is a std::string, not constexpr. kText below holds views into it and
// is declared after it, so it is initialized from the finished text.
const std::string kHelp = std::string(kHelpStart).append(kPdfOptionsHelp).append(kHelpEnd);

const CommandText kText{"generate", kUsage, kHelp};

// Maps an option word to an int, letting types, operations and mixings share FindNamed.
struct NamedValue {
  std::string_view name;
  int value;
};

constexpr NamedValue kTypes[] = {
    {"int", static_cast<int>(ExerciseType::kInteger)},
    {"dec", static_cast<int>(ExerciseType::kDecimal)},
    {"frac", static_cast<int>(ExerciseType::kFraction)},
};

constexpr NamedValue kOperations[] = {
    {"add", kAddition}, {"sub", kSubtraction},     {"mul", kMultiplication},
    {"div", kDivision}, {"mix", kMixedOperations},
};

// Only used when the final operation is kMixedOperations; see ReadSettings.
constexpr NamedValue kMixings[] = {
    {"all", kMixAllFour}, {"add-sub", kMixAddSubtract}, {"mul-div", kMixMultiplyDivide}};

// A whole-number option: its name, where it goes in the settings, and the values the matching
// control of the window can hold.
struct NumberOption {
  std::string_view name;
  int ExerciseSettings::*field;
  int lowest;
  int highest;
};

// The max options start at 1 and the min options at 0. Whether a min lies below its max is not
// checked here.
constexpr NumberOption kNumberOptions[] = {
    {"--min1", &ExerciseSettings::Min1, 0, kLargestRangeEnd},
    {"--max1", &ExerciseSettings::Max1, 1, kLargestRangeEnd},
    {"--min2", &ExerciseSettings::Min2, 0, kLargestRangeEnd},
    {"--max2", &ExerciseSettings::Max2, 1, kLargestRangeEnd},
    {"--places1", &ExerciseSettings::Places1, 0, kMostPlaces},
    {"--places2", &ExerciseSettings::Places2, 0, kMostPlaces},
    {"--answer-places", &ExerciseSettings::AnswerPlaces, 0, kMostAnswerPlaces},
    {"--count", &ExerciseSettings::Count, 0, kMostExercisesAsked},
    {"--terms", &ExerciseSettings::Terms, kFewestTerms, kMostTerms},
};

// Writes every message to `err` and remembers that there was one.
class StreamSink : public MessageSink {
 public:
  // Counts messages from generation so RunGenerateCommand can turn them into exit status 2 even
  // when output was written.
  explicit StreamSink(std::ostream& err) : err_(err) {}
  void ShowMessage(const std::string& text) override {
    err_ << "kestrum-cli generate: " << text << '\n';
    shown_ = true;
  }
  bool Shown() const { return shown_; }

 private:
  std::ostream& err_;
  bool shown_ = false;
};

// Exact, case-sensitive match by linear scan; "Int" finds nothing.
std::optional<int> FindNamed(std::span<const NamedValue> names, std::string_view text) {
  for (const NamedValue& named : names) {
    if (named.name == text) return named.value;
  }
  return std::nullopt;
}

// The whole text as a decimal number, or nothing.
template <typename Number>
std::optional<Number> ReadNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Fills `settings` from the options; returns what was wrong, or an empty text.
std::string ReadSettings(const CommandLine& line, ExerciseSettings& settings) {
  // Both words are checked before any preset, so a bad --type fails even when --preset would set
  // the type.
  const std::optional<int> type = FindNamed(kTypes, line.Value("--type", "dec"));
  if (!type) return "--type must be int, dec or frac";
  const std::optional<int> operation = FindNamed(kOperations, line.Value("--op", "add"));
  if (!operation) return "--op must be add, sub, mul, div or mix";
  // Defaults follow the --type word, or "dec" when it is absent, even if a preset then changes the
  // type.
  settings = ExerciseSettings::ForType(static_cast<ExerciseType>(*type));
  if (std::string problem = ApplyPresetOption(line, settings); !problem.empty()) return problem;
  if (line.Has("--type")) settings.Type = static_cast<ExerciseType>(*type);
  if (line.Has("--op")) settings.Operation = *operation;
  if (line.Has("--mix")) {
    const std::optional<int> mixing = FindNamed(kMixings, line.Value("--mix"));
    if (!mixing) return "--mix must be all, add-sub or mul-div";
    // Compared after the preset and --op, so a preset whose operation is mix accepts --mix without
    // --op.
    if (settings.Operation != kMixedOperations) return "--mix applies with --op mix";
    settings.Mixing = *mixing;
  }
  if (line.Has("--no-exact-division")) settings.ExactDivision = false;
  if (line.Has("--brackets")) settings.Brackets = true;
  if (line.Has("--blank")) settings.Blank = true;
  // Each number is checked against its control's limits; "--count 5x", "--count -1" and "--count
  // 101" fail if 100 is the largest.
  for (const NumberOption& option : kNumberOptions) {
    if (!line.Has(option.name)) continue;
    const std::optional<int> value = ReadNumber<int>(line.Value(option.name));
    if (!value || *value < option.lowest || *value > option.highest) {
      std::string problem(option.name);
      problem.append(" must be a whole number from ")
          .append(std::to_string(option.lowest))
          .append(" to ")
          .append(std::to_string(option.highest));
      return problem;
    }
    settings.*option.field = *value;
  }
  // Comes after Type and Operation are final, as ReadConstraintOptions needs, and after
  // --no-exact-division, so --remainder can still set ExactDivision.
  if (std::string problem = ReadConstraintOptions(line, settings); !problem.empty()) {
    return problem;
  }
  // An empty text means the settings are accepted.
  return FindSettingsProblem(settings);
}

// A failed evaluation is marked by this suffix on an answer line.
bool IsFailedAnswer(const std::string& line) {
  return std::string_view(line).ends_with(kEvaluationFailedText);
}

// The save dialog of a save without a user: it takes the suggested name, the first free number,
// and replaces no file, which can only exist when another program wrote it meanwhile.
class SuggestedNameDialog : public SaveDialog {
 public:
  explicit SuggestedNameDialog(std::ostream& err) : err_(err) {}
  // Always takes the suggested name; no name is asked for.
  std::optional<std::string> ChooseFileName(const std::string& suggestedName,
                                            const SaveDialogSettings&) override {
    return suggestedName;
  }
  // Declining means no existing file is overwritten; the question goes to `err` so the user sees
  // why.
  bool Confirm(const std::string& question) override {
    err_ << "kestrum-cli generate: " << question << " (not replaced)\n";
    return false;
  }

 private:
  std::ostream& err_;
};

// Saves `sheet` into `folder` under its first free number and prints the two paths; gives the
// exit status.
int SaveIntoFolder(const Sheet& sheet, std::string folder, std::ostream& out, std::ostream& err,
                   MessageSink& sink) {
  // The error_code overload does not throw; an absent path or a plain file both give false.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    err << "kestrum-cli generate: " << folder << ": not a folder\n";
    return kExitFailure;
  }
  // Names are appended directly to the folder, so "out" becomes "out/" first.
  if (!folder.ends_with('/')) folder.push_back('/');
  SuggestedNameDialog dialog(err);
  // A sheet split into versions saves one file pair per version; otherwise a single pair.
  if (!SplitVersions(sheet.Exercises).empty()) {
    // SaveVersionSheets fills this count by reference, and it is not used here.
    int uncomputed = 0;
    const auto files = SaveVersionSheets(sheet, folder, 0, dialog, sink, uncomputed);
    if (!files) return kExitFailure;
    // Prints the exercise path, then the answer path, for each version in order.
    for (const SavedFiles& saved : *files) out << saved.Sheet << '\n' << *saved.Key << '\n';
    return kExitOk;
  }
  const std::optional<SavedFiles> files = SaveSheet(
      {SavedSheetKind::kSheetWithKey, sheet.Exercises, sheet.Answers, 0}, folder, dialog, sink);
  if (!files) return kExitFailure;
  out << files->Sheet << '\n' << *files->Key << '\n';
  return kExitOk;
}

// Writes `sheet` as the PDF file `path`, or with `perVersion` each of its versions as a file of
// its own named after `path` with the version's letter; gives the exit status.
int WritePdfFiles(const Sheet& sheet, const std::string& path, bool perVersion,
                  const PrintOptions& options, std::ostream& out, std::ostream& err) {
  // Without perVersion the list stays empty, and the whole sheet goes into one file.
  const std::vector<VersionSheet> versions = perVersion ? SplitVersionSheets(sheet)
                                                        : std::vector<VersionSheet>{};
  // Also reached with perVersion when the sheet has no versions, since the split is then empty.
  if (versions.empty()) {
    return WritePdfFile("generate", path, {sheet.Exercises, sheet.Answers, false}, options, out,
                        err);
  }
  for (const VersionSheet& version : versions) {
    // Named after `path` plus the letter, "sheet.pdf" giving "sheet-A.pdf" as the help says. The
    // first failure stops the loop, and files written before it stay.
    const int written = WritePdfFile("generate", VersionFileName(path, version.Letter),
                                     {version.Part.Exercises, version.Part.Answers, false},
                                     options, out, err);
    if (written != kExitOk) return written;
  }
  return kExitOk;
}

}  // namespace

// Checks option combinations, then print options, then the code or the settings, versions and
// seed. It then looks for a shortfall, generates, and writes to PDF, to a folder or to standard
// output.
int RunGenerateCommand(std::span<const std::string_view> args, std::ostream& out,
                       std::ostream& err) {
  CommandLine line;
  if (const auto done = ReadCommandLine(args, kOptions, kText, line, out, err)) return *done;
  if (!line.operands.empty()) return UsageError(err, kText, "takes no operands");
  // These conflicts are rejected before any settings are read, so they give exit status 64
  // whatever else is wrong.
  if (line.Has("--out") && line.Has("--answers")) {
    return UsageError(err, kText, "--out saves both areas and takes no --answers");
  }
  if (line.Has("--out") && line.Value("--out").empty()) {
    return UsageError(err, kText, "--out needs a folder");
  }
  if (line.Has("--pdf") && (line.Has("--out") || line.Has("--answers"))) {
    return UsageError(err, kText, "--pdf writes both areas and takes no --out or --answers");
  }
  if (line.Has("--pdf-per-version") && !line.Has("--pdf")) {
    return UsageError(err, kText, "--pdf-per-version needs --pdf FILE");
  }
  PrintOptions printOptions;
  // Read even without --pdf, so a bad print option is a usage error in every mode.
  if (const std::string wrong = ReadPrintOptions(line, printOptions); !wrong.empty()) {
    return UsageError(err, kText, wrong);
  }
  std::optional<SheetCode> code;
  if (line.Has("--code")) {
    std::string problem;
    // ReadCodeOption gets the settings options so it can refuse them next to --code.
    code = ReadCodeOption(line, kSettingsOptions, problem);
    if (!code) return UsageError(err, kText, problem);
  }
  ExerciseSettings settings;
  if (code) {
    // With --code the settings come from the code and ReadSettings is skipped, so no setting
    // option is checked.
    settings = code->Settings;
  } else if (const std::string problem = ReadSettings(line, settings); !problem.empty()) {
    return UsageError(err, kText, problem);
  }
  const std::optional<int> versions = ReadVersionsOption(line);
  // Nullopt means the text is not a whole number from 1 to 10; without --versions a value is still
  // given.
  if (!versions) return UsageError(err, kText, "--versions must be a whole number from 1 to 10");

  // Without --seed this default source is used, one seeded by the clock according to the help.
  RandomSource random;
  if (line.Has("--seed")) {
    // A value above 2^64 - 1, such as 18446744073709551616, is out of range for from_chars and is
    // rejected.
    const std::optional<std::uint64_t> seed = ReadNumber<std::uint64_t>(line.Value("--seed"));
    if (!seed) return UsageError(err, kText, "--seed must be a whole number from 0 to 2^64 - 1");
    random = RandomSource(*seed);
  }
  // Longer exercises are not drawn from the counted spaces of two-term ones.
  if (settings.Terms == kFewestTerms &&
      AnyConstraintChosen(settings.Constraints, settings.Type, settings.Operation)) {
    // On a shortfall nothing is generated or written; only the one line goes to `err`.
    if (const std::optional<Shortfall> shortfall = FindShortfall(settings)) {
      err << "kestrum-cli generate: " << ShortfallLine(*shortfall) << '\n';
      return kExitFailure;
    }
  }
  Sheet sheet;
  StreamSink sink(err);
  // A code rebuilds its version and ignores --versions; more than one version generates all of
  // them; otherwise one block.
  if (code) {
    sheet = WriteVersion(*code, sink);
  } else if (*versions > 1) {
    sheet = GenerateVersions(settings, *versions, random, sink);
  } else {
    GenerateExercises(settings, sheet, random, sink);
  }
  // Generation messages or answer lines ending in kEvaluationFailedText make the status 2, but the
  // output below is still written.
  const bool failed =
      sink.Shown() || std::any_of(sheet.Answers.begin(), sheet.Answers.end(), IsFailedAnswer);

  if (line.Has("--pdf")) {
    const int written = WritePdfFiles(sheet, std::string(line.Value("--pdf")),
                                      line.Has("--pdf-per-version"), printOptions, out, err);
    // A write failure or a generation failure both give 2.
    return written != kExitOk || failed ? kExitFailure : kExitOk;
  }
  if (line.Has("--out")) {
    // The folder text is copied because SaveIntoFolder may append "/".
    const int saved = SaveIntoFolder(sheet, std::string(line.Value("--out")), out, err, sink);
    return saved != kExitOk || failed ? kExitFailure : kExitOk;
  }
  // Standard output gets the exercises unless --answers is given, one line per element.
  for (const std::string& text : line.Has("--answers") ? sheet.Answers : sheet.Exercises) {
    out << text << '\n';
  }
  return failed ? kExitFailure : kExitOk;
}

}  // namespace kestrum::cli

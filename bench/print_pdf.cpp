/*
 * Times writing a 100-exercise sheet and its key as a PDF, once per block type. HundredExercises
 * generates the sheet once, untimed. The timed batch writes the PDF to one temp file again and
 * again, and the file's size is both the consumed result and the printed byte count. The file is
 * removed after all the types.
 */
#include "print_pdf.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "measure.h"
#include "print/pdf_file.h"
#include "throwing_sink.h"
#include "workbench/generators.h"
#include "workbench_blocks.h"

namespace kestrum::bench {
namespace {

constexpr int kRuns = 9;
constexpr int kExercises = 100;

Sheet HundredExercises(ExerciseType type) {
  ExerciseSettings settings = BlockSettings(type, kExercises);
  settings.ExactDivision = false;
  // A fixed seed gives the same sheet for a type on every run of the bench, so the printed byte
  // counts repeat.
  RandomSource random(20240601);
  ThrowingSink sink;
  Sheet sheet;
  GenerateExercises(settings, sheet, random, sink);
  return sheet;
}

}  // namespace

void PrintPdfWriting() {
  // Called once before any sheet is laid out.
  EnsureGuiApplication();
  const std::string path = (std::filesystem::temp_directory_path() / "kestrum-bench.pdf").string();
  std::printf(
      "print: a sheet of %d exercises (mixed operations) and its key laid out and written "
      "as one PDF file, median of %d runs\n",
      kExercises, kRuns);
  for (const BlockType& sheetType : kBlockTypes) {
    const Sheet sheet = HundredExercises(sheetType.type);
    const PrintSource source{sheet.Exercises, sheet.Answers, false};
    const std::vector<double> nanoseconds =
        MedianNanoseconds({[&](long units) {
                            for (long i = 0; i < units; ++i) {
                              // A true result is taken as failure and ends the bench with an
                              // exception.
                              if (WriteSheetPdf(path, source, {}))
                                throw std::runtime_error("the PDF was not written");
                            }
                            return static_cast<long double>(std::filesystem::file_size(path));
                          }},
                          1, kRuns, 0.05);
    // Reads the size from the file the last timed write left.
    std::printf("  %-9s %7.2f ms  (%ju bytes)\n", sheetType.name, nanoseconds[0] / 1e6,
                static_cast<std::uintmax_t>(std::filesystem::file_size(path)));
  }
  std::filesystem::remove(path);
}

}  // namespace kestrum::bench

/*
 * Times the exercise generator writing a block of kBlockSize exercises for each entry of
 * kBlockTypes, and prints the median of kRuns runs in milliseconds. Each type uses its window
 * settings with mixed operations. One seeded random source is shared by a first untimed run and
 * all the timed runs, so later runs draw different numbers. A message from the generator throws
 * through the sink out of the run.
 */
#include "workbench_blocks.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "measure.h"
#include "throwing_sink.h"
#include "workbench/generators.h"

namespace kestrum::bench {
namespace {

constexpr int kRuns = 9;
constexpr int kBlockSize = 1000;

// One run of the generator into a fresh sheet; the exercises it wrote.
long GenerateBlock(const ExerciseSettings& settings, RandomSource& random) {
  // Static, so every run shares one sink; it turns any message into an exception instead of
  // showing it.
  static ThrowingSink sink;
  Sheet sheet;
  GenerateExercises(settings, sheet, random, sink);
  return static_cast<long>(sheet.Exercises.size()) - 2;  // less the header and closing lines
}

}  // namespace

ExerciseSettings BlockSettings(ExerciseType type, int count) {
  ExerciseSettings settings = ExerciseSettings::ForType(type);
  settings.Operation = kMixedOperations;
  settings.Count = count;
  return settings;
}

void PrintWorkbenchBlocks() {
  std::printf("workbench: one generator run asking for %d exercises (window settings of the type, "
              "mixed operations), median of %d runs\n",
              kBlockSize, kRuns);
  for (const BlockType& block : kBlockTypes) {
    const ExerciseSettings settings = BlockSettings(block.type, kBlockSize);
    RandomSource random(20240601);
    // This untimed run gives the printed count and advances the random source before the timed
    // runs begin.
    const long written = GenerateBlock(settings, random);
    const std::vector<double> nanoseconds = MedianNanoseconds(
        {[&](long units) {
          long double total = 0;
          for (long i = 0; i < units; ++i) total += static_cast<long double>(GenerateBlock(settings, random));
          return total;
        }},
        1, kRuns, 0.05);
    // Only the first median is printed; dividing by 1e6 turns nanoseconds into milliseconds.
    std::printf("  %-9s %7.2f ms  (%ld exercises written)\n", block.name, nanoseconds[0] / 1e6,
                written);
  }
}

}  // namespace kestrum::bench

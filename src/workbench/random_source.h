// The generators' pseudo-random numbers: reseeded from the clock before every run, unless a
// seed was given, so that tests and the command line can reproduce a sheet.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace kestrum {

class RandomSource {
 public:
  RandomSource() = default;
  explicit RandomSource(std::uint64_t seed) : seeded_(true), engine_(seed) {}

  // Reseeds from the clock; a seeded source keeps its sequence.
  void Randomize();
  // Uniform in 0 to n - 1; 0 for n <= 0.
  int Random(int n);
  // Uniform in 0 to n - 1 for 64-bit counts; 0 for n == 0.
  std::uint64_t RandomIndex(std::uint64_t n);
  // Uniform in [0, 1).
  double RandomReal();

 private:
  bool seeded_ = false;
  std::mt19937_64 engine_{0};
};

}  // namespace kestrum

#include "workbench/random_source.h"

#include <chrono>

namespace kestrum {

void RandomSource::Randomize() {
  if (seeded_) return;
  engine_.seed(static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

int RandomSource::Random(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

std::uint64_t RandomSource::RandomIndex(std::uint64_t n) {
  if (n == 0) return 0;
  return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(engine_);
}

double RandomSource::RandomReal() {
  // The top 53 bits as a fraction: every double in [0, 1) on a grid of 2^-53, never 1.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace kestrum

#include "measure.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace kestrum::bench {
namespace {

volatile long double consumed = 0;

double SecondsOf(const Batch& batch, long units) {
  const auto start = std::chrono::steady_clock::now();
  Consume(batch(units));
  const auto stop = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(stop - start).count();
}

}  // namespace

void Consume(long double value) { consumed = value; }

double MedianNanoseconds(const Batch& batch, long operationsPerUnit, int runs, double runSeconds) {
  // Grow the batch until it lasts a tenth of a run, then scale it to a whole run.
  long units = 1;
  double seconds = SecondsOf(batch, units);
  while (seconds < runSeconds / 10) {
    units *= 4;
    seconds = SecondsOf(batch, units);
  }
  units = std::max(1L, static_cast<long>(static_cast<double>(units) * runSeconds / seconds));
  std::vector<double> perOperation;
  for (int run = 0; run < runs; ++run) {
    perOperation.push_back(SecondsOf(batch, units) * 1e9 /
                           static_cast<double>(units * operationsPerUnit));
  }
  std::nth_element(perOperation.begin(), perOperation.begin() + runs / 2, perOperation.end());
  return perOperation[runs / 2];
}

}  // namespace kestrum::bench

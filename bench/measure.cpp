/*
 * Sizes and times batches of work side by side. Each batch is first calibrated by quadrupling its
 * unit count until one call lasts a tenth of a run, then scaled up to a whole run. Timed rounds
 * then run every batch once in turn. Each result passes through Consume into a volatile, so the
 * work has to be done.
 */
#include "measure.h"

#include <algorithm>
#include <chrono>

namespace kestrum::bench {
namespace {

// A volatile store can't be removed, so the value, and the work behind it, must be computed.
volatile long double consumed = 0;

double SecondsOf(const Batch& batch, long units) {
  const auto start = std::chrono::steady_clock::now();
  Consume(batch(units));
  const auto stop = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(stop - start).count();
}

}  // namespace

void Consume(long double value) { consumed = value; }

std::vector<double> MedianNanoseconds(const std::vector<Batch>& batches, long operationsPerUnit,
                                      int runs, double runSeconds) {
  // Grow each batch until it lasts a tenth of a run, then scale it to a whole run.
  std::vector<long> units;
  for (const Batch& batch : batches) {
    long count = 1;
    double seconds = SecondsOf(batch, count);
    // With runSeconds 0.02 the count grows 1, 4, 16, … until a call lasts 0.002 s; if 16 units
    // take 0.004 s, the batch gets 16 × 0.02 / 0.004 = 80 units.
    while (seconds < runSeconds / 10) {
      count *= 4;
      seconds = SecondsOf(batch, count);
    }
    units.push_back(std::max(1L, static_cast<long>(static_cast<double>(count) * runSeconds / seconds)));
  }
  std::vector<std::vector<double>> perOperation(batches.size());
  for (int run = 0; run < runs; ++run) {
    for (std::size_t i = 0; i < batches.size(); ++i) {
      perOperation[i].push_back(SecondsOf(batches[i], units[i]) * 1e9 /
                                static_cast<double>(units[i] * operationsPerUnit));
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& times : perOperation) {
    // nth_element only puts the element at runs / 2 into sorted position; with 9 runs that is
    // index 4.
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    medians.push_back(times[runs / 2]);
  }
  return medians;
}

}  // namespace kestrum::bench

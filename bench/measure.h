// Timing: the median over several runs of the time one operation takes.
#pragma once

#include <functional>

namespace kestrum::bench {

// A run of `units` units of work; it returns a value that depends on all of it.
using Batch = std::function<long double(long units)>;

// Runs `batch` `runs` times after a warm-up, each run with as many units as fill about
// `runSeconds` (at least one), and returns the median time of one operation in nanoseconds.
// A unit is `operationsPerUnit` operations.
double MedianNanoseconds(const Batch& batch, long operationsPerUnit, int runs, double runSeconds);

// Keeps a result alive so that the work that produced it is not optimised away.
void Consume(long double value);

}  // namespace kestrum::bench

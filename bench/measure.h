// Timing: the median over several runs of the time one operation takes.
#pragma once

#include <functional>
#include <vector>

namespace kestrum::bench {

// A run of `units` units of work; it returns a value that depends on all of it.
using Batch = std::function<long double(long units)>;

// Times the batches side by side: each is sized to fill about `runSeconds` (at least one unit),
// then `runs` rounds run every batch once in turn, so that a change in the machine's load falls
// on all of them alike. Returns the median time of one operation of each, in nanoseconds; a unit
// is `operationsPerUnit` operations.
std::vector<double> MedianNanoseconds(const std::vector<Batch>& batches, long operationsPerUnit,
                                      int runs, double runSeconds);

// Keeps a result alive so that the work that produced it is not optimised away.
void Consume(long double value);

}  // namespace kestrum::bench

// The constrained rows: the time one generator run takes to write a block of 100 exercises with
// narrow ranges and every setting that applies chosen, and to refuse an impossible one.
#pragma once

namespace kestrum::bench {

void PrintConstrainedBlocks();

}  // namespace kestrum::bench

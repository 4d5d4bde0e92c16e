// The workbench row: the time one generator run takes to write a block of 1000 exercises.
#pragma once

namespace kestrum::bench {

void PrintWorkbenchBlocks();

}  // namespace kestrum::bench

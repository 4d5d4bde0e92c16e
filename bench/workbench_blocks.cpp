#include "workbench_blocks.h"

#include <cstdio>

namespace kestrum::bench {

// The three generators of workbench/generators.h are declared but not written yet; once they
// are, this row times GenerateExercises for a 1000-exercise block of each exercise type.
void PrintWorkbenchBlocks() {
  std::printf("workbench: 1000-exercise block of each type -- not measured yet: the generators "
              "are not written\n");
}

}  // namespace kestrum::bench

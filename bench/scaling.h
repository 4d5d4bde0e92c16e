// The scaling rows: compile time per term of long texts of one shape, at growing lengths.
#pragma once

namespace kestrum::bench {

void PrintScaling();

}  // namespace kestrum::bench

// The print row: the time to lay out and write a sheet of 100 exercises with its key as a PDF.
#pragma once

namespace kestrum::bench {

void PrintPdfWriting();

}  // namespace kestrum::bench

// Printing a sheet of versions: each version on pages of its own, sheet and key, with its header
// line ("A卷　编码：…") before the page numbers of every footer, so a printed page names the code
// that writes its version again.
#pragma once

#include "workbench/page_layout.h"

namespace kestrum {

// LayOutPages for each version of `source` in turn (SplitVersions of the sheet, the key's lines
// of the same letter); LayOutPages itself for a sheet without versions.
PageLayout LayOutPrintedSheet(const PrintSource& source, const PrintOptions& options);

}  // namespace kestrum

// Writes a sheet and its answer key as one PDF file. The file is written in full under a
// temporary name in its folder and then renamed into place, so a failed write never replaces a
// good file. Painting needs a QGuiApplication; EnsureGuiApplication() makes one for programs
// without a window.
#pragma once

#include <optional>
#include <string>

#include "workbench/page_layout.h"

namespace kestrum {

// Writes the pages of `layout` to `path` (A4, no margins). Gives nothing when the file is in
// place, otherwise why not, as a one-line message in Chinese.
std::optional<std::string> WritePdf(const std::string& path, const PageLayout& layout);

// Lays out `source` with `options` (LayOutPages) and writes it as WritePdf does; a layout
// without pages is refused with a message and writes nothing.
std::optional<std::string> WriteSheetPdf(const std::string& path, const PrintSource& source,
                                         const PrintOptions& options);

// Creates an application object on the offscreen platform when the program has none yet, so
// fonts and painting work without a display. It lives until the program ends.
void EnsureGuiApplication();

}  // namespace kestrum

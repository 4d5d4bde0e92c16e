// Paints a laid-out print (PageLayout) on a PDF writer or a printer: one device page per page,
// every text in the printed page's font, places converted from millimetres to device units.
#pragma once

#include <QPagedPaintDevice>

#include "workbench/page_layout.h"

namespace kestrum {

// Paints `layout` on `device`, which must be set to the layout's page size with no margins (or
// print on the full page). False when the device cannot be painted on or refuses a new page.
bool PaintPages(QPagedPaintDevice& device, const PageLayout& layout);

}  // namespace kestrum

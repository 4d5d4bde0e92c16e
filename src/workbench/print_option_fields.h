// The print options in the settings store ("print/title", "print/columns", "print/pages"), so the
// print dialog opens with the options last chosen.
#pragma once

#include "workbench/page_layout.h"
#include "workbench/settings_store.h"

namespace kestrum {

void StorePrintOptions(const PrintOptions& options, SettingsStore& store);

// The stored options; one never written, or stored as text it cannot be, keeps its value in
// `defaults`.
PrintOptions LoadPrintOptions(const SettingsStore& store, const PrintOptions& defaults);

}  // namespace kestrum

/*
 * Saves the print options as three text values in the settings store and reads them back over
 * defaults. The title is stored as it is, the columns as a decimal number, and the page choice as
 * a name indexed by the PageSelection value. For that reason, kPageNames must follow the enum's
 * order.
 */
#include "workbench/print_option_fields.h"

#include <charconv>
#include <string>

namespace kestrum {
namespace {

constexpr const char* kTitleKey = "print/title";
constexpr const char* kColumnsKey = "print/columns";
constexpr const char* kPagesKey = "print/pages";
// By PageSelection.
constexpr const char* kPageNames[] = {"both", "sheet", "key"};

}  // namespace

void StorePrintOptions(const PrintOptions& options, SettingsStore& store) {
  store.Write(kTitleKey, options.Title);
  store.Write(kColumnsKey, std::to_string(options.Columns));
  // Indexes by the enum's value, so an out-of-range Pages would read past the array.
  store.Write(kPagesKey, kPageNames[static_cast<int>(options.Pages)]);
}

PrintOptions LoadPrintOptions(const SettingsStore& store, const PrintOptions& defaults) {
  PrintOptions options = defaults;
  if (const std::optional<std::string> title = store.Read(kTitleKey)) options.Title = *title;
  if (const std::optional<std::string> text = store.Read(kColumnsKey)) {
    int columns = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), columns);
    // The whole text must be a number from 0 to kMostColumns, so "3x" or "6" keeps the default.
    if (!text->empty() && error == std::errc() && end == text->data() + text->size() &&
        columns >= 0 && columns <= kMostColumns) {
      options.Columns = columns;
    }
  }
  if (const std::optional<std::string> pages = store.Read(kPagesKey)) {
    // A name matching none of the three keeps the default.
    for (int i = 0; i < 3; ++i) {
      if (*pages == kPageNames[i]) options.Pages = static_cast<PageSelection>(i);
    }
  }
  return options;
}

}  // namespace kestrum

/*
 * Checks that print options written to an in-memory settings store read back unchanged. A stored
 * value that LoadPrintOptions does not accept falls back to the default passed in with the call.
 */
#include "workbench/print_option_fields.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

TEST(PrintOptionFields, OptionsStoredReadBackAndDamagedOnesKeepTheirDefaults) {
  MemorySettingsStore store;
  StorePrintOptions({"三年级期中练习", 3, PageSelection::kKeyOnly}, store);
  EXPECT_EQ(store.Read("print/pages"), "key");
  // The defaults given here are empty, so each value must come from the store.
  const PrintOptions read = LoadPrintOptions(store, {});
  EXPECT_EQ(read.Title, "三年级期中练习");
  EXPECT_EQ(read.Columns, 3);
  EXPECT_EQ(read.Pages, PageSelection::kKeyOnly);

  // Both damaged values make LoadPrintOptions fall back to the defaults given below: 2 columns and
  // sheet-only pages.
  store.Write("print/columns", "9");
  store.Write("print/pages", "all");
  const PrintOptions damaged = LoadPrintOptions(store, {"", 2, PageSelection::kSheetOnly});
  EXPECT_EQ(damaged.Columns, 2);
  EXPECT_EQ(damaged.Pages, PageSelection::kSheetOnly);

  // An empty store gives every default, the title included.
  const MemorySettingsStore empty;
  EXPECT_EQ(LoadPrintOptions(empty, {"题", 1, PageSelection::kSheetOnly}).Title, "题");
}

}  // namespace
}  // namespace kestrum

/*
 * Lays out a printed sheet that holds versions. SplitVersionSheets splits the sheet and key by
 * letter, LayOutPages lays out each version separately, and each page footer gets the version's
 * header line in front. The pages are joined in version order. A solved sheet, or one without
 * versions, goes to LayOutPages whole.
 */
#include "workbench/version_printing.h"

#include "workbench/sheet_versions.h"

namespace kestrum {

PageLayout LayOutPrintedSheet(const PrintSource& source, const PrintOptions& options) {
  if (source.Solved) return LayOutPages(source, options);
  const std::vector<VersionSheet> versions = SplitVersionSheets({source.Sheet, source.Key, 0});
  if (versions.empty()) return LayOutPages(source, options);
  PageLayout joined;
  for (const VersionSheet& version : versions) {
    const std::vector<std::string>& lines = version.Part.Exercises;
    PageLayout layout = LayOutPages({lines, version.Part.Answers, false}, options);
    for (PrintedPage& page : layout.Pages) {
      for (TextItem& text : page.Texts) {
        if (text.Role == TextRole::kFooter) text.Text = lines.front() + "　" + text.Text;
      }
    }
    // The first version's layout is taken whole, so every field of the result other than Pages
    // comes from it.
    if (joined.Pages.empty()) {
      joined = std::move(layout);
      continue;
    }
    joined.Pages.insert(joined.Pages.end(), std::make_move_iterator(layout.Pages.begin()),
                        std::make_move_iterator(layout.Pages.end()));
  }
  return joined;
}

}  // namespace kestrum

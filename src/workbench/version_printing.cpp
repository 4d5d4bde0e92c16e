#include "workbench/version_printing.h"

#include "workbench/sheet_versions.h"

namespace kestrum {

PageLayout LayOutPrintedSheet(const PrintSource& source, const PrintOptions& options) {
  const std::vector<VersionLines> versions = SplitVersions(source.Sheet);
  if (versions.empty() || source.Solved) return LayOutPages(source, options);
  const std::vector<VersionLines> keys = SplitVersions(source.Key);
  PageLayout joined;
  for (const VersionLines& version : versions) {
    PrintSource part{version.Lines, {}, false};
    for (const VersionLines& key : keys) {
      if (key.Letter == version.Letter) part.Key = key.Lines;
    }
    PageLayout layout = LayOutPages(part, options);
    for (PrintedPage& page : layout.Pages) {
      for (TextItem& text : page.Texts) {
        if (text.Role == TextRole::kFooter) text.Text = version.Lines.front() + "　" + text.Text;
      }
    }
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

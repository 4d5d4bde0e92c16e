#include "app/user_guide.h"

#include <gtest/gtest.h>

#include "tests/app/guide_layout.h"

namespace kestrum {
namespace {

struct GuideCase {
  const char* Name;
  GuideEntry BesideProgram;
  GuideEntry Installed;
  const char* Expected;  // below the top of the layout
};

constexpr GuideCase kGuideCases[] = {
    {"only beside the program", GuideEntry::kFile, GuideEntry::kNothing, "bin/使用说明.txt"},
    {"only installed", GuideEntry::kNothing, GuideEntry::kFile, "share/kestrum/使用说明.txt"},
    {"both: the program's folder wins", GuideEntry::kFile, GuideEntry::kFile,
     "bin/使用说明.txt"},
    {"neither: the program's folder is named", GuideEntry::kNothing, GuideEntry::kNothing,
     "bin/使用说明.txt"},
    {"a folder of that name is no guide", GuideEntry::kFolder, GuideEntry::kFile,
     "share/kestrum/使用说明.txt"},
};

TEST(FindUserGuide, LooksBesideTheProgramThenInTheInstalledDataFolder) {
  for (const GuideCase& row : kGuideCases) {
    SCOPED_TRACE(row.Name);
    const GuideLayout layout(row.BesideProgram, row.Installed);
    EXPECT_EQ(FindUserGuide(layout.Bin()).toStdString(), layout.Path(row.Expected));
  }
}

}  // namespace
}  // namespace kestrum

#include "core/formats/package_lists.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace core {
namespace {

// What a new list must keep to: a name of its own, a slot of its own in the integrity list's
// always-recorded lines, and a source folder exactly when a save rebuilds it.
TEST(PackageLists, EveryListHasItsOwnNameSlotAndSource) {
  std::set<std::string_view> names;
  std::set<int> slots;
  for (const PackageList* list : kPackageLists) {
    EXPECT_TRUE(names.insert(list->file).second) << list->file;
    EXPECT_TRUE(list->file.ends_with(".cfg")) << list->file;
    EXPECT_EQ(packageListNamed(list->file), list);
    EXPECT_FALSE(list->item.empty()) << list->file;
    if (list->integritySlot >= 0) {
      EXPECT_TRUE(slots.insert(list->integritySlot).second) << list->file;
      EXPECT_LT(list->integritySlot, 14) << list->file;
    }
    EXPECT_EQ(rebuiltAtSave(*list), !list->sourceFolder.empty()) << list->file;
    // A list a save writes as "<>" must read back as none.
    if (list->empty == EmptyList::marker) {
      EXPECT_TRUE(list->noneMarker) << list->file;
    }
  }
  EXPECT_EQ(packageListNamed("mainsettings.cfg"), nullptr);
}

// Each list's own way of saying "none", as the installer reads it.
TEST(PackageLists, TheInstallerReadsEachListsNoneAsNoEntries) {
  struct Case {
    const PackageList& list;
    const char* bytes;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {kFontsList, "<>\r\nx.ttf\r\n", {}},
      {kFontsList, "x.ttf\r\n<>\r\n", {"x.ttf", "<>"}},
      {kExecutablesList, "<>\r\nx.exe\r\n", {}},
      {kFilesList, "<>\r\n", {"<>"}},  // a name like any other: the check refuses it
      {kFoldersList, "a\r\n\r\nb\r\n", {}},
      {kMsiList, "\r\nx.msi\r\n", {}},
      {kMsiList, "<>\r\n", {"<>"}},
  };
  for (const Case& c : cases) EXPECT_EQ(readPackageList(c.list, c.bytes).entries, c.entries) << c.list.file;
  EXPECT_EQ(readPackageList(kExecutablesList, "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n").cut, 2u);
}

}  // namespace
}  // namespace core

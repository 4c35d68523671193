#include "pages/working_files.h"

#include <gtest/gtest.h>

#include "pages/page_list.h"

namespace kinlist {
namespace {

TEST(WorkingFilesTest, NamesCarryTheSlotNumber) {
  EXPECT_EQ(working_copy_name(0), "temp0");
  EXPECT_EQ(working_copy_name(7), "temp7");
  EXPECT_EQ(working_copy_name(600), "temp600");
}

// The name of every slot's working copy is read back as that slot, and no
// other name is read as a working copy's.
TEST(WorkingFilesTest, AWorkingCopyNameIsReadBackAsItsSlot) {
  for (int slot = 0; slot < page_slot_count; ++slot) {
    EXPECT_EQ(working_copy_slot(working_copy_name(slot)), slot);
  }
  for (const char* name : {"temp", "temp601", "temp007", "temp00", "temp6000", "temp1a", "temp-1",
                           "temp+1", " temp1", "Temp1", "tempo", "dir.bat", ""}) {
    EXPECT_EQ(working_copy_slot(name), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace kinlist

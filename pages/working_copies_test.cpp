#include "pages/working_copies.h"

#include <gtest/gtest.h>

namespace kinlist {
namespace {

TEST(WorkingCopiesTest, BatchLinesForThreePages) {
  PageList pages;
  pages[598] = "1901-02-03_smith.htm";
  pages[599] = "1950_a b.htm";
  pages[600] = "x.htm tail";
  EXPECT_EQ(copy_batch_lines(pages),
            (std::vector<std::string>{"copy 1901-02-03_smith.htm temp598",
                                      "copy 1950_a b.htm temp599", "copy x.htm tail temp600"}));
  EXPECT_EQ(cleanup_batch_lines(pages, {"temp", "dir.bat"}),
            (std::vector<std::string>{"del temp598", "del temp599", "del temp600", "del temp",
                                      "del dir.bat"}));
  EXPECT_EQ(cleanup_batch_lines(PageList{}, {"x"}), std::vector<std::string>{"del x"})
      << "no pages: only the other files";
}

TEST(WorkingCopiesTest, AFullListCoversEverySlot) {
  PageList pages;
  for (std::size_t slot = 0; slot < pages.size(); ++slot)
    pages[slot] = "p" + std::to_string(slot) + ".htm";
  const auto copies = copy_batch_lines(pages);
  ASSERT_EQ(copies.size(), 601u);
  EXPECT_EQ(copies.front(), "copy p0.htm temp0");
  EXPECT_EQ(copies.back(), "copy p600.htm temp600");
  EXPECT_EQ(cleanup_batch_lines(pages, {}).size(), 601u);
}

}  // namespace
}  // namespace kinlist

#include "pages/page_list.h"

#include <gtest/gtest.h>

namespace kinlist {
namespace {

TEST(PageListTest, NameOfListingLine) {
  struct Case {
    const char* label;
    std::string line;
    std::optional<std::string> name;
  };
  const std::string long_name(230, 'n');
  const std::vector<Case> cases = {
      {"a listing line", "2026-12-22  11:28   1234 1901-02-03_smith.htm", "1901-02-03_smith.htm"},
      {"capital extension", "1234 SMITH.HTM", std::nullopt},
      {"no .htm at all", "     3 file(s)     12345 bytes", std::nullopt},
      {"index.htm", "1234 index.htm", std::nullopt},
      {"index.html", "1234 index.html", std::nullopt},
      {"oldindex.htm", "1234 oldindex.htm", std::nullopt},
      {"leeg.htm", "1234 leeg.htm", std::nullopt},
      {"afscheid_qor.htm", "1234 afscheid_qor.htm", std::nullopt},
      {"an exclusion elsewhere in the line", "index.htm 1234 a.htm", std::nullopt},
      {"a.html", "1234 a.html", "a.html"},
      {"a blank inside the name", "1234 my page.htm", "page.htm"},
      {"the name alone", "x.htm", "x.htm"},
      {"the line begins with .htm", ".htm", ".htm"},
      {"a tab is no blank", "1234\tx.htm", "1234\tx.htm"},
      {".htm twice", "12 a.htm b.htm", "a.htm b.htm"},
      {"at most 200 bytes", "12 " + long_name + ".htm", long_name.substr(0, 200)},
      {"empty line", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(page_name_of_line(c.line), c.name) << c.label;
    // The whole name is the same text, not cut at 200 bytes.
    const auto whole = whole_page_name_of_line(c.line);
    ASSERT_EQ(whole.has_value(), c.name.has_value()) << c.label;
    if (whole) {
      EXPECT_EQ(whole->substr(0, 200), *c.name) << c.label;
    }
  }
  EXPECT_EQ(whole_page_name_of_line("12 " + long_name + ".htm"), long_name + ".htm");
}

TEST(PageListTest, ByteOrder) {
  const std::vector<std::pair<std::string, std::string>> ascending = {
      {"", "a.htm"},       {"B.htm", "a.htm"},
      {"a.htm", "a.html"}, {"1901-05-01_x.htm", "1901-12-01_a.htm"},
      {" x", "-x"},        {"-x", ".x"},
      {"9", "A"},          {"Z", "_"},
      {"_", "a"},          {"z", "\x80"},
      {"\x7f", "\xff"},
  };
  for (const auto& [lower, higher] : ascending) {
    EXPECT_TRUE(page_name_less(lower, higher)) << lower << " < " << higher;
    EXPECT_FALSE(page_name_less(higher, lower)) << higher << " < " << lower;
  }
  EXPECT_FALSE(page_name_less("same", "same"));
}

// The page list a listing gives, its lines taken one at a time.
PageList list_of(const std::vector<std::string>& lines, int* left_out = nullptr,
                 std::vector<std::string>* left_out_names = nullptr) {
  PageList pages;
  PageListReader reader(pages, left_out_names);
  for (const std::string& line : lines) reader.take_line(line);
  const int dropped = reader.finish();
  if (left_out) *left_out = dropped;
  return pages;
}

TEST(PageListTest, ReadsAndSortsIntoTheTopSlots) {
  const PageList pages =
      list_of({" Listing", "1 c.htm", "2 a.htm", "3 SMITH.HTM", "4 b.htm", " 3 file(s)"});
  EXPECT_EQ(pages[598], "a.htm");
  EXPECT_EQ(pages[599], "b.htm");
  EXPECT_EQ(pages[600], "c.htm");
  for (std::size_t slot = 0; slot < 598; ++slot) EXPECT_EQ(pages[slot], "") << slot;
}

TEST(PageListTest, NoQualifyingLineLeavesEverySlotEmpty) {
  const PageList pages = list_of({"nothing here"});
  for (const std::string& slot : pages) EXPECT_EQ(slot, "");
}

TEST(PageListTest, At601NamesFurtherNamesAreCountedAndLeftOut) {
  std::vector<std::string> listing;
  for (int i = 0; i < 605; ++i) listing.push_back("1 p" + std::to_string(1000 + i) + ".htm");
  int left_out = 0;
  std::vector<std::string> left_out_names;
  const PageList pages = list_of(listing, &left_out, &left_out_names);
  EXPECT_EQ(left_out, 4);
  EXPECT_EQ(left_out_names,
            (std::vector<std::string>{"p1601.htm", "p1602.htm", "p1603.htm", "p1604.htm"}));
  EXPECT_EQ(pages[0], "p1000.htm");
  EXPECT_EQ(pages[600], "p1600.htm");
}

}  // namespace
}  // namespace kinlist

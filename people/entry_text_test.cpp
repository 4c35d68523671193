#include "people/entry_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kinlist::build {
namespace {

// An entry of a section, its one link written "[text](file)".
PageEntry entry(Section section, std::string_view marked) {
  PageEntry made;
  made.section = section;
  made.line = 1;
  const std::size_t open = marked.find('[');
  const std::size_t middle = marked.find("](");
  if (open == std::string_view::npos || middle == std::string_view::npos) {
    made.text = marked;
    return made;
  }
  const std::size_t close = marked.find(')', middle);
  made.text =
      std::string(marked.substr(0, open)) + std::string(marked.substr(open + 1, middle - open - 1));
  made.links.push_back(
      {std::string(marked.substr(middle + 2, close - middle - 2)), open, made.text.size()});
  made.text += marked.substr(close + 1);
  return made;
}

// Where an entry's name begins and ends: after a number and a parent's
// label, whose word the entry keeps, up to the first comma, bracket or
// semicolon, or past a comma to the end of a birth surname.
TEST(EntryTextTest, AnEntrysNumberAndLabelAreNoPartOfItsName) {
  struct FormCase {
    Section section;
    const char* marked;
    const char* name;
    const char* label;
  };
  const std::vector<FormCase> cases = {
      {Section::children, "1. Barbara Hess", "Barbara Hess", ""},
      {Section::children, "12) Ann Jones, born 1818", "Ann Jones", ""},
      {Section::children, "1790 Barbara", "1790 Barbara", ""},
      {Section::children, "12.6.1790 Barbara", "12.6.1790 Barbara", ""},
      {Section::parents, "Vater: Johann Nikolaus Schäfer, Ackermann in Ober-Olm",
       "Johann Nikolaus Schäfer", "Vater"},
      {Section::parents, "père : [Claude LEFÈVRE](1740_claude.htm), tisserand", "Claude LEFÈVRE",
       "père"},
      {Section::parents, "vader: Joos Baert, landbouwer", "Joos Baert", "vader"},
      {Section::parents, "MOTHER: N.N.", "N.N.", "MOTHER"},
      {Section::parents, "Stiefvater: Hans Bos", "Stiefvater: Hans Bos", ""},
      {Section::married, "2. [Anna Maria Klein](1770_anna.htm), 14. Jan. 1800", "Anna Maria Klein",
       ""},
      {Section::married, "Rebecca Miller, geb. Kline, Witwe, 1853", "Rebecca Miller, geb. Kline",
       ""},
      {Section::married, "Mary Ann Jones, née de La Fontaine (1818-1889)",
       "Mary Ann Jones, née de La Fontaine", ""},
      {Section::children, "Barbara, geb. 12.6.1790", "Barbara", ""},
      {Section::children, "Hannah, born at Ee", "Hannah", ""},
      {Section::children, "Hugh, born Holyhead Cemetery Road Nr", "Hugh", ""},
  };
  for (const FormCase& c : cases) {
    std::vector<PageEntry> entries = {entry(c.section, c.marked)};
    read_entry_forms(entries);
    EXPECT_EQ(name_of_entry(entries[0], name_end(entries[0])), c.name) << c.marked;
    EXPECT_EQ(entries[0].label, c.label) << c.marked;
  }
}

// A line of the children section that ends with a colon introduces the
// entries after it, up to the next such line or the section's end.
TEST(EntryTextTest, ALineEndingWithAColonIntroducesTheChildrenAfterIt) {
  std::vector<PageEntry> entries = {entry(Section::married, "Maria:"),
                                    entry(Section::children, "aus der 1. Ehe:"),
                                    entry(Section::children, "1. Barbara"),
                                    entry(Section::children, "2. Johann Georg"),
                                    entry(Section::children, "du second lit :"),
                                    entry(Section::children, "3. Margaretha"),
                                    entry(Section::parents, "Vater:")};
  read_entry_forms(entries);
  std::vector<std::string> forms;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const PageEntry& entry = entries[i];
    forms.push_back(std::to_string(i) + (entry.introduces ? " introduces" : "") +
                    (entry.introduced_by ? " after " + std::to_string(*entry.introduced_by) : ""));
  }
  EXPECT_EQ(forms, (std::vector<std::string>{"0", "1 introduces", "2 after 1", "3 after 1",
                                             "4 introduces", "5 after 4", "6"}));
}

}  // namespace
}  // namespace kinlist::build

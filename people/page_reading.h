#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "people/family.h"

// What one page says, as its reader (people/page_reader.h) takes it from
// the page: the texts as a browser shows them, in UTF-8, not yet put
// together with the other pages.

namespace kinlist {

// The sections of a page, each opened by a line that shows its label and
// closed by the next rule line <HR> or the next section's label.
enum class Section { none, parents, married, children, residence, documents };

// A link of an entry: the file it names (reduced to the file name, empty
// for a target elsewhere) and where its text stands in the entry's text.
struct EntryLink {
  std::string file;
  std::size_t begin = 0;
  std::size_t end = 0;

  bool operator==(const EntryLink&) const = default;
};

// A line of the parents, married or children section as a browser shows it:
// the text up to the next line break (<BR>, <P>, <LI> and the like).
struct PageEntry {
  Section section = Section::none;
  std::int32_t line = 0;  // the line where its text begins
  std::string text;
  std::vector<EntryLink> links;

  // Its form as families write it, which the build of the family reads
  // before anything else (read_entry_forms() of people/entry_text.h):
  std::size_t name_begin = 0;  // where its name begins, after a number and a label
  std::string label;  // the label's word as written, "Vater" of "Vater: ..."; empty for none
  // A line of the children section such as "aus der 1. Ehe:", which names
  // no one and introduces the entries after it.
  bool introduces = false;
  // The entry (its place in the page's entries) that introduces this one.
  std::optional<std::size_t> introduced_by;
};

// A line of the page (the residence and documents sections, the lines
// before the first section), with the web addresses it links (control
// characters in them as blanks, blanks collapsed, as a browser reads an
// address).
struct PageLine {
  std::string text;
  std::int32_t line = 0;
  std::vector<std::string> addresses;
};

struct PageReading {
  std::string page;
  std::string title;  // the first <TITLE>, as shown; empty where there is none
  std::int32_t title_line = 0;
  std::string heading;  // the first <H1>, as shown
  std::int32_t heading_line = 0;
  std::int32_t parents_line = 0;   // the line of the (first) parents heading; 0 for none
  std::int32_t married_line = 0;   // the same of the married section's heading
  std::int32_t children_line = 0;  // and of the children section's
  bool blank_parent_link = false;  // its parents section links the blank page name ".htm"
  std::vector<PageEntry> entries;  // of the parents, married and children sections, in order
  std::vector<PageLine> residence;
  std::vector<PageLine> documents;
  std::vector<PageLine> life_lines;       // the lines before the first rule or section
  std::vector<std::string> linked_files;  // every file of this folder it links, once, in order
  // What the bounds of family.h left out, in the order of the lines.
  std::vector<LeftOut> left_out;
  // The page could not be read to its end, and nothing of it counts
  // (FamilyReader::forget_page_lines()).
  bool unread = false;
};

}  // namespace kinlist

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/family.h"
#include "people/page_reader.h"
#include "people/page_reading.h"

namespace kinlist {

// Reads the people model from every page of the folder, fed page by page
// and line by line, so that the pages need not be held at once: only what
// each says of people is kept. Lines arrive whole, without their line end
// (the run joins the 261-byte pieces of its line reader before it feeds
// them). Every page of the folder counts, not only the 601 of the index.
class FamilyReader {
 public:
  explicit FamilyReader(const LabelSet& labels);

  // Begins the next page; a page that was begun and not ended is ended.
  void begin_page(std::string page_name);
  void read_line(std::string_view line);
  void end_page();
  // Forgets the lines read of the page begun, one that could not be read
  // to its end: it stands in the family as a page of which nothing was
  // read, so that only what other pages say of it counts.
  void forget_page_lines(std::string page_name);

  // The family of all pages read, in the pages' name order whatever the
  // order they came in. The pages are handed over: the reader is empty
  // afterwards.
  Family family();

 private:
  FoldedLabels labels_;
  std::optional<PageReader> page_;
  bool page_unread_ = false;
  std::vector<PageReading> pages_;
};

// The family of pages given whole, each as its name and its text (lines
// parted by LF or CR LF): for tests and small tools.
struct PageText {
  std::string name;
  std::string text;
};
Family read_family(const std::vector<PageText>& pages, const LabelSet& labels = {});

}  // namespace kinlist

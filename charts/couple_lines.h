#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "charts/person_links.h"
#include "pages/language_words.h"
#include "people/family.h"

namespace kinlist {

struct LabelSet;

// The line of each couple above its children in the way down of a chart,
// as seen from one of the two (the partner named, with what the pages say of
// the marriage and its pages; for a parent alone, the label of the
// children), made once for a family and kept, as the people are
// (PersonLinks): the way down of every ancestor shows the same couples, and
// the marriage's words took as long to make as the rest of the line.
class CoupleLines {
 public:
  // The words of `language`, the labels as `labels` gives them.
  CoupleLines(const Family& family, const LabelSet& labels, Language language);

  // Appends the line of `couple` as `person`, one of its two, sees it.
  void append(std::string& html, PersonLinks& links, CoupleIndex couple, PersonIndex person);

 private:
  struct Made {
    std::size_t start = 0;
    std::size_t size = 0;  // 0 until made: a line is never empty
  };

  void make(std::string& html, PersonLinks& links, CoupleIndex index, PersonIndex person) const;

  const Family& family_;
  const LabelSet& labels_;
  Language language_;
  std::string lines_;
  // Two for each couple: as its first sees it, and as its second does.
  std::vector<Made> made_;
};

}  // namespace kinlist

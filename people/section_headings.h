#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pages/labels.h"
#include "people/page_reading.h"
#include "people/page_texts.h"

// The headings of a page's sections as the people model reads them: a
// piece of text that shows a section's label, in any letter case and
// whatever markup stands around it, over as many lines of the file as it
// takes.

namespace kinlist {

// The section labels of the settings (parents, "married with", children,
// residence and documents) as the reader compares them: shown, in lower
// case.
struct FoldedLabels {
  explicit FoldedLabels(const LabelSet& labels);
  std::string parents, married, children, residence, documents;
  std::size_t longest = 0;
};

// The text in lower case: ASCII letters, and the Latin-1 capitals of UTF-8.
// Each byte stays where it is.
std::string folded_text(std::string_view utf8);

// The section whose label a text shows (its bytes as the page holds them:
// references decoded, blanks collapsed, letter case aside);
// Section::none for any other text.
Section section_of_text(const std::string& text, const FoldedLabels& labels);

// A piece of a page's text that may be a heading: what it shows, as far as
// a label could be that long, from the line of its first shown text, and
// where the text that it would take from an entry or line began.
class HeadingText {
 public:
  void restart(const TextMark& mark) {
    text_.clear();
    too_long_ = false;
    line_ = 0;
    mark_ = mark;
  }

  void append(std::string_view run, std::int32_t line, const FoldedLabels& labels) {
    if (too_long_) return;
    if (line_ == 0 && shows_text(run)) line_ = line;
    const std::size_t most = labels.longest * 8 + 64;
    text_.append(run.substr(0, most + 1 - text_.size()));
    too_long_ = text_.size() > most;
  }

  // The section it opens; Section::none where it is no heading.
  Section section(const FoldedLabels& labels) const {
    return too_long_ || line_ == 0 ? Section::none : section_of_text(text_, labels);
  }

  std::int32_t line() const { return line_; }
  const TextMark& mark() const { return mark_; }

 private:
  std::string text_;
  bool too_long_ = false;
  std::int32_t line_ = 0;
  TextMark mark_;
};

}  // namespace kinlist

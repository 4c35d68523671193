#include "charts/couple_lines.h"

#include <optional>

#include "charts/chart_html.h"
#include "charts/chart_words.h"
#include "charts/life_span.h"
#include "pages/labels.h"
#include "pages/name_escapes.h"

namespace kinlist {

CoupleLines::CoupleLines(const Family& family, const LabelSet& labels, Language language)
    : family_(family), labels_(labels), language_(language), made_(2 * family.couples.size()) {}

void CoupleLines::append(std::string& html, PersonLinks& links, CoupleIndex couple,
                         PersonIndex person) {
  Made& made = made_[2 * couple + (family_.couples[couple].first == person ? 0 : 1)];
  if (made.size == 0) {
    made.start = lines_.size();
    make(lines_, links, couple, person);
    made.size = lines_.size() - made.start;
  }
  html.append(lines_, made.start, made.size);
}

void CoupleLines::make(std::string& html, PersonLinks& links, CoupleIndex index,
                       PersonIndex person) const {
  const Couple& couple = family_.couples[index];
  html += "<p class=\"couple\"><span class=\"label\">";
  const std::optional<PersonIndex> partner =
      couple.first == person ? couple.second : std::optional<PersonIndex>(couple.first);
  if (!partner) {
    append_label(html, labels_.children_label);
    html += "</span></p>\r\n";
    return;
  }
  if (couple.married) {
    append_label(html, labels_.married_label);
  } else {
    html += chart_word(Meaning::partner_with, language_);
  }
  html += "</span> ";
  links.append(html, *partner);
  const std::string marriage = marriage_text(couple.marriage, language_);
  if (!marriage.empty()) {
    html += ", <span class=\"marriage\">";
    append_name_as_html_text(html, marriage);
    html += "</span>";
  }
  for (const EventPageIndex event : couple.event_pages) {
    html += ", ";
    append_event_link(html, family_.event_pages[event]);
  }
  html += "</p>\r\n";
}

}  // namespace kinlist

#include "charts/event_chart.h"

#include "charts/chart_html.h"
#include "charts/chart_words.h"

namespace kinlist {

std::string event_chart(const Family& family, const LabelSet& labels, const EventPage& event,
                        Language language) {
  std::string html;
  append_page_start(html, labels, event_title(event), true, language);
  html += "<h1><span class=\"name\">";
  append_event_title(html, event);
  html += "</span>";
  append_small_page_link(html, event.page, language);
  html += "</h1>\r\n<section class=\"named\">\r\n<h2>";
  html += chart_word(Meaning::people_on_page, language);
  html += "</h2>\r\n";
  if (event.people.empty()) {
    html += "<p>";
    html += chart_word(Meaning::page_links_no_one, language);
    html += "</p>\r\n";
  } else {
    html += "<ul class=\"people\">\r\n";
    for (const PersonIndex person : event.people) {
      html += "<li>";
      append_person(html, family, person, language);
      html += "</li>\r\n";
    }
    html += "</ul>\r\n";
  }
  html += "</section>\r\n";
  append_page_end(html);
  return html;
}

}  // namespace kinlist

#include "charts/charts_index.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string_view>
#include <vector>

#include "charts/chart_html.h"
#include "charts/chart_showing.h"
#include "charts/chart_words.h"
#include "charts/life_span.h"
#include "charts/wall_page.h"
#include "pages/ascii_letters.h"
#include "pages/name_escapes.h"
#include "pages/text_encoding.h"
#include "people/person_names.h"

namespace kinlist {
namespace {

// The first character of the surname, a letter of ASCII in capitals: the
// heading it stands under.
std::string heading_letter(const PersonName& name) {
  const std::string_view core = surname_without_prefix(name);
  if (core.empty()) return "";
  if (static_cast<unsigned char>(core[0]) < 0x80) return std::string(1, ascii_upper(core[0]));
  std::string letter;
  append_utf8(letter, utf8_code_points(core).front());
  return letter;
}

struct Group {
  std::string heading;  // UTF-8; empty for the people without a surname
  std::vector<PersonIndex> people;
};

// The people in the index's order, under their headings.
std::vector<Group> groups_of(const Family& family) {
  std::vector<PersonIndex> order(family.people.size());
  std::iota(order.begin(), order.end(), PersonIndex{0});
  std::vector<std::string> keys;
  keys.reserve(order.size());
  for (const Person& person : family.people) keys.push_back(name_sort_key(person.name));
  // Those without a surname last; the same names in the pages' order.
  std::stable_sort(order.begin(), order.end(), [&](PersonIndex a, PersonIndex b) {
    const bool a_plain = family.people[a].name.surname.empty();
    const bool b_plain = family.people[b].name.surname.empty();
    if (a_plain != b_plain) return b_plain;
    return keys[a] < keys[b];
  });
  std::vector<Group> groups;
  for (const PersonIndex person : order) {
    std::string heading = heading_letter(family.people[person].name);
    if (groups.empty() || groups.back().heading != heading) groups.push_back({heading, {}});
    groups.back().people.push_back(person);
  }
  return groups;
}

std::string group_id(std::size_t group) { return "g" + std::to_string(group + 1); }

// What a group is called in the bar of letters and, with a capital, over
// its people.
void append_group_name(std::string& html, const Group& group, bool as_heading, Language language) {
  if (group.heading.empty()) {
    html +=
        chart_word(as_heading ? Meaning::without_surname : Meaning::without_surname_link, language);
  } else {
    append_name_as_html_text(html, group.heading);
  }
}

class IndexWriter {
 public:
  IndexWriter(const Family& family, Language language)
      : family_(family), language_(language), showing_(chart_showing(family)) {}

  void append_person(std::string& html, PersonIndex index) const {
    const Person& person = family_.people[index];
    const std::string shown = index_form(person);
    if (person.page.empty()) {
      html += "<span class=\"name\">";
      append_name_as_html_text(html, shown);
      html += "</span>";
    } else {
      append_chart_link_start(html, person.page, "name");
      append_name_as_html_text(html, shown);
      html += "</a>";
    }
    const std::string years = life_span_text(person, language_);
    if (!years.empty()) {
      html += " <span class=\"years\">";
      append_name_as_html_text(html, years);
      html += "</span>";
    }
    if (!person.page.empty()) {
      append_small_page_link(html, person.page, language_);
      return;
    }
    // Someone without a page stands in the chart of the relative whose
    // page names them.
    if (!showing_[index]) return;
    html += " <span class=\"see\">";
    html += chart_word(Meaning::in_chart_of, language_);
    html += ' ';
    append_chart_link_start(html, family_.people[*showing_[index]].page, "relative");
    append_person_name(html, family_.people[*showing_[index]]);
    html += "</a></span>";
  }

 private:
  const Family& family_;
  Language language_;
  std::vector<std::optional<PersonIndex>> showing_;
};

}  // namespace

std::string index_form(const Person& person) {
  const PersonName& name = person.name;
  if (name.surname.empty()) return std::string(shown_name(person));
  std::string form(surname_without_prefix(name));
  if (!name.given.empty()) form += ", " + name.given;
  if (!name.surname_prefix.empty()) form += " " + name.surname_prefix;
  return form;
}

std::string charts_index(const Family& family, const LabelSet& labels, Language language) {
  const std::vector<Group> groups = groups_of(family);
  const IndexWriter writer(family, language);
  std::string html;
  append_page_start(html, labels, chart_word(Meaning::all_charts, language), false, language);
  html += "<h1>";
  html += chart_word(Meaning::all_charts, language);
  html += "</h1>\r\n";
  append_wall_link(html, family, language);
  html += "<p class=\"letters\">";
  for (std::size_t group = 0; group < groups.size(); ++group) {
    html += "<a href=\"#" + group_id(group) + "\">";
    append_group_name(html, groups[group], false, language);
    html += "</a> ";
  }
  html += "<a href=\"#events\">";
  html += chart_word(Meaning::event_pages_link, language);
  html += "</a></p>\r\n<section class=\"index\">\r\n";
  for (std::size_t group = 0; group < groups.size(); ++group) {
    html += "<div class=\"group\">\r\n<h2 id=\"" + group_id(group) + "\">";
    append_group_name(html, groups[group], true, language);
    html += "</h2>\r\n<ul>\r\n";
    for (const PersonIndex person : groups[group].people) {
      html += "<li>";
      writer.append_person(html, person);
      html += "</li>\r\n";
    }
    html += "</ul>\r\n</div>\r\n";
  }
  html += "</section>\r\n<section class=\"events\">\r\n<h2 id=\"events\">";
  html += chart_word(Meaning::event_pages, language);
  html += "</h2>\r\n";
  if (family.event_pages.empty()) {
    html += "<p>";
    html += chart_word(Meaning::no_event_pages, language);
    html += "</p>\r\n";
  } else {
    html += "<ul>\r\n";
    for (const EventPage& event : family.event_pages) {
      html += "<li>";
      append_chart_link_start(html, event.page, "name");
      append_event_title(html, event);
      html += "</a>";
      append_small_page_link(html, event.page, language);
      html += "</li>\r\n";
    }
    html += "</ul>\r\n";
  }
  html += "</section>\r\n";
  append_page_end(html);
  return html;
}

}  // namespace kinlist

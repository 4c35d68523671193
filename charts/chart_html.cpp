#include "charts/chart_html.h"

#include "charts/chart_words.h"
#include "charts/life_span.h"
#include "pages/labels.h"
#include "pages/name_escapes.h"
#include "pages/text_encoding.h"
#include "pages/working_files.h"

namespace kinlist {
namespace {

void append_link_start(std::string& html, std::string_view folder, std::string_view page,
                       std::string_view css_class) {
  html += "<a class=\"";
  html += css_class;
  html += "\" href=\"";
  html += folder;
  append_name_as_link_target(html, page);
  html += "\">";
}

}  // namespace

void append_label(std::string& html, std::string_view label) {
  for (const char32_t code_point : utf8_code_points(as_utf8(label))) {
    if (code_point < 0x80) {
      html += static_cast<char>(code_point);
    } else {
      append_character_reference(html, code_point);
    }
  }
}

void append_page_start(std::string& html, const LabelSet& labels, std::string_view title,
                       bool link_to_index, Language language) {
  html += "<!DOCTYPE html>\r\n<html lang=\"";
  html += chart_word(Meaning::language_code, language);
  html +=
      "\">\r\n"
      "<head>\r\n"
      "<meta charset=\"utf-8\">\r\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
      "<title>";
  append_name_as_html_text(html, title);
  html += "</title>\r\n<link rel=\"stylesheet\" href=\"";
  html += chart_style_name;
  html += "\">\r\n</head>\r\n<body>\r\n<header>\r\n";
  if (!labels.title_text.empty() || !labels.subtitle_text.empty()) {
    html += "<p class=\"family\"><span class=\"title\">";
    append_label(html, labels.title_text);
    html += "</span> <span class=\"subtitle\">";
    append_label(html, labels.subtitle_text);
    html += "</span></p>\r\n";
  }
  html += "<nav><a href=\"../";
  html += index_file_name;
  html += "\">";
  html += chart_word(Meaning::index_link, language);
  html += "</a>";
  if (link_to_index) {
    html += " <a href=\"";
    html += chart_list_name;
    html += "\">";
    html += chart_word(Meaning::all_charts_link, language);
    html += "</a>";
  }
  html += "</nav>\r\n</header>\r\n<main>\r\n";
}

void append_page_end(std::string& html) { html += "</main>\r\n</body>\r\n</html>\r\n"; }

void append_chart_link_start(std::string& html, std::string_view page, std::string_view css_class) {
  append_link_start(html, "", page, css_class);
}

void append_page_link_start(std::string& html, std::string_view page, std::string_view css_class) {
  append_link_start(html, "../", page, css_class);
}

void append_small_page_link(std::string& html, std::string_view page, Language language) {
  // The blank before the link goes with it, off paper too.
  html += "<span class=\"page\"> ";
  append_page_link_start(html, page, "to-page");
  html += chart_word(Meaning::page_link, language);
  html += "</a></span>";
}

std::string_view shown_name(const Person& person) {
  return person.name.whole.empty() ? person.page : person.name.whole;
}

namespace {

// Where the surname begins in the whole name, after a blank; npos where
// the name does not end in its surname so.
std::size_t surname_start(const PersonName& name) {
  const std::string_view whole = name.whole;
  if (name.surname.empty() || !whole.ends_with(name.surname) ||
      whole.size() == name.surname.size() || whole[whole.size() - name.surname.size() - 1] != ' ') {
    return std::string_view::npos;
  }
  return whole.size() - name.surname.size();
}

}  // namespace

void append_person_name(std::string& html, const Person& person) {
  const PersonName& name = person.name;
  if (name.whole.empty()) {
    append_name_as_html_text(html, shown_name(person));
    return;
  }
  // The surname apart, so that a line break in a narrow box never parts
  // "de" from "Vries".
  const std::size_t start = surname_start(name);
  if (start == std::string_view::npos) {
    append_name_as_html_text(html, name.whole);
    return;
  }
  append_name_as_html_text(html, std::string_view(name.whole).substr(0, start));
  html += "<span class=\"surname\">";
  append_name_as_html_text(html, name.surname);
  html += "</span>";
}

std::string name_kept_together(const Person& person) {
  std::string name(shown_name(person));
  const std::size_t start =
      person.name.whole.empty() ? std::string::npos : surname_start(person.name);
  if (start == std::string::npos) return name;
  std::string kept = name.substr(0, start);
  for (const char c : name.substr(start)) {
    if (c == ' ') {
      kept += "\xC2\xA0";
    } else {
      kept += c;
    }
  }
  return kept;
}

namespace {

// The life span and the small link to the page behind a person's name:
// "Jan Pieters de Vries, 1898-1969". A box shows the years on a line of
// their own, without the comma.
void append_person_rest(std::string& html, const Person& person, Language language) {
  const std::string years = life_span_text(person, language);
  if (!years.empty()) {
    html += "<span class=\"comma\">,</span> <span class=\"years\">";
    append_name_as_html_text(html, years);
    html += "</span>";
  }
  if (!person.page.empty()) append_small_page_link(html, person.page, language);
}

}  // namespace

void append_person(std::string& html, const Family& family, PersonIndex index, Language language) {
  const Person& person = family.people[index];
  if (person.page.empty()) {
    append_person(html, family, index, "", language);
    return;
  }
  append_chart_link_start(html, person.page, "name");
  append_person_name(html, person);
  html += "</a>";
  append_person_rest(html, person, language);
}

void append_person(std::string& html, const Family& family, PersonIndex index,
                   std::string_view target, Language language) {
  const Person& person = family.people[index];
  if (target.empty()) {
    html += "<span class=\"name\">";
  } else {
    html += "<a class=\"name\" href=\"";
    html += target;
    html += "\">";
  }
  append_person_name(html, person);
  html += target.empty() ? "</span>" : "</a>";
  append_person_rest(html, person, language);
}

void append_event_link(std::string& html, const EventPage& event) {
  append_chart_link_start(html, event.page, "event");
  append_event_title(html, event);
  html += "</a>";
}

std::string_view event_title(const EventPage& event) {
  return event.title.empty() ? event.page : event.title;
}

void append_event_title(std::string& html, const EventPage& event) {
  append_name_as_html_text(html, event_title(event));
}

}  // namespace kinlist

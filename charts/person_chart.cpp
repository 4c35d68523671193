#include "charts/person_chart.h"

#include <algorithm>

#include "charts/chart_files.h"
#include "charts/chart_html.h"
#include "charts/chart_words.h"
#include "charts/life_span.h"
#include "charts/pedigree.h"
#include "pages/labels.h"
#include "pages/name_escapes.h"

namespace kinlist {
namespace {

// The id of a place of the pedigree, so that its later places can link it.
std::string place_id(std::uint32_t number) { return "a" + std::to_string(number); }

void append_mark(std::string& html, int places, Language language) {
  html += " <span class=\"shared\" title=\"";
  html += chart_word(Meaning::stands, language);
  html += ' ';
  html += std::to_string(places);
  html += ' ';
  html += chart_word(Meaning::times_in_chart, language);
  html += "\">";
  html += std::to_string(places);
  html += "&#xD7;</span>";
}

// A place of the pedigree and, where they are drawn there, the places of
// its parents as a list below it: the first parent above the second.
void append_place(std::string& html, const Family& family, const Pedigree& pedigree,
                  std::size_t index, Language language) {
  const PedigreePlace& place = pedigree.places[index];
  const bool again = place.number != place.first_place;
  html += "<li><div class=\"box g";
  html += std::to_string(place.generation);
  if (again) html += " again";
  html += "\" id=\"";
  html += place_id(place.number);
  html += "\">";
  if (index == 0) {
    append_person(html, family, place.person, "", language);
  } else if (again) {
    append_person(html, family, place.person, "#" + place_id(place.first_place), language);
  } else {
    append_person(html, family, place.person, language);
  }
  if (place.places > 1) append_mark(html, place.places, language);
  html += "</div>";
  if (place.first_parent || place.second_parent) {
    html += "\r\n<ul>\r\n";
    for (const auto parent : {place.first_parent, place.second_parent}) {
      if (parent) append_place(html, family, pedigree, *parent, language);
    }
    html += "</ul>\r\n";
  }
  html += "</li>\r\n";
}

void append_way_up(std::string& html, const Family& family, const LabelSet& labels,
                   PersonIndex person, int generations, Language language) {
  html += "<section class=\"up\">\r\n<h2>";
  append_label(html, labels.chart_label);
  const Pedigree pedigree = pedigree_of(family, person, generations);
  // How many generations the chart shows, so that the style sheet can give
  // the boxes the width that fits them on screen and on paper.
  int deepest = 1;
  for (const PedigreePlace& place : pedigree.places) deepest = std::max(deepest, place.generation);
  html += "</h2>\r\n<ul class=\"pedigree deep-";
  html += std::to_string(deepest);
  html += "\">\r\n";
  append_place(html, family, pedigree, 0, language);
  html += "</ul>\r\n</section>\r\n";
}

// The link from a chart to the chart of an event page.
void append_event_link(std::string& html, const EventPage& event) {
  append_chart_link_start(html, event.page, "event");
  append_event_title(html, event);
  html += "</a>";
}

// The line of a couple above its children: the partner with what the
// pages say of the marriage and its pages; without a partner, the label of
// the children.
void append_couple_line(std::string& html, const Family& family, const LabelSet& labels,
                        PersonIndex person, const Couple& couple, Language language) {
  html += "<p class=\"couple\"><span class=\"label\">";
  const std::optional<PersonIndex> partner =
      couple.first == person ? couple.second : std::optional<PersonIndex>(couple.first);
  if (!partner) {
    append_label(html, labels.children_label);
    html += "</span></p>\r\n";
    return;
  }
  if (couple.married) {
    append_label(html, labels.married_label);
  } else {
    html += chart_word(Meaning::partner_with, language);
  }
  html += "</span> ";
  append_person(html, family, *partner, language);
  const std::string marriage = marriage_text(couple.marriage, language);
  if (!marriage.empty()) {
    html += ", <span class=\"marriage\">";
    append_name_as_html_text(html, marriage);
    html += "</span>";
  }
  for (const EventPageIndex event : couple.event_pages) {
    html += ", ";
    append_event_link(html, family.event_pages[event]);
  }
  html += "</p>\r\n";
}

// The couples of a person, each with its partner and its children, and the
// children's couples in turn, down to the third generation; `generation`
// is that of the person's children. Below it only the partners show.
void append_families(std::string& html, const Family& family, const LabelSet& labels,
                     PersonIndex person, int generation, Language language) {
  const Person& who = family.people[person];
  bool open = false;
  for (const CoupleIndex index : who.partner_in) {
    const Couple& couple = family.couples[index];
    const bool has_partner = couple.second.has_value();
    const bool shows_children = generation <= descendant_generations && !couple.children.empty();
    if (!has_partner && !shows_children) continue;
    if (!open) html += "<ul class=\"families\">\r\n";
    open = true;
    html += "<li>";
    append_couple_line(html, family, labels, person, couple, language);
    if (shows_children) {
      html += "<ul class=\"children\">\r\n";
      for (const PersonIndex child : couple.children) {
        html += "<li>";
        append_person(html, family, child, language);
        html += "\r\n";
        append_families(html, family, labels, child, generation + 1, language);
        html += "</li>\r\n";
      }
      html += "</ul>\r\n";
    }
    html += "</li>\r\n";
  }
  if (open) html += "</ul>\r\n";
}

bool has_way_down(const Family& family, PersonIndex person) {
  for (const CoupleIndex index : family.people[person].partner_in) {
    const Couple& couple = family.couples[index];
    if (couple.second || !couple.children.empty()) return true;
  }
  return false;
}

}  // namespace

std::string person_chart(const Family& family, const LabelSet& labels, PersonIndex person,
                         int generations, Language language, std::string_view relation_section) {
  const Person& who = family.people[person];
  std::string title(shown_name(who));
  const std::string years = life_span_text(who, language);
  if (!years.empty()) title += ", " + years;

  std::string html;
  append_page_start(html, labels, title, true, language);
  html += "<h1>";
  append_person(html, family, person, "", language);
  html += "</h1>\r\n";
  if (!who.event_pages.empty()) {
    html += "<p class=\"events\">";
    html += chart_word(Meaning::event_pages, language);
    html += ": ";
    for (std::size_t i = 0; i < who.event_pages.size(); ++i) {
      if (i > 0) html += ", ";
      append_event_link(html, family.event_pages[who.event_pages[i]]);
    }
    html += "</p>\r\n";
  }
  append_way_up(html, family, labels, person, generations, language);
  if (has_way_down(family, person)) {
    html += "<section class=\"down\">\r\n<h2>";
    html += chart_word(Meaning::spouses_and_descendants, language);
    html += "</h2>\r\n";
    append_families(html, family, labels, person, 1, language);
    html += "</section>\r\n";
  }
  html += relation_section;
  append_page_end(html);
  return html;
}

}  // namespace kinlist

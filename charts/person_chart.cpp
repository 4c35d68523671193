#include "charts/person_chart.h"

#include <algorithm>
#include <span>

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
void append_place(std::string& html, const Family& family, PersonLinks& links,
                  const Pedigree& pedigree, std::size_t index, Language language) {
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
    links.append(html, place.person);
  }
  if (place.places > 1) append_mark(html, place.places, language);
  html += "</div>";
  if (place.first_parent || place.second_parent) {
    html += "\r\n<ul>\r\n";
    for (const auto parent : {place.first_parent, place.second_parent}) {
      if (parent) append_place(html, family, links, pedigree, *parent, language);
    }
    html += "</ul>\r\n";
  }
  html += "</li>\r\n";
}

void append_way_up(std::string& html, const Family& family, ChartParts& parts,
                   const LabelSet& labels, PersonIndex person, int generations, Language language) {
  html += "<section class=\"up\">\r\n<h2>";
  append_label(html, labels.chart_label);
  const Pedigree pedigree = pedigree_of(parts.ties, person, generations);
  // How many generations the chart shows, so that the style sheet can give
  // the boxes the width that fits them on screen and on paper.
  int deepest = 1;
  for (const PedigreePlace& place : pedigree.places) deepest = std::max(deepest, place.generation);
  html += "</h2>\r\n<ul class=\"pedigree deep-";
  html += std::to_string(deepest);
  html += "\">\r\n";
  append_place(html, family, parts.people, pedigree, 0, language);
  html += "</ul>\r\n</section>\r\n";
}

// The couples of a person, each with its partner and its children, and the
// children's couples in turn, down to the third generation; `generation`
// is that of the person's children. Below it only the partners show.
void append_families(std::string& html, ChartParts& parts, PersonIndex person, int generation) {
  bool open = false;
  for (const CoupleIndex index : parts.ties.couples_of(person)) {
    const std::span<const PersonIndex> children = parts.ties.children(index);
    const bool has_partner = parts.ties.has_second(index);
    const bool shows_children = generation <= descendant_generations && !children.empty();
    if (!has_partner && !shows_children) continue;
    if (!open) html += "<ul class=\"families\">\r\n";
    open = true;
    html += "<li>";
    parts.couples.append(html, parts.people, index, person);
    if (shows_children) {
      html += "<ul class=\"children\">\r\n";
      for (const PersonIndex child : children) {
        html += "<li>";
        parts.people.append(html, child);
        html += "\r\n";
        append_families(html, parts, child, generation + 1);
        html += "</li>\r\n";
      }
      html += "</ul>\r\n";
    }
    html += "</li>\r\n";
  }
  if (open) html += "</ul>\r\n";
}

bool has_way_down(const ChartTies& ties, PersonIndex person) {
  for (const CoupleIndex index : ties.couples_of(person)) {
    if (ties.has_second(index) || !ties.children(index).empty()) return true;
  }
  return false;
}

}  // namespace

std::string person_chart(const Family& family, const LabelSet& labels, PersonIndex person,
                         int generations, Language language, ChartParts& parts,
                         std::string_view relation_section) {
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
  append_way_up(html, family, parts, labels, person, generations, language);
  if (has_way_down(parts.ties, person)) {
    html += "<section class=\"down\">\r\n<h2>";
    html += chart_word(Meaning::spouses_and_descendants, language);
    html += "</h2>\r\n";
    append_families(html, parts, person, 1);
    html += "</section>\r\n";
  }
  html += relation_section;
  append_page_end(html);
  return html;
}

}  // namespace kinlist

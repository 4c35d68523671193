#include "check/chart_check.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "index/generations_chart.h"
#include "index/parent_links.h"

namespace kinlist {
namespace {

constexpr std::string_view page_ending = ".htm";

bool holds(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& byte : lower) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte + 32);
  }
  return lower;
}

// The target of the first link of a text, as written: what follows
// "href=" up to a blank, a ">" or a double quote.
std::string link_target(std::string_view text) {
  const std::size_t href = upper_case_form(text).find("HREF=");
  if (href == std::string::npos) return {};
  std::size_t start = href + 5;
  if (start < text.size() && (text[start] == '"' || text[start] == '\'')) ++start;
  std::size_t end = start;
  while (end < text.size() && text[end] != ' ' && text[end] != '>' && text[end] != '"' &&
         text[end] != '\'') {
    ++end;
  }
  return std::string(text.substr(start, end - start));
}

// The target with its ending written ".htm".
std::string with_page_ending(const std::string& target) {
  const std::size_t dot = lower_case(target).rfind(page_ending);
  return dot == std::string::npos ? target : target.substr(0, dot) + std::string(page_ending);
}

std::string quoted_link(const std::string& target) {
  return "\"<a href=\"" + shown_bytes(target) + "\">\"";
}

// Why a captured parent text that holds a link is not reduced to a page
// name; nothing when it is.
std::optional<std::string> why_link_not_read(std::string_view text,
                                             const ParentTextReading& reading) {
  const std::string upper = upper_case_form(text);
  const std::string target = link_target(text);
  const bool lower_ending = holds(text, page_ending);
  const std::string no_quotes = "its target has no double quotes around it; write it as " +
                                quoted_link(with_page_ending(target));
  if (reading.outcome == ParentTextOutcome::first_close_too_soon) {
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos) return "its tag is never closed with \">\"";
    if (upper.starts_with("<A ") || upper.starts_with("<A\t")) {
      if (!holds(text.substr(0, close), "\"")) return no_quotes;
      return "its tag " + quoted_text(text.substr(0, close + 1)) +
             " is too short to name a page; write the target in full, such as " +
             quoted_link("1850_name.htm");
    }
    return "its line begins with " + quoted_text(text.substr(0, close + 1)) +
           " before the link, and a parent's line must begin with the link itself; move " +
           quoted_text(text.substr(0, close + 1)) + " behind the link, or remove it";
  }
  if (!lower_ending && holds(upper, ".HTM")) {
    const std::size_t at = upper.find(".HTM");
    return "its target ends in " + quoted_text(text.substr(at, 4)) +
           ", and only \".htm\" in lower case is read as a page's ending; write it as " +
           quoted_link(with_page_ending(target));
  }
  if (reading.outcome == ParentTextOutcome::no_double_quote) return no_quotes;
  // A double quote of an earlier attribute was taken instead of the
  // target's.
  if (!reading.text.ends_with(page_ending) || holds(reading.text, "<") ||
      holds(reading.text, "=") || holds(reading.text, " ")) {
    return no_quotes;
  }
  return std::nullopt;
}

// The page a name that is no page was probably meant to be.
std::string nearest_page(const std::string& name, const PageList& pages) {
  const std::string lower = lower_case(name);
  for (const std::string& page : pages) {
    if (!page.empty() && lower_case(page) == lower) {
      return "; the page " + quoted_text(page) +
             " differs from it only in letter case: write the name exactly as the page's file "
             "name";
    }
  }
  const std::string* nearest = nullptr;
  std::size_t best = 3;
  for (const std::string& page : pages) {
    if (page.empty()) continue;
    const std::size_t distance = edit_distance(name, page, 2);
    if (distance < best) {
      best = distance;
      nearest = &page;
    }
  }
  if (nearest) {
    return "; the nearest page name is " + quoted_text(*nearest) +
           ": correct the link if that page is meant";
  }
  return "; write that page, correct the link, or write the parent as plain text";
}

// The line a finding about a parent text names: that of its captured line
// that holds the link, else its first captured line.
int line_of_parent(const PageFacts& facts, int parent) {
  const std::size_t first = 2 * static_cast<std::size_t>(parent);
  if (facts.captured.size() <= first) return 0;
  for (std::size_t index = first; index < std::min(first + 2, facts.captured.size()); ++index) {
    if (holds(upper_case_form(facts.captured[index].text), "HREF"))
      return facts.captured[index].line;
  }
  return facts.captured[first].line;
}

const std::string& parent_text(const PageFacts& facts, int parent) {
  return parent == 0 ? facts.result.first_parent_text : facts.result.second_parent_text;
}

}  // namespace

std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > limit) return limit + 1;
  std::vector<std::size_t> row(a.size() + 1);
  for (std::size_t i = 0; i <= a.size(); ++i) row[i] = i;
  for (std::size_t j = 1; j <= b.size(); ++j) {
    std::size_t diagonal = row[0];
    row[0] = j;
    std::size_t smallest = row[0];
    for (std::size_t i = 1; i <= a.size(); ++i) {
      const std::size_t above = row[i];
      row[i] = std::min({row[i] + 1, row[i - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
      smallest = std::min(smallest, row[i]);
    }
    if (smallest > limit) return limit + 1;
  }
  return std::min(row[a.size()], limit + 1);
}

std::vector<Finding> check_chart(const PageList& pages, const std::vector<ChartPage>& by_slot) {
  std::vector<Finding> findings;
  auto add = [&](const ChartPage& page, int line, Finding::Kind kind, std::string text) {
    findings.push_back({page.file, line, kind, std::move(text)});
  };

  // The records and the chart exactly as a run makes them.
  auto records = std::make_unique<PageRecords>();
  std::map<std::string, int, std::less<>> slot_of;
  for (int slot = 0; slot < page_slot_count; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (pages[index].empty()) continue;
    const PageFacts& facts = by_slot[index].facts;
    (*records)[index] = page_record(pages[index], facts.result);
    slot_of.emplace(pages[index], slot);
  }
  auto grid = std::make_unique<GenerationGrid>();
  std::vector<SlotPlacement> walk;
  place_generations(*grid, pages, *records, last_page_slot, &walk);
  std::map<int, SlotPlacement> placement_of;
  for (const SlotPlacement& step : walk) placement_of[step.slot] = step;

  const std::string& root = pages[last_page_slot];
  if (root.empty()) return findings;
  const ChartPage& root_page = by_slot[last_page_slot];
  const PageRecord& root_record = (*records)[last_page_slot];
  const std::string starts =
      (root_page.file == root ? std::string("this is the greatest page name")
                              : "its page name " + quoted_text(root) + " is the greatest") +
      ", so the chart starts here";
  if (!root_page.facts.read) {
    add(root_page, 0, Finding::Kind::warning,
        starts +
            ", but a run can read nothing of it, so the chart is empty; see the other "
            "warning about this file");
  } else if (root_record.first_parent_text.empty() && root_record.second_parent_text.empty()) {
    add(root_page, 0, Finding::Kind::warning,
        starts +
            "; its page names no parents, so the chart is empty; if it is not the page of "
            "the newest person, rename it so that it sorts before that page (a date label "
            "at its start, such as " +
            quoted_text("0000_" + root_page.file) +
            ") or move it out of this directory; if it is, give it a parents section with "
            "links to the parents' pages");
  } else {
    add(root_page, 0, Finding::Kind::note, starts);
  }

  for (int slot = 0; slot < page_slot_count; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (pages[index].empty()) continue;
    const ChartPage& page = by_slot[index];
    for (int parent = 0; parent < 2; ++parent) {
      const std::string& text = parent_text(page.facts, parent);
      if (!holds(upper_case_form(text), "HREF")) continue;
      const std::string which =
          parent == 0 ? "the first parent's link" : "the second parent's link";
      const int line = line_of_parent(page.facts, parent);
      const ParentTextReading reading = read_parent_text(text);
      if (auto why = why_link_not_read(text, reading)) {
        add(page, line, Finding::Kind::warning,
            which +
                " is not followed to a page, so the chart shows the line as it stands and "
                "goes no further: " +
                *why);
        continue;
      }
      const auto parent_slot = slot_of.find(reading.text);
      if (parent_slot == slot_of.end()) {
        add(page, line, Finding::Kind::warning,
            which + " names " + quoted_text(reading.text) + ", which is no page of this directory" +
                nearest_page(reading.text, pages));
        continue;
      }
      // A parent handled before its child was placed gets no parents of
      // its own, unless another page had placed it already.
      const int found = parent_slot->second;
      const auto child_step = placement_of.find(slot);
      const bool child_placed = slot == last_page_slot || (child_step != placement_of.end() &&
                                                           child_step->second.parents_placed &&
                                                           child_step->second.column > 2);
      const auto parent_step = placement_of.find(found);
      const PageRecord& parent_record = (*records)[static_cast<std::size_t>(found)];
      if (found > slot && found != last_page_slot && child_placed &&
          parent_step != placement_of.end() && parent_step->second.row == 0 &&
          !(parent_record.first_parent_text.empty() && parent_record.second_parent_text.empty())) {
        add(page, line, Finding::Kind::warning,
            "the parent page " + quoted_text(reading.text) +
                " sorts after this page's name, so the chart comes to it before this page has "
                "placed it, and its parents are not shown; give every page a date label that "
                "sorts before the pages of its children, such as the date of birth");
      }
    }
  }

  // Pages that stand in more than one cell. The walk looks for a page in
  // columns 2 to 6, row by row, and places its parents at the first match.
  struct Places {
    int count = 0;
    int first_row = 0;
    int first_column = 0;
  };
  std::map<std::string, Places, std::less<>> places_of;
  for (int row = 1; row <= GenerationGrid::rows; ++row) {
    for (int column = 1; column <= GenerationGrid::columns; ++column) {
      const std::string& text = grid->cell(row, column);
      if (!slot_of.contains(text)) continue;
      Places& places = places_of[text];
      ++places.count;
      if (column >= 2 && places.first_row == 0) {
        places.first_row = row;
        places.first_column = column;
      }
    }
  }
  for (const auto& [name, places] : places_of) {
    if (places.count < 2) continue;
    const ChartPage& page = by_slot[static_cast<std::size_t>(slot_of.at(name))];
    const std::string where =
        places.first_row == 0
            ? "none of them shows its parents, as all are in column 1, the oldest generation shown"
            : "its own parents are shown only at its first place, row " +
                  std::to_string(places.first_row) + " of column " +
                  std::to_string(places.first_column);
    add(page, 0, Finding::Kind::note,
        "this page stands " +
            (places.count == 2 ? std::string("twice") : std::to_string(places.count) + " times") +
            " in the chart, as an ancestor on more than one side; " + where);
  }
  return findings;
}

}  // namespace kinlist

#include "check/chart_check.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "check/edit_distance.h"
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

// The chart of a check, made exactly as a run makes it, and the findings
// about it.
class ChartCheck {
 public:
  ChartCheck(const PageList& pages, const std::vector<ChartPage>& by_slot);

  // Which page the chart starts from, and whether it stays empty.
  void check_root();
  // Each parent link of each page: not followed, naming no page, or naming
  // a page that sorts after its child's.
  void check_parent_links();
  // Pages that stand in more than one cell.
  void check_repeated_pages();

  std::vector<Finding> take_findings() { return std::move(findings_); }

 private:
  void add(const ChartPage& page, int line, Finding::Kind kind, std::string text) {
    findings_.push_back({page.file, line, kind, std::move(text)});
  }
  void check_parent_link(int slot, int parent);
  // Whether the walk comes to the parent's page in `found` before the page
  // in `slot` has placed it, so that the parent's own parents are not shown.
  bool placed_too_late(int slot, int found) const;

  const PageList& pages_;
  const std::vector<ChartPage>& by_slot_;
  std::unique_ptr<PageRecords> records_ = std::make_unique<PageRecords>();
  std::map<std::string, int, std::less<>> slot_of_;
  std::unique_ptr<GenerationGrid> grid_ = std::make_unique<GenerationGrid>();
  std::map<int, SlotPlacement> placement_of_;
  std::vector<Finding> findings_;
};

ChartCheck::ChartCheck(const PageList& pages, const std::vector<ChartPage>& by_slot)
    : pages_(pages), by_slot_(by_slot) {
  for (int slot = 0; slot < page_slot_count; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    if (pages[index].empty()) continue;
    (*records_)[index] = page_record(pages[index], by_slot[index].facts.result);
    slot_of_.emplace(pages[index], slot);
  }
  std::vector<SlotPlacement> walk;
  place_generations(*grid_, pages, *records_, last_page_slot, &walk);
  for (const SlotPlacement& step : walk) placement_of_[step.slot] = step;
}

void ChartCheck::check_root() {
  const std::string& root = pages_[last_page_slot];
  const ChartPage& root_page = by_slot_[last_page_slot];
  const PageRecord& root_record = (*records_)[last_page_slot];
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
}

void ChartCheck::check_parent_links() {
  for (int slot = 0; slot < page_slot_count; ++slot) {
    if (pages_[static_cast<std::size_t>(slot)].empty()) continue;
    for (int parent = 0; parent < 2; ++parent) check_parent_link(slot, parent);
  }
}

void ChartCheck::check_parent_link(int slot, int parent) {
  const ChartPage& page = by_slot_[static_cast<std::size_t>(slot)];
  const std::string& text = parent_text(page.facts, parent);
  if (!holds(upper_case_form(text), "HREF")) return;
  const std::string which = parent == 0 ? "the first parent's link" : "the second parent's link";
  const int line = line_of_parent(page.facts, parent);
  const ParentTextReading reading = read_parent_text(text);
  if (auto why = why_link_not_read(text, reading)) {
    add(page, line, Finding::Kind::warning,
        which +
            " is not followed to a page, so the chart shows the line as it stands and "
            "goes no further: " +
            *why);
    return;
  }
  const auto parent_slot = slot_of_.find(reading.text);
  if (parent_slot == slot_of_.end()) {
    add(page, line, Finding::Kind::warning,
        which + " names " + quoted_text(reading.text) + ", which is no page of this directory" +
            nearest_page(reading.text, pages_));
    return;
  }
  if (placed_too_late(slot, parent_slot->second)) {
    add(page, line, Finding::Kind::warning,
        "the parent page " + quoted_text(reading.text) +
            " sorts after this page's name, so the chart comes to it before this page has "
            "placed it, and its parents are not shown; give every page a date label that "
            "sorts before the pages of its children, such as the date of birth");
  }
}

// A parent handled before its child was placed gets no parents of its own,
// unless another page had placed it already.
bool ChartCheck::placed_too_late(int slot, int found) const {
  const auto child_step = placement_of_.find(slot);
  const bool child_placed = slot == last_page_slot ||
                            (child_step != placement_of_.end() &&
                             child_step->second.parents_placed && child_step->second.column > 2);
  const auto parent_step = placement_of_.find(found);
  const PageRecord& parent_record = (*records_)[static_cast<std::size_t>(found)];
  return found > slot && found != last_page_slot && child_placed &&
         parent_step != placement_of_.end() && parent_step->second.row == 0 &&
         !(parent_record.first_parent_text.empty() && parent_record.second_parent_text.empty());
}

// The walk looks for a page in columns 2 to 6, row by row, and places its
// parents at the first match.
void ChartCheck::check_repeated_pages() {
  struct Places {
    int count = 0;
    int first_row = 0;
    int first_column = 0;
  };
  std::map<std::string, Places, std::less<>> places_of;
  for (int row = 1; row <= GenerationGrid::rows; ++row) {
    for (int column = 1; column <= GenerationGrid::columns; ++column) {
      const std::string& text = grid_->cell(row, column);
      if (!slot_of_.contains(text)) continue;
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
    const ChartPage& page = by_slot_[static_cast<std::size_t>(slot_of_.at(name))];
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
}

}  // namespace

std::vector<Finding> check_chart(const PageList& pages, const std::vector<ChartPage>& by_slot) {
  ChartCheck check(pages, by_slot);
  if (pages[last_page_slot].empty()) return {};
  check.check_root();
  check.check_parent_links();
  check.check_repeated_pages();
  return check.take_findings();
}

}  // namespace kinlist

#include "check/chart_check.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "check/edit_distance.h"
#include "check/letter_forms.h"
#include "index/generations_chart.h"
#include "index/parent_links.h"
#include "pages/ascii_letters.h"
#include "pages/link_target.h"
#include "pages/name_escapes.h"
#include "pages/text_encoding.h"
#include "pages/text_pieces.h"
#include "pages/working_files.h"

namespace kinlist {
namespace {

// The target of the first link of a text, as written: what its double
// quotes hold, or what follows "href=" up to a blank, a ">" or a quote.
struct LinkTarget {
  std::string text;
  bool quoted = false;  // in double quotes
};

LinkTarget link_target(std::string_view text) {
  const std::size_t href = upper_case_form(text).find("HREF=");
  if (href == std::string::npos) return {};
  std::size_t start = href + 5;
  const std::size_t close = start < text.size() && text[start] == '"' ? text.find('"', start + 1)
                                                                      : std::string_view::npos;
  if (close != std::string_view::npos) {
    return {std::string(text.substr(start + 1, close - start - 1)), true};
  }
  if (start < text.size() && (text[start] == '"' || text[start] == '\'')) ++start;
  std::size_t end = start;
  while (end < text.size() && text[end] != ' ' && text[end] != '>' && text[end] != '"' &&
         text[end] != '\'') {
    ++end;
  }
  return {std::string(text.substr(start, end - start)), false};
}

// The target with its ending written as a page's.
std::string with_page_ending(const std::string& target) {
  const std::size_t dot = ascii_lowered(target).rfind(page_ending);
  return dot == std::string::npos ? target : target.substr(0, dot) + std::string(page_ending);
}

std::string quoted_link(const std::string& target) {
  return "\"<a href=\"" + shown_bytes(target) + "\">\"";
}

// Why a captured parent text that holds a link is not reduced to a page
// name, and whether the cause stands at the start of the text rather than
// in the link.
struct LinkNotRead {
  std::string why;
  bool at_start = false;
};

std::optional<LinkNotRead> why_link_not_read(std::string_view text,
                                             const ParentTextReading& reading) {
  const std::string upper = upper_case_form(text);
  const LinkTarget target = link_target(text);
  const bool lower_ending = holds(text, page_ending);
  const LinkNotRead no_quotes{"its target has no double quotes around it; write it as " +
                              quoted_link(with_page_ending(target.text))};
  if (reading.outcome == ParentTextOutcome::first_close_too_soon) {
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos) return LinkNotRead{"its tag is never closed with \">\""};
    if (upper.starts_with("<A ") || upper.starts_with("<A\t")) {
      if (!holds(text.substr(0, close), "\"")) return no_quotes;
      return LinkNotRead{"its tag " + quoted_text(text.substr(0, close + 1)) +
                         " is too short to name a page; write the target in full, such as " +
                         quoted_link("1850_name.htm")};
    }
    return LinkNotRead{"its line begins with " + quoted_text(text.substr(0, close + 1)) +
                           " before the link, and a parent's line must begin with the link "
                           "itself; move " +
                           quoted_text(text.substr(0, close + 1)) +
                           " behind the link, or remove it",
                       true};
  }
  const std::string upper_ending = upper_case_form(page_ending);
  if (!lower_ending && holds(upper, upper_ending)) {
    const std::size_t at = upper.find(upper_ending);
    return LinkNotRead{"its target ends in " + quoted_text(text.substr(at, page_ending.size())) +
                       ", and only " + quoted_text(page_ending) +
                       " in lower case is read as a page's ending; write it as " +
                       quoted_link(with_page_ending(target.text))};
  }
  if (reading.outcome == ParentTextOutcome::no_double_quote) return no_quotes;
  // A double quote of an earlier attribute was taken instead of the
  // target's: what was cut is not the start of the target.
  if (!target.quoted || !target.text.starts_with(reading.written)) return no_quotes;
  return std::nullopt;
}

bool has_date_label(std::string_view name) {
  return !name.empty() && name.front() >= '0' && name.front() <= '9';
}

// The name a link names, as written, with the name a run reads from it
// when that is another: its references and escapes decoded, or cut after the first ".htm".
std::string named(const LinkTarget& target, const ParentTextReading& reading) {
  if (!target.quoted || !target.text.starts_with(reading.written) || target.text == reading.text) {
    return quoted_text(reading.text);
  }
  return quoted_text(target.text) + " (read as " + quoted_text(reading.text) +
         (target.text.size() > reading.written.size()
              ? ", up to the first " + quoted_text(page_ending) + ")"
              : std::string(")"));
}

// The page whose name is the same letters as `name`, stored another way:
// accents as characters of their own or not, or in windows-1252 bytes
// rather than UTF-8. Empty when there is none.
std::string same_name_stored_otherwise(const std::string& name, const PageList& pages) {
  const bool name_is_utf8 = is_valid_utf8(name);
  const std::string name_text = as_utf8(name);
  for (const std::string& page : pages) {
    if (page.empty() || page == name) continue;
    if (same_name_in_another_form(name, page)) {
      return "; the page " + quoted_text(page) +
             " has the same name with its accents stored another way (in the link " +
             spelled_form_difference(name, page) +
             " in the page's name), which a browser and a run take for another name; write the "
             "target as the page's name is stored: " +
             quoted_link(name_as_link_target(page));
    }
    if (is_valid_utf8(page) == name_is_utf8) continue;
    const std::string page_text = as_utf8(page);
    if (page_text == name_text || same_name_in_another_form(page_text, name_text)) {
      return "; the page " + quoted_text(page) + " has the same name in " +
             (!name_is_utf8 ? "UTF-8 bytes, where the link has windows-1252 ones"
                            : "windows-1252 bytes (as older Windows programs saved "
                              "names), where the link has UTF-8 ones") +
             ", which a browser and a run take for another name; write the target as the page's "
             "name is stored: " +
             quoted_link(name_as_link_target(page));
    }
  }
  return {};
}

// The page a name that is no page was probably meant to be.
std::string nearest_page(const std::string& name, const PageList& pages) {
  if (std::string same = same_name_stored_otherwise(name, pages); !same.empty()) return same;
  for (const std::string& page : pages) {
    if (!page.empty() && equal_ignoring_case(page, name)) {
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

// Why a name that a link names is no page, and what is meant.
std::string why_no_page(const std::string& name, const PageList& pages,
                        const std::vector<std::string>& file_names) {
  const std::size_t folder = name.find_last_of("/\\");
  if (folder != std::string::npos) {
    const std::string page = name.substr(folder + 1);
    const std::string whole =
        ": a run takes the whole target, with its address or folders, for the page's name";
    if (std::find(pages.begin(), pages.end(), page) != pages.end()) {
      return whole + "; write the page's name alone: " + quoted_link(name_as_link_target(page));
    }
    return whole + ", and " + quoted_text(page) + " is no page either" + nearest_page(page, pages);
  }
  if (name.find(' ') != std::string::npos) {
    const std::string rule =
        ": no page name holds a blank, since the listing cuts a name at its last blank";
    if (std::binary_search(file_names.begin(), file_names.end(), name)) {
      std::string renamed = name;
      std::replace(renamed.begin(), renamed.end(), ' ', '_');
      return rule + " (the file " + quoted_text(name) + " is listed as " +
             quoted_text(name.substr(name.rfind(' ') + 1)) +
             "); rename the file without blanks, such as " + quoted_text(renamed) +
             ", and write the link so";
    }
    return rule + nearest_page(name, pages);
  }
  return nearest_page(name, pages);
}

// The line a finding about a parent text names: that of its captured line
// that holds the link, else its first captured line; with `at_start`, the
// first of its captured lines that holds anything, where its text begins.
int line_of_parent(const PageFacts& facts, int parent, bool at_start) {
  const std::size_t first = 2 * static_cast<std::size_t>(parent);
  if (facts.captured.size() <= first) return 0;
  const std::size_t last = std::min(first + 2, facts.captured.size());
  for (std::size_t index = first; index < last; ++index) {
    const std::string& text = facts.captured[index].text;
    if (at_start ? !text.empty() : holds(upper_case_form(text), "HREF")) {
      return facts.captured[index].line;
    }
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
  ChartCheck(const PageList& pages, const std::vector<ChartPage>& by_slot,
             const std::vector<std::string>& file_names);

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
  const std::string* newest_dated_page() const;
  // Whether the walk comes to the parent's page in `found` before the page
  // in `slot` has placed it, so that the parent's own parents are not shown.
  bool placed_too_late(int slot, int found) const;

  const PageList& pages_;
  const std::vector<ChartPage>& by_slot_;
  const std::vector<std::string>& file_names_;
  std::unique_ptr<PageRecords> records_ = std::make_unique<PageRecords>();
  std::map<std::string, int, std::less<>> slot_of_;
  std::unique_ptr<GenerationGrid> grid_ = std::make_unique<GenerationGrid>();
  std::map<int, SlotPlacement> placement_of_;
  std::vector<Finding> findings_;
};

ChartCheck::ChartCheck(const PageList& pages, const std::vector<ChartPage>& by_slot,
                       const std::vector<std::string>& file_names)
    : pages_(pages), by_slot_(by_slot), file_names_(file_names) {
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
  const PageFacts& facts = root_page.facts;
  const bool no_parents =
      root_record.first_parent_text.empty() && root_record.second_parent_text.empty();
  if (!facts.read) {
    add(root_page, 0, Finding::Kind::warning,
        starts +
            ", but a run can read nothing of it, so the chart is empty; see the other "
            "warning about this file");
  } else if (no_parents && !facts.lines_as_written) {
    add(root_page, 0, Finding::Kind::warning,
        starts +
            ", but a run does not read its lines as they were written, so the chart is empty; "
            "see the other warning about this file");
  } else if (no_parents && !facts.holds_heading[parents_heading_index] &&
             facts.holds_heading_without_blanks[parents_heading_index]) {
    add(root_page, 0, Finding::Kind::warning,
        starts + ", but its parents heading is not read, as it stands without the blanks that " +
            std::string(settings_file_name) +
            " gives the label, so the chart is empty; see the warning about " + settings_file_name);
  } else if (no_parents) {
    add(root_page, 0, Finding::Kind::warning,
        starts +
            "; its page names no parents, so the chart is empty; if it is not the page of "
            "the newest person, rename it so that it sorts before that page (a date label "
            "at its start, such as " +
            quoted_text("0000_" + root_page.file) +
            ") or move it out of this directory; if it is, give it a parents section with "
            "links to the parents' pages");
  } else if (const std::string* dated = newest_dated_page(); !has_date_label(root) && dated) {
    add(root_page, 0, Finding::Kind::warning,
        starts +
            ", though its name has no date label at its start: a name without one sorts "
            "after every name with one, so the chart does not start at " +
            quoted_text(*dated) +
            ", the greatest name with a date label; if this is the newest person's page, "
            "begin its name with a date label, such as the date of birth; if it is not, "
            "rename it so that it sorts before the people's pages, such as " +
            quoted_text("0000_" + root_page.file));
  } else {
    add(root_page, 0, Finding::Kind::note, starts);
  }
}

// The greatest page name that begins with a date label, when there is one.
const std::string* ChartCheck::newest_dated_page() const {
  for (int slot = last_page_slot; slot >= 0; --slot) {
    const std::string& page = pages_[static_cast<std::size_t>(slot)];
    if (has_date_label(page)) return &page;
  }
  return nullptr;
}

void ChartCheck::check_parent_links() {
  for (int slot = 0; slot < page_slot_count; ++slot) {
    if (pages_[static_cast<std::size_t>(slot)].empty()) continue;
    for (int parent = 0; parent < 2; ++parent) check_parent_link(slot, parent);
  }
}

void ChartCheck::check_parent_link(int slot, int parent) {
  const ChartPage& page = by_slot_[static_cast<std::size_t>(slot)];
  // The page's own finding tells why its parents' lines are not the ones
  // meant; what its links give follows from that.
  if (page.facts.parents_explained) return;
  const std::string& text = parent_text(page.facts, parent);
  if (!holds(upper_case_form(text), "HREF")) return;
  const std::string which = parent == 0 ? "the first parent's link" : "the second parent's link";
  const ParentTextReading reading = read_parent_text(text);
  if (auto not_read = why_link_not_read(text, reading)) {
    add(page, line_of_parent(page.facts, parent, not_read->at_start), Finding::Kind::warning,
        which +
            " is not followed to a page, so the chart shows the line as it stands and "
            "goes no further: " +
            not_read->why);
    return;
  }
  const int line = line_of_parent(page.facts, parent, false);
  const auto parent_slot = slot_of_.find(reading.text);
  if (parent_slot == slot_of_.end()) {
    add(page, line, Finding::Kind::warning,
        which + " names " + named(link_target(text), reading) +
            ", which is no page of this directory" +
            why_no_page(reading.text, pages_, file_names_));
    return;
  }
  // The chart reads the target by its own cut; a browser that follows the
  // page's own link reads it whole, and may open another file.
  const std::optional<std::string> browsed =
      decoded_link_target(link_target(text).text, TargetPart::browsed_file);
  if (browsed != reading.text) {
    add(page, line, Finding::Kind::warning,
        which + " leads the chart to the page " + quoted_text(reading.text) + " and a browser " +
            (browsed ? "to " + quoted_text(*browsed) + ", another file"
                     : std::string("to no file of this directory")) +
            "; write the target as the page's name is stored, so that both follow it to the "
            "page: " +
            quoted_link(name_as_link_target(reading.text)));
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

std::vector<Finding> check_chart(const PageList& pages, const std::vector<ChartPage>& by_slot,
                                 const std::vector<std::string>& file_names) {
  // Without a page in the root's slot there is no chart to look at.
  if (pages[last_page_slot].empty()) return {};
  ChartCheck check(pages, by_slot, file_names);
  check.check_root();
  check.check_parent_links();
  check.check_repeated_pages();
  return check.take_findings();
}

}  // namespace kinlist

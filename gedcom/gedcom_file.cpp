#include "gedcom/gedcom_file.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gedcom/gedcom_date.h"
#include "gedcom/gedcom_lines.h"
#include "gedcom/record_ids.h"
#include "pages/ascii_letters.h"
#include "pages/text_encoding.h"
#include "people/couple_roles.h"
#include "people/dates.h"
#include "people/living.h"
#include "people/person_names.h"

namespace kinlist {
namespace {

constexpr std::string_view submitter_id = "SUBM1";

// The ids of every record, unique within the file; a person without a page
// has no page record, and an empty id there.
struct RecordIds {
  std::vector<RecordId> people, couples, sources, pages, event_pages;
};
using IdList = std::vector<RecordId> RecordIds::*;

// Calls visit(list, kind, naming_text, readable) for each record, in the
// file's order, `list` being where its id goes; kind 0 for the empty id of
// a person without a page. A couple is named by its people's first ids,
// `first.people`, which are all made before the couples.
template <typename Visit>
void name_records(const Family& family, const RecordIds& first, Visit&& visit) {
  // A person without a page by the page that first names them and their
  // name there; a second namesake there by its number.
  std::unordered_map<std::string, int> seen;
  for (const Person& person : family.people) {
    if (!person.page.empty()) {
      visit(&RecordIds::people, 'I', person.page, page_name_without_date_label(person.page));
      continue;
    }
    std::string naming = person.name_from.page + " " + person.name.whole;
    const int earlier = seen[naming]++;
    if (earlier > 0) naming += " " + std::to_string(earlier + 1);
    visit(&RecordIds::people, 'I', naming, person.name.whole);
  }
  for (const Couple& couple : family.couples) {
    const std::string_view first_id = first.people[couple.first];
    std::string naming = std::string(first_id) + "+";
    if (couple.second) naming += first.people[*couple.second].text();
    visit(&RecordIds::couples, 'F', naming, first_id.substr(1, 12));
  }
  for (const Source& source : family.sources)
    visit(&RecordIds::sources, 'S', source.text, source.text);
  for (const Person& person : family.people) {
    if (person.page.empty()) {
      visit(&RecordIds::pages, '\0', "", "");
    } else {
      visit(&RecordIds::pages, 'O', person.page, page_name_without_date_label(person.page));
    }
  }
  for (const EventPage& page : family.event_pages) {
    visit(&RecordIds::event_pages, 'O', page.page, page_name_without_date_label(page.page));
  }
}

// Whether no two of the `count` ids are alike: told from a hash of each,
// sorted, and the ids of equal hashes compared.
bool all_different(const RecordIds& ids, std::size_t count) {
  struct Hashed {
    std::uint64_t hash;
    std::string_view id;
    bool operator<(const Hashed& other) const { return hash < other.hash; }
  };
  std::vector<Hashed> hashed;
  hashed.reserve(count);
  for (const IdList list : {&RecordIds::people, &RecordIds::couples, &RecordIds::sources,
                            &RecordIds::pages, &RecordIds::event_pages}) {
    for (const RecordId& id : ids.*list) {
      if (!id.empty()) hashed.push_back({std::hash<std::string_view>{}(id), id});
    }
  }
  std::sort(hashed.begin(), hashed.end());
  for (std::size_t i = 1; i < hashed.size(); ++i) {
    for (std::size_t j = i; j-- > 0 && hashed[j].hash == hashed[i].hash;) {
      if (hashed[j].id == hashed[i].id) return false;
    }
  }
  return true;
}

// Makes each id from its record's naming text; where two are alike, which
// is rare (a hash of 30 bits and the same first characters), each record
// whose id an earlier one has already is given another attempt, in the
// file's order. The ids are checked once at the end rather than each as it
// is made, and the naming texts made again only then.
RecordIds make_ids(const Family& family) {
  RecordIds ids;
  std::size_t count = 0;
  name_records(
      family, ids, [&](IdList list, char kind, std::string_view naming, std::string_view readable) {
        (ids.*list).push_back(kind == '\0' ? RecordId{} : record_id(kind, naming, readable));
        count += kind == '\0' ? 0 : 1;
      });
  if (all_different(ids, count)) return ids;
  RecordIds unique;
  std::unordered_set<std::string> used;
  name_records(family, ids,
               [&](IdList list, char kind, std::string_view naming, std::string_view readable) {
                 if (kind == '\0') {
                   (unique.*list).emplace_back();
                   return;
                 }
                 RecordId id = record_id(kind, naming, readable);
                 for (int attempt = 1; !used.emplace(id.text()).second; ++attempt) {
                   id = record_id(kind, naming, readable, attempt);
                 }
                 (unique.*list).push_back(id);
               });
  return unique;
}

// A part of a name in a NAME value, where a slash encloses the surname: a
// slash of the name itself is written as U+2215, the division slash, which
// looks the same and encloses nothing. No escape keeps a "/" as text in a
// NAME value; the name pieces below it (GIVN, SURN) keep the name as it is,
// and Gramps takes its names from them.
std::string name_part(std::string_view part) {
  std::string written;
  for (const char c : part) {
    if (c == '/') {
      written += "\xE2\x88\x95";
    } else {
      written.push_back(c);
    }
  }
  return written;
}

// "Jan Pieters /de Vries/", and "/DUBOIS/ Hélène" where the surname comes
// first; a name without a surname as it stands.
std::string name_value(const PersonName& name) {
  if (name.surname.empty()) return name_part(name.given.empty() ? name.whole : name.given);
  const std::string surname = "/" + name_part(name.surname) + "/";
  if (name.given.empty()) return surname;
  if (name.whole == name.surname + " " + name.given) return surname + " " + name_part(name.given);
  return name_part(name.given) + " " + surname;
}

// A path that a reader would take for a URL or a Windows drive ("c:old/...",
// "notes:1900/...") or whose first blank it would drop begins with "./".
std::string file_value(const std::string& path) {
  const auto first = static_cast<unsigned char>(path.front());
  const bool graphic = first > 0x20 && first < 0x7F;
  const std::size_t scheme_end =
      path.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.");
  const bool scheme =
      is_ascii_letter(path.front()) && scheme_end != std::string::npos && path[scheme_end] == ':';
  return graphic && !scheme ? path : "./" + path;
}

class Writer {
 public:
  Writer(const Family& family, const GedcomOptions& options, GedcomLines lines)
      : family_(family), options_(options), ids_(make_ids(family)), lines_(std::move(lines)) {
    if (options.living != GedcomOptions::Living::kept)
      living_ = may_be_living(family, options.current_year);
    living_.resize(family.people.size(), false);
    left_out_.assign(family.people.size(), false);
    if (options.living == GedcomOptions::Living::left_out) left_out_ = living_;
    // A family is written where two of it are: one person alone in it
    // would only tell of the partner or child who was left out.
    for (std::size_t i = 0; i < family.couples.size(); ++i) {
      const Couple& couple = family.couples[i];
      int kept = (left_out_[couple.first] ? 0 : 1) + (couple.second && !left_out_[*couple.second]);
      for (const PersonIndex child : couple.children) kept += left_out_[child] ? 0 : 1;
      couple_written_.push_back(kept >= 2);
    }
  }

  GedcomFile write() {
    GedcomFile file;
    header();
    for (std::size_t i = 0; i < family_.people.size(); ++i) {
      if (left_out_[i]) continue;
      person(i);
      ++file.people;
    }
    for (std::size_t i = 0; i < family_.couples.size(); ++i) {
      if (!couple_written_[i]) continue;
      couple(i);
      ++file.families;
    }
    for (std::size_t i = 0; i < family_.sources.size(); ++i) {
      if (cited_[i]) source(i);
    }
    for (std::size_t i = 0; i < family_.people.size(); ++i) {
      if (!left_out_[i] && !living_limited(i) && linkable(family_.people[i].page)) {
        page_object(ids_.pages[i], family_.people[i].page, title_of(family_.people[i]));
      }
    }
    for (std::size_t i = 0; i < family_.event_pages.size(); ++i) {
      if (event_page_linked_[i] && linkable(family_.event_pages[i].page)) {
        const EventPage& page = family_.event_pages[i];
        page_object(ids_.event_pages[i], page.page, page.title);
      }
    }
    for (const auto& [id, text] : note_records_) lines_.note_record(id, text);
    lines_.line(0, "TRLR");
    lines_.flush();
    // Every one is false where the people who may be alive are kept whole.
    file.may_be_living = static_cast<std::size_t>(std::count(living_.begin(), living_.end(), true));
    file.unlinked_pages.assign(unlinked_.begin(), unlinked_.end());
    file.pages_folder_unnamed = pages_folder_fault_ != PathFault::none;
    file.title_left_out = title_left_out_;
    file.bytes = lines_.take();
    return file;
  }

 private:
  bool living_limited(std::size_t person) const {
    return options_.living != GedcomOptions::Living::kept && living_[person];
  }

  static std::string title_of(const Person& person) { return person.name.whole; }

  void header() {
    lines_.line(0, "HEAD");
    lines_.one_line_text(1, "SOUR", gedcom_source_name);
    lines_.one_line_text(2, "VERS", options_.program_version);
    lines_.one_line_text(2, "NAME", "kinlist");
    lines_.pointer(1, "SUBM", submitter_id);
    lines_.line(1, "GEDC");
    lines_.one_line_text(2, "VERS", "5.5.1");
    lines_.one_line_text(2, "FORM", "LINEAGE-LINKED");
    lines_.one_line_text(1, "CHAR", "UTF-8");
    // The header's note can be no pointer: a title that a reader would take
    // for one is left out, for the run to say so.
    title_left_out_ = reads_as_pointer(options_.title);
    if (!title_left_out_) lines_.text(1, "NOTE", options_.title);
    lines_.record(submitter_id, "SUBM");
    lines_.one_line_text(1, "NAME",
                         options_.submitter.empty() ? std::string("kinlist") : options_.submitter);
  }

  void event(std::string_view tag, const std::optional<Event>& event) {
    if (!event) return;
    if (!event->date && event->place.empty() && event->note.empty()) {
      lines_.one_line_text(1, tag, "Y");
      return;
    }
    lines_.line(1, tag);
    if (event->date) lines_.one_line_text(2, "DATE", gedcom_date(*event->date));
    lines_.one_line_text(2, "PLAC", event->place);
    note(2, event->note);
  }

  // A note: in its line, or, where a reader would take that line for a
  // pointer, as a note record of its own that the line points to.
  void note(int level, const std::string& text) {
    if (!reads_as_pointer(text)) {
      lines_.text(level, "NOTE", text);
      return;
    }
    // The record's id comes from its owner's and the note's place among
    // the owner's notes so written, as every id comes from what names it.
    const std::string naming = owner_ + " " + std::to_string(++owner_note_records_);
    const std::string readable = owner_.substr(1, owner_.find('-') - 1);
    RecordId id = record_id('N', naming, readable);
    for (int attempt = 1; !note_ids_.emplace(id.text()).second; ++attempt)
      id = record_id('N', naming, readable, attempt);
    lines_.pointer(level, "NOTE", id);
    note_records_.emplace_back(std::string(id.text()), text);
  }

  // A note of several lines, as note() writes them joined by line ends; the
  // lines are joined only for a note record.
  void note(int level, const std::vector<std::string_view>& lines) {
    if (!reads_as_pointer(lines)) {
      lines_.text(level, "NOTE", lines);
      return;
    }
    std::string joined;
    for (const std::string_view line : lines) {
      if (!joined.empty()) joined += '\n';
      joined += line;
    }
    note(level, joined);
  }

  // A record's first line; its notes are named after it.
  void start_record(std::string_view id, std::string_view tag) {
    lines_.record(id, tag);
    owner_ = id;
    owner_note_records_ = 0;
  }

  // The pieces below a NAME line: given names, surname prefix and surname.
  void name_pieces(const PersonName& name) {
    lines_.one_line_text(2, "GIVN", name.given);
    if (!name.surname.empty()) {
      if (!name.surname_prefix.empty()) lines_.one_line_text(2, "SPFX", name.surname_prefix);
      lines_.one_line_text(2, "SURN", surname_without_prefix(name));
    }
  }

  // A married name beside the birth name: a second NAME of the type
  // "married", which the programs show as such.
  void married_name(const PersonName& name) {
    lines_.one_line_text(1, "NAME", name_value(name));
    lines_.one_line_text(2, "TYPE", "married");
    name_pieces(name);
  }

  void person(std::size_t index) {
    const Person& person = family_.people[index];
    start_record(ids_.people[index], "INDI");
    lines_.one_line_text(1, "NAME", name_value(person.name));
    name_pieces(person.name);
    if (person.married_name) married_name(*person.married_name);
    if (person.sex) lines_.one_line_text(1, "SEX", *person.sex == Sex::male ? "M" : "F");
    const bool limited = living_limited(index);
    if (!limited) {
      event("BIRT", person.birth);
      event("BAPM", person.baptism);
      event("DEAT", person.death);
      event("BURI", person.burial);
    }
    for (const CoupleIndex couple : person.child_of) {
      if (couple_written_[couple]) lines_.pointer(1, "FAMC", ids_.couples[couple]);
    }
    for (const CoupleIndex couple : person.partner_in) {
      if (couple_written_[couple]) lines_.pointer(1, "FAMS", ids_.couples[couple]);
    }
    if (limited) return;
    if (person.date_label && !person.date_label_is_birth) {
      lines_.text(1, "NOTE", "Date label of the page: " + label_text(*person.date_label));
    }
    // The residence lines are one note of as many lines, from the first
    // line that holds some text on.
    std::vector<std::string_view> residence;
    for (const Note& note : person.residence) {
      if (!residence.empty() || !note.text.empty()) residence.push_back(note.text);
    }
    note(1, residence);
    for (const Note& text : person.notes) note(1, text.text);
    for (const SourceIndex source : person.sources) {
      lines_.pointer(1, "SOUR", ids_.sources[source]);
      cited_[source] = true;
    }
    if (linkable(person.page)) lines_.pointer(1, "OBJE", ids_.pages[index]);
    for (const EventPageIndex page : person.event_pages) {
      if (!linkable(family_.event_pages[page].page)) continue;
      lines_.pointer(1, "OBJE", ids_.event_pages[page]);
      event_page_linked_[page] = true;
    }
  }

  static std::string label_text(const DatePoint& point) {
    auto two = [](std::int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    std::string text = std::to_string(point.year);
    if (point.month > 0) text += "-" + two(point.month);
    if (point.day > 0) text += "-" + two(point.day);
    return text;
  }

  void couple(std::size_t index) {
    const Couple& couple = family_.couples[index];
    start_record(ids_.couples[index], "FAM");
    const CoupleRoles roles = roles_of(family_, couple);
    if (roles.husband && !left_out_[*roles.husband])
      lines_.pointer(1, "HUSB", ids_.people[*roles.husband]);
    if (roles.wife && !left_out_[*roles.wife]) lines_.pointer(1, "WIFE", ids_.people[*roles.wife]);
    for (const PersonIndex child : couple.children) {
      if (!left_out_[child]) lines_.pointer(1, "CHIL", ids_.people[child]);
    }
    // A marriage of a partner who may be alive is left out with their facts.
    const bool limited =
        living_limited(couple.first) || (couple.second && living_limited(*couple.second));
    if (limited) return;
    if (couple.marriage) {
      event("MARR", couple.marriage);
    } else if (couple.married) {
      lines_.one_line_text(1, "MARR", "Y");
    }
    for (const EventPageIndex page : couple.event_pages) {
      for (const SourceIndex source : family_.event_pages[page].sources) {
        lines_.pointer(1, "SOUR", ids_.sources[source]);
        cited_[source] = true;
      }
    }
    for (const EventPageIndex page : couple.event_pages) {
      if (!linkable(family_.event_pages[page].page)) continue;
      lines_.pointer(1, "OBJE", ids_.event_pages[page]);
      event_page_linked_[page] = true;
    }
  }

  void source(std::size_t index) {
    const Source& source = family_.sources[index];
    start_record(ids_.sources[index], "SOUR");
    lines_.text(1, "TITL", source.text);
    for (const std::string& address : source.links) note(1, address);
  }

  // Whether a page can be linked: a page or folder whose name no FILE line
  // can hold (page_path_fault: bytes in windows-1252 rather than UTF-8, a
  // control character, a backslash) is not linked, which leaves the rest of
  // the file as a program reads it; its people are there all the same, and
  // the page is noted for the run to name. Nor is a page that could not be
  // read, which a program could not open either (the run names it as
  // unread).
  bool linkable(const std::string& page) {
    if (page.empty() || pages_folder_fault_ != PathFault::none) return false;
    if (std::binary_search(family_.unread_pages.begin(), family_.unread_pages.end(), page))
      return false;
    if (page_path_fault(page) == PathFault::none) return true;
    unlinked_.insert(page);
    return false;
  }

  void page_object(std::string_view id, const std::string& page, const std::string& title) {
    start_record(id, "OBJE");
    lines_.one_line_text(1, "FILE", file_value(options_.pages_folder + page));
    lines_.one_line_text(2, "FORM", "htm");
    lines_.one_line_text(2, "TITL", title);
  }

  const Family& family_;
  const GedcomOptions& options_;
  RecordIds ids_;
  GedcomLines lines_;
  std::vector<bool> living_;
  std::vector<bool> left_out_;
  std::vector<bool> couple_written_;
  std::vector<bool> cited_ = std::vector<bool>(family_.sources.size(), false);
  std::vector<bool> event_page_linked_ = std::vector<bool>(family_.event_pages.size(), false);
  const PathFault pages_folder_fault_ = page_path_fault(options_.pages_folder);
  std::set<std::string> unlinked_;
  bool title_left_out_ = false;
  // The record being written, and how many note records it has so far.
  std::string owner_;
  int owner_note_records_ = 0;
  std::set<std::string> note_ids_;
  std::vector<std::pair<std::string, std::string>> note_records_;
};

}  // namespace

GedcomFile gedcom_file(const Family& family, const GedcomOptions& options) {
  return Writer(family, options, GedcomLines()).write();
}

GedcomFile write_gedcom_file(const Family& family, const GedcomOptions& options, GedcomSink sink) {
  return Writer(family, options, GedcomLines(std::move(sink))).write();
}

PathFault page_path_fault(std::string_view path) {
  if (!is_valid_utf8(path)) return PathFault::not_utf8;
  for (std::size_t at = 0; at < path.size(); ++at) {
    const auto byte = static_cast<unsigned char>(path[at]);
    const auto next = at + 1 < path.size() ? static_cast<unsigned char>(path[at + 1]) : 0;
    const bool c1 = byte == 0xC2 && next < 0xA0;
    const bool separator =
        path.substr(at).starts_with("\xE2\x80\xA8") || path.substr(at).starts_with("\xE2\x80\xA9");
    if (byte < 0x20 || byte == 0x7F || byte == '\\' || c1 || separator)
      return PathFault::unreadable_character;
  }
  return PathFault::none;
}

bool is_kinlist_gedcom(std::string_view start) {
  if (start.starts_with("\xEF\xBB\xBF")) start.remove_prefix(3);
  auto next_line = [&]() {
    while (!start.empty() && (start.front() == ' ' || start.front() == '\t'))
      start.remove_prefix(1);
    const std::size_t end = start.find_first_of("\r\n");
    std::string_view line = start.substr(0, end);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    start.remove_prefix(end == std::string_view::npos ? start.size() : end);
    while (!start.empty() && (start.front() == '\r' || start.front() == '\n'))
      start.remove_prefix(1);
    return line;
  };
  return next_line() == "0 HEAD" &&
         next_line() == std::string("1 SOUR ") + std::string(gedcom_source_name);
}

}  // namespace kinlist

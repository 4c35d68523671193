#include "check/people_check.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "pages/page_list.h"
#include "people/couple_roles.h"
#include "people/married_names.h"

namespace kinlist {
namespace {

using Kind = Finding::Kind;

// "FILE:LINE", as an editor jumps to it; "FILE" for the page as a whole.
std::string place_text(const PagePlace& place) {
  std::string text = shown_bytes(place.page);
  if (place.line > 0) text += ":" + std::to_string(place.line);
  return text;
}

Finding finding_at(const PagePlace& at, Kind kind, std::string text) {
  return {at.page, at.line, kind, std::move(text)};
}

// The year of a birth or death where the page gives one: the date's own
// year, or about it; a date before, after or between years gives none.
std::optional<std::int32_t> year_of(const std::optional<Event>& event) {
  if (!event || !event->date) return std::nullopt;
  const Date& date = *event->date;
  if (date.kind != Date::Kind::exact && date.kind != Date::Kind::about) return std::nullopt;
  return date.point.year;
}

// "(1898-1969)", "(1898-)", "(-1969)"; empty without a year.
std::string life_span(const Person& person) {
  const auto born = year_of(person.birth);
  const auto died = year_of(person.death);
  if (!born && !died) return "";
  return "(" + (born ? std::to_string(*born) : "") + "-" + (died ? std::to_string(*died) : "") +
         ")";
}

// Where the page of `person` names `relative`: the entry of that page, or
// else the page as a whole.
PagePlace where_page_names(const Person& person, const Person& relative) {
  for (const PagePlace& place : relative.named_at) {
    if (place.page == person.page) return place;
  }
  return {person.page, 0};
}

// The last word of a name: its patronymic or surname in the doubts of
// patronymics.
std::string_view last_word(std::string_view name) { return name.substr(name.rfind(' ') + 1); }

// How the last word of a name was read, where it is or ends like a
// patronymic.
Finding patronymic_finding(const FamilyDoubt& doubt) {
  const std::string name = quoted_text(doubt.name);
  const std::string word = quoted_text(std::string(last_word(doubt.name)));
  const std::string other = doubt.other_name.empty() ? ""
                                                     : quoted_text(doubt.other_name) + " (" +
                                                           place_text(doubt.other) + ")";
  const std::string as_surname = "; if it is a surname, write it in capitals";
  switch (doubt.kind) {
    case FamilyDoubt::Kind::patronymic_of_parent:
      return finding_at(doubt.at, Kind::note,
                        name + " is read as given names without a surname, as " + word +
                            " is a patronymic of the parent " + other + as_surname);
    case FamilyDoubt::Kind::patronymic_by_family:
      return finding_at(
          doubt.at, Kind::note,
          name + " is read as given names without a surname: " + word +
              " ends like a patronymic, the pages do not name both of this person's parents, and "
              "other names of this family are patronymics, such as " +
              other + as_surname);
    default:
      return finding_at(
          doubt.at, Kind::note,
          name + " is read with the surname " + word +
              ", though it ends like a patronymic, as it holds the given name of no parent "
              "that the pages name" +
              (other.empty() ? ", and no other name of this family is a patronymic"
                             : "; other names of this family are patronymics, such as " + other) +
              "; if it is one, name the parent whose given name it holds");
  }
}

// A reading of a page's text that a careful reader could doubt: a note.
Finding reading_note(const FamilyDoubt& doubt) {
  const std::string text = quoted_text(doubt.name);
  switch (doubt.kind) {
    case FamilyDoubt::Kind::married_name_read: {
      const NamesOfText names = names_of_text(doubt.name);
      const std::string married =
          names.married ? ", with the married name " + quoted_text(names.married->whole) : "";
      return finding_at(doubt.at, Kind::note,
                        text + " is read as the birth name " + quoted_text(names.name.whole) +
                            married + ", by the word " + quoted_text(names.word) +
                            "; if that is not meant, write the name without it");
    }
    default:
      return finding_at(doubt.at, Kind::note,
                        text + " ends with a colon, so it is read as a line that introduces the " +
                            "children after it, and names no one; if it names a child, end it " +
                            "otherwise");
  }
}

// Where the pages disagree with each other: a warning at the line to
// correct.
Finding disagreement_finding(const FamilyDoubt& doubt, const LabelSet& labels) {
  const std::string name = quoted_text(doubt.name);
  switch (doubt.kind) {
    case FamilyDoubt::Kind::child_with_other_parents:
      return finding_at(doubt.at, Kind::warning,
                        "this page lists " + name +
                            " as a child, but the child's own page names other "
                            "parents (" +
                            place_text(doubt.other) +
                            "); correct this line or the parents on that page");
    case FamilyDoubt::Kind::parent_not_listing_child:
      return finding_at(
          doubt.at, Kind::warning,
          "the parent " + name + " lists children on their own page (" + place_text(doubt.other) +
              "), but not this page; add this page to that list, or correct this parent");
    case FamilyDoubt::Kind::spouse_not_listing_marriage:
      return finding_at(doubt.at, Kind::warning,
                        name + " is listed here as married with this person, but their own page (" +
                            place_text(doubt.other) +
                            ") does not list the marriage; add it to that page's " +
                            quoted_text(labels.married_label) + " section, or correct this line");
    case FamilyDoubt::Kind::more_than_two_parents:
      return finding_at(doubt.at, Kind::warning,
                        "the " + quoted_text(labels.parents_label) +
                            " section names a third person here, " + name +
                            ", and only the first two are taken as the parents; move this line "
                            "out of the section, or correct the two above it");
    default:  // sexes_disagree
      return finding_at(
          doubt.at, Kind::warning,
          "the words of this line say that " + name + " is a man, and those at " +
              place_text(doubt.other) +
              " that they are a woman, so kinlist gives them no sex and the GEDCOM file no "
              "SEX; correct the words of the line that is wrong");
  }
}

// A reading of the model that a careful reader could doubt: a note.
Finding model_note(const FamilyDoubt& doubt, const LabelSet& labels) {
  const std::string name = quoted_text(doubt.name);
  switch (doubt.kind) {
    case FamilyDoubt::Kind::namesakes_kept_apart: {
      // Said at an entry rather than at a page as a whole.
      const bool swap = doubt.at.line == 0 && doubt.other.line > 0;
      return finding_at(
          swap ? doubt.other : doubt.at, Kind::note,
          name + " here and the one at " + place_text(swap ? doubt.at : doubt.other) +
              " stand in one family, and kinlist keeps them as two people: one page names "
              "both, their years differ, or either could be one of two others; if they are "
              "two, nothing needs doing; if they are one, give them a page and link it from "
              "both lines");
    }
    case FamilyDoubt::Kind::blank_template:
      return finding_at(
          doubt.at, Kind::note,
          "this page is a blank template (its " + quoted_text(labels.parents_label) +
              " section links only " + quoted_text(page_ending) +
              " and its title names no one), so it gives no person; fill it in, or keep the "
              "template under a name that holds " +
              quoted_text(blank_page_name) + ", which is no page");
    case FamilyDoubt::Kind::child_with_one_parent:
      return finding_at(
          doubt.at, Kind::note,
          "the child " + name +
              " is placed with this page's person alone: the page lists no marriage, or "
              "several without saying of which the child is, and no page of the other parent "
              "lists the child; if the child is of a marriage, write a line such as \"from the "
              "first marriage:\" above it, or list the child on the other parent's page too");
    default:
      return reading_note(doubt);
  }
}

void doubt_findings(const Family& family, const LabelSet& labels, std::vector<Finding>& findings) {
  for (const FamilyDoubt& doubt : family.doubts) {
    switch (doubt.kind) {
      case FamilyDoubt::Kind::child_with_other_parents:
      case FamilyDoubt::Kind::parent_not_listing_child:
      case FamilyDoubt::Kind::spouse_not_listing_marriage:
      case FamilyDoubt::Kind::more_than_two_parents:
      case FamilyDoubt::Kind::sexes_disagree:
        findings.push_back(disagreement_finding(doubt, labels));
        break;
      case FamilyDoubt::Kind::patronymic_of_parent:
      case FamilyDoubt::Kind::patronymic_by_family:
      case FamilyDoubt::Kind::surname_like_patronymic:
        findings.push_back(patronymic_finding(doubt));
        break;
      default:
        findings.push_back(model_note(doubt, labels));
        break;
    }
  }
}

// The couples whose roles of husband and wife follow the pages' order
// alone, as no page says the sex of either partner.
void role_findings(const Family& family, const LabelSet& labels, std::vector<Finding>& findings) {
  for (const Couple& couple : family.couples) {
    const CoupleRoles roles = roles_of(family, couple);
    if (!roles.by_order) continue;
    findings.push_back(finding_at(
        couple.from, Kind::note,
        quoted_text(family.people[*roles.husband].name.whole) + " and " +
            quoted_text(family.people[*roles.wife].name.whole) +
            " are written as husband and wife in the pages' order alone, as no page says the "
            "sex of either in words; if the order is wrong, say it in words on a page, such as "
            "\"son of\" or \"daughter of\" in the line of the birth, or \"his wife\" in the " +
            quoted_text(labels.married_label) + " entry"));
  }
}

// A person's page without a title: named by its first heading (a note),
// or by nothing on the page itself (a warning).
void title_findings(const Family& family, std::vector<Finding>& findings) {
  for (const Person& person : family.people) {
    if (person.page.empty() || person.name_source == NameSource::title) continue;
    const std::string name = quoted_text(person.name.whole);
    const std::string advice =
        "; give the page a title with the name and the years of birth and "
        "death, such as \"<TITLE>" +
        shown_bytes(person.name.whole) + " (1898-1969)</TITLE>\"";
    switch (person.name_source) {
      case NameSource::heading:
        findings.push_back(finding_at(
            person.name_from, Kind::note,
            "this person's page has no <TITLE>, so kinlist names them " + name +
                " after its first <H1> heading, here, and knows no years from the title" + advice));
        break;
      case NameSource::entry:
        findings.push_back({person.page, 0, Kind::warning,
                            "this person's page has no <TITLE> and no <H1> heading, so kinlist "
                            "names them " +
                                name + " after the links to it at " + place_text(person.name_from) +
                                advice});
        break;
      case NameSource::file_name:
      case NameSource::title:
        findings.push_back({person.page, 0, Kind::warning,
                            "this person's page has no <TITLE> and no <H1> heading, so kinlist "
                            "names them " +
                                name + " after the file name" + advice});
        break;
    }
  }
}

// Two pages of one name and the same years: most likely one person
// written twice. Without a year, two pages of one name are often two
// people (a grandson named after his grandfather), and are left alone.
void twice_written_findings(const Family& family, std::vector<Finding>& findings) {
  std::map<std::tuple<std::string, std::optional<std::int32_t>, std::optional<std::int32_t>>,
           const Person*>
      first_of;
  for (const Person& person : family.people) {
    if (person.page.empty()) continue;
    const auto born = year_of(person.birth);
    const auto died = year_of(person.death);
    if (!born && !died) continue;
    const auto [first, fresh] =
        first_of.emplace(std::tuple(person.name.whole, born, died), &person);
    if (fresh) continue;
    findings.push_back(finding_at(
        person.name_from, Kind::warning,
        "this page and " + shown_bytes(first->second->page) + " are of the same name and years, " +
            quoted_text(person.name.whole + " " + life_span(person)) +
            ", so the family holds them twice; if they are one person, keep one page and link "
            "it wherever the other is linked; if they are two, tell them apart in their titles"));
  }
}

// A parent born after the child, by the years of both.
void younger_parent_findings(const Family& family, std::vector<Finding>& findings) {
  for (const Couple& couple : family.couples) {
    for (const std::optional<PersonIndex> parent_index :
         {std::optional<PersonIndex>(couple.first), couple.second}) {
      if (!parent_index) continue;
      const Person& parent = family.people[*parent_index];
      const auto parent_born = year_of(parent.birth);
      if (!parent_born) continue;
      for (const PersonIndex child_index : couple.children) {
        const Person& child = family.people[child_index];
        const auto child_born = year_of(child.birth);
        if (!child_born || *parent_born <= *child_born) continue;
        PagePlace at = couple.from;
        if (!child.page.empty()) {
          at = where_page_names(child, parent);
        } else if (!parent.page.empty()) {
          at = where_page_names(parent, child);
        }
        findings.push_back(finding_at(
            at, Kind::warning,
            quoted_text(parent.name.whole) + ", born " + std::to_string(*parent_born) +
                ", is a parent of " + quoted_text(child.name.whole) + ", born " +
                std::to_string(*child_born) +
                ", and so younger than the child; one of the years, or the parent, is wrong"));
      }
    }
  }
}

// The parents of a person, as the families they are a child of name them.
std::vector<PersonIndex> parents_of(const Family& family, const Person& person) {
  std::vector<PersonIndex> parents;
  for (const CoupleIndex couple : person.child_of) {
    parents.push_back(family.couples[couple].first);
    if (family.couples[couple].second) parents.push_back(*family.couples[couple].second);
  }
  return parents;
}

// A loop of parent links: someone who is their own ancestor. Each loop is
// found once, by a walk up the parent links from every person, and said at
// the first person of it who has a page, where that page names the next.
void ancestor_loop_findings(const Family& family, std::vector<Finding>& findings) {
  enum class Mark { unseen, on_path, done };
  std::vector<Mark> marks(family.people.size(), Mark::unseen);
  struct Step {
    PersonIndex person;
    std::vector<PersonIndex> parents;
    std::size_t next = 0;
  };
  for (PersonIndex start = 0; start < family.people.size(); ++start) {
    if (marks[start] != Mark::unseen) continue;
    std::vector<Step> path = {{start, parents_of(family, family.people[start])}};
    marks[start] = Mark::on_path;
    while (!path.empty()) {
      Step& step = path.back();
      if (step.next == step.parents.size()) {
        marks[step.person] = Mark::done;
        path.pop_back();
        continue;
      }
      const PersonIndex parent = step.parents[step.next++];
      if (marks[parent] == Mark::unseen) {
        marks[parent] = Mark::on_path;
        path.push_back({parent, parents_of(family, family.people[parent])});
        continue;
      }
      if (marks[parent] != Mark::on_path) continue;
      // The loop: from the parent, up the path, to the person at its end.
      std::size_t from = path.size() - 1;
      while (path[from].person != parent) --from;
      std::vector<PersonIndex> loop;
      for (std::size_t i = from; i < path.size(); ++i) loop.push_back(path[i].person);
      std::size_t said = 0;
      while (said < loop.size() && family.people[loop[said]].page.empty()) ++said;
      if (said == loop.size()) said = 0;
      std::string chain = quoted_text(family.people[loop[said]].name.whole);
      for (std::size_t i = 1; i <= loop.size(); ++i) {
        chain += std::string(i == 1 ? " has" : ", who has") + " the parent " +
                 quoted_text(family.people[loop[(said + i) % loop.size()]].name.whole);
      }
      const Person& person = family.people[loop[said]];
      const Person& next = family.people[loop[(said + 1) % loop.size()]];
      PagePlace at = where_page_names(person, next);
      if (person.page.empty() && !next.named_at.empty()) at = next.named_at.front();
      findings.push_back(finding_at(at, Kind::warning,
                                    "by the parent links, " + quoted_text(person.name.whole) +
                                        " is their own ancestor: " + chain +
                                        "; one of these links names the wrong page, correct it"));
    }
  }
}

}  // namespace

namespace {

// "1 entry", "2500 entries".
std::string counted(std::size_t count, const char* one, const char* more) {
  return std::to_string(count) + " " + (count == 1 ? one : more);
}

// What a bound of the people model left out of a page, at the line where it
// begins.
Finding left_out_finding(const LeftOut& left, const LabelSet& labels) {
  const std::string views = "the charts and the GEDCOM file";
  const auto beyond = [&](const std::string& what, std::size_t bound, const char* one,
                          const char* more) {
    return "this page holds more " + what + " than the " + std::to_string(bound) +
           " that kinlist reads of a page: from this line on, " + counted(left.count, one, more) +
           (left.count == 1 ? " is" : " are") + " left out of " + views +
           "; split the page, or move what it holds to pages of their own";
  };
  const auto long_name = [&](const std::string& what, const std::string& advice) {
    return what + " is " + std::to_string(left.count) + " bytes long, more than the " +
           std::to_string(max_name_bytes) + " that kinlist holds of a name: only its first " +
           std::to_string(max_name_bytes) + " bytes go into " + views + "; " + advice;
  };
  std::string text;
  switch (left.kind) {
    case LeftOut::Kind::entries:
      text = beyond("entries in its " + quoted_text(labels.parents_label) + ", " +
                        quoted_text(labels.married_label) + " and " +
                        quoted_text(labels.children_label) + " sections",
                    max_entries_per_page, "entry", "entries");
      break;
    case LeftOut::Kind::residence_lines:
      text = beyond("lines in its " + quoted_text(labels.residence_label) + " section",
                    max_lines_per_kind, "line", "lines");
      break;
    case LeftOut::Kind::documents_lines:
      text = beyond("lines in its " + quoted_text(labels.documents_label) + " section",
                    max_lines_per_kind, "line", "lines");
      break;
    case LeftOut::Kind::lines_before:
      text = beyond("lines before its first section", max_lines_per_kind, "line", "lines");
      break;
    case LeftOut::Kind::links:
      text = beyond("links", max_links_per_page, "link", "links");
      break;
    case LeftOut::Kind::title_bytes:
      text = long_name("this title", "shorten it");
      break;
    case LeftOut::Kind::heading_bytes:
      text = long_name("this <H1> heading, which names the page's person,",
                       "shorten it, or give the page a <TITLE> with the name");
      break;
    case LeftOut::Kind::entry_name_bytes:
      text = long_name(
          "the name of this entry (its text before the first comma, bracket or "
          "semicolon)",
          "shorten it, or end the name with a comma");
      break;
    case LeftOut::Kind::namesakes:
      text = "this page names more than " + std::to_string(max_namesakes_on_a_page) +
             " people of one name in one family, from this line on: kinlist keeps these " +
             std::to_string(left.count) +
             " apart and does not match them with people of that name on other pages; give "
             "them pages of their own, or tell their names apart";
      break;
  }
  return finding_at(left.at, Kind::warning, std::move(text));
}

}  // namespace

// A place read after other words of its text: what was read, where a
// careful reader could take the words for part of the place.
void place_notes(const Family& family, std::vector<Finding>& findings) {
  const auto note = [&](const std::optional<Event>& event, const std::string& of) {
    if (!event || !event->place_after_words) return;
    findings.push_back(finding_at(
        event->from, Kind::note,
        "the place of " + of + " is read as " + quoted_text(event->place) +
            (event->note.empty() ? "" : ", with " + quoted_text(event->note) + " as its note") +
            ", from words before the place; if that is not meant, write the place right after a "
            "word such as \"in\", \"at\" or \"te\""));
  };
  for (const Person& person : family.people) {
    const std::string name = quoted_text(person.name.whole);
    note(person.birth, "the birth of " + name);
    note(person.baptism, "the baptism of " + name);
    note(person.death, "the death of " + name);
    note(person.burial, "the burial of " + name);
  }
  for (const Couple& couple : family.couples) {
    if (!couple.second) continue;
    note(couple.marriage, "the marriage of " + quoted_text(family.people[couple.first].name.whole) +
                              " and " + quoted_text(family.people[*couple.second].name.whole));
  }
}

std::vector<Finding> check_people(const Family& family, const LabelSet& labels) {
  std::vector<Finding> findings;
  for (const LeftOut& left : family.left_out) findings.push_back(left_out_finding(left, labels));
  doubt_findings(family, labels, findings);
  role_findings(family, labels, findings);
  title_findings(family, findings);
  twice_written_findings(family, findings);
  younger_parent_findings(family, findings);
  ancestor_loop_findings(family, findings);
  place_notes(family, findings);
  return findings;
}

}  // namespace kinlist

#include "bench/small_family.h"

#include <algorithm>
#include <set>

#include "bench/dice.h"
#include "bench/family_people.h"
#include "bench/family_words.h"
#include "bench/page_writer.h"

namespace kinlist::bench {
namespace {

// The last year of a death that the pages may know.
constexpr int last_death_year = 2024;

std::string life_span(Dice& dice, const FamilyMember& member) {
  const int died = member.year + dice.between(1, 90);
  return "(" + std::to_string(member.year) + "-" +
         (died <= last_death_year ? std::to_string(died) : std::string()) + ")";
}

std::string small_page(Dice& dice, const std::vector<FamilyMember>& members, std::size_t index,
                       const std::vector<std::string>& targets) {
  const FamilyMember& member = members[index];
  PageWriter page(dice, PageWriter::Ends::crlf);
  page.line("<HTML>");
  page.line("<HEAD><TITLE>" + full_name(member) + " " + life_span(dice, member) +
            "</TITLE></HEAD>");
  page.line("<BODY>");
  page.line("<HR>");
  if (member.father >= 0 || member.mother >= 0) {
    page.line("<b>parents</b>");
    for (std::size_t parent = 0; parent < 2; ++parent) {
      const int at = parent == 0 ? member.father : member.mother;
      if (at < 0) continue;
      page.line("<A HREF=\"" + targets[2 * index + parent] + "\">" +
                full_name(members[static_cast<std::size_t>(at)]) + "</A>");
      page.line("<BR>");
    }
    page.line("<HR>");
  }
  page.line("<b>documents</b>");
  page.line(std::string(dice.pick(documents)) + " " + dice.pick(places) + " " +
            std::to_string(member.year) + ", no. " + std::to_string(dice.between(1, 400)));
  page.line("<HR>");
  page.line("</BODY>");
  page.line("</HTML>");
  return page.finish(false);
}

// The name of a page that is not there, one letter short of `name`: the
// first letter after the date label left out, or a later one where that
// gives a name that is there.
std::string missing_name(const std::string& name, const std::set<std::string>& names) {
  for (std::size_t at = name.find('_') + 1; at + 4 < name.size(); ++at) {
    std::string shorter = name;
    shorter.erase(at, 1);
    if (names.count(shorter) == 0) return shorter;
  }
  return "missing_" + name;
}

}  // namespace

std::vector<FamilyPage> make_small_family(std::uint64_t seed, int page_count, int broken_links) {
  Dice dice(seed);
  std::vector<FamilyMember> members = lineage(dice, page_count);
  give_names(members);

  // The target of each page's two parent links, the father's first.
  std::vector<std::string> targets(2 * members.size());
  std::vector<std::size_t> linking;  // the pages that link a parent
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].father >= 0)
      targets[2 * i] = members[static_cast<std::size_t>(members[i].father)].name;
    if (members[i].mother >= 0)
      targets[2 * i + 1] = members[static_cast<std::size_t>(members[i].mother)].name;
    if (members[i].father >= 0 || members[i].mother >= 0) linking.push_back(i);
  }
  const std::set<std::string> names = [&] {
    std::set<std::string> all;
    for (const FamilyMember& member : members) all.insert(member.name);
    return all;
  }();
  const std::size_t broken =
      std::min(linking.size(), static_cast<std::size_t>(std::max(broken_links, 0)));
  for (std::size_t b = 0; b < broken; ++b) {
    const std::size_t page = linking[b * linking.size() / broken];
    std::string& target = targets[2 * page + (members[page].father >= 0 ? 0 : 1)];
    target = missing_name(target, names);
  }

  std::vector<FamilyPage> pages;
  for (std::size_t i = 0; i < members.size(); ++i) {
    pages.push_back({members[i].name, small_page(dice, members, i, targets)});
  }
  std::sort(pages.begin(), pages.end(),
            [](const FamilyPage& a, const FamilyPage& b) { return a.name < b.name; });
  return pages;
}

}  // namespace kinlist::bench

#include "bench/family_people.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>

#include "bench/family_words.h"

namespace kinlist::bench {
namespace {

constexpr int first_year = 1600;
constexpr int year_span = 390;

// The greatest root whose square is at most `n`, in integers, so that the
// years are the same on every machine.
std::uint64_t integer_root(std::uint64_t n) {
  std::uint64_t root = 0;
  for (std::uint64_t bit = std::uint64_t{1} << 24; bit != 0; bit >>= 1) {
    if ((root + bit) * (root + bit) <= n) root += bit;
  }
  return root;
}

// One of the people between `low` and `high` (indexes) of the given sex,
// or -1 when the tries find none.
int pick_parent(const std::vector<FamilyMember>& members, Dice& dice, std::size_t low,
                std::size_t high, bool female) {
  if (low >= high) return -1;
  for (int tries = 0; tries < 40; ++tries) {
    const std::size_t at = low + dice.below(high - low);
    if (members[at].female == female) return static_cast<int>(at);
  }
  return -1;
}

}  // namespace

std::string capitalised(std::string text) {
  bool start = true;
  for (char& c : text) {
    if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    start = c == ' ';
  }
  return text;
}

std::string underscored(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}

std::string full_name(const FamilyMember& member) {
  return capitalised(member.given) + " " + capitalised(member.surname);
}

std::string date_label(const FamilyMember& member) {
  char label[16];
  if (member.month == 0) {
    std::snprintf(label, sizeof label, "%04d", member.year);
  } else {
    std::snprintf(label, sizeof label, "%04d-%02d-%02d", member.year, member.month, member.day);
  }
  return label;
}

std::string written_date(const FamilyMember& member) {
  if (member.month == 0) return std::to_string(member.year);
  return std::to_string(member.day) + " " + months[member.month - 1] + " " +
         std::to_string(member.year);
}

void give_names(std::vector<FamilyMember>& members) {
  std::set<std::string> taken;
  for (FamilyMember& member : members) {
    std::string name;
    for (int suffix = 1;; ++suffix) {
      name = date_label(member) + "_" +
             underscored(member.is_event ? member.given : member.given + " " + member.surname);
      if (suffix > 1) {
        name += '_';
        name += std::to_string(suffix);
      }
      name += ".htm";
      if (taken.insert(name).second) break;
    }
    member.name = name;
  }
}

std::vector<FamilyMember> lineage(Dice& dice, int count) {
  std::vector<FamilyMember> members;
  const auto total = static_cast<std::uint64_t>(std::max(count, 1));
  for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(count); ++i) {
    FamilyMember member;
    // The i-th of `count` births falls where the square of the years since
    // the first is i / count of the square of the whole span: births grow
    // in number from year to year.
    member.year = first_year + static_cast<int>(integer_root(
                                   i * static_cast<std::uint64_t>(year_span * year_span) / total));
    member.month = dice.between(1, 12);
    member.day = dice.between(1, 28);
    member.female = dice.percent(50);
    member.given = member.female ? dice.pick(female_names) : dice.pick(male_names);
    const auto born_by = [&](int year) {
      return static_cast<std::size_t>(
          std::partition_point(members.begin(), members.end(),
                               [year](const FamilyMember& other) { return other.year <= year; }) -
          members.begin());
    };
    const std::size_t low = born_by(member.year - 46);
    const std::size_t high = born_by(member.year - 18);
    member.father = pick_parent(members, dice, low, high, false);
    member.mother = pick_parent(members, dice, low, high, true);
    member.surname = member.father >= 0 ? members[static_cast<std::size_t>(member.father)].surname
                                        : std::string(dice.pick(surnames));
    members.push_back(std::move(member));
  }
  return members;
}

std::vector<std::vector<int>> children_of(const std::vector<FamilyMember>& members) {
  std::vector<std::vector<int>> children(members.size());
  for (std::size_t child = 0; child < members.size(); ++child) {
    for (int parent : {members[child].father, members[child].mother}) {
      if (parent >= 0 && static_cast<std::size_t>(parent) < members.size()) {
        children[static_cast<std::size_t>(parent)].push_back(static_cast<int>(child));
      }
    }
  }
  return children;
}

}  // namespace kinlist::bench

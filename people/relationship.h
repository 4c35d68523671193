#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "people/family.h"

// How two people of the family are related: by blood, through the
// ancestors they share, or by the marriage that joins them. A person's
// parents are the couple their own page names (else the first that other
// pages put them in), as in the charts' way up. The relationship is told
// from `a` to `b`: what b is to a.

namespace kinlist {

// One way in which a and b descend from the same ancestors: where a line
// up from a and a line up from b meet, and meet only there.
struct KinTie {
  // The common ancestors at the top: a couple (in the couple's order), or
  // one person where only one of the couple is the ancestor of both (a
  // half relation), or where a or b is the other's ancestor.
  std::vector<PersonIndex> ancestors;
  // The line down from the ancestors to a: the ancestors' child first, a
  // last; empty where a is the ancestor. Its length is the number of
  // generations from a up to the ancestors.
  std::vector<PersonIndex> line_a;
  // The same for b.
  std::vector<PersonIndex> line_b;
  // The two lines come down from one parent alone, through two couples
  // that each name their second parent: half-siblings and their lines.
  bool half = false;

  int generations_a() const { return static_cast<int>(line_a.size()); }
  int generations_b() const { return static_cast<int>(line_b.size()); }
  int generations() const { return generations_a() + generations_b(); }

  bool operator==(const KinTie&) const = default;
};

// The marriage that joins a and b.
struct MarriageLink {
  enum class Kind {
    // b is a's spouse or partner.
    spouse,
    // b is a blood relative of a's spouse: `tie` is what b is to `spouse`.
    spouses_relative,
    // b is the spouse of a's blood relative `spouse`: `tie` is what
    // `spouse` is to a.
    relatives_spouse,
  };
  Kind kind = Kind::spouse;
  CoupleIndex couple = 0;  // the marriage
  // The one of the couple who is not a or b; for a spouse, b.
  PersonIndex spouse = 0;
  KinTie tie;  // empty for a spouse

  bool operator==(const MarriageLink&) const = default;
};

// How many further ways a relationship tells beside the nearest: the
// cousin marriages of a real family join two people in two or three ways,
// and those beyond them, where a pedigree collapses again and again, are
// each further off and tell the reader less than their number does.
inline constexpr std::size_t further_ways_told = 3;

struct Relationship {
  PersonIndex a = 0;
  PersonIndex b = 0;
  // The ways by blood: first every one of the nearest (the fewest
  // generations in all), then the further ways, the nearest first, each a
  // relationship of its own (the generations from a and from b to its
  // ancestors are those of no way before it), at most `further_ways_told`
  // of them. A further way comes down from its ancestors to the two by
  // lines on which no one is an ancestor of both a and b (by a line that
  // passes neither of the two): it is not a nearer way taken further up.
  std::vector<KinTie> ties;
  // The further ways that the pages show beside those of `ties`, of the
  // same relationships or further ones; each counted once, by its
  // ancestors and their two children on the lines.
  std::size_t more_ways = 0;
  // Where b is a's spouse, that marriage, even where they are related by
  // blood too (cousins who married); else, where no tie of blood joins
  // them, the nearest marriage that does: to a relative of a's spouse, or
  // of a relative of a.
  std::optional<MarriageLink> marriage;

  bool related() const { return !ties.empty() || marriage.has_value(); }
};

class AncestorWalk;
class WayUp;
class WaysOfTwo;

// The relationships of every person to one person `a`. Its walk up from a
// is taken once, so that each further person costs a walk up their own
// ancestors only; what it keeps between two people is as large as the
// family, whatever the number of lines that join them.
class RelationshipFinder {
 public:
  RelationshipFinder(const Family& family, PersonIndex a);
  ~RelationshipFinder();
  RelationshipFinder(const RelationshipFinder&) = delete;
  RelationshipFinder& operator=(const RelationshipFinder&) = delete;

  // What b is to a. Nothing joins a person to themselves.
  Relationship relationship_of(PersonIndex b);

 private:
  // The nearest ways from the start of `from_a` to `b`, walking up from b.
  std::vector<KinTie> nearest_ties(const AncestorWalk& from_a, PersonIndex b);
  std::optional<MarriageLink> marriage_of(PersonIndex b, bool related);

  const Family& family_;
  PersonIndex a_;
  // The parents of the way up and the children it gives, held apart from
  // the family so that a walk reads them close together.
  std::unique_ptr<WayUp> way_up_;
  // a's, b's, a's that stops at b (where b is an ancestor of a), then those
  // of a's spouses in the order of a's couples.
  std::vector<AncestorWalk> walks_;
  std::unique_ptr<WaysOfTwo> ways_;
};

// What b is to a.
Relationship relationship(const Family& family, PersonIndex a, PersonIndex b);

// The person whose page is the greatest page name of a person's page, to
// whom the charts tell everyone's relationship; nothing in a family without
// person's pages.
std::optional<PersonIndex> family_root(const Family& family);

// The person whose page is `page`.
std::optional<PersonIndex> person_with_page(const Family& family, std::string_view page);

}  // namespace kinlist

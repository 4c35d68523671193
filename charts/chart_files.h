#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pages/language_words.h"
#include "people/family.h"

namespace kinlist {

struct LabelSet;

// One file of the charts folder: its name in the folder and its bytes. As
// make_chart_files() hands it out, it may be a piece of a large file
// instead, with `more` set on every piece but the last; the pieces follow
// each other, each under the file's name.
struct ChartFile {
  std::string name;
  std::string bytes;
  bool more = false;

  bool operator==(const ChartFile&) const = default;
};

// How many generations the way up of a chart shows, the person's own
// included, unless the command line sets it: as many as the index's chart.
inline constexpr int default_generations = 6;
inline constexpr int min_generations = 2;
inline constexpr int max_generations = 10;
// How many generations of descendants the way down shows.
inline constexpr int descendant_generations = 3;

// What the command line sets for the charts.
struct ChartOptions {
  // How many generations the way up shows, the person's own included:
  // from min_generations to max_generations.
  int generations = default_generations;
  // The page of the person to whom every chart says how its person is
  // related; empty for the family's root (people/relationship.h).
  std::string relative_to = {};
  // The language of the charts' words (--language); none: the language of
  // the labels (charts/chart_words.h).
  std::optional<Language> language = std::nullopt;
};

// The charts of a family, every file of the folder "kinlist-charts" but its
// manifest, in name order:
// - for every person with a page, a chart named as the page: the person's
//   name and life span, the way up (their ancestors to `generations`
//   generations as a pedigree of boxes, a person who stands more than once
//   marked at each place and drawn whole at the first), the way down
//   (spouses with the marriage, children and descendants to
//   descendant_generations generations), and how they are related to the
//   chart_root();
// - for every event page, a chart named as the page that lists the people
//   it links;
// - the charts' index "index.htm": the people by surname, surname prefixes
//   passed over, then the event pages;
// - the family wall "family.htm" (charts/wall_page.h): everyone in one
//   chart of generations, in tiles that print as pages;
// - the style sheet that all of them share.
// The folder stands beside the pages, so "../NAME" is a page and "NAME" its
// chart. The family's title and subtitle head every page. Every line ends
// with CR LF.
std::vector<ChartFile> chart_files(const Family& family, const LabelSet& labels,
                                   const ChartOptions& options);

// Takes one file of the charts folder as it is made, to keep its bytes or
// let them go.
using TakeChartFile = std::function<void(ChartFile&& file)>;

// How large a piece of a file in pieces is, about: the family wall of a
// large family (hundreds of megabytes) comes in pieces, every other file
// whole.
inline constexpr std::size_t chart_piece_size = 1024 * 1024;

// The files of chart_files(), in the same order, handed to `take` one at a
// time as each is made: none is made before the one before it is taken, so
// that a folder of any size never stands in memory whole. The wall comes in
// pieces of chart_piece_size bytes or more where it is larger than that.
void make_chart_files(const Family& family, const LabelSet& labels, const ChartOptions& options,
                      const TakeChartFile& take);

// The person to whom the charts say how everyone is related: the one whose
// page `relative_to` names, else the family's root. Nothing where no one
// has that page, or where no one has a page.
std::optional<PersonIndex> chart_root(const Family& family, const ChartOptions& options);

}  // namespace kinlist

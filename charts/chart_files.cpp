#include "charts/chart_files.h"

#include <algorithm>

#include "charts/chart_style.h"
#include "charts/chart_words.h"
#include "charts/charts_index.h"
#include "charts/event_chart.h"
#include "charts/person_chart.h"
#include "charts/relationship_section.h"
#include "charts/wall_page.h"
#include "pages/labels.h"
#include "pages/working_files.h"
#include "people/relationship.h"

namespace kinlist {
namespace {

// How many people's relationship sections are made one after another,
// before their charts: a few megabytes of sections held at once.
constexpr PersonIndex relation_batch = 1024;

}  // namespace

std::vector<ChartFile> chart_files(const Family& family, const LabelSet& labels,
                                   const ChartOptions& options) {
  const int generations = std::clamp(options.generations, min_generations, max_generations);
  const Language language = charts_language(labels, options.language);
  const LabelSet shown = labels_in(labels, language);
  std::vector<ChartFile> files;
  // One walk up from the root serves every chart. The sections that say
  // how each person is related are made a batch of people at a time, apart
  // from their charts, so that the tables of the walks up stay in the
  // processor's caches from one person to the next.
  const std::optional<PersonIndex> root = chart_root(family, options);
  std::optional<RelationshipSections> relatives;
  if (root) relatives.emplace(family, *root, language);
  std::vector<std::string> relations(relation_batch);
  for (PersonIndex first = 0; first < family.people.size(); first += relation_batch) {
    const PersonIndex end = std::min(family.people.size(), first + relation_batch);
    for (PersonIndex person = first; person < end; ++person) {
      const bool charted = relatives && !family.people[person].page.empty();
      relations[person - first] = charted ? relatives->section_of(person) : std::string();
    }
    for (PersonIndex person = first; person < end; ++person) {
      const std::string& page = family.people[person].page;
      if (page.empty()) continue;
      files.push_back({page, person_chart(family, shown, person, generations, language,
                                          relations[person - first])});
    }
  }
  for (const EventPage& event : family.event_pages) {
    files.push_back({event.page, event_chart(family, shown, event, language)});
  }
  files.push_back({chart_list_name, charts_index(family, shown, language)});
  files.push_back({chart_style_name, chart_style_sheet()});
  files.push_back({wall_file_name(family), wall_page(family, shown, language)});
  std::sort(files.begin(), files.end(),
            [](const ChartFile& a, const ChartFile& b) { return a.name < b.name; });
  return files;
}

std::optional<PersonIndex> chart_root(const Family& family, const ChartOptions& options) {
  if (options.relative_to.empty()) return family_root(family);
  return person_with_page(family, options.relative_to);
}

}  // namespace kinlist

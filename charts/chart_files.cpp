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

std::vector<ChartFile> chart_files(const Family& family, const LabelSet& labels,
                                   const ChartOptions& options) {
  const int generations = std::clamp(options.generations, min_generations, max_generations);
  const Language language = charts_language(labels, options.language);
  const LabelSet shown = labels_in(labels, language);
  std::vector<ChartFile> files;
  // One walk up from the root serves every chart.
  const std::optional<PersonIndex> root = chart_root(family, options);
  std::optional<RelationshipSections> relatives;
  if (root) relatives.emplace(family, *root, language);
  for (PersonIndex person = 0; person < family.people.size(); ++person) {
    const std::string& page = family.people[person].page;
    if (page.empty()) continue;
    const std::string relation = relatives ? relatives->section_of(person) : "";
    files.push_back({page, person_chart(family, shown, person, generations, language, relation)});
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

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

// A file of the folder before it is made: its name, and what it is made of.
struct PlannedFile {
  enum class Kind { person_chart, event_chart, charts_index, style_sheet, wall };
  std::string_view name;
  Kind kind;
  std::size_t index = 0;  // of the person or the event page
};

// The folder's files in name order, so that each can be made when its turn
// comes. The names are the family's, or `wall_name`.
std::vector<PlannedFile> folder_plan(const Family& family, std::string_view wall_name) {
  using Kind = PlannedFile::Kind;
  std::vector<PlannedFile> plan;
  for (PersonIndex person = 0; person < family.people.size(); ++person) {
    const std::string& page = family.people[person].page;
    if (!page.empty()) plan.push_back({page, Kind::person_chart, person});
  }
  for (std::size_t event = 0; event < family.event_pages.size(); ++event) {
    plan.push_back({family.event_pages[event].page, Kind::event_chart, event});
  }
  plan.push_back({chart_list_name, Kind::charts_index});
  plan.push_back({chart_style_name, Kind::style_sheet});
  plan.push_back({wall_name, Kind::wall});
  std::stable_sort(plan.begin(), plan.end(),
                   [](const PlannedFile& a, const PlannedFile& b) { return a.name < b.name; });
  return plan;
}

// Makes the files of one family's folder.
class FolderMaker {
 public:
  FolderMaker(const Family& family, const LabelSet& labels, const ChartOptions& options)
      : family_(family),
        generations_(std::clamp(options.generations, min_generations, max_generations)),
        language_(charts_language(labels, options.language)),
        labels_(labels_in(labels, language_)),
        parts_(family, labels_, language_) {
    // One walk up from the root serves every chart.
    if (const std::optional<PersonIndex> root = chart_root(family, options)) {
      relatives_.emplace(family, *root, language_);
    }
  }

  std::string bytes_of(const PlannedFile& file) {
    using Kind = PlannedFile::Kind;
    switch (file.kind) {
      case Kind::person_chart: {
        return person_chart(family_, labels_, file.index, generations_, language_, parts_,
                            relation_of(file.index));
      }
      case Kind::event_chart:
        return event_chart(family_, labels_, family_.event_pages[file.index], language_);
      case Kind::charts_index:
        return charts_index(family_, labels_, language_);
      case Kind::style_sheet:
        return chart_style_sheet();
      case Kind::wall:
        break;  // in pieces: hand_out_wall()
    }
    return {};
  }

  // The wall, in pieces where it is large: each piece is handed on once the
  // next one is made, so that the last is known.
  void hand_out_wall(const std::string& name, const TakeChartFile& take) {
    std::optional<std::string> held;
    wall_pieces(family_, labels_, language_, chart_piece_size, [&](std::string&& piece) {
      if (held) take(ChartFile{name, std::move(*held), true});
      held = std::move(piece);
    });
    take(ChartFile{name, std::move(held).value_or(std::string())});
  }

 private:
  // The section that says how `person` is related to the root. The sections
  // are made a batch of people at a time, before their charts, so that the
  // tables of the walks up stay in the processor's caches from one person
  // to the next; the charts ask for them in the people's order.
  std::string relation_of(PersonIndex person) {
    if (!relatives_) return {};
    if (person < batch_first_ || person >= batch_first_ + relations_.size()) {
      batch_first_ = person;
      const PersonIndex end = std::min(family_.people.size(), person + relation_batch);
      relations_.assign(end - person, std::string());
      for (PersonIndex next = person; next < end; ++next) {
        if (!family_.people[next].page.empty())
          relations_[next - person] = relatives_->section_of(next);
      }
    }
    return std::move(relations_[person - batch_first_]);
  }

  const Family& family_;
  int generations_;
  // The charts' language, and the labels in it (those left at their
  // default).
  Language language_;
  LabelSet labels_;
  // What the charts share, each made once.
  ChartParts parts_;
  std::optional<RelationshipSections> relatives_;
  PersonIndex batch_first_ = 0;
  std::vector<std::string> relations_;  // of the people from batch_first_ on
};

}  // namespace

void make_chart_files(const Family& family, const LabelSet& labels, const ChartOptions& options,
                      const TakeChartFile& take) {
  const std::string wall_name = wall_file_name(family);
  FolderMaker maker(family, labels, options);
  for (const PlannedFile& file : folder_plan(family, wall_name)) {
    if (file.kind == PlannedFile::Kind::wall) {
      maker.hand_out_wall(wall_name, take);
    } else {
      take(ChartFile{std::string(file.name), maker.bytes_of(file)});
    }
  }
}

std::vector<ChartFile> chart_files(const Family& family, const LabelSet& labels,
                                   const ChartOptions& options) {
  std::vector<ChartFile> files;
  bool joining = false;  // the last file so far is a piece of one in pieces
  make_chart_files(family, labels, options, [&](ChartFile&& file) {
    const bool more = file.more;
    if (joining) {
      files.back().bytes += file.bytes;
    } else {
      files.push_back(std::move(file));
      files.back().more = false;
    }
    joining = more;
  });
  return files;
}

std::optional<PersonIndex> chart_root(const Family& family, const ChartOptions& options) {
  if (options.relative_to.empty()) return family_root(family);
  return person_with_page(family, options.relative_to);
}

}  // namespace kinlist

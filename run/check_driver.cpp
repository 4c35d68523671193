#include "run/check_driver.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "check/chart_check.h"
#include "check/name_check.h"
#include "check/page_check.h"
#include "check/people_check.h"
#include "check/settings_check.h"
#include "cmd/list_command.h"
#include "cmd/listing_format.h"
#include "host/run_error.h"
#include "host/text_channels.h"
#include "pages/labels.h"
#include "pages/page_list.h"
#include "pages/working_files.h"
#include "run/family_pages.h"
#include "run/index_file.h"
#include "run/label_settings.h"
#include "run/leftover_files.h"

namespace kinlist {
namespace {

// Lines of the settings file after the last label are ignored by a run; a
// check looks at this many of them for one that is not empty.
constexpr std::size_t ignored_settings_lines_read = 1000;

// The settings file read as a run reads it, line by line into the labels,
// keeping the lines and where they were cut.
SettingsFile read_settings(TextChannels& channels, LabelSet& labels) {
  SettingsFile settings;
  try {
    settings.exists = read_label_settings(channels, labels, [&](const std::string& text, bool cut) {
      settings.lines.push_back({text, cut});
      return settings.lines.size() <= label_count + ignored_settings_lines_read;
    });
  } catch (const RunError& error) {
    // A run stops here; the pages are checked with the default labels.
    settings.exists = true;
    settings.unreadable = shown_bytes(error.what());
    labels = LabelSet{};
    channels.close_channel(settings_channel);
  }
  return settings;
}

// The page list a run makes from the listing of `listed`: the lines of the
// listing as the interpreter writes it, taken as a run takes them. A run
// reads each line whole and as written: a listed name ends in ".htm" and
// has at most 255 bytes, so no line ends in a carriage return or reaches
// the 261 bytes that a run reads as one line. `left_out` gets how many
// names find no slot.
PageList list_pages(const std::vector<ListedFile>& listed, std::size_t& left_out) {
  PageList pages;
  PageListReader reader(pages);
  const std::string listing = format_listing(listed);
  for (std::string_view rest = listing; !rest.empty();) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    reader.take_line(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  left_out = static_cast<std::size_t>(reader.finish());
  return pages;
}

// The files in the listing's order, each with what the listing makes of
// it; those the listing holds also into `listed`.
std::vector<DirectoryFile> directory_files(std::vector<DirectoryEntry> entries,
                                           std::vector<ListedFile>& listed) {
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  std::vector<DirectoryFile> directory;
  for (const DirectoryEntry& entry : entries) {
    DirectoryFile file{entry.name,
                       entry.kind == DirectoryEntry::Kind::regular_file,
                       false,
                       {},
                       is_run_leftover(entry.name),
                       is_working_file_name(entry.name),
                       false,
                       {},
                       {}};
    file.listed = file.regular_file && is_listed_name(page_pattern, entry.name);
    if (entry.error != 0 && is_listed_name(page_pattern, entry.name) &&
        whole_page_name_of_line(entry.name)) {
      file.unseen = std::strerror(entry.error);
    }
    if (file.listed) {
      file.page_name = page_name_of_line(listing_line(entry.name));
      listed.push_back({entry.name, entry.size});
    }
    directory.push_back(std::move(file));
  }
  return directory;
}

// The file whose listing line gives a page name, the first of the listing
// that gives it. The table is made when it is first asked, as only a page
// name that names no file asks it.
class ListedSources {
 public:
  explicit ListedSources(const std::vector<DirectoryFile>& directory) : directory_(directory) {}

  const std::string* source_of(const std::string& page) {
    if (!sources_) {
      sources_.emplace();
      for (const DirectoryFile& file : directory_) {
        if (file.page_name) sources_->emplace(*file.page_name, &file.name);
      }
    }
    const auto found = sources_->find(page);
    return found == sources_->end() ? nullptr : found->second;
  }

 private:
  const std::vector<DirectoryFile>& directory_;
  std::optional<std::unordered_map<std::string_view, const std::string*>> sources_;
};

// Marks an index.htm that a run stops at, as the run reads it.
void mark_foreign_index(TextChannels& channels, std::vector<DirectoryFile>& directory) {
  for (DirectoryFile& file : directory) {
    if (file.name != index_file_name || !file.regular_file) continue;
    try {
      file.foreign_index = !index_is_kinlists(channels);
    } catch (const RunError& error) {
      channels.close_channel(index_channel);
      file.foreign_index = true;
      file.unreadable = shown_bytes(error.what());
    }
  }
}

// Reads a page that exists as the page pass reads its working copy. One
// that cannot be read goes into `unreadable` too.
PageFacts read_page(TextChannels& channels, const std::string& page, const std::string& file,
                    const LabelSet& labels, std::vector<Finding>& findings,
                    std::set<std::string>& unreadable) {
  PageCheck check(file, labels);
  try {
    // In the large blocks of the people model's reading, into the same
    // lines; a page name is never longer than the names open_input() keeps
    // whole.
    static_assert(max_page_name_length <= TextChannels::max_name_length);
    channels.open_whole_name_input(working_copy_channel, page);
    while (!channels.at_end(working_copy_channel)) {
      const std::string_view line = channels.read_line_view(working_copy_channel);
      if (!check.take_line(line, channels.line_was_cut(working_copy_channel))) break;
    }
  } catch (const RunError& error) {
    channels.close_channel(working_copy_channel);
    unreadable.insert(file);
    // The interpreter cannot copy it either, so a run has no copy to read.
    findings.push_back({file, 0, Finding::Kind::warning,
                        "this page cannot be read (" + shown_bytes(error.what()) +
                            "), so it gets no info mark and its parents are not read; make it "
                            "readable"});
    return {};
  }
  channels.close_channel(working_copy_channel);
  check.finish();
  findings.insert(findings.end(), check.findings().begin(), check.findings().end());
  return check.facts();
}

// How many of the pages hold each heading, counting a page listed twice
// once.
std::array<HeadingUse, 3> heading_uses(const std::vector<ChartPage>& by_slot,
                                       const PageList& pages) {
  std::array<HeadingUse, 3> uses{};
  for (std::size_t slot = 0; slot < by_slot.size(); ++slot) {
    if (pages[slot].empty() || (slot > 0 && pages[slot - 1] == pages[slot])) continue;
    const PageFacts& facts = by_slot[slot].facts;
    for (std::size_t heading = 0; heading < uses.size(); ++heading) {
      uses[heading].pages_holding_it += facts.holds_heading[heading] ? 1 : 0;
      uses[heading].pages_holding_it_without_blanks +=
          facts.holds_heading_without_blanks[heading] ? 1 : 0;
    }
  }
  return uses;
}

// The findings of the people of every page, as --gedcom reads them. What
// others say of a page that cannot be read is not held against it; the
// page itself is a finding of the page pass or of the names, where they
// named it (`named`), and else of its own here: a name longer than the
// index holds is read only here.
std::vector<Finding> findings_of_people(TextChannels& channels, FileSystem& files,
                                        const LabelSet& labels,
                                        const std::set<std::string>& named) {
  std::vector<UnreadablePage> unreadable;
  const Family family = read_folder_family(channels, family_page_names(files), labels, unreadable);
  std::vector<Finding> findings = check_people(family, labels);
  std::set<std::string_view> unreadable_names;
  for (const UnreadablePage& page : unreadable) unreadable_names.insert(page.name);
  std::erase_if(findings,
                [&](const Finding& finding) { return unreadable_names.contains(finding.file); });
  for (const UnreadablePage& page : unreadable) {
    if (named.contains(page.name)) continue;
    findings.push_back({page.name, 0, Finding::Kind::warning,
                        "this page cannot be read (" + shown_bytes(page.reason) +
                            "), so the charts and the GEDCOM file leave it out; make it readable"});
  }
  return findings;
}

}  // namespace

// A run reads a line in pieces of this many bytes, which the findings
// count with.
static_assert(line_bytes_read == TextChannels::max_line_length);

CheckReport check_directory(FileSystem& files, const std::vector<DirectoryEntry>& entries) {
  TextChannels channels(files);
  CheckReport report;
  std::vector<Finding>& findings = report.findings;

  LabelSet labels;
  const SettingsFile settings = read_settings(channels, labels);
  const std::vector<Finding> settings_findings = check_settings(settings);
  findings.insert(findings.end(), settings_findings.begin(), settings_findings.end());

  std::vector<ListedFile> listed;
  std::vector<DirectoryFile> directory = directory_files(entries, listed);
  mark_foreign_index(channels, directory);
  std::size_t left_out = 0;
  const auto pages = std::make_unique<PageList>(list_pages(listed, left_out));
  const std::vector<Finding> name_findings = check_names(directory, *pages, left_out);
  findings.insert(findings.end(), name_findings.begin(), name_findings.end());

  // Each page is read once, under the name the run copies it by; its
  // findings name the file that is read, or, when there is none, the file
  // whose listing line gave the name.
  std::vector<ChartPage> by_slot(page_slot_count);
  std::vector<std::string> page_order;
  ListedSources sources(directory);
  // The pages already named as ones that cannot be read or looked at.
  std::set<std::string> unreadable;
  for (const DirectoryFile& file : directory) {
    if (!file.unseen.empty()) unreadable.insert(file.name);
  }
  for (int slot = 0; slot < page_slot_count; ++slot) {
    const auto index = static_cast<std::size_t>(slot);
    const std::string& page = (*pages)[index];
    if (page.empty()) continue;
    ++report.page_count;
    if (index > 0 && (*pages)[index - 1] == page) {
      by_slot[index] = by_slot[index - 1];
      continue;
    }
    std::string file = page;
    const bool exists = channels.file_exists(page);
    if (!exists) {
      if (const std::string* source = sources.source_of(page)) file = *source;
    }
    page_order.push_back(file);
    // A name that names no file has no copy, so a run reads nothing of it.
    by_slot[index] = {
        file, exists ? read_page(channels, page, file, labels, findings, unreadable) : PageFacts{}};
  }
  // In the listing's order, the byte order of the names.
  std::vector<std::string> file_names;
  for (const DirectoryFile& file : directory) file_names.push_back(file.name);
  const std::vector<Finding> chart_findings = check_chart(*pages, by_slot, file_names);
  findings.insert(findings.end(), chart_findings.begin(), chart_findings.end());
  const std::vector<Finding> blank_findings =
      check_heading_blanks(settings, heading_uses(by_slot, *pages));
  findings.insert(findings.end(), blank_findings.begin(), blank_findings.end());
  const std::vector<Finding> people_findings =
      findings_of_people(channels, files, labels, unreadable);
  findings.insert(findings.end(), people_findings.begin(), people_findings.end());

  order_findings(findings, page_order);
  return report;
}

}  // namespace kinlist

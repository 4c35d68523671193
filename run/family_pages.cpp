#include "run/family_pages.h"

#include <algorithm>
#include <string_view>

#include "cmd/list_command.h"
#include "host/file_failure.h"
#include "host/file_system.h"
#include "host/run_error.h"
#include "host/text_channels.h"
#include "pages/labels.h"
#include "pages/page_list.h"
#include "pages/working_files.h"
#include "people/family_reader.h"

namespace kinlist {
namespace {

bool is_family_page_name(const std::string& name) {
  if (!is_listed_name(page_pattern, name)) return false;
  const std::optional<std::string> page = page_name_of_line(name);
  return page && *page == name;
}

}  // namespace

std::vector<std::string> family_page_names(FileSystem& files) {
  std::vector<FolderEntry> entries;
  if (!files.entries(".", entries)) {
    throw unlistable_directory(files.last_error());
  }
  std::vector<std::string> names;
  for (const FolderEntry& entry : entries) {
    if (entry.kind == EntryKind::folder || entry.kind == EntryKind::other ||
        !is_family_page_name(entry.name)) {
      continue;
    }
    // The reading gives each name's kind: only a link, which counts by
    // what it points to, or a kind not recorded needs a look of its own.
    const bool regular = entry.kind == EntryKind::regular_file ? !is_hidden_name(entry.name)
                                                               : files.file_exists(entry.name);
    if (regular) names.push_back(entry.name);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return page_name_less(a, b); });
  return names;
}

Family read_folder_family(TextChannels& channels, const std::vector<std::string>& pages,
                          const LabelSet& labels, std::vector<UnreadablePage>& unreadable,
                          const StopPoint& stop) {
  FamilyReader reader(labels);
  std::string line;
  for (const std::string& page : pages) {
    stop.check();
    reader.begin_page(page);
    try {
      channels.open_input(family_page_channel, page);
      line.clear();
      while (!channels.at_end(family_page_channel)) {
        // Most lines come whole, and are read where the channel holds them.
        const std::string_view piece = channels.read_line_view(family_page_channel);
        const bool cut = channels.line_was_cut(family_page_channel);
        if (line.empty() && !cut) {
          reader.read_line(piece);
          continue;
        }
        line += piece;
        if (cut) continue;
        reader.read_line(line);
        line.clear();
      }
      if (!line.empty()) reader.read_line(line);
      channels.close_channel(family_page_channel);
    } catch (const RunError& error) {
      channels.close_channel(family_page_channel);
      unreadable.push_back({page, error.what()});
      reader.forget_page_lines(page);
    }
    reader.end_page();
  }
  return reader.family();
}

}  // namespace kinlist

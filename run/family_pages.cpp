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
  const std::optional<std::string_view> page = whole_page_name_of_line(name);
  return page && *page == name;
}

// "1 entry", "2500 entries".
std::string counted(std::size_t count, const char* one, const char* more) {
  return std::to_string(count) + " " + (count == 1 ? one : more);
}

std::string left_out_message(const LeftOut& left, const std::string& output) {
  const std::string page = "the page \"" + left.at.page + "\"";
  const std::string line = std::to_string(left.at.line);
  const auto beyond = [&](const char* what, std::size_t bound, const char* one, const char* more) {
    const bool singular = left.count == 1;
    return page + " holds more " + what + " than the " + std::to_string(bound) +
           " that kinlist reads of a page; from line " + line + " on, " +
           counted(left.count, one, more) + (singular ? " is" : " are") + " left out of " + output;
  };
  const auto long_name = [&](const std::string& what) {
    return what + " is " + std::to_string(left.count) + " bytes long, more than the " +
           std::to_string(max_name_bytes) + " that kinlist holds of a name; only its first " +
           std::to_string(max_name_bytes) + " bytes go into " + output;
  };
  switch (left.kind) {
    case LeftOut::Kind::entries:
      return beyond("entries of people", max_entries_per_page, "entry", "entries");
    case LeftOut::Kind::residence_lines:
      return beyond("residence lines", max_lines_per_kind, "line", "lines");
    case LeftOut::Kind::documents_lines:
      return beyond("documents lines", max_lines_per_kind, "line", "lines");
    case LeftOut::Kind::lines_before:
      return beyond("lines before its first section", max_lines_per_kind, "line", "lines");
    case LeftOut::Kind::links:
      return beyond("links", max_links_per_page, "link", "links");
    case LeftOut::Kind::title_bytes:
      return long_name("the title of " + page + " (line " + line + ")");
    case LeftOut::Kind::heading_bytes:
      return long_name("the heading of " + page + " (line " + line + "), which names its person,");
    case LeftOut::Kind::entry_name_bytes:
      return long_name("the name on line " + line + " of " + page);
    case LeftOut::Kind::namesakes:
      break;
  }
  return page + " names more than " + std::to_string(max_namesakes_on_a_page) +
         " people of one name in one family, from line " + line + " on; in " + output + " these " +
         std::to_string(left.count) + " are not matched with people of that name on other pages";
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
    // A name that cannot be looked at is read all the same, and its open
    // gives the reason.
    const EntryKind kind =
        entry.kind == EntryKind::regular_file ? entry.kind : files.look_through(entry.name).kind;
    if (kind == EntryKind::regular_file || kind == EntryKind::unknown) {
      names.push_back(entry.name);
    }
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
      channels.open_whole_name_input(family_page_channel, page);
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

std::vector<std::string> family_left_out_messages(const Family& family, const std::string& output) {
  std::vector<std::string> lines;
  for (const LeftOut& left : family.left_out) {
    lines.push_back("kinlist: " + left_out_message(left, output));
  }
  return lines;
}

}  // namespace kinlist

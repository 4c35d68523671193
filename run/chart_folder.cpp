#include "run/chart_folder.h"

#include <algorithm>

#include "host/file_failure.h"
#include "host/file_system.h"
#include "host/run_error.h"
#include "host/text_channels.h"
#include "index/chart_pages.h"
#include "index/generations_chart.h"
#include "pages/working_files.h"
#include "run/label_settings.h"

namespace kinlist {
namespace {

// The first line of the manifest, for whoever opens it; the names follow.
constexpr const char* manifest_heading =
    "kinlist --charts wrote the files named below; a run with --charts replaces this folder whole";

std::string in_folder(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

// Whether a slot's page gets a chart of its own. Of a name that several
// slots hold, the last slot's chart is written, as the index's chart is
// that of the last slot.
bool gets_chart(const PageList& pages, int slot) {
  const std::string& name = pages[static_cast<std::size_t>(slot)];
  if (!can_name_chart_file(name)) return false;
  return slot == last_page_slot || pages[static_cast<std::size_t>(slot) + 1] != name;
}

std::vector<std::string> manifest_lines(const PageList& pages) {
  std::vector<std::string> lines = {manifest_heading, chart_list_name};
  for (int slot = 0; slot < page_slot_count; ++slot) {
    if (gets_chart(pages, slot)) lines.push_back(pages[static_cast<std::size_t>(slot)]);
  }
  return lines;
}

// The steps on the file system, each of which throws RunError when it
// fails (file_failure: a full disk has its own number): a folder or file
// that cannot be made is one that cannot be created, any other failure an
// input/output error.
[[noreturn]] void fail(FileSystem& files, int number, const std::string& what,
                       const std::string& name) {
  throw file_failure(number, what, name, files.last_error());
}

EntryKind kind_of(FileSystem& files, const std::string& name) {
  const EntryKind kind = files.entry_kind(name);
  if (kind == EntryKind::unknown) fail(files, error_number::io_error, "look at", name);
  return kind;
}

// The kind of each entry as the folder records it, where the file system
// does; else as a look at the entry finds it.
std::vector<FolderEntry> entries_of(FileSystem& files, const std::string& folder) {
  std::vector<FolderEntry> entries;
  if (!files.entries(folder, entries)) {
    fail(files, error_number::io_error, "read the folder", folder);
  }
  for (FolderEntry& entry : entries) {
    if (entry.kind == EntryKind::unknown)
      entry.kind = kind_of(files, in_folder(folder, entry.name));
  }
  return entries;
}

void make_folder(FileSystem& files, const std::string& name) {
  if (!files.make_folder(name)) fail(files, error_number::cannot_open, "create the folder", name);
}

// Creates a file that does not exist yet, never through a symbolic link,
// and writes `bytes` into it.
void write_new_file(FileSystem& files, const std::string& name, std::string_view bytes) {
  const int handle = files.create_new_file(name);
  if (handle < 0) fail(files, error_number::cannot_open, "create", name);
  if (files.write(handle, bytes) != static_cast<std::ptrdiff_t>(bytes.size())) {
    const RunError failure =
        file_failure(error_number::io_error, "write", name, files.last_error());
    files.close(handle);
    throw failure;
  }
  if (!files.close(handle)) fail(files, error_number::io_error, "write", name);
}

void remove_file(FileSystem& files, const std::string& name) {
  if (!files.remove_file(name)) fail(files, error_number::io_error, "remove", name);
}

void remove_folder(FileSystem& files, const std::string& name) {
  if (!files.remove_folder(name)) fail(files, error_number::io_error, "remove the folder", name);
}

std::string rename_step(const std::string& from) { return "rename \"" + from + "\" to"; }

void rename_entry(FileSystem& files, const std::string& from, const std::string& to) {
  if (!files.rename_entry(from, to)) fail(files, error_number::io_error, rename_step(from), to);
}

std::string foreign_refusal(const std::string& foreign) {
  return "kinlist: " + foreign + " was not written by kinlist; move it out of " +
         chart_folder_name + " and run again (--charts replaces that folder whole)";
}

}  // namespace

ChartFolder::ChartFolder(FileSystem& files, TextChannels& channels, std::string temporary_name)
    : files_(files), channels_(channels), temporary_name_(std::move(temporary_name)) {}

std::vector<std::string> ChartFolder::manifest_names(const std::string& folder) {
  std::vector<std::string> names;
  channels_.open_input(chart_channel, in_folder(folder, chart_manifest_name));
  bool heading = true;
  while (!channels_.at_end(chart_channel)) {
    std::string line = channels_.read_line(chart_channel);
    if (!heading) names.push_back(std::move(line));
    heading = false;
  }
  channels_.close_channel(chart_channel);
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> ChartFolder::foreign_entry(const std::string& folder) {
  std::vector<FolderEntry> entries = entries_of(files_, folder);
  if (entries.empty()) return std::nullopt;
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  const auto manifest = std::find_if(entries.begin(), entries.end(), [](const FolderEntry& entry) {
    return entry.name == chart_manifest_name;
  });
  if (manifest == entries.end()) return in_folder(folder, entries.front().name);
  if (manifest->kind != EntryKind::regular_file) return in_folder(folder, manifest->name);
  const std::vector<std::string> listed = manifest_names(folder);
  for (const FolderEntry& entry : entries) {
    if (entry.name == chart_manifest_name) continue;
    if (entry.kind != EntryKind::regular_file ||
        !std::binary_search(listed.begin(), listed.end(), entry.name)) {
      return in_folder(folder, entry.name);
    }
  }
  return std::nullopt;
}

std::optional<std::string> ChartFolder::refusal() {
  const EntryKind kind = kind_of(files_, chart_folder_name);
  if (kind == EntryKind::none) return std::nullopt;
  if (kind != EntryKind::folder) {
    return std::string("kinlist: ") + chart_folder_name +
           " is not a folder that kinlist wrote; move it away and run again";
  }
  if (const auto foreign = foreign_entry(chart_folder_name)) return foreign_refusal(*foreign);
  return std::nullopt;
}

void ChartFolder::remove_own_folder(const std::string& folder) {
  for (const FolderEntry& entry : entries_of(files_, folder)) {
    remove_file(files_, in_folder(folder, entry.name));
  }
  remove_folder(files_, folder);
}

// A run that was killed leaves its temporary folder, whole or in part, or
// the folder it was replacing; both hold only kinlist's files, the manifest
// having been written first.
void ChartFolder::remove_stale_folders(const Say& say) {
  for (const FolderEntry& entry : entries_of(files_, ".")) {
    if (!entry.name.starts_with(chart_temporary_prefix) || entry.kind != EntryKind::folder) {
      continue;
    }
    if (const auto foreign = foreign_entry(entry.name)) {
      say("kinlist: " + entry.name + " is left as it is: " + *foreign +
          " was not written by kinlist");
      continue;
    }
    remove_own_folder(entry.name);
  }
}

void ChartFolder::add_line(std::string_view line) {
  text_ += line;
  text_ += "\r\n";
}

// A new file of the folder, its lines with CR LF, written in one go.
void ChartFolder::write_file(const std::string& name, const std::vector<std::string>& lines) {
  text_.clear();
  for (const std::string& line : lines) add_line(line);
  write_new_file(files_, name, text_);
}

void ChartFolder::write_charts(GenerationGrid& grid, const LabelSet& labels, const PageList& pages,
                               const PageRecords& records, const InfoLineCounts& counts) {
  // The manifest first: whatever a killed run leaves is named in it.
  write_file(in_folder(temporary_name_, chart_manifest_name), manifest_lines(pages));
  for (int slot = 0; slot < page_slot_count; ++slot) {
    if (!gets_chart(pages, slot)) continue;
    const std::string& name = pages[static_cast<std::size_t>(slot)];
    grid = GenerationGrid{};
    place_generations(grid, pages, records, slot);
    // Line by line into the text of the file, whose room is kept from one
    // chart to the next.
    text_.clear();
    chart_page_lines(grid, pages, name, labels.title_text, labels.chart_label,
                     [this](std::string_view line) { add_line(line); });
    write_new_file(files_, in_folder(temporary_name_, name), text_);
  }
  write_file(
      in_folder(temporary_name_, chart_list_name),
      chart_list_lines(pages, counts, labels.title_text, labels.info_label, labels.chart_label));
}

void ChartFolder::put_in_place(const Say& say) {
  if (kind_of(files_, chart_folder_name) == EntryKind::none) {
    rename_entry(files_, temporary_name_, chart_folder_name);
    return;
  }
  std::string replaced = temporary_name_;
  const FileSystem::Exchange exchange = files_.exchange_entries(temporary_name_, chart_folder_name);
  if (exchange == FileSystem::Exchange::failed) {
    fail(files_, error_number::io_error, "exchange \"" + temporary_name_ + "\" and",
         chart_folder_name);
  }
  if (exchange == FileSystem::Exchange::not_supported) {
    // Two renames, the old folder first put aside, and back should the
    // second fail; should that fail too, the old folder stays whole under
    // its hidden name.
    replaced = temporary_name_ + "-old";
    rename_entry(files_, chart_folder_name, replaced);
    if (!files_.rename_entry(temporary_name_, chart_folder_name)) {
      const RunError failure = file_failure(error_number::io_error, rename_step(temporary_name_),
                                            chart_folder_name, files_.last_error());
      files_.rename_entry(replaced, chart_folder_name);
      throw failure;
    }
  }
  // Something put into the old folder since the run looked at it is not
  // lost.
  if (const auto foreign = foreign_entry(replaced)) {
    say("kinlist: the charts replaced are kept in " + replaced + ": " + *foreign +
        " was not written by kinlist");
    return;
  }
  remove_own_folder(replaced);
}

bool ChartFolder::replace(GenerationGrid& grid, const LabelSet& labels, const PageList& pages,
                          const PageRecords& records, const InfoLineCounts& counts,
                          const Say& say) {
  remove_stale_folders(say);
  make_folder(files_, temporary_name_);
  try {
    write_charts(grid, labels, pages, records, counts);
    // Looked at again: the folder may have changed since the run began.
    if (const auto refused = refusal()) {
      say(*refused);
      remove_own_folder(temporary_name_);
      return false;
    }
    put_in_place(say);
    return true;
  } catch (const RunError&) {
    // Leave no half-written folder behind; should that fail as well, the
    // next run removes it.
    try {
      channels_.close_channel(chart_channel);
      if (kind_of(files_, temporary_name_) == EntryKind::folder &&
          !foreign_entry(temporary_name_)) {
        remove_own_folder(temporary_name_);
      }
    } catch (const RunError&) {
    }
    throw;
  }
}

}  // namespace kinlist

#include "run/chart_folder.h"

#include <algorithm>

#include "charts/chart_manifest.h"
#include "host/file_failure.h"
#include "host/file_system.h"
#include "host/run_error.h"
#include "pages/labels.h"
#include "pages/working_files.h"
#include "run/chart_folder_writer.h"
#include "run/family_pages.h"
#include "run/leftover_files.h"

namespace kinlist {
namespace {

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

std::string rename_step(const std::string& from) { return "rename \"" + from + "\" to"; }

void rename_entry(FileSystem& files, const std::string& from, const std::string& to) {
  if (!files.rename_entry(from, to)) fail(files, error_number::io_error, rename_step(from), to);
}

// What to do about something of the user's in the folder.
std::string refusal_of(const ForeignEntry& foreign) {
  std::string line = "kinlist: " + foreign_words(foreign) + "; move it out of " + chart_folder_name;
  if (foreign.changed) line += " to keep it, or delete it,";
  return line + " and run again (--charts replaces that folder whole)";
}

// What to do about a folder of charts that a run put aside and kept.
std::string kept_advice(const ForeignEntry& foreign) {
  return "; move " + foreign.path + " out of it, and the next run removes the rest";
}

}  // namespace

ChartFolder::ChartFolder(FileSystem& files, TextChannels& channels, std::string temporary_name,
                         ChartOptions options)
    : files_(files),
      channels_(channels),
      look_(files),
      temporary_name_(std::move(temporary_name)),
      options_(std::move(options)) {}

std::optional<std::string> ChartFolder::refusal(const StopPoint& stop) {
  return refusal(ChartFolderRole::in_place, stop);
}

std::optional<std::string> ChartFolder::refusal(ChartFolderRole role, const StopPoint& stop) {
  const EntryKind kind = kind_of(files_, chart_folder_name);
  if (kind == EntryKind::none) return std::nullopt;
  if (kind != EntryKind::folder) {
    return std::string("kinlist: ") + chart_folder_name +
           " is not a folder that kinlist wrote; move it away and run again";
  }
  if (const auto foreign = look_.foreign_entry(chart_folder_name, role, stop)) {
    return refusal_of(*foreign);
  }
  return std::nullopt;
}

void ChartFolder::write_folder(const LabelSet& labels, const StopPoint& stop) {
  ChartFolderWriter writer(files_, temporary_name_, stop);
  make_chart_files(*family_, labels, options_,
                   [&writer](ChartFile&& file) { writer.add(std::move(file)); });
  writer.finish();
}

std::string ChartFolder::swap_in() {
  if (kind_of(files_, chart_folder_name) == EntryKind::none) {
    rename_entry(files_, temporary_name_, chart_folder_name);
    return {};
  }
  const FileSystem::Exchange exchange = files_.exchange_entries(temporary_name_, chart_folder_name);
  if (exchange == FileSystem::Exchange::failed) {
    fail(files_, error_number::io_error, "exchange \"" + temporary_name_ + "\" and",
         chart_folder_name);
  }
  if (exchange == FileSystem::Exchange::done) return temporary_name_;
  // Two renames, the old folder first put aside, and back should the
  // second fail; should that fail too, the old folder stays whole under
  // its hidden name, and the next run puts it back.
  const std::string replaced = temporary_name_ + chart_replaced_suffix;
  rename_entry(files_, chart_folder_name, replaced);
  if (!files_.rename_entry(temporary_name_, chart_folder_name)) {
    const RunError failure = file_failure(error_number::io_error, rename_step(temporary_name_),
                                          chart_folder_name, files_.last_error());
    files_.rename_entry(replaced, chart_folder_name);
    throw failure;
  }
  return replaced;
}

// The charts tell every relationship from one person: --relative-to must
// name a person's page.
std::string ChartFolder::no_root_message(const std::string& page) {
  return "kinlist: --relative-to " + page +
         ": no person of these pages has this page, so the charts were not written; give the "
         "page of the person to whom the charts are to say how everyone is related";
}

bool ChartFolder::swap_back(const std::string& replaced) {
  if (replaced == temporary_name_) {
    return files_.exchange_entries(temporary_name_, chart_folder_name) ==
           FileSystem::Exchange::done;
  }
  if (!files_.rename_entry(chart_folder_name, temporary_name_)) return false;
  return replaced.empty() || files_.rename_entry(replaced, chart_folder_name);
}

void ChartFolder::remove_temporary() {
  // Leave no half-written folder behind; should that fail as well, the
  // next run removes it.
  try {
    if (kind_of(files_, temporary_name_) == EntryKind::folder &&
        !look_.foreign_entry(temporary_name_, ChartFolderRole::left_over)) {
      look_.remove_folder(temporary_name_);
    }
  } catch (const RunError&) {
  }
}

void ChartFolder::remove_replaced(const std::string& replaced, const Say& say) {
  if (replaced.empty()) return;
  try {
    // Something put into the old folder, or changed there, since the run
    // looked at it is not lost.
    if (const auto foreign = look_.foreign_entry(replaced, ChartFolderRole::in_place)) {
      say("kinlist: the charts replaced are kept in " + replaced + ": " + foreign_words(*foreign) +
          kept_advice(*foreign));
      return;
    }
    look_.remove_folder(replaced);
  } catch (const RunError& failure) {
    // The new charts are in place; what is left of the old ones goes with
    // the next run.
    say("kinlist: the charts replaced are left in " + replaced +
        " for the next run to remove: " + failure.what());
  }
}

void ChartFolder::read_family(const LabelSet& labels, const Say& say, const StopPoint& stop) {
  std::vector<UnreadablePage> unreadable;
  family_ = read_folder_family(channels_, family_page_names(files_), labels, unreadable, stop);
  for (const UnreadablePage& page : unreadable) {
    say("kinlist: the charts could not read " + page.name + " (" + page.reason +
        "), so they show of it only what other pages say");
  }
  for (const std::string& line : family_left_out_messages(*family_, "the charts")) say(line);
  family_whole_ = unreadable.empty() && family_->left_out.empty();
}

bool ChartFolder::replace(const LabelSet& labels, const Say& say, const StopPoint& stop,
                          const Commit& commit) {
  if (!family_) read_family(labels, say, stop);
  if (!chart_root(*family_, options_) && !options_.relative_to.empty()) {
    say(no_root_message(options_.relative_to));
    family_.reset();
    return false;
  }
  stop.check();

  if (!files_.make_folder(temporary_name_)) {
    fail(files_, error_number::cannot_open, "create the folder", temporary_name_);
  }
  std::string replaced;
  try {
    write_folder(labels, stop);
    // The pages' text is no longer needed once the charts are written.
    family_.reset();
    // Looked at again: the folder may have changed since the run began.
    if (const auto refused = refusal(ChartFolderRole::in_place_names, stop)) {
      say(*refused);
      look_.remove_folder(temporary_name_);
      return false;
    }
    replaced = swap_in();
  } catch (...) {
    family_.reset();
    remove_temporary();
    throw;
  }
  try {
    commit();
  } catch (...) {
    // Should the old folder not come back whole, both stay for the next
    // run, which puts the one put aside back.
    if (swap_back(replaced)) remove_temporary();
    throw;
  }
  remove_replaced(replaced, say);
  return true;
}

void remove_chart_leftovers(FileSystem& files, const std::vector<FolderEntry>& entries,
                            const ChartFolder::Say& say) {
  std::vector<std::string> leftovers;
  for (const FolderEntry& entry : entries) {
    if (is_chart_leftover(entry.name)) leftovers.push_back(entry.name);
  }
  if (leftovers.empty()) return;
  std::sort(leftovers.begin(), leftovers.end());
  ChartFolderLook look(files);
  // A run killed between its two renames left the folder aside, and none
  // in its place.
  bool folder_missing = files.entry_kind(chart_folder_name) == EntryKind::none;
  for (const std::string& leftover : leftovers) {
    try {
      if (files.entry_kind(leftover) != EntryKind::folder) continue;
      if (const auto foreign = look.foreign_entry(leftover, ChartFolderRole::left_over)) {
        say("kinlist: " + leftover + " is left as it is: " + foreign_words(*foreign) +
            "; it holds charts that a run of kinlist --charts left" + kept_advice(*foreign));
        continue;
      }
      if (folder_missing && leftover.ends_with(chart_replaced_suffix) &&
          files.rename_entry(leftover, chart_folder_name)) {
        folder_missing = false;
        continue;
      }
      look.remove_folder(leftover);
    } catch (const RunError&) {
      // Left for a later run, as the run's other leftovers are.
    }
  }
}

}  // namespace kinlist

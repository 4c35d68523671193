#include "run/driver.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/batch_runner.h"
#include "host/directory_lock.h"
#include "host/file_failure.h"
#include "host/file_system.h"
#include "host/text_channels.h"
#include "host/wait_host.h"
#include "index/generations_chart.h"
#include "pages/page_list.h"
#include "pages/working_files.h"
#include "run/chart_folder.h"
#include "run/copy_batches.h"
#include "run/index_file.h"
#include "run/label_settings.h"
#include "run/leftover_files.h"
#include "run/listing.h"
#include "run/messages.h"
#include "run/page_pass.h"
#include "run/wait.h"
#include "window/output_window.h"

namespace kinlist {
namespace {

// How long to sleep between two tries for the directory's lock.
constexpr std::uint32_t lock_retry_ms = 20;

// What the run has to say beyond its window lines: each line goes to
// standard error at once and is kept for the box that ends the run.
class RunNotes {
 public:
  explicit RunNotes(std::ostream& errors) : errors_(errors) {}

  void say(const std::string& line) {
    tell(line);
    said_ += line + "\n";
  }
  // Standard error only: a passing state that the end need not repeat.
  void tell(const std::string& line) { errors_ << line << "\n" << std::flush; }

  const std::string& said() const { return said_; }

 private:
  std::ostream& errors_;
  std::string said_;
};

// What making the index leaves for the end of the run.
struct IndexEnd {
  int status = 1;
  // The run got as far as its index: it wrote it, or left the old one for
  // a shortfall; `outcome` says which.
  bool reached_index = false;
  IndexOutcome outcome;
  int left_out = 0;
};

// The tables of the run's pages, all three with the slot as their index:
// the page list, the page pass's record of each page and its info line
// count; and the grid the chart is placed in. The list is made and sorted
// before any record exists, and the batches and the chart each take the
// table they need, so they stay three tables of one
// index rather than one table of records. Some 90 KB: they are made on the
// heap together and released together once the index is made, before the
// box that ends the run waits for its user.
struct PageTables {
  PageList pages;
  PageRecords records;
  InfoLineCounts counts;
  GenerationGrid grid;
};

template <std::size_t N>
void print_lines(OutputWindow& window, const std::array<const char*, N>& lines) {
  for (const char* line : lines) window.print_line(line);
}

// The waits for the batches, in ticks of 55 milliseconds; the cleanup batch
// is waited for as long as the copy batch.
constexpr int listing_wait_ticks = 90;
constexpr int copy_wait_ticks = 182;
constexpr int cleanup_wait_ticks = copy_wait_ticks;

// Waits for the batch started last: at the latest after `ticks`, sooner
// when it has ended or on Ctrl+Break, so that its results are not read
// while it still runs.
WaitEnd wait_for_batch(RunHost& host, int ticks) {
  return wait_ticks_until(static_cast<std::uint16_t>(ticks), host.waits,
                          [&] { return host.batches.last_batch_ended(); });
}

// The same, and a batch that still runs when the wait ends is stopped, so
// that nothing it writes is read while it is being written. Returns how it
// fell short of its work, or nothing when it finished.
std::optional<BatchShortfall> wait_for_batch_or_stop(RunHost& host, int ticks) {
  const WaitEnd wait = wait_for_batch(host, ticks);
  bool stopped = false;
  if (!host.batches.last_batch_ended()) {
    host.batches.stop_last_batch();
    stopped = true;
  }
  switch (host.batches.last_batch_end()) {
    case BatchEnd::finished:
      return std::nullopt;
    case BatchEnd::not_started:
      return BatchShortfall::not_started;
    case BatchEnd::interrupted:
      break;
  }
  if (!stopped) return BatchShortfall::ended_by_signal;
  return wait == WaitEnd::break_key ? BatchShortfall::stopped_on_break : BatchShortfall::stopped;
}

// Takes the directory for the run: its lock, waiting for another run there
// to end, and the test that files can be made in it. Returns whether the
// lock was taken (LockTry::taken) or cannot be had here
// (LockTry::not_supported); nothing when the run must end, having said why.
std::optional<LockTry> take_directory(RunHost& host, RunNotes& notes) {
  DirectoryLock& lock = host.lock;
  LockTry got = lock.try_lock();
  if (got == LockTry::busy) {
    notes.tell(lock_wait_message());
    const std::uint32_t deadline = host.waits.now_ms() + lock.wait_ms();
    while ((got = lock.try_lock()) == LockTry::busy) {
      host.waits.serve_window();
      if (host.waits.break_pressed()) {
        notes.say(lock_given_up_message());
        return std::nullopt;
      }
      const auto left = static_cast<std::int32_t>(deadline - host.waits.now_ms());
      if (left <= 0) {
        notes.say(lock_timed_out_message(lock.wait_ms()));
        return std::nullopt;
      }
      host.waits.sleep(std::min(static_cast<std::uint32_t>(left), lock_retry_ms), false);
    }
  }
  if (got == LockTry::not_supported) notes.say(lock_not_supported_message(lock.problem()));
  if (!host.files.directory_writable()) throw unwritable_directory(host.files.last_error());
  return got;
}

// Removes the hidden temporaries and folders that killed runs left, and
// keeps the names of the working copies found in `found_copies`, for
// remove_stale_copies: all from one reading of the directory, `entries`.
void remove_leftovers(FileSystem& files, const std::vector<FolderEntry>& entries,
                      std::vector<std::string>& found_copies, const ChartFolder::Say& say) {
  for (const FolderEntry& entry : entries) {
    if (is_working_copy_name(entry.name)) found_copies.push_back(entry.name);
  }
  remove_entries(files, entries, is_run_leftover);
  remove_chart_leftovers(files, entries, say);
}

// Before the copy batch: removes the files found under the names of the
// working copies that this run is about to write, so that a copy which a
// stopped batch never reached cannot pass for this run's. Every other file
// stays: a "temp5" in a directory that does not use slot 5 is nobody's
// working copy, and may be the user's.
void remove_stale_copies(FileSystem& files, const PageList& pages,
                         const std::vector<std::string>& found_copies) {
  for (const std::string& name : found_copies) {
    const auto slot = working_copy_slot(name);
    if (slot && !pages[static_cast<std::size_t>(*slot)].empty()) files.remove_file(name);
  }
}

// What the copies left out: pages without a whole working copy for a
// passing cause, which another run may mend, and pages that cannot be read
// at all, by name with the system's reason.
struct CopiesEnd {
  int missing = 0;
  std::vector<std::pair<std::string, std::string>> unreadable;
};

// After the copy wait: finds the pages without a whole working copy, and
// removes such a part of a copy, so that no part of a page is read as if it
// were the whole. Whether the cause lasts is told by opening the page
// itself, read-only: a page that cannot be opened cannot be copied by any
// later run either. A copy batch that `finished` made every copy it could
// whole (the interpreter leaves nothing of a copy that failed), so then
// only missing copies are looked for. A page whose name names no file
// could never be copied and is not counted.
CopiesEnd find_missing_copies(FileSystem& files, const PageList& pages, bool finished) {
  CopiesEnd copies;
  for (int slot = 0; slot < page_slot_count; ++slot) {
    const std::string& name = pages[static_cast<std::size_t>(slot)];
    if (name.empty()) continue;
    const std::string copy = working_copy_name(slot);
    const std::int64_t copy_size = files.file_size(copy);
    if (finished && copy_size >= 0) continue;
    const std::int64_t page_size = files.file_size(name);
    if (page_size < 0 || copy_size == page_size) continue;
    if (copy_size >= 0) files.remove_file(copy);
    const int page = files.open_for_reading(name);
    if (page < 0) {
      copies.unreadable.emplace_back(name, std::strerror(files.last_error()));
    } else {
      files.close(page);
      ++copies.missing;
    }
  }
  return copies;
}

// With --charts: a charts folder that holds files of anyone else's stops
// the run before anything is written. False when it does; it has said why.
bool charts_may_be_replaced(ChartFolder* charts, RunNotes& notes) {
  if (charts == nullptr) return true;
  const auto refusal = charts->refusal();
  if (refusal) notes.say(*refusal);
  return !refusal;
}

int count_pages(const PageList& pages) {
  return static_cast<int>(std::count_if(pages.begin(), pages.end(),
                                        [](const std::string& name) { return !name.empty(); }));
}

// How "index.htm" is opened. An index that is replaced whole is opened as
// soon as the listing is, so that one that cannot be written ends the run
// before the copies; until it is closed, the old one stays in its place.
// An index that is written through (a symbolic link) would lose the old
// one's bytes at once, so it is opened only when the run knows that it
// will write it.
enum class IndexOpening { early, late };

IndexOpening index_opening(FileSystem& files) {
  return files.entry_kind(index_file_name) == EntryKind::symbolic_link ? IndexOpening::late
                                                                       : IndexOpening::early;
}

// The listing, into the page list, with an index that opens early opened
// and its head written while the listing is open. False when there is no
// listing to read. The pages it cannot hold whole are said: those that the
// listing left out as they cannot be looked at, found among `entries` (the
// run's own reading of the folder), and those whose names it cuts.
bool read_listing(RunHost& host, RunNotes& notes, OutputWindow& window, const LabelSet& labels,
                  IndexOpening opening, const std::vector<FolderEntry>& entries, PageList& pages,
                  IndexEnd& end) {
  TextChannels& channels = host.channels;
  // A listing file that this run's batch did not write is never read.
  if (!host.batches.start_failure().empty() || !open_listing(channels)) return false;
  if (opening == IndexOpening::early) open_index_document(channels, labels);
  std::vector<std::string> whole_names;
  end.left_out = read_page_list(channels, pages, whole_names);
  if (end.left_out > 0) window.print_line(pages_left_out_message(end.left_out));
  end.outcome.pages = count_pages(pages);
  for (const UnseenPage& page : pages_not_looked_at(host.files, entries, whole_names)) {
    notes.say(unseen_page_message(page.name, page.reason));
    ++end.outcome.unseen;
  }
  for (const std::string& name : whole_names) {
    if (name.size() <= max_page_name_length) continue;
    notes.say(long_page_name_message(name));
    ++end.outcome.long_names;
  }
  return true;
}

// The copies, waited for or stopped, with `meanwhile` done while the batch
// makes them, and what they left out, said.
CopiesEnd make_copies(RunHost& host, RunNotes& notes, OutputWindow& window,
                      const std::vector<std::string>& found_copies, const PageList& pages,
                      int page_count, const std::function<void()>& meanwhile) {
  remove_stale_copies(host.files, pages, found_copies);
  write_copy_batch(host.channels, host.batches, pages);
  print_lines(window, copy_messages);
  meanwhile();
  const std::optional<BatchShortfall> shortfall = wait_for_batch_or_stop(host, copy_wait_ticks);
  const CopiesEnd copies = find_missing_copies(host.files, pages, !shortfall);
  if (copies.missing > 0) {
    const std::string how = batch_shortfall_text(shortfall.value_or(BatchShortfall::finished),
                                                 host.batches.start_failure());
    notes.say(copies_unfinished_message(how, copies.missing, page_count));
  }
  for (const auto& [page, reason] : copies.unreadable) {
    notes.say(unreadable_page_message(page, reason));
  }
  return copies;
}

// The index after its head (which is written first when it opens late):
// the page pass, an entry, a record and an info line count for each page,
// and the chart from the records; with the cleanup batch written in
// between, and the index closed, which puts it in its place.
void write_index_and_cleanup_batch(TextChannels& channels, const LabelSet& labels,
                                   IndexOpening opening, PageTables& tables) {
  if (opening == IndexOpening::late) open_index_document(channels, labels);
  process_pages(channels, labels, tables.pages, tables.records, tables.counts);
  write_index_rule(channels);
  place_generations(tables.grid, tables.pages, tables.records, last_page_slot);
  write_generations_chart(channels, tables.grid, labels);
  write_cleanup_batch(channels, tables.pages);
  write_index_tail(channels);
  channels.close_all_channels();
}

// Making the index: from the listing to the end of the cleanup batch,
// with the family of --charts read while the copy batch runs and its
// charts written while the cleanup batch runs. An index that would lack
// what a passing cause left out does not replace one that stands
// (`old_index`): the page pass is not made, the new index is given up, and
// only the cleanup batch is written.
IndexEnd make_index(RunHost& host, RunNotes& notes, OutputWindow& window, const LabelSet& labels,
                    const std::optional<BatchShortfall>& listing_shortfall, bool old_index,
                    const std::vector<FolderEntry>& entries,
                    const std::vector<std::string>& found_copies, ChartFolder* charts) {
  IndexEnd end;
  const auto tables = std::make_unique<PageTables>();
  const IndexOpening opening = index_opening(host.files);
  if (!read_listing(host, notes, window, labels, opening, entries, tables->pages, end)) {
    // Without a listing there is nothing to index; say so rather than end
    // as if the run had worked.
    const std::string start_failure = host.batches.start_failure();
    notes.say(listing_shortfall && start_failure.empty()
                  ? listing_missing_message(batch_shortfall_text(*listing_shortfall, ""), old_index)
                  : no_listing_message(host.batches.interpreter(), start_failure));
    return end;
  }
  end.reached_index = true;
  IndexOutcome& outcome = end.outcome;
  if (listing_shortfall) {
    notes.say(listing_unfinished_message(
        batch_shortfall_text(*listing_shortfall, host.batches.start_failure())));
  }
  const auto say = [&](const std::string& line) { notes.say(line); };
  // With --charts, the family is read from the pages themselves while the
  // copy batch runs, which reads them too, rather than after the index.
  const CopiesEnd copies =
      make_copies(host, notes, window, found_copies, tables->pages, outcome.pages, [&] {
        if (charts != nullptr) charts->read_family(labels, say);
      });
  outcome.shortfall = {listing_shortfall.has_value(), copies.missing};
  outcome.unreadable = static_cast<int>(copies.unreadable.size());
  outcome.kept = outcome.shortfall.any() && old_index;
  outcome.charts = charts != nullptr;

  // The cleanup is started once every file is closed, and waited for.
  if (outcome.kept) {
    host.channels.abandon_replacements();
    write_cleanup_batch(host.channels, tables->pages);
    host.channels.close_all_channels();
  } else {
    write_index_and_cleanup_batch(host.channels, labels, opening, *tables);
  }
  host.batches.run_batch(cleanup_batch_name);
  // The charts are written only from a whole result.
  outcome.charts_written =
      charts != nullptr && !outcome.shortfall.any() && charts->replace(labels, say);
  wait_for_batch(host, cleanup_wait_ticks);
  if (host.batches.last_batch_end() == BatchEnd::not_started) {
    notes.say(cleanup_not_started_message(host.batches.start_failure()));
  } else if (!host.batches.last_batch_ended()) {
    notes.say(cleanup_unfinished_message());
  }
  const bool whole = !outcome.shortfall.any() && outcome.unreadable == 0 && outcome.unseen == 0 &&
                     outcome.long_names == 0;
  const bool charts_whole = charts == nullptr || (outcome.charts_written && charts->family_whole());
  end.status = whole && charts_whole ? 0 : 1;
  return end;
}

// A run replaces "index.htm" only when kinlist wrote it, unless it is told
// to replace it anyway (`replace_anyway`). False when it may not; it has
// said why.
bool index_may_be_replaced(RunHost& host, RunNotes& notes, bool replace_anyway) {
  if (replace_anyway || !host.channels.file_exists(index_file_name) ||
      index_is_kinlists(host.channels)) {
    return true;
  }
  notes.say(foreign_index_message());
  return false;
}

// Says what became of the index, as the last line on standard error, and
// returns the text of the box that ends the run in an X11 window: what the
// run said, then the same line.
std::string say_the_end(RunNotes& notes, const IndexEnd& end) {
  std::string text = notes.said();
  if (end.reached_index) {
    const std::string outcome = index_outcome_message(end.outcome);
    notes.tell("kinlist: " + outcome);
    text += outcome;
    if (end.left_out > 0) text += "\n" + pages_left_out_message(end.left_out).substr(1);
  }
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// A run that worked on a folder without pages ends with a warning, so that
// a folder chosen by mistake is noticed.
RunEnd run_end(const IndexEnd& end) {
  if (end.status != 0) return RunEnd::failed;
  return end.reached_index && end.outcome.pages == 0 ? RunEnd::warning : RunEnd::done;
}

}  // namespace

int run_kinlist(RunHost& host, const RunRequest& request) {
  OutputWindow window(host.window, window_title);
  RunNotes notes(host.errors);
  IndexEnd end;
  std::vector<std::string> found_copies;
  const std::optional<LockTry> lock = take_directory(host, notes);
  // Under the lock, so that no other run writes the index meanwhile.
  const bool old_index = lock && host.channels.file_exists(index_file_name);
  if (lock && index_may_be_replaced(host, notes, request.replace_index) &&
      charts_may_be_replaced(request.charts, notes)) {
    // The settings, then the listing batch.
    const LabelSet labels = load_label_settings(host.channels);

    write_listing_batch(host.channels, host.batches);
    // The folder is read, and the leftovers go, while the listing batch
    // runs, which reads only the pages' names, so that the run does not
    // wait for both one after the other. Without the lock another run may
    // be at work here: its files stay. A directory that cannot be read
    // keeps what it holds; what was read of it before is still looked at.
    std::vector<FolderEntry> entries;
    host.files.entries(".", entries);
    if (*lock == LockTry::taken) {
      remove_leftovers(host.files, entries, found_copies,
                       [&](const std::string& line) { notes.say(line); });
    }
    print_lines(window, listing_messages);
    const std::optional<BatchShortfall> listing_shortfall =
        wait_for_batch_or_stop(host, listing_wait_ticks);

    end = make_index(host, notes, window, labels, listing_shortfall, old_index, entries,
                     found_copies, request.charts);
  }
  // The box at the end waits for the user; another run need not.
  host.lock.release();
  window.show_end_of_run(say_the_end(notes, end), run_end(end));
  window.close_window();
  return end.status;
}

}  // namespace kinlist

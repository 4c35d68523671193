#include "run/driver.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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
  bool index_written = false;
  int pages = 0;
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
void wait_for_batch(RunHost& host, int ticks) {
  wait_ticks_until(static_cast<std::uint16_t>(ticks), host.waits,
                   [&] { return host.batches.last_batch_ended(); });
}

// The same, and a batch that still runs when the wait ends is stopped, so
// that nothing it writes is read while it is being written. True when it
// had to be stopped.
bool wait_for_batch_or_stop(RunHost& host, int ticks) {
  wait_for_batch(host, ticks);
  if (host.batches.last_batch_ended()) return false;
  host.batches.stop_last_batch();
  return true;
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

// Removes the hidden temporaries that killed runs left, and keeps the names
// of the working copies found in `found_copies`, for remove_stale_copies.
void remove_leftovers(FileSystem& files, std::vector<std::string>& found_copies) {
  remove_entries(files, [&](const std::string& name) {
    if (is_working_copy_name(name)) found_copies.push_back(name);
    return is_run_leftover(name);
  });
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

// After a copy batch that did not finish: counts the pages whose working
// copy is missing or not as long as the page, and removes such a copy, so
// that no part of a page is read as if it were the whole. A page whose name
// names no file could never be copied and is not counted.
int remove_unfinished_copies(FileSystem& files, const PageList& pages) {
  int missing = 0;
  for (int slot = 0; slot < page_slot_count; ++slot) {
    const std::string& name = pages[static_cast<std::size_t>(slot)];
    if (name.empty()) continue;
    const std::int64_t page_size = files.file_size(name);
    if (page_size < 0) continue;
    const std::string copy = working_copy_name(slot);
    if (files.file_size(copy) == page_size) continue;
    files.remove_file(copy);
    ++missing;
  }
  return missing;
}

// After the copy wait: when the copy batch did not finish, the pages
// without a complete working copy are counted and said, and their copies
// are not read. Returns how many there are.
int report_missing_copies(RunHost& host, RunNotes& notes, bool copies_stopped,
                          const PageList& pages, int page_count) {
  const BatchEnd copy_end = host.batches.last_batch_end();
  if (copy_end == BatchEnd::finished) return 0;
  const int missing = remove_unfinished_copies(host.files, pages);
  const std::string how = copy_end == BatchEnd::not_started
                              ? "could not be started (" + host.batches.start_failure() + ")"
                          : copies_stopped ? "had not finished when its wait ended and was stopped"
                                           : "was ended by a signal before it had finished";
  if (missing > 0) notes.say(copies_unfinished_message(how, missing, page_count));
  return missing;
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

// The listing, into the page list, with the index opened and its head
// written while the listing is open. False when there is no listing to
// read; it has said so.
bool read_listing(RunHost& host, RunNotes& notes, OutputWindow& window, const LabelSet& labels,
                  PageList& pages, IndexEnd& end) {
  TextChannels& channels = host.channels;
  const std::string listing_start_failure = host.batches.start_failure();
  // A listing file that this run's batch did not write is never read.
  if (!listing_start_failure.empty() || !open_listing(channels)) {
    // Without a listing there is nothing to index; say so rather than end
    // as if the run had worked.
    notes.say(no_listing_message(host.batches.interpreter(), listing_start_failure));
    return false;
  }
  open_index_document(channels, labels);
  end.left_out = read_page_list(channels, pages);
  if (end.left_out > 0) window.print_line(pages_left_out_message(end.left_out));
  end.pages = count_pages(pages);
  return true;
}

// The copies, waited for or stopped, with `meanwhile` done while the batch
// makes them. Returns how many pages have no complete working copy.
int make_copies(RunHost& host, RunNotes& notes, OutputWindow& window,
                const std::vector<std::string>& found_copies, const PageList& pages, int page_count,
                const std::function<void()>& meanwhile) {
  remove_stale_copies(host.files, pages, found_copies);
  write_copy_batch(host.channels, host.batches, pages);
  print_lines(window, copy_messages);
  meanwhile();
  const bool copies_stopped = wait_for_batch_or_stop(host, copy_wait_ticks);
  return report_missing_copies(host, notes, copies_stopped, pages, page_count);
}

// The page pass, an entry, a record and an info line count for each page;
// the chart from the records; the cleanup batch; and the index closed,
// which puts it in its place.
void write_index_and_cleanup_batch(TextChannels& channels, const LabelSet& labels,
                                   PageTables& tables) {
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
// charts written while the cleanup batch runs.
IndexEnd make_index(RunHost& host, RunNotes& notes, OutputWindow& window, const LabelSet& labels,
                    bool listing_stopped, const std::vector<std::string>& found_copies,
                    ChartFolder* charts) {
  IndexEnd end;
  const auto tables = std::make_unique<PageTables>();
  if (!read_listing(host, notes, window, labels, tables->pages, end)) return end;
  if (listing_stopped) notes.say(listing_unfinished_message());
  const auto say = [&](const std::string& line) { notes.say(line); };
  // With --charts, the family is read from the pages themselves while the
  // copy batch runs, which reads them too, rather than after the index.
  const int copies_missing =
      make_copies(host, notes, window, found_copies, tables->pages, end.pages, [&] {
        if (charts != nullptr) charts->read_family(labels, say);
      });

  // The cleanup is started once every file is closed, and waited for.
  write_index_and_cleanup_batch(host.channels, labels, *tables);
  end.index_written = true;
  host.batches.run_batch(cleanup_batch_name);
  const bool charts_written = charts == nullptr || charts->replace(labels, say);
  wait_for_batch(host, cleanup_wait_ticks);
  if (host.batches.last_batch_end() == BatchEnd::not_started) {
    notes.say(cleanup_not_started_message(host.batches.start_failure()));
  } else if (!host.batches.last_batch_ended()) {
    notes.say(cleanup_unfinished_message());
  }
  end.status = listing_stopped || copies_missing > 0 || !charts_written ? 1 : 0;
  return end;
}

// The text of the box that ends the run in an X11 window.
std::string end_of_run_text(const RunNotes& notes, const IndexEnd& end) {
  std::string text = notes.said();
  if (end.index_written) {
    text += index_written_message(end.pages);
    if (end.left_out > 0) text += "\n" + pages_left_out_message(end.left_out).substr(1);
  }
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace

int run_kinlist(RunHost& host, ChartFolder* charts) {
  OutputWindow window(host.window, window_title);
  RunNotes notes(host.errors);
  IndexEnd end;
  std::vector<std::string> found_copies;
  const std::optional<LockTry> lock = take_directory(host, notes);
  if (lock && charts_may_be_replaced(charts, notes)) {
    // The settings, then the listing batch.
    const LabelSet labels = load_label_settings(host.channels);

    write_listing_batch(host.channels, host.batches);
    // The leftovers go while the listing batch runs, which reads only the
    // pages' names, so that the run does not wait for both one after the
    // other. Without the lock another run may be at work here: its files
    // stay.
    if (*lock == LockTry::taken) {
      remove_leftovers(host.files, found_copies);
      remove_chart_leftovers(host.files, [&](const std::string& line) { notes.say(line); });
    }
    print_lines(window, listing_messages);
    const bool listing_stopped = wait_for_batch_or_stop(host, listing_wait_ticks);

    end = make_index(host, notes, window, labels, listing_stopped, found_copies, charts);
  }
  // The box at the end waits for the user; another run need not.
  host.lock.release();
  window.show_end_of_run(end_of_run_text(notes, end), end.status != 0);
  window.close_window();
  return end.status;
}

}  // namespace kinlist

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
#include "host/processes.h"
#include "host/run_error.h"
#include "host/text_channels.h"
#include "host/text_output.h"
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
#include "run/lock_wait.h"
#include "run/messages.h"
#include "run/output_target.h"
#include "run/page_pass.h"
#include "run/run_stop.h"
#include "run/wait.h"
#include "window/output_window.h"

namespace kinlist {
namespace {

// What the run has to say beyond its window lines: each line goes to
// standard error at once and is kept for the box that ends the run.
class RunNotes {
 public:
  explicit RunNotes(TextOutput& errors) : errors_(errors) {}

  void say(const std::string& line) {
    tell(line);
    said_ += line + "\n";
  }
  // Standard error only: a passing state that the end need not repeat.
  void tell(const std::string& line) { errors_.write(line + "\n"); }

  const std::string& said() const { return said_; }

 private:
  TextOutput& errors_;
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
// to end, and the test that files can be made in it. A directory that can
// be entered but not listed can be neither read for its pages nor locked,
// which is said before anything is written. Returns whether the lock was
// taken (LockTry::taken) or cannot be had here (LockTry::not_supported);
// nothing when the run must end, having said why.
std::optional<LockTry> take_directory(RunHost& host, RunNotes& notes) {
  if (!host.files.directory_readable()) throw unlistable_directory(host.files.last_error());
  const std::optional<LockTry> got = take_lock(
      host.lock, host.waits, [&](const std::string& line) { notes.say(line); },
      [&](const std::string& line) { notes.tell(line); });
  if (!got) return std::nullopt;
  if (*got == LockTry::not_supported) notes.say(lock_not_supported_message(host.lock.problem()));
  if (!host.files.directory_writable()) throw unwritable_directory(host.files.last_error());
  return got;
}

// A hidden temporary file that a run left which no longer runs: one whose
// writer still runs (an export from another folder writing into this
// one) is left to it.
bool is_dead_runs_leftover(const std::string& name) {
  if (!is_run_leftover(name)) return false;
  const std::optional<long> writer = leftover_writer(name);
  return !writer || !process_runs(*writer);
}

// What the run keeps of its own reading of the directory, made while the
// listing batch runs: the names that a run or a killed one may have left
// (its working copies, hidden temporaries and charts folders), and the
// pages, to be held to the listing. A directory of tens of thousands of
// pages is so never held whole.
struct FolderSeen {
  std::vector<FolderEntry> run_files;
  FolderPages pages;
};

// Reads the directory into `seen`. A directory that cannot be read keeps
// what it holds; what was read of it before is still looked at.
void read_directory(FileSystem& files, FolderSeen& seen) {
  files.read_entries(".", [&](FolderEntry&& entry) {
    seen.pages.add(entry);
    if (is_working_copy_name(entry.name) || is_run_leftover(entry.name) ||
        is_chart_leftover(entry.name)) {
      seen.run_files.push_back(std::move(entry));
    }
  });
}

// Removes the hidden temporaries and folders that killed runs left, and
// keeps the names of the working copies found in `found_copies`, for
// remove_stale_copies: all from one reading of the directory, `entries`.
void remove_leftovers(FileSystem& files, const std::vector<FolderEntry>& entries,
                      std::vector<std::string>& found_copies, const ChartFolder::Say& say) {
  for (const FolderEntry& entry : entries) {
    if (is_working_copy_name(entry.name)) found_copies.push_back(entry.name);
  }
  remove_entries(files, entries, is_dead_runs_leftover);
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

// The system's number of the failure that reading the page through meets,
// read-only, or 0 when it can be read whole (or not opened at all, which
// the caller has seen).
int read_failure(FileSystem& files, int page) {
  std::string piece(64 * 1024, '\0');
  for (;;) {
    const std::ptrdiff_t got = files.read(page, piece);
    if (got < 0) return files.last_error();
    if (got == 0) return 0;
  }
}

// After the copy wait: finds the pages without a whole working copy, and
// removes such a part of a copy, so that no part of a page is read as if it
// were the whole. Whether the cause lasts is told by reading the page
// itself, read-only: a page that cannot be opened, or whose bytes cannot be
// read (a damaged disk), cannot be copied by any later run either. A copy
// batch that `finished` made every copy it could whole (the interpreter
// leaves nothing of a copy that failed), so then only missing copies are
// looked for. A page whose name names no file could never be copied and is
// not counted.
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
    const int failure = page < 0 ? files.last_error() : read_failure(files, page);
    if (page >= 0) files.close(page);
    if (failure != 0) {
      copies.unreadable.emplace_back(name, std::strerror(failure));
    } else {
      ++copies.missing;
    }
  }
  return copies;
}

// With --charts: a charts folder that holds files of anyone else's stops
// the run before anything is written. False when it does; it has said why.
bool charts_may_be_replaced(ChartFolder* charts, RunNotes& notes, const StopPoint& stop) {
  if (charts == nullptr) return true;
  const auto refusal = charts->refusal(stop);
  if (refusal) notes.say(*refusal);
  return !refusal;
}

int count_pages(const PageList& pages) {
  return static_cast<int>(std::count_if(pages.begin(), pages.end(),
                                        [](const std::string& name) { return !name.empty(); }));
}

// How "index.htm" is written, as the run found it (output_way): into a
// hidden file, renamed into place once the run has written everything, or
// into a device. An index that is replaced whole is opened as soon as the
// listing is, so that one that cannot be written ends the run before the
// copies; until it is put in place, the old one stays. An index written
// into a device is opened only when the run knows that it will write it.
struct IndexPlan {
  IndexWriting writing;
  OutputsBefore before;
};

// The listing, into the page list, with an index that opens early opened
// and its head written while the listing is open. False when there is no
// listing to read. The pages it cannot hold whole are said: those that the
// listing left out as they cannot be looked at, found among `folder` (the
// run's own reading of it), and those whose names it cuts.
bool read_listing(RunHost& host, RunNotes& notes, OutputWindow& window, const LabelSet& labels,
                  const IndexPlan& plan, FolderPages& folder, PageList& pages, IndexEnd& end) {
  TextChannels& channels = host.channels;
  // A listing file that this run's batch did not write is never read.
  if (!host.batches.start_failure().empty() || !open_listing(channels)) return false;
  if (!plan.writing.into) open_index_document(channels, labels, plan.writing);
  std::vector<std::string> long_names;
  end.left_out = read_page_list(channels, pages, [&](std::string_view name) {
    folder.listed(name);
    if (name.size() > max_page_name_length) long_names.emplace_back(name);
  });
  if (end.left_out > 0) window.print_line(pages_left_out_message(end.left_out));
  end.outcome.pages = count_pages(pages);
  for (const UnseenPage& page : pages_not_looked_at(host.files, folder)) {
    notes.say(unseen_page_message(page.name, page.reason));
    ++end.outcome.unseen;
  }
  for (const std::string& name : long_names) {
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
  StopPoint(host.waits).check();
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
// between, and every file closed, the index held back from its place.
void write_index_and_cleanup_batch(TextChannels& channels, const LabelSet& labels,
                                   const IndexPlan& plan, PageTables& tables,
                                   const StopPoint& stop) {
  if (plan.writing.into) open_index_document(channels, labels, plan.writing);
  process_pages(channels, labels, tables.pages, tables.records, tables.counts);
  stop.check();
  write_index_rule(channels);
  place_generations(tables.grid, tables.pages, tables.records, last_page_slot);
  write_generations_chart(channels, tables.grid, labels);
  write_cleanup_batch(channels, tables.pages);
  write_index_tail(channels);
  channels.close_all_channels();
}

// Once every file of the run is written: the charts of --charts from a
// whole result, written while the cleanup batch runs, and then the index
// put in its place, which the charts folder does once it has taken its
// own, so that either both are new or both as they were.
void put_outputs_in_place(RunHost& host, ChartFolder* charts, const LabelSet& labels,
                          const StopPoint& stop, RunNotes& notes, IndexOutcome& outcome) {
  const auto put_index = [&] { host.channels.put_replacements_in_place(); };
  if (charts == nullptr || outcome.shortfall.any()) {
    put_index();
    return;
  }
  outcome.charts_written = charts->replace(
      labels, [&](const std::string& line) { notes.say(line); }, stop, put_index);
  if (!outcome.charts_written) {
    host.channels.abandon_replacements();
    outcome.charts_refused = true;
  }
}

// Removes the run's own working files: the copies of the pages listed, the
// listing and the three batch files.
void remove_working_files(FileSystem& files, const PageList* pages) {
  for (int slot = 0; pages != nullptr && slot < page_slot_count; ++slot) {
    if (!(*pages)[static_cast<std::size_t>(slot)].empty()) {
      files.remove_file(working_copy_name(slot));
    }
  }
  for (const char* name : run_file_names) files.remove_file(name);
}

// What the run is at, for what it leaves when it ends before its outputs
// are in place.
struct RunState {
  // The run's tables, made as the listing is read; they outlive a failure
  // on the way, whose cleanup needs the page list.
  std::unique_ptr<PageTables> tables;
  bool cleanup_started = false;
};

// Making the index: from the listing to the end of the cleanup batch,
// with the family of --charts read while the copy batch runs and its
// charts written while the cleanup batch runs. An index that would lack
// what a passing cause left out does not replace one that stands
// (`plan.before`): the page pass is not made, the new index is given
// up, and only the cleanup batch is written.
IndexEnd make_index(RunHost& host, RunNotes& notes, OutputWindow& window, const LabelSet& labels,
                    const std::optional<BatchShortfall>& listing_shortfall, const IndexPlan& plan,
                    FolderPages& folder, const std::vector<std::string>& found_copies,
                    ChartFolder* charts, RunState& state) {
  IndexEnd end;
  state.tables = std::make_unique<PageTables>();
  PageTables* const tables = state.tables.get();
  const StopPoint stop(host.waits);
  if (!read_listing(host, notes, window, labels, plan, folder, tables->pages, end)) {
    // Without a listing there is nothing to index; say so rather than end
    // as if the run had worked, and leave no batch file behind.
    remove_working_files(host.files, nullptr);
    const std::string start_failure = host.batches.start_failure();
    notes.say(listing_shortfall && start_failure.empty()
                  ? listing_missing_message(batch_shortfall_text(*listing_shortfall, ""),
                                            plan.before.index)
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
        if (charts != nullptr) charts->read_family(labels, say, stop);
      });
  stop.check();
  outcome.shortfall = {listing_shortfall.has_value(), copies.missing};
  outcome.unreadable = static_cast<int>(copies.unreadable.size());
  outcome.kept = outcome.shortfall.any() && plan.before.index;
  outcome.charts = charts != nullptr;
  outcome.before = plan.before;

  // The cleanup is started once every file is closed, and waited for.
  host.channels.hold_replacements();
  if (outcome.kept) {
    host.channels.abandon_replacements();
    write_cleanup_batch(host.channels, tables->pages);
    host.channels.close_all_channels();
  } else {
    write_index_and_cleanup_batch(host.channels, labels, plan, *tables, stop);
  }
  host.batches.run_batch(cleanup_batch_name);
  state.cleanup_started = true;
  if (!outcome.kept) put_outputs_in_place(host, charts, labels, stop, notes, outcome);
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

// A run that ends before its outputs are in place (it failed, or was
// stopped): every output it was writing is given up, so that the old ones
// stay; a batch that still runs is stopped; and the working files go,
// unless the cleanup batch is deleting them, so that none is left to take
// the room that the next run needs.
void give_up(RunHost& host, const RunState& state) {
  host.channels.abandon_replacements();
  if (state.cleanup_started) return;
  if (!host.batches.last_batch_ended()) host.batches.stop_last_batch();
  remove_working_files(host.files, state.tables ? &state.tables->pages : nullptr);
}

// The run's work once the directory is taken, from the listing batch on:
// a failure on the way gives up what the run has not put in place, and
// its report says what was left as it was.
IndexEnd run_in_directory(RunHost& host, RunNotes& notes, OutputWindow& window,
                          const RunRequest& request, LockTry lock, const IndexPlan& plan) {
  // The settings, then the listing batch.
  const LabelSet labels = load_label_settings(host.channels);
  RunState state;
  try {
    write_listing_batch(host.channels, host.batches);
    // The folder is read, and the leftovers go, while the listing batch
    // runs, which reads only the pages' names, so that the run does not
    // wait for both one after the other. Without the lock another run may
    // be at work here: its files stay.
    FolderSeen seen;
    read_directory(host.files, seen);
    std::vector<std::string> found_copies;
    if (lock == LockTry::taken) {
      remove_leftovers(host.files, seen.run_files, found_copies,
                       [&](const std::string& line) { notes.say(line); });
    }
    print_lines(window, listing_messages);
    // A Ctrl+C that came before the wait stops the run; one in the wait
    // ends the wait.
    StopPoint(host.waits).check();
    const std::optional<BatchShortfall> listing_shortfall =
        wait_for_batch_or_stop(host, listing_wait_ticks);
    return make_index(host, notes, window, labels, listing_shortfall, plan, seen.pages,
                      found_copies, request.charts, state);
  } catch (const RunError& failure) {
    give_up(host, state);
    // A device written into holds nothing that could be kept.
    if (plan.writing.into) throw;
    throw RunError(failure.number(),
                   std::string(failure.what()) + "; " + outputs_kept_words(plan.before));
  } catch (...) {
    give_up(host, state);
    throw;
  }
}

// How "index.htm" may be written: never over a page, and only when kinlist
// wrote it, unless it is told to replace it anyway (--replace-index).
// Nothing when it may not; it has said why. Looked at before any batch.
std::optional<IndexPlan> plan_index(RunHost& host, RunNotes& notes, const RunRequest& request) {
  OutputFound found;
  if (host.files.entry_kind(index_file_name) != EntryKind::none) {
    found = look_at_output(host.files, index_file_name);
  }
  if (found.page.empty() && found.leads_to.kind == EntryKind::regular_file) {
    found.own = index_is_kinlists(host.channels);
  }
  const OutputWay way = output_way(found, request.replace_index);
  IndexPlan plan;
  plan.before.index = host.channels.file_exists(index_file_name);
  plan.before.charts_asked = request.charts != nullptr;
  plan.before.charts =
      plan.before.charts_asked && host.files.entry_kind(chart_folder_name) != EntryKind::none;
  switch (way) {
    case OutputWay::whole:
      return plan;
    case OutputWay::whole_where_linked:
      plan.writing.replaced = found.path;
      return plan;
    case OutputWay::into:
      plan.writing.into = true;
      return plan;
    case OutputWay::refused_foreign:
      if (found.at_name == EntryKind::regular_file) {
        notes.say(foreign_index_message());
        return std::nullopt;
      }
      break;
    case OutputWay::refused_page:
    case OutputWay::refused_other:
      break;
  }
  notes.say(output_refusal(index_file_name, found, way, {"--replace-index", ""}));
  return std::nullopt;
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
  const std::optional<LockTry> lock = take_directory(host, notes);
  // Under the lock, so that no other run writes the index meanwhile.
  const std::optional<IndexPlan> plan = lock ? plan_index(host, notes, request) : std::nullopt;
  if (plan) {
    try {
      if (charts_may_be_replaced(request.charts, notes, StopPoint(host.waits))) {
        end = run_in_directory(host, notes, window, request, *lock, *plan);
      }
    } catch (const RunStopped&) {
      try {
        host.channels.close_all_channels();
      } catch (const RunError&) {
        // What was given up need not be whole.
      }
      notes.say(stopped_message(plan->before));
      end = IndexEnd{};
    }
  }
  // The box at the end waits for the user; another run need not.
  host.lock.release();
  window.show_end_of_run(say_the_end(notes, end), run_end(end));
  window.close_window();
  return end.status;
}

}  // namespace kinlist

#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kinlist {

inline constexpr const char* window_title =
    "KINLIST - *.htm > index.htm     v. 1.02          by Ulverstam";

// Printed before the first wait, while the listing is made.
inline constexpr std::array<const char*, 4> listing_messages = {
    "",
    " Temporary copies of the pages are made for info-check.",
    " So wait a moment until this has been finished.",
    "",
};

// Printed before the second wait, while the pages are copied.
inline constexpr std::array<const char*, 5> copy_messages = {
    " The output will be a file with the name index.htm.",
    " This file will refer to all the existing genealogy *.htm files,",
    " order them by date_label and mark the ones with extra information.",
    "",
    " Also a table of the last six generations will be in index.htm.",
};

// The line printed when the listing named more pages than the index holds.
std::string pages_left_out_message(int left_out);

// What a run says on standard error (and, in an X11 window, in the box that
// ends it), each a line of its own that begins with "kinlist: ".

// Said once when the directory is locked by another run.
std::string lock_wait_message();
// The lock was not had within `wait_ms`, or the user gave up waiting.
std::string lock_timed_out_message(std::uint32_t wait_ms);
std::string lock_given_up_message();
// The directory cannot be locked at all; the run goes on without the lock.
std::string lock_not_supported_message(const std::string& problem);

// "index.htm" stands, and kinlist did not write it: the run stops before
// anything is written.
std::string foreign_index_message();

// No listing file after the listing batch. `start_failure` is the reason
// the interpreter could not be started, or empty when it was.
std::string no_listing_message(const std::string& interpreter, const std::string& start_failure);
// How a listing or copy batch that did not finish its work ended, for the
// messages below: it could not be started (`start_failure`), its wait ran
// out or was ended by the break key and it was stopped, a signal from
// elsewhere ended it, or it finished without doing all of it.
enum class BatchShortfall { not_started, stopped, stopped_on_break, ended_by_signal, finished };
std::string batch_shortfall_text(BatchShortfall how, const std::string& start_failure);
// The listing batch did not finish (`how`, as batch_shortfall_text words
// it): its listing may be short.
std::string listing_unfinished_message(const std::string& how);
// The same, and it left no listing at all: no index was made, and
// `old_index` was left as it was.
std::string listing_missing_message(const std::string& how, bool old_index);
// `missing` of the `pages` pages have no whole working copy: the copy
// batch did not finish (`how`), or it did and they are missing all the
// same.
std::string copies_unfinished_message(const std::string& how, int missing, int pages);
// A page that cannot be read, with the system's reason.
std::string unreadable_page_message(const std::string& page, const std::string& reason);
// A page that the listing left out as it cannot be looked at, with the
// system's reason.
std::string unseen_page_message(const std::string& page, const std::string& reason);
// A page whose name is longer than the 200 bytes of a page name in the
// index.
std::string long_page_name_message(const std::string& page);
// The cleanup batch still ran when its wait ended, or could not be started.
std::string cleanup_unfinished_message();
std::string cleanup_not_started_message(const std::string& start_failure);

// The outputs that stood when a run began: an index, and, where the run
// was to write kinlist-charts (`charts_asked`), that folder.
struct OutputsBefore {
  bool index = false;
  bool charts_asked = false;
  bool charts = false;
};

// What a run that ended before it put its outputs in place left as it was,
// for the end of what it says: "index.htm was left as it was", "no
// index.htm was written", and the same of kinlist-charts where the run was
// to write it.
std::string outputs_kept_words(const OutputsBefore& before);

// Ctrl+C or Ctrl+Break came outside a wait, and the run was stopped before
// it had put its outputs in place, which it left as they were.
std::string stopped_message(const OutputsBefore& before);

// What a run left out for a passing cause, which another run may mend.
struct Shortfall {
  bool listing_short = false;  // the listing batch had to be stopped
  int copies_missing = 0;      // pages without a whole working copy

  bool any() const { return listing_short || copies_missing > 0; }
};

// The last line of a run that got as far as its index, without "kinlist: "
// (the box that ends the run in an X11 window ends with it): index.htm
// was written and how many `pages` it lists, `unreadable` of them pages
// that cannot be read and `long_names` pages whose names it cuts, and that
// `unseen` pages are missing from it as they cannot be looked at; or, for
// a `shortfall`, what it lacks and either that the old index was left as
// it was (`kept`) or that the new one lacks it, and to run again.
// `charts`: the run was to write kinlist-charts, and `charts_written` says
// whether it did; `charts_refused`: it could not replace the folder, and
// so left the index as it was too (`before`: what stood).
struct IndexOutcome {
  int pages = 0;
  int unreadable = 0;
  int unseen = 0;      // pages the listing left out, as they cannot be looked at
  int long_names = 0;  // pages whose names are longer than a page name
  Shortfall shortfall;
  bool kept = false;
  bool charts = false;
  bool charts_written = false;
  bool charts_refused = false;
  OutputsBefore before;
};
std::string index_outcome_message(const IndexOutcome& outcome);

}  // namespace kinlist

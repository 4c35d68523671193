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

// No listing file after the listing batch. `start_failure` is the reason
// the interpreter could not be started, or empty when it was.
std::string no_listing_message(const std::string& interpreter, const std::string& start_failure);
// The listing batch had to be stopped: its listing may be short.
std::string listing_unfinished_message();
// The copy batch did not finish (`end`: it could not be started, it was
// stopped, or a signal ended it) and `missing` of the `pages` pages have no
// whole working copy.
std::string copies_unfinished_message(const std::string& end, int missing, int pages);
// The cleanup batch still ran when its wait ended, or could not be started.
std::string cleanup_unfinished_message();
std::string cleanup_not_started_message(const std::string& start_failure);

// The box that ends a run in an X11 window that wrote "index.htm".
std::string index_written_message(int pages);

}  // namespace kinlist

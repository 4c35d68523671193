#pragma once

#include <array>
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

// The waits, in ticks of 55 milliseconds.
inline constexpr int listing_wait_ticks = 90;
inline constexpr int copy_wait_ticks = 182;

// The line printed when the listing named more pages than the index holds.
std::string pages_left_out_message(int left_out);

}  // namespace kinlist

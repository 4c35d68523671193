#include "run/messages.h"

namespace kinlist {
namespace {

std::string counted_pages(int count) {
  return std::to_string(count) + (count == 1 ? " page" : " pages");
}

// Milliseconds as seconds, with no more decimals than they need: "30",
// "0.5", "1.25".
std::string seconds(std::uint32_t ms) {
  std::string text = std::to_string(ms / 1000);
  if (const std::uint32_t rest = ms % 1000; rest != 0) {
    std::string fraction = std::to_string(1000 + rest).substr(1);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    text += "." + fraction;
  }
  return text;
}

}  // namespace

std::string pages_left_out_message(int left_out) {
  return " " + std::to_string(left_out) + (left_out == 1 ? " page was" : " pages were") +
         " left out: the index holds at most 601 pages.";
}

std::string lock_wait_message() {
  return "kinlist: another run of kinlist is working in this directory; waiting for it to end";
}

std::string lock_timed_out_message(std::uint32_t wait_ms) {
  return "kinlist: the other run in this directory has not ended within " + seconds(wait_ms) +
         " s; nothing was changed, try again when it has ended";
}

std::string lock_given_up_message() {
  return "kinlist: stopped while waiting for the other run in this directory; nothing was changed";
}

std::string lock_not_supported_message(const std::string& problem) {
  return "kinlist: this directory cannot be locked (" + problem +
         "); a second kinlist started here before this one ends would spoil index.htm";
}

std::string no_listing_message(const std::string& interpreter, const std::string& start_failure) {
  if (!start_failure.empty()) {
    return "kinlist: no directory listing was made: the command interpreter \"" + interpreter +
           "\" could not be started: " + start_failure;
  }
  return "kinlist: no directory listing was made; the command interpreter started was " +
         interpreter;
}

std::string listing_unfinished_message() {
  return "kinlist: the listing batch had not finished when its wait ended and was stopped; "
         "index.htm may lack pages";
}

std::string copies_unfinished_message(const std::string& end, int missing, int pages) {
  const bool one = missing == 1;
  return "kinlist: the copy batch " + end + ": " + std::to_string(missing) + " of " +
         counted_pages(pages) + (one ? " has" : " have") + " no complete working copy; " +
         (one ? "its entry in index.htm lacks an info mark, and its"
              : "their entries in index.htm lack info marks, and their") +
         " parents are missing from the chart";
}

std::string cleanup_unfinished_message() {
  return "kinlist: the cleanup batch had not finished when its wait ended; it goes on deleting "
         "the working files";
}

std::string cleanup_not_started_message(const std::string& start_failure) {
  return "kinlist: the cleanup batch could not be started (" + start_failure +
         "); the working files stay in the directory";
}

std::string index_written_message(int pages) {
  return "index.htm was written: it lists " + counted_pages(pages) + ".";
}

}  // namespace kinlist

#include "run/messages.h"

#include "pages/page_list.h"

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

std::string foreign_index_message() {
  return "kinlist: index.htm was not written by kinlist: it does not begin with the lines that "
         "every index kinlist writes begins with, so it is left as it is and nothing was "
         "changed; rename it or move it elsewhere if it is yours, or run kinlist "
         "--replace-index to replace it";
}

std::string batch_shortfall_text(BatchShortfall how, const std::string& start_failure) {
  switch (how) {
    case BatchShortfall::not_started:
      return "could not be started (" + start_failure + ")";
    case BatchShortfall::stopped:
      return "had not finished when its wait ended and was stopped";
    case BatchShortfall::stopped_on_break:
      return "had not finished when Ctrl+C or Ctrl+Break ended its wait, and was stopped";
    case BatchShortfall::ended_by_signal:
      return "was ended by a signal before it had finished";
    case BatchShortfall::finished:
      break;
  }
  return "finished without copying every page whole";
}

std::string listing_unfinished_message(const std::string& how) {
  return "kinlist: the listing batch " + how + ": the listing of the pages may be short";
}

std::string listing_missing_message(const std::string& how, bool old_index) {
  return "kinlist: the listing batch " + how + " before it had listed the pages, so " +
         (old_index ? "index.htm was left as it was" : "no index.htm was written") +
         "; run kinlist again";
}

std::string copies_unfinished_message(const std::string& how, int missing, int pages) {
  return "kinlist: the copy batch " + how + ": " + std::to_string(missing) + " of " +
         counted_pages(pages) + (missing == 1 ? " has" : " have") + " no complete working copy";
}

std::string unreadable_page_message(const std::string& page, const std::string& reason) {
  return "kinlist: the page \"" + page + "\" cannot be read: " + reason +
         "; its entry in index.htm has no info mark, and its parents are missing from the chart";
}

std::string unseen_page_message(const std::string& page, const std::string& reason) {
  return "kinlist: the page \"" + page + "\" cannot be looked at: " + reason +
         "; it is missing from index.htm";
}

std::string long_page_name_message(const std::string& page) {
  return "kinlist: the name of the page \"" + page + "\" is " + std::to_string(page.size()) +
         " bytes long, more than the " + std::to_string(max_page_name_length) +
         " of a page name in index.htm: its entry there is cut to the first " +
         std::to_string(max_page_name_length) +
         " bytes and does not lead to the page, which has no info mark there and no parents in "
         "the chart; shorten the name to " +
         std::to_string(max_page_name_length) + " bytes or fewer";
}

std::string cleanup_unfinished_message() {
  return "kinlist: the cleanup batch had not finished when its wait ended; it goes on deleting "
         "the working files";
}

std::string cleanup_not_started_message(const std::string& start_failure) {
  return "kinlist: the cleanup batch could not be started (" + start_failure +
         "); the working files stay in the directory";
}

std::string outputs_kept_words(const OutputsBefore& before) {
  const std::string index = before.index ? "index.htm" : "";
  const std::string charts = before.charts_asked && before.charts ? "kinlist-charts" : "";
  std::string kept;
  if (!index.empty() && !charts.empty()) {
    kept = "index.htm and kinlist-charts were left as they were";
  } else if (!index.empty() || !charts.empty()) {
    kept = index + charts + " was left as it was";
  }
  std::string unwritten;
  if (!before.index && before.charts_asked && !before.charts) {
    unwritten = "neither index.htm nor kinlist-charts was written";
  } else if (!before.index) {
    unwritten = "no index.htm was written";
  } else if (before.charts_asked && !before.charts) {
    unwritten = "no kinlist-charts was written";
  }
  if (kept.empty() || unwritten.empty()) return kept + unwritten;
  return before.index ? kept + ", and " + unwritten : unwritten + ", and " + kept;
}

std::string stopped_message(const OutputsBefore& before) {
  return "kinlist: stopped by Ctrl+C or Ctrl+Break before the run had written everything, so " +
         outputs_kept_words(before) + "; run kinlist again for a new index.";
}

namespace {

// What a shortfall leaves out of an index.
std::string lacking(const Shortfall& shortfall) {
  const std::string pages = "pages that the short listing missed";
  if (shortfall.copies_missing == 0) return pages;
  const std::string marks = "the info marks and parents of " +
                            counted_pages(shortfall.copies_missing) +
                            " without a whole working copy";
  return shortfall.listing_short ? pages + ", and " + marks : marks;
}

std::string charts_outcome(const IndexOutcome& outcome) {
  if (!outcome.charts) return "";
  return outcome.charts_written ? " The charts in kinlist-charts were written too."
                                : " kinlist-charts was left as it was.";
}

}  // namespace

std::string index_outcome_message(const IndexOutcome& outcome) {
  if (outcome.charts_refused) {
    return outputs_kept_words(outcome.before) + ", since kinlist-charts could not be replaced.";
  }
  const std::string charts = charts_outcome(outcome);
  if (outcome.kept) {
    return "index.htm was left as it was, since a new one would lack " +
           lacking(outcome.shortfall) + "; run kinlist again." + charts;
  }
  std::string text = "index.htm was written: it lists " + counted_pages(outcome.pages);
  if (outcome.shortfall.any()) {
    return text + ", but lacks " + lacking(outcome.shortfall) +
           "; run kinlist again for a whole one." + charts;
  }
  if (outcome.pages == 0) {
    return "index.htm was written, but this folder holds no pages, so it lists none: a page is "
           "a file whose name ends in \".htm\". Is this the folder of your family pages?" +
           charts;
  }
  if (outcome.unreadable > 0) {
    const bool one = outcome.unreadable == 1;
    text += "; " + counted_pages(outcome.unreadable) + (one ? " has" : " have") +
            " no info mark there and no parents in the chart, since " + (one ? "it" : "they") +
            " cannot be read";
  }
  if (outcome.long_names > 0) {
    const bool one = outcome.long_names == 1;
    text += "; " + counted_pages(outcome.long_names) + (one ? " has" : " have") +
            " no info mark there and no parents in the chart, since " +
            (one ? "its name is" : "their names are") + " longer than " +
            std::to_string(max_page_name_length) + " bytes";
  }
  if (outcome.unseen > 0) {
    const bool one = outcome.unseen == 1;
    text += "; " + counted_pages(outcome.unseen) + (one ? " is" : " are") +
            " missing from it, since " + (one ? "it" : "they") + " cannot be looked at";
  }
  return text + "." + charts;
}

}  // namespace kinlist

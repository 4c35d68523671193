#include "check/name_check.h"

#include <algorithm>
#include <unordered_set>

#include "pages/ascii_letters.h"
#include "pages/text_pieces.h"
#include "pages/working_files.h"

namespace kinlist {
namespace {

// The ending that HTML editors give a page of their own.
constexpr std::string_view editors_ending = ".html";

// The name with its last `ending_size` bytes made the page ending.
std::string with_page_ending(std::string_view name, std::size_t ending_size) {
  return std::string(name.substr(0, name.size() - ending_size)) + std::string(page_ending);
}

std::optional<std::string> why_not_listed(const DirectoryFile& file) {
  const std::string& name = file.name;
  const bool htm = ends_with_ignoring_case(name, page_ending);
  const bool html = ends_with_ignoring_case(name, editors_ending);
  if (file.listed || !file.regular_file || !(htm || html)) return std::nullopt;
  const std::string is_no_page = ", so it is no page of the index; ";
  if (name.starts_with('.')) {
    const std::string shown = name.substr(name.find_first_not_of('.'));
    return "this file is hidden (its name begins with \".\")" + is_no_page + "rename it to " +
           quoted_text(shown) + " if it is a page";
  }
  if (name.find('\n') != std::string::npos) {
    std::string renamed = name;
    std::replace(renamed.begin(), renamed.end(), '\n', '_');
    return "this name holds a line feed" + is_no_page + "rename it to " + quoted_text(renamed) +
           " if it is a page";
  }
  const std::size_t ending = html ? editors_ending.size() : page_ending.size();
  return "this name ends in " + quoted_text(name.substr(name.size() - ending)) + ", not " +
         quoted_text(page_ending) + is_no_page + "rename it to " +
         quoted_text(with_page_ending(name, ending)) + " if it is a page";
}

// The names of the regular files of the directory, looked up by name. The
// table is made when it is first asked, as only a name that the listing
// cuts asks it.
class RegularFileNames {
 public:
  explicit RegularFileNames(const std::vector<DirectoryFile>& files) : files_(files) {}

  bool contains(std::string_view name) {
    if (!names_) {
      names_.emplace();
      for (const DirectoryFile& file : files_) {
        if (file.regular_file) names_->insert(file.name);
      }
    }
    return names_->contains(name);
  }

 private:
  const std::vector<DirectoryFile>& files_;
  std::optional<std::unordered_set<std::string_view>> names_;
};

std::optional<std::string> why_cut(const DirectoryFile& file, RegularFileNames& regular_files) {
  if (!file.listed) return std::nullopt;
  const std::string& name = file.name;
  if (!file.page_name) {
    for (const std::string_view excluded : excluded_name_parts) {
      if (name == excluded) return std::nullopt;
    }
    for (const std::string_view excluded : excluded_name_parts) {
      if (holds(name, excluded)) {
        return "this name holds " + quoted_text(excluded) +
               ", so it is left out of the index, like " + quoted_text(excluded) +
               " itself; rename it so that it does not hold " + quoted_text(excluded) +
               " if it is a page";
      }
    }
    return std::nullopt;
  }
  const std::string& page = *file.page_name;
  if (page == name) return std::nullopt;
  const bool page_is_a_file = regular_files.contains(page);
  const std::string effect =
      page_is_a_file ? "its entry links to " + quoted_text(page) + " and shows what that page holds"
                     : "its entry links to " + quoted_text(page) +
                           ", which is no file, so it gets no info mark and its parents are not "
                           "read";
  const std::size_t htm = name.find(page_ending);
  const std::size_t blank = name.rfind(' ', htm);
  if (htm != std::string::npos && blank != std::string::npos) {
    std::string renamed = name;
    std::replace(renamed.begin(), renamed.end(), ' ', '_');
    return "this name holds a blank, so the listing cuts it at the last blank before " +
           quoted_text(page_ending) + " and gives the page name " + quoted_text(page) + ": " +
           effect + "; rename it without blanks, such as " + quoted_text(renamed) +
           ", or move it out of this directory if it is a copy";
  }
  return "this name is " + std::to_string(name.size()) + " bytes long, so the listing gives " +
         "only its first " + std::to_string(max_page_name_length) +
         " bytes as the page name: " + effect + "; shorten the name to " +
         std::to_string(max_page_name_length) + " bytes or fewer";
}

// A page that cannot be looked at: the listing leaves it out, and the
// people model cannot read it either.
std::optional<std::string> why_unseen(const DirectoryFile& file) {
  if (file.unseen.empty()) return std::nullopt;
  return "this page cannot be looked at (" + file.unseen +
         "), so it is missing from the index, the charts and the GEDCOM file; the file system "
         "may be damaged: check it (fsck), or put the page back from a copy";
}

// A file of the user's under a name that a run writes: a warning for the
// names this run writes and deletes again, a note for a working copy's name
// that no slot of these pages uses, which a run leaves alone.
std::optional<Finding> why_at_risk(const DirectoryFile& file, const PageList& pages) {
  const auto warning = [&](std::string text) {
    return Finding{file.name, 0, Finding::Kind::warning,
                   std::move(text) + "; rename it or move it elsewhere if it is yours"};
  };
  if (file.removed_by_run) {
    return warning(
        "a run takes this file for one that a killed run left behind and deletes it "
        "when it starts");
  }
  if (!file.working_file) return std::nullopt;
  if (const auto slot = working_copy_slot(file.name)) {
    const std::string& page = pages[static_cast<std::size_t>(*slot)];
    if (page.empty()) {
      return Finding{file.name, 0, Finding::Kind::note,
                     "this is the name of a working copy, but no page of this directory is "
                     "copied to it, so a run leaves it alone; delete it if a killed run left it"};
    }
    return warning("a run overwrites this file with its working copy of " + quoted_text(page) +
                   " and deletes it at its end");
  }
  return warning(
      "a run overwrites this file with one of its working files and deletes it at its "
      "end");
}

// An index.htm that a run does not replace: the run stops before it writes
// anything.
std::optional<std::string> why_index_stops_a_run(const DirectoryFile& file) {
  if (!file.foreign_index) return std::nullopt;
  if (!file.unreadable.empty()) {
    return "this file cannot be read (" + file.unreadable +
           "), so a run cannot tell whether kinlist wrote it and fails before it writes "
           "anything; make it readable, or move it elsewhere";
  }
  return "kinlist did not write this file: it does not begin with the lines that every index "
         "kinlist writes begins with, so a run stops before it writes anything, to keep it; "
         "rename it or move it elsewhere if it is yours, or run kinlist --replace-index to "
         "replace it";
}

// The pages that find no slot, in one finding: how many, and the first and
// last of them in name order, by their whole file names. They are the last
// `left_out` files of the listing that yield a page name.
std::optional<std::string> why_left_out(const std::vector<DirectoryFile>& files,
                                        std::size_t left_out) {
  const DirectoryFile* first = nullptr;
  const DirectoryFile* last = nullptr;
  std::size_t found = 0;
  for (auto file = files.rbegin(); file != files.rend() && found < left_out; ++file) {
    if (!file->listed || !file->page_name) continue;
    if (!last) last = &*file;
    first = &*file;
    ++found;
  }
  if (found == 0) return std::nullopt;
  const auto named = [](const DirectoryFile& file) { return "\"" + shown_bytes(file.name) + "\""; };
  const std::string slots = std::to_string(page_slot_count);
  return "the index holds at most " + slots + " pages, and " +
         (found == 1 ? "1 page comes after the " + slots + "st in name order, " + named(*first) +
                           ", so it is"
                     : std::to_string(found) + " pages come after the " + slots +
                           "st in name order, from " + named(*first) + " to " + named(*last) +
                           ", so they are") +
         " left out of the index and the chart; move older pages to a directory of their own";
}

}  // namespace

std::vector<Finding> check_names(const std::vector<DirectoryFile>& files, const PageList& pages,
                                 std::size_t left_out) {
  std::vector<Finding> findings;
  auto add = [&](const std::string& file, std::string text) {
    findings.push_back({file, 0, Finding::Kind::warning, std::move(text)});
  };
  RegularFileNames regular_files(files);
  for (const DirectoryFile& file : files) {
    if (auto why = why_unseen(file)) add(file.name, std::move(*why));
    if (auto why = why_not_listed(file)) add(file.name, std::move(*why));
    if (auto why = why_cut(file, regular_files)) add(file.name, std::move(*why));
    if (auto risk = why_at_risk(file, pages)) findings.push_back(std::move(*risk));
    if (auto why = why_index_stops_a_run(file)) add(file.name, std::move(*why));
  }

  if (auto why = why_left_out(files, left_out)) add(directory_finding_file, std::move(*why));

  if (std::all_of(pages.begin(), pages.end(),
                  [](const std::string& page) { return page.empty(); })) {
    add(directory_finding_file,
        "this directory holds no page, so a run writes an index without entries and an empty "
        "chart: a page is a file whose name ends in " +
            quoted_text(page_ending) + ", in lower case");
  }
  return findings;
}

}  // namespace kinlist

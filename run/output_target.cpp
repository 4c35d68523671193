#include "run/output_target.h"

#include <utility>
#include <vector>

#include "cmd/list_command.h"
#include "host/file_failure.h"
#include "host/run_error.h"
#include "pages/working_files.h"

namespace kinlist {
namespace {

// The last part of a path ("../export/family.ged": "family.ged").
std::string last_part(const std::string& name) { return name.substr(name.rfind('/') + 1); }

// A name that the listing lists as a page. The index itself is no page,
// but every other "*.htm" is, the files that the index leaves out
// ("leeg.htm") among them: each is a file of the user's.
bool is_page_name(const std::string& name) {
  return name != index_file_name && is_listed_name(page_pattern, name);
}

// The page of the current directory that is the same file as `found`,
// reached through a link or as one of several names; empty for none. A
// file of one name, reached by that name itself, is the same file only as
// a page that is a link to it, so only those are looked at then, and only
// they are kept of the directory as it is read: it may hold tens of
// thousands of pages. Each is looked at once the directory has been read
// whole.
std::string same_file_as_a_page(FileSystem& files, const OutputFound& found) {
  const bool any_page = found.at_name == EntryKind::symbolic_link || found.leads_to.names > 1;
  std::vector<FolderEntry> pages;
  const bool read = files.read_entries(".", [&](FolderEntry&& entry) {
    if (!is_page_name(entry.name)) return;
    if (entry.kind == EntryKind::folder || entry.kind == EntryKind::other) return;
    if (entry.kind == EntryKind::regular_file && !any_page) return;
    pages.push_back(std::move(entry));
  });
  if (!read) throw unlistable_directory(files.last_error());
  for (const FolderEntry& entry : pages) {
    const FileLook page = files.look_through(entry.name);
    if (page.kind == EntryKind::unknown) {
      throw file_failure(error_number::io_error, "look at", entry.name, files.last_error());
    }
    if (page.same_file(found.leads_to)) return entry.name;
  }
  return {};
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// ", or ..." with the other way, where there is one; else that the step
// named before it is to be followed by another run.
std::string or_otherwise(const OutputAdvice& advice) {
  return advice.otherwise.empty() ? " and run kinlist again" : ", or " + advice.otherwise;
}

}  // namespace

OutputWay output_way(const OutputFound& found, bool replace_anyway) {
  if (!found.page.empty()) return OutputWay::refused_page;
  const FileLook& leads_to = found.leads_to;
  switch (found.at_name) {
    case EntryKind::none:
      return OutputWay::whole;
    case EntryKind::regular_file:
      return found.own || replace_anyway ? OutputWay::whole : OutputWay::refused_foreign;
    case EntryKind::symbolic_link:
      if (leads_to.kind == EntryKind::regular_file && found.own) {
        return OutputWay::whole_where_linked;
      }
      if (leads_to.stream) return OutputWay::into;
      if (replace_anyway) return OutputWay::whole;
      return leads_to.kind == EntryKind::regular_file ? OutputWay::refused_foreign
                                                      : OutputWay::refused_other;
    case EntryKind::other:
      return leads_to.stream ? OutputWay::into : OutputWay::refused_other;
    case EntryKind::folder:
    case EntryKind::unknown:
      break;
  }
  return OutputWay::refused_other;
}

OutputFound look_at_output(FileSystem& files, const std::string& name) {
  OutputFound found;
  found.path = name;
  found.at_name = files.entry_kind(name);
  if (found.at_name == EntryKind::unknown) {
    throw file_failure(error_number::io_error, "look at", name, files.last_error());
  }
  if (found.at_name == EntryKind::none) return found;
  if (is_page_name(last_part(name))) found.page = last_part(name);
  found.leads_to = files.look_through(name);
  if (found.leads_to.kind == EntryKind::unknown) {
    throw file_failure(error_number::io_error, "look at", name, files.last_error());
  }
  if (found.at_name == EntryKind::symbolic_link && found.leads_to.kind != EntryKind::none) {
    const auto path = files.real_path(name);
    if (!path) throw file_failure(error_number::io_error, "follow", name, files.last_error());
    found.path = *path;
  }
  if (found.page.empty() && found.leads_to.kind == EntryKind::regular_file) {
    found.page = same_file_as_a_page(files, found);
  }
  return found;
}

std::string output_refusal(const std::string& name, const OutputFound& found, OutputWay way,
                           const OutputAdvice& advice) {
  const std::string start = "kinlist: " + name;
  const bool link = found.at_name == EntryKind::symbolic_link;
  const std::string replace_link = ", or run kinlist with " + advice.replace_option +
                                   " to put a new file in place of the link (what it leads "
                                   "to stays as it is)";
  if (way == OutputWay::refused_page) {
    const std::string never = ", so nothing was written: a page is never written over";
    if (found.page == last_part(name)) {
      return start + " is a page" + never +
             (advice.otherwise.empty() ? "" : "; " + advice.otherwise);
    }
    if (link) {
      return start + " is a link to the page " + found.page + never + "; remove the link " + name +
             " (the page stays as it is)" + or_otherwise(advice);
    }
    return start + " is another name of the page " + found.page + " (a hard link)" + never +
           "; remove the name " + name + " (the page keeps its own)" + or_otherwise(advice);
  }
  if (way == OutputWay::refused_foreign) {
    return start + " is a link to " + quoted(found.path) +
           ", which kinlist did not write, so nothing was written; remove the link" + replace_link;
  }
  if (link && found.leads_to.kind == EntryKind::none) {
    return start + " is a link that leads nowhere, so nothing was written; remove the link" +
           replace_link;
  }
  if (link) {
    return start +
           " is a link to a folder, a block device or a socket, which no file can replace, so "
           "nothing was written; remove the link" +
           replace_link;
  }
  return start +
         " is no file that kinlist can write (a folder, a block device or a socket), so nothing "
         "was written; move it away" +
         or_otherwise(advice);
}

}  // namespace kinlist

#include "run/gedcom_export.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "host/blocked_stops.h"
#include "host/directory_lock.h"
#include "host/file_failure.h"
#include "host/file_system.h"
#include "host/folder_paths.h"
#include "host/run_error.h"
#include "host/text_channels.h"
#include "pages/text_encoding.h"
#include "people/html_text.h"
#include "run/family_pages.h"
#include "run/label_settings.h"
#include "run/lock_wait.h"
#include "run/output_target.h"
#include "run/run_stop.h"
#include "window/output_window.h"

namespace kinlist {
namespace {

// The file as the window names it.
std::string shown_name(const std::string& file) {
  return file == gedcom_standard_output ? "standard output" : file;
}

std::string counted(std::size_t count, const char* one, const char* more) {
  return std::to_string(count) + " " + (count == 1 ? one : more);
}

// Whether the file that `file` leads to is kinlist's own: it holds a
// GEDCOM header that names kinlist, or nothing. Only its first two lines
// are read.
bool is_kinlists_file(TextChannels& channels, FileSystem& files, const std::string& file) {
  if (files.file_size(file) == 0) return true;
  channels.open_input(gedcom_header_channel, file);
  std::string start;
  for (int line = 0; line < 2 && !channels.at_end(gedcom_header_channel); ++line) {
    start += channels.read_line(gedcom_header_channel);
    start += '\n';
  }
  channels.close_channel(gedcom_header_channel);
  return is_kinlist_gedcom(start);
}

std::string foreign_file_message(const std::string& file) {
  return "kinlist: " + file +
         " was not written by kinlist (its header names another source), so it is left as "
         "it is; move it away, write the family to another file with --gedcom=FILE, or "
         "replace it with --replace-gedcom";
}

// How the file is written, as found at its name; nothing when it is not to
// be written, with the line that says why in `refusal`.
struct FileWriting {
  OutputWay way = OutputWay::whole;
  std::string path;
};

std::optional<FileWriting> file_writing(GedcomExportHost& host, const GedcomRequest& request,
                                        std::string& refusal) {
  OutputFound found;
  if (host.files.entry_kind(request.file) != EntryKind::none) {
    found = look_at_output(host.files, request.file);
  }
  if (found.page.empty() && found.leads_to.kind == EntryKind::regular_file) {
    found.own = is_kinlists_file(host.channels, host.files, request.file);
  }
  const OutputWay way = output_way(found, request.replace_foreign);
  switch (way) {
    case OutputWay::whole:
    case OutputWay::into:
      return FileWriting{way, request.file};
    case OutputWay::whole_where_linked:
      return FileWriting{way, found.path};
    case OutputWay::refused_foreign:
      if (found.at_name == EntryKind::regular_file) {
        refusal = foreign_file_message(request.file);
        return std::nullopt;
      }
      break;
    case OutputWay::refused_page:
    case OutputWay::refused_other:
      break;
  }
  refusal = output_refusal(request.file, found, way,
                           {"--replace-gedcom",
                            "write the family to another file with "
                            "--gedcom=FILE"});
  return std::nullopt;
}

// Writes the file whole as it is made: its lines go into a hidden file
// beside it (or beside the file that a link leads to), which takes the name
// once it is complete; a device is written into. The stops of the terminal
// are held back meanwhile, so that no stop leaves the hidden file behind;
// Ctrl+C, held back too, is looked for between two blocks of lines, and
// gives the file up.
GedcomFile write_file(TextChannels& channels, const std::string& file, const FileWriting& writing,
                      const Family& family, const GedcomOptions& options, const StopPoint& stop) {
  const BlockedStops blocked;
  if (writing.way == OutputWay::into) {
    channels.open_output(gedcom_channel, file);
  } else {
    channels.open_replacement(gedcom_channel, file, writing.path);
  }
  GedcomFile written;
  try {
    written = write_gedcom_file(family, options, [&](std::string_view lines) {
      stop.check();
      channels.write_bytes(gedcom_channel, lines);
    });
    stop.check();
  } catch (...) {
    channels.abandon_replacements();
    channels.close_channel(gedcom_channel);
    throw;
  }
  channels.close_channel(gedcom_channel);
  return written;
}

// The family's title for the header: the first label of kinlist.txt as a
// browser shows it, in UTF-8.
std::string family_title(const LabelSet& labels) {
  return visible_text(as_utf8(labels.title_text));
}

// The family's file written where it is asked for: to `output` for "-",
// else into the file, whole.
GedcomFile write_family_file(GedcomExportHost& host, const GedcomRequest& request,
                             const FileWriting& writing, const Family& family,
                             const GedcomOptions& options, const StopPoint& stop) {
  if (request.file != gedcom_standard_output) {
    return write_file(host.channels, request.file, writing, family, options, stop);
  }
  const GedcomFile file = gedcom_file(family, options);
  stop.check();
  host.output << file.bytes << std::flush;
  if (!host.output) {
    throw RunError(error_number::io_error, "cannot write the GEDCOM file to standard output");
  }
  return file;
}

// Why a path cannot stand in the file, after "as it".
std::string path_fault_words(PathFault fault) {
  return fault == PathFault::not_utf8
             ? "is not in UTF-8, the one character set of the file"
             : "holds a control character, a line break or a backslash, which no GEDCOM "
               "reader takes in a path";
}

// What the file leaves out of what the pages give it, a message each: the
// pages it cannot link (their people are in it all the same) and a title
// that its header cannot hold.
std::vector<std::string> left_out_messages(const GedcomFile& written, const std::string& file,
                                           const std::string& pages_folder) {
  const std::string in = file == gedcom_standard_output ? "the GEDCOM file" : file;
  auto quoted = [](const std::string& name) { return "\"" + shown_bytes(name) + "\""; };
  std::vector<std::string> messages;
  if (written.pages_folder_unnamed) {
    messages.push_back("kinlist: no page is linked in " + in +
                       ", as the way from its folder to the pages, " + quoted(pages_folder) + ", " +
                       path_fault_words(page_path_fault(pages_folder)));
  }
  for (const std::string& page : written.unlinked_pages) {
    messages.push_back("kinlist: the page " + quoted(page) + " is not linked in " + in +
                       ", as its name " + path_fault_words(page_path_fault(page)) +
                       "; its people are there all the same");
  }
  if (written.title_left_out) {
    messages.push_back("kinlist: the family's title is not written in the header of " + in +
                       ", as a GEDCOM reader takes a header note that begins and ends with "
                       "\"@\" for a pointer");
  }
  return messages;
}

// The line that ends the export: what the file holds and from how much.
std::string written_message(const std::string& file, const GedcomFile& written, std::size_t pages,
                            GedcomOptions::Living mode) {
  const std::size_t living = written.may_be_living;
  std::string message =
      (file == gedcom_standard_output ? "The family was written to standard output"
                                      : file + " was written") +
      ": " + counted(written.people, "person", "people") + " and " +
      counted(written.families, "family", "families") + " from " + counted(pages, "page", "pages");
  if (living > 0 && mode == GedcomOptions::Living::names_only) {
    message += "; " + counted(living, "person who may be alive is", "people who may be alive are") +
               " there by name only";
  } else if (living > 0 && mode == GedcomOptions::Living::left_out) {
    message += "; " +
               counted(living, "person who may be alive was", "people who may be alive were") +
               " left out";
  }
  return message + ".";
}

}  // namespace

namespace {

// The export once the directory is taken and the file may be written:
// every page read, the family written. Returns the exit status.
int export_pages(GedcomExportHost& host, const GedcomRequest& request, const LabelSet& labels,
                 const FileWriting& writing, const std::vector<std::string>& pages,
                 OutputWindow& window, const std::function<void(const std::string&)>& say,
                 std::string& said) {
  const bool to_output = request.file == gedcom_standard_output;
  window.print_line("");
  window.print_line(" The people of every page are written into a GEDCOM file");
  window.print_line(" for other genealogy programs: " + shown_name(request.file) + ".");
  window.print_line("");

  const StopPoint stop(host.waits);
  std::vector<UnreadablePage> unreadable;
  const Family family = read_folder_family(host.channels, pages, labels, unreadable, stop);
  const std::string output = to_output ? std::string("the GEDCOM file") : request.file;
  for (const UnreadablePage& page : unreadable) {
    say("kinlist: " + page.reason + "; the page is left out of " + output);
  }
  for (const std::string& line : family_left_out_messages(family, output)) say(line);

  GedcomOptions options;
  options.living = request.living;
  options.current_year = request.current_year;
  // A name that is replaced itself has the file in its own folder, a link
  // at it included; a file that a link leads to is replaced where it is.
  const bool at_name = !to_output && writing.way == OutputWay::whole;
  options.pages_folder = at_name ? request.pages_folder_at_name : request.pages_folder;
  options.title = family_title(labels);
  const GedcomFile file = write_family_file(host, request, writing, family, options, stop);
  for (const std::string& line : left_out_messages(file, request.file, options.pages_folder))
    say(line);

  const std::string written =
      written_message(request.file, file, pages.size() - unreadable.size(), request.living);
  window.print_line(" " + written);
  said += written;
  return unreadable.empty() && family.left_out.empty() ? 0 : 1;
}

std::string stopped_export_message(const GedcomRequest& request) {
  return "kinlist: stopped by Ctrl+C or Ctrl+Break before the family was written, so " +
         (request.file == gedcom_standard_output ? std::string("nothing was written")
                                                 : request.file + " was left as it was");
}

}  // namespace

int export_gedcom(GedcomExportHost& host, const GedcomRequest& request) {
  const bool to_output = request.file == gedcom_standard_output;
  OutputWindow window(host.window, "KINLIST - *.htm > " + shown_name(request.file));
  std::string said;
  auto say = [&](const std::string& line) {
    host.errors << line << "\n" << std::flush;
    said += line + "\n";
  };
  auto end = [&](const std::string& text, int status) {
    // The box at the end waits for the user; another run need not.
    host.lock.release();
    window.show_end_of_run(text, status != 0 ? RunEnd::failed : RunEnd::done);
    window.close_window();
    return status;
  };
  auto refuse = [&](const std::string& line) {
    say(line);
    return end(line, 1);
  };
  // A longer name would be cut, and another file written.
  if (request.file.size() > TextChannels::max_name_length) {
    return refuse("kinlist: the file name \"" + request.file + "\" is longer than the " +
                  std::to_string(TextChannels::max_name_length) +
                  " bytes that kinlist can write; give a shorter one");
  }
  // A directory that can be entered but not listed holds pages all the
  // same: the reason is said, not that there are none.
  if (!host.files.directory_readable()) throw unlistable_directory(host.files.last_error());
  // The lock of the pages' directory, as every run there takes it, so that
  // no run removes the hidden file of the export while it is written.
  if (!take_lock(host.lock, host.waits, say, [&](const std::string& line) {
        host.errors << line << "\n" << std::flush;
      })) {
    return end(said.substr(0, said.size() - 1), 1);
  }
  const LabelSet labels = load_label_settings(host.channels);
  FileWriting writing;
  if (!to_output) {
    std::string refusal;
    const auto found = file_writing(host, request, refusal);
    if (!found) return refuse(refusal);
    writing = *found;
  }
  // A folder without pages is most likely not the family's: nothing is
  // written there.
  const std::vector<std::string> pages = family_page_names(host.files);
  if (pages.empty()) {
    return refuse(
        "kinlist: this folder holds no page (a file whose name ends in \".htm\", in "
        "lower case), so " +
        (to_output ? std::string("nothing") : "no " + request.file) + " was written");
  }
  try {
    const int status = export_pages(host, request, labels, writing, pages, window, say, said);
    return end(said, status);
  } catch (const RunStopped&) {
    return refuse(stopped_export_message(request));
  }
}

std::string pages_folder_seen_from(const std::string& file, bool through_links) {
  if (file == gedcom_standard_output) return "";
  int error = 0;
  const auto pages = real_folder_path(".", error);
  if (!pages) throw file_failure(error_number::cannot_open, "find the folder", ".", error);
  // The links of the pages are read from the folder where the file lands.
  const std::size_t slash = file.rfind('/');
  const std::string name_folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
  const auto target =
      through_links ? real_folder_of_file(file, error) : real_folder_path(name_folder, error);
  if (!target) throw file_failure(error_number::cannot_open, "write", file, error);
  return path_between_folders(*target, *pages);
}

}  // namespace kinlist

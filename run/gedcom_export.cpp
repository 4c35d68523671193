#include "run/gedcom_export.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "gedcom/gedcom_lines.h"
#include "host/blocked_stops.h"
#include "host/file_failure.h"
#include "host/file_system.h"
#include "host/folder_paths.h"
#include "host/run_error.h"
#include "host/text_channels.h"
#include "pages/text_encoding.h"
#include "people/html_text.h"
#include "run/family_pages.h"
#include "run/label_settings.h"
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

// Whether the file at `file` may be replaced: it is kinlist's own, holds
// nothing, or is no regular file (a device such as /dev/null, written
// through). Only its first two lines are read.
bool may_be_replaced(TextChannels& channels, FileSystem& files, const std::string& file) {
  if (!files.file_exists(file) || files.file_size(file) == 0) return true;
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

// Writes the file whole: its lines go into a hidden file beside it, which
// takes the name once it is complete. The stops of the terminal are held
// back meanwhile, so that no stop leaves the hidden file behind.
void write_file(TextChannels& channels, const std::string& file, std::string_view text) {
  const BlockedStops blocked;
  channels.open_replacement(gedcom_channel, file);
  try {
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find(gedcom_line_end, at), text.size());
      channels.write_line(gedcom_channel, text.substr(at, end - at));
      at = end + gedcom_line_end.size();
    }
  } catch (const RunError&) {
    channels.abandon_replacements();
    channels.close_channel(gedcom_channel);
    throw;
  }
  channels.close_channel(gedcom_channel);
}

// The family's title for the header: the first label of kinlist.txt as a
// browser shows it, in UTF-8.
std::string family_title(const LabelSet& labels) {
  return visible_text(as_utf8(labels.title_text));
}

// The family's text written where it is asked for: to `output` for "-",
// else into the file, whole.
void write_family_text(GedcomExportHost& host, const GedcomRequest& request,
                       const std::string& text) {
  if (request.file != gedcom_standard_output) {
    write_file(host.channels, request.file, text);
    return;
  }
  host.output << text << std::flush;
  if (!host.output) {
    throw RunError(error_number::io_error, "cannot write the GEDCOM file to standard output");
  }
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

int export_gedcom(GedcomExportHost& host, const GedcomRequest& request) {
  const bool to_output = request.file == gedcom_standard_output;
  OutputWindow window(host.window, "KINLIST - *.htm > " + shown_name(request.file));
  std::string said;
  auto say = [&](const std::string& line) {
    host.errors << line << "\n" << std::flush;
    said += line + "\n";
  };
  auto end = [&](const std::string& text, int status) {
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
  const LabelSet labels = load_label_settings(host.channels);
  if (!to_output && !request.replace_foreign &&
      !may_be_replaced(host.channels, host.files, request.file)) {
    return refuse(foreign_file_message(request.file));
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
  window.print_line("");
  window.print_line(" The people of every page are written into a GEDCOM file");
  window.print_line(" for other genealogy programs: " + shown_name(request.file) + ".");
  window.print_line("");

  std::vector<UnreadablePage> unreadable;
  const Family family = read_folder_family(host.channels, pages, labels, unreadable);
  const std::string output = to_output ? std::string("the GEDCOM file") : request.file;
  for (const UnreadablePage& page : unreadable) {
    say("kinlist: " + page.reason + "; the page is left out of " + output);
  }
  for (const std::string& line : left_out_messages(family, output)) say(line);

  GedcomOptions options;
  options.living = request.living;
  options.current_year = request.current_year;
  options.pages_folder = request.pages_folder;
  options.title = family_title(labels);
  const GedcomFile file = gedcom_file(family, options);
  write_family_text(host, request, file.bytes);

  const std::string written =
      written_message(request.file, file, pages.size() - unreadable.size(), request.living);
  window.print_line(" " + written);
  return end(said + written, unreadable.empty() && family.left_out.empty() ? 0 : 1);
}

std::string pages_folder_seen_from(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  if (file == gedcom_standard_output || slash == std::string::npos) return "";
  const std::string folder = slash == 0 ? "/" : file.substr(0, slash);
  int error = 0;
  const auto pages = real_folder_path(".", error);
  if (!pages) throw file_failure(error_number::cannot_open, "find the folder", ".", error);
  const auto target = real_folder_path(folder, error);
  if (!target) {
    throw file_failure(error_number::cannot_open, "write", file, error);
  }
  return path_between_folders(*target, *pages);
}

}  // namespace kinlist

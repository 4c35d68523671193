#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "gedcom/gedcom_file.h"
#include "pages/working_files.h"

namespace kinlist {

class DirectoryLock;
class DrawingSurface;
class FileSystem;
class TextChannels;
class WaitHost;

// What kinlist --gedcom is asked for.
struct GedcomRequest {
  // The file to write, from the current directory; "-" for standard output.
  std::string file = gedcom_file_name;
  // Replace the file even when kinlist did not write it.
  bool replace_foreign = false;
  GedcomOptions::Living living = GedcomOptions::Living::kept;
  std::int32_t current_year = 0;
  // The pages' folder as the file's folder sees it (pages_folder_seen_from):
  // the folder that a link at the file's name leads to, where the file that
  // the link leads to is replaced, and the folder of the name itself, where
  // the name is replaced, a link at it included.
  std::string pages_folder;
  std::string pages_folder_at_name;
};

// The host services the export works with. It starts no program: it only
// reads the pages and writes the one file, under the lock of the pages'
// directory, as every run there holds it.
struct GedcomExportHost {
  TextChannels& channels;
  FileSystem& files;
  DrawingSurface& window;
  std::ostream& errors;
  // Where the file goes for "-".
  std::ostream& output;
  // The pages' directory's lock, and the clock and break key of its wait
  // and of the stop points.
  DirectoryLock& lock;
  WaitHost& waits;
};

// The name of standard output as the file of --gedcom.
inline constexpr std::string_view gedcom_standard_output = "-";

// kinlist --gedcom in the current directory, under its lock (waited for as
// a run waits): the labels of kinlist.txt, the people model read from every
// page of the folder, and the family written as a GEDCOM file, whole: under
// a hidden name beside it, renamed into place once complete (or to `output`
// for "-"); a file of kinlist's own that a link leads to is replaced so
// beside itself, and a device is written into. A page, or a link to one, is
// never written, whatever `replace_foreign`. A file of that name that
// kinlist did not write (its header names another source), or a link to
// one, is left as it is, unless `replace_foreign` (which then replaces the
// link itself), and nothing is read or written; so is a folder without
// pages, and a file name too long for the text channels. A page that
// cannot be read is named on `errors` with its reason and left out; the
// file is still written. Ctrl+C leaves the old file as it was. Returns the
// exit status: 0, or 1 for a page left out or a file not written, which it
// has said on `errors`. Before the window closes its end is shown there (a
// message box in an X11 window). A failing host primitive throws RunError;
// a folder that cannot be listed is one.
int export_gedcom(GedcomExportHost& host, const GedcomRequest& request);

// The pages' folder, the current directory, as seen from the folder that
// `file` is to be written in: where a symbolic link at its name leads
// (`through_links`), as the file that a link leads to is replaced beside
// itself, or the folder of the name itself, as a name is replaced: "" for
// a file beside the pages and for "-", else the relative way there
// ("../family/"), so that the file links the pages from wherever it
// stands. Throws RunError when the file's folder cannot be found.
std::string pages_folder_seen_from(const std::string& file, bool through_links);

}  // namespace kinlist

#pragma once

#include <string>
#include <vector>

#include "host/file_system.h"

namespace kinlist {

// A file that a run or an export puts in place ("index.htm", "family.ged",
// the file of --gedcom=FILE): what stands at its name, and how it may be
// written, decided before anything is. A page is never written over, by its
// own name or by another that leads to it, whatever the options.

// What stands at the name of an output.
struct OutputFound {
  // The name itself, a symbolic link as a link.
  EntryKind at_name = EntryKind::none;
  // What the name leads to, links followed.
  FileLook leads_to;
  // Where a link leads (its absolute path); the name itself otherwise.
  std::string path;
  // The page that the name is, is another name of, or leads to; empty for
  // none.
  std::string page;
  // What the name leads to is an output of kinlist's own (or empty, where
  // that counts as its own); the caller reads it to tell.
  bool own = false;
};

// How an output is written.
enum class OutputWay {
  // Beside the name, under a hidden name, and renamed onto it once whole:
  // a new file, or one that takes the place of a file or of a link itself.
  whole,
  // The file that a link leads to is replaced whole, beside itself: an
  // output of kinlist's own, reached through a link, which stays.
  whole_where_linked,
  // Written into: a character device or a FIFO, which holds no file.
  into,
  // Never written: a page.
  refused_page,
  // Written only when told to replace it: a file that kinlist did not
  // write; a link to one is then replaced itself.
  refused_foreign,
  // Never written (a link to it is replaced itself only when told to): a
  // folder, a block device or a socket, or a link that leads nowhere.
  refused_other,
};

// How the output found so is written; `replace_anyway` (--replace-index,
// --replace-gedcom) lets a file that kinlist did not write be replaced, and
// a link that does not lead to one of its outputs be replaced itself.
OutputWay output_way(const OutputFound& found, bool replace_anyway);

// Looks at the name of an output, and tells whether it is a page: a name
// that the listing lists as one ("*.htm", but "index.htm"), or the same
// file as one of the pages of the current directory, which it reads where
// it must, compared as files (device and inode), not by name. `own` is
// left for the caller. Throws RunError when the name, or a page it may be,
// cannot be looked at, or the directory cannot be read.
OutputFound look_at_output(FileSystem& files, const std::string& name);

// What the refusal of an output advises besides moving it away: the option
// that replaces a file that kinlist did not write, and another way to the
// same end where there is one ("write the family to another file with
// --gedcom=FILE").
struct OutputAdvice {
  std::string replace_option;
  std::string otherwise;
};

// The line that says why the output at `name` is not written, and what to
// do, for every refusal but that of a regular file that kinlist did not
// write (each output has its own words for that): a page, a link to a file
// that kinlist did not write, a link that leads nowhere, what is no file.
std::string output_refusal(const std::string& name, const OutputFound& found, OutputWay way,
                           const OutputAdvice& advice);

}  // namespace kinlist

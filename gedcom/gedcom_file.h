#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/gedcom_lines.h"
#include "people/family.h"

// The family as a GEDCOM 5.5.1 file in UTF-8, the form that genealogy
// programs import: one INDI per person, one FAM per couple (the first
// parent or partner as HUSB, the second as WIFE, the only two roles GEDCOM
// 5.5.1 has: the pages do not say who is the father), SOUR records for the
// documents lines, and every person's page and the event pages that link
// them as OBJE records whose FILE is the page, so that a program can open
// it. No SEX is written, since no page states it. The bytes depend on the
// family and the options alone: the file has no date of its own.

namespace kinlist {

// The source that the header names; a family.ged whose header names
// another was not written by kinlist.
inline constexpr std::string_view gedcom_source_name = "KINLIST";

struct GedcomOptions {
  // The people who may be alive (people/living.h): kept whole (the
  // family's own file, the default), reduced to their names and family
  // links, or left out (a file to be shared).
  enum class Living { kept, names_only, left_out };
  Living living = Living::kept;
  std::int32_t current_year = 0;  // the year that `living` counts from

  // The folder of the pages as seen from the folder that the file is
  // written in: "" where the file stands beside the pages, else a relative
  // path ending in "/" ("../family/"). Page paths in the file are never
  // absolute.
  std::string pages_folder;
  std::string submitter = "kinlist";  // the name in the SUBM record
  std::string title;                  // the family's title, a note of the header where given
  std::string program_version = KINLIST_VERSION;
};

// The file's bytes, and what it holds, for the line that ends an export.
struct GedcomFile {
  std::string bytes;
  std::size_t people = 0;    // INDI records
  std::size_t families = 0;  // FAM records
  // The people who may be alive, where the file keeps less of them (0
  // where `living` is kept).
  std::size_t may_be_living = 0;
  // The pages that the file would link but whose names no FILE line can
  // hold (page_path_fault), in byte order: their people are in the file,
  // the pages are not linked.
  std::vector<std::string> unlinked_pages;
  // Whether the way to the pages' folder is what no FILE line can hold, so
  // that no page is linked.
  bool pages_folder_unnamed = false;
  // Whether the family's title was left out of the header: a reader takes a
  // header note that begins and ends with "@" for a pointer, which the header
  // cannot hold (reads_as_pointer).
  bool title_left_out = false;
};

GedcomFile gedcom_file(const Family& family, const GedcomOptions& options);
// The same file handed to `sink` block by block as it is written, for a
// file too long to hold whole; the bytes of the GedcomFile stay empty.
GedcomFile write_gedcom_file(const Family& family, const GedcomOptions& options, GedcomSink sink);

// What keeps a path out of a FILE line, where the readers would take it for
// another path: bytes that are not UTF-8 (the file's one character set), or
// a character that a GEDCOM line cannot hold or that Gramps takes for
// something else (a control character of C0 or C1 or DEL, which it drops or
// which ends the line, U+2028 or U+2029, a backslash, which it reads as a
// folder's "/"). Neither GEDCOM nor the readers have an escape for them in a
// path: Gramps opens no "file:" URI and decodes no percent escape.
enum class PathFault { none, not_utf8, unreadable_character };
PathFault page_path_fault(std::string_view path);

// Whether the first lines of a file are the header of a file that kinlist
// wrote: "0 HEAD" and then "1 SOUR KINLIST" (a byte order mark, blanks and
// either line end allowed).
bool is_kinlist_gedcom(std::string_view start_of_file);

}  // namespace kinlist

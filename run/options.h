#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "gedcom/gedcom_file.h"
#include "pages/language_words.h"
#include "pages/working_files.h"

namespace kinlist {

// What the command line asks of kinlist.
enum class Request { run, help, version };

struct Options {
  Request request = Request::run;
  // The directories of -C and --directory, in the order given. Before
  // anything else the program changes into each in turn, a relative one
  // taken from the one before, like make -C; none: the current directory.
  std::vector<std::string> directories;
  // --check: only read the pages and report what a run would make of them.
  bool check = false;
  // --charts: also the folder of a chart for every person and event page.
  bool charts = false;
  // --gedcom: instead of a run, only the family as a GEDCOM file, written
  // to `gedcom_file`: family.ged, or the file of --gedcom=FILE ("-" for
  // standard output).
  bool gedcom = false;
  std::string gedcom_file = gedcom_file_name;
  // --replace-gedcom: replace the file even when kinlist did not write it.
  bool replace_gedcom = false;
  // --living=MODE: what the file keeps of the people who may be alive.
  GedcomOptions::Living living = GedcomOptions::Living::kept;
  // --generations: how many generations the way up of each chart shows,
  // the person's own included; given only with --charts. None: the
  // charts' default.
  std::optional<int> generations;
  // --replace-index: replace index.htm even when kinlist did not write it.
  bool replace_index = false;
  // --relative-to PAGE: the page of the person to whom the charts say how
  // everyone is related; given only with --charts. Empty: the family's root.
  std::string relative_to;
  // --relation A B: instead of a run, only how B is related to A, each a
  // page name or a person's name; the two names, or none.
  std::vector<std::string> relation;
  // --language=CODE: the language of what --charts and --relation write;
  // given only with one of them. None: the language of the labels.
  std::optional<Language> language;
};

struct ParsedOptions {
  Options options;
  // Empty for good arguments; else what is wrong with them, in one line
  // without the program's name.
  std::string error;
  // With the error "unexpected argument": where that argument stands among
  // the arguments, since it may be a folder given without -C.
  std::optional<std::size_t> stray_argument;
  // -C or --directory came last, without its directory, as a desktop
  // entry's "kinlist -C %f" gives when it is started with no folder.
  bool directory_missing = false;
};

// Reads the arguments that follow the program's name. Options take their
// value from the same argument ("--directory=DIR", "-CDIR") or from the
// next one; "--" ends the options. --help and --version end the program
// before any directory is entered; the first of them given wins. Looks at
// no file: whether a directory can be entered is for the caller to find.
ParsedOptions parse_options(const std::vector<std::string>& arguments);

// The line that says what is wrong with the arguments: "kinlist: ", the
// error, and either how the command would have been meant, when
// `stray_is_folder` (the stray argument names a folder: "did you mean
// `kinlist -C FOLDER`?", the other arguments as given, each quoted for a
// shell where it needs to be), or where to read more.
std::string argument_error_line(const std::vector<std::string>& arguments,
                                const ParsedOptions& parsed, bool stray_is_folder);

// How kinlist is started on a folder, for a start from the desktop's menu
// with none: the folder's menu in a file manager, or a terminal.
std::string how_to_start_text();

// The text of kinlist --help: how to start kinlist, each option of those
// parse_options() reads, the files and labels, the exit status.
std::string usage_text();

}  // namespace kinlist

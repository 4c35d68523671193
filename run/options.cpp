#include "run/options.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "charts/chart_files.h"
#include "host/posix_directory_lock.h"
#include "host/text_channels.h"
#include "index/generations_chart.h"
#include "pages/labels.h"
#include "pages/language_words.h"
#include "pages/page_list.h"
#include "pages/working_files.h"

namespace kinlist {
namespace {

// One option of the command line. A new option is one more row of the
// table below, with the function that records it in `Options` and its
// lines in the usage text.
struct KnownOption {
  char short_name;  // '\0' for an option without a short form
  std::string_view long_name;
  // What its value is called in a complaint, and in the usage text; empty
  // for an option that takes no value.
  std::string_view value_name;
  std::string_view value_placeholder;
  // Records the option; returns the complaint about its value, if any.
  std::string (*apply)(Options& options, const std::string& value);
  // What it does, in the lines of the usage text.
  std::string help;
  // A value that may be left out, and is then given only in the same
  // argument ("--gedcom=FILE"): the next argument is never taken for it.
  bool value_optional = false;
  // For an option of two values ("--relation A B"), what the second is
  // called in the usage text; it is always the next argument, recorded by
  // `apply` as the first is.
  std::string_view second_placeholder = {};
};

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// A small number as the usage text writes it: in a word.
std::string number_word(int number) {
  static constexpr std::array<std::string_view, 11> words = {
      "no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
  return number >= 0 && number < static_cast<int>(words.size())
             ? std::string(words[static_cast<std::size_t>(number)])
             : std::to_string(number);
}

// The codes of the languages: "en, nl, fr or de".
std::string language_codes() {
  std::string codes;
  for (std::size_t i = 0; i < languages.size(); ++i) {
    if (i > 0) codes += i + 1 == languages.size() ? " or " : ", ";
    codes += written_word(Meaning::language_code, languages[i]);
  }
  return codes;
}

std::string ask_for(Options& options, Request request) {
  if (options.request == Request::run) options.request = request;
  return "";
}

// In the order of the usage text.
const KnownOption option_table[] = {
    {'C', "directory", "a directory name", "DIR",
     [](Options& options, const std::string& value) {
       options.directories.push_back(value);
       return std::string();
     },
     "work in DIR, as if started there; each further -C is\n"
     "taken from the one before"},
    {'\0', "charts", "", "",
     [](Options& options, const std::string&) {
       options.charts = true;
       return std::string();
     },
     "also write the folder kinlist-charts: for every\n"
     "person with a page a chart of their ancestors (" +
         number_word(default_generations) +
         "\n"
         "generations) and descendants (" +
         number_word(descendant_generations) +
         "), each person\n"
         "linked to their own chart; for every other page a\n"
         "chart of the people it links; and\n"
         "kinlist-charts/index.htm, everyone by surname;\n"
         "index.htm stays the same"},
    {'\0', "generations", "a number of generations", "N",
     [](Options& options, const std::string& value) {
       const bool digits = value.size() <= 2 && std::all_of(value.begin(), value.end(), [](char c) {
                             return c >= '0' && c <= '9';
                           });
       const int number = digits ? std::stoi(value) : 0;
       if (number < min_generations || number > max_generations) {
         return "option '--generations' takes a number from " + std::to_string(min_generations) +
                " to " + std::to_string(max_generations) + ", not " + quoted(value);
       }
       options.generations = number;
       return std::string();
     },
     "with --charts: the generations of each chart's way\n"
     "up, the person's own included: " +
         std::to_string(min_generations) + " to " + std::to_string(max_generations) + " (" +
         std::to_string(default_generations) +
         " unless\n"
         "given)"},
    {'\0', "relative-to", "a page name", "PAGE",
     [](Options& options, const std::string& value) {
       options.relative_to = value;
       return std::string();
     },
     "with --charts: say in each chart how its person is\n"
     "related to the person whose page is PAGE (unless\n"
     "given, to the person of the greatest page name)"},
    {'\0', "replace-index", "", "",
     [](Options& options, const std::string&) {
       options.replace_index = true;
       return std::string();
     },
     "replace index.htm even when kinlist did not write\n"
     "it (never a page, nor what a link leads to: a link\n"
     "is replaced itself); without this option a run\n"
     "stops, changing nothing, at an index.htm that does\n"
     "not begin as kinlist's own index does"},
    {'\0', "check", "", "",
     [](Options& options, const std::string&) {
       options.check = true;
       return std::string();
     },
     "only read the pages and kinlist.txt and report, one\n"
     "finding a line, what a run would do with them that\n"
     "was probably not meant, and how to put it right;\n"
     "writes no file and starts no program"},
    {'\0', "gedcom", "a file name", "FILE",
     [](Options& options, const std::string& value) {
       options.gedcom = true;
       if (!value.empty()) options.gedcom_file = value;
       return std::string();
     },
     "write only the family of the pages, as a GEDCOM\n"
     "file for other genealogy programs: family.ged, or\n"
     "FILE (- for standard output); no index, no batch;\n"
     "a file that kinlist did not write is not replaced",
     true},
    {'\0', "living", "keep, names or omit", "MODE",
     [](Options& options, const std::string& value) {
       using Living = GedcomOptions::Living;
       if (value == "keep") {
         options.living = Living::kept;
       } else if (value == "names") {
         options.living = Living::names_only;
       } else if (value == "omit") {
         options.living = Living::left_out;
       } else {
         return "option '--living' takes keep, names or omit, not " + quoted(value);
       }
       return std::string();
     },
     "with --gedcom: what the file keeps of the people who\n"
     "may be alive (no death known, born less than 110\n"
     "years ago): keep, everything (the default); names,\n"
     "their names and family links only; omit, nothing,\n"
     "for a file to be shared"},
    {'\0', "replace-gedcom", "", "",
     [](Options& options, const std::string&) {
       options.replace_gedcom = true;
       return std::string();
     },
     "with --gedcom: replace the file even when kinlist\n"
     "did not write it (its header names another program);\n"
     "never a page, nor what a link leads to"},
    {'\0', "relation", "two people", "A",
     [](Options& options, const std::string& value) {
       options.relation.push_back(value);
       return std::string();
     },
     "only print how B is related to A (\"Jacob Martens\n"
     "Visser is the great-great-grandparent of Anna\n"
     "Grietje de Vries\"), with their common ancestors and\n"
     "the lines down from them, or the marriage that joins\n"
     "them; A and B each a page name or a name as the\n"
     "charts' index writes it (\"Vries, Anna Grietje de\"\n"
     "or \"Anna Grietje de Vries\"); writes no file",
     false, "B"},
    {'\0', "language", "a language", "CODE",
     [](Options& options, const std::string& value) {
       options.language = language_with_code(value);
       if (options.language) return std::string();
       return "option '--language' takes " + language_codes() + ", not " + quoted(value);
     },
     "with --charts or --relation: the language of the\n"
     "words they write, " +
         language_codes() +
         " (English, Dutch,\n"
         "French, German); unless given, the language of\n"
         "the labels of kinlist.txt, else English"},
    {'\0', "help", "", "",
     [](Options& options, const std::string&) { return ask_for(options, Request::help); },
     "display this help and exit"},
    {'\0', "version", "", "",
     [](Options& options, const std::string&) { return ask_for(options, Request::version); },
     "output version information and exit"},
};

const KnownOption* find_short(char name) {
  for (const KnownOption& known : option_table) {
    if (known.short_name != '\0' && known.short_name == name) return &known;
  }
  return nullptr;
}

const KnownOption* find_long(std::string_view name) {
  for (const KnownOption& known : option_table) {
    if (known.long_name == name) return &known;
  }
  return nullptr;
}

// An argument as a shell command line would give it: as it is when it
// holds only bytes that a shell takes as they are, else in single quotes
// (a quote in it as '\'').
std::string shell_word(const std::string& argument) {
  constexpr std::string_view plain =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+=.,:/@%";
  if (!argument.empty() && argument.find_first_not_of(plain) == std::string::npos) return argument;
  std::string word = "'";
  for (const char c : argument) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

constexpr std::string_view how_to_start =
    R"(kinlist makes the index of a folder of family pages, so it is started on that folder.

In the file manager, open the menu of the folder (right-click it) and choose "Make the index with kinlist", "Make the index with a chart for everyone" or "Export the family for other genealogy programs".

In a terminal, run kinlist in the folder, or kinlist -C FOLDER.

kinlist --help and man kinlist say more.)";

constexpr std::string_view usage_start =
    R"(Usage: kinlist [-C DIR] [--charts [--generations=N] [--relative-to=PAGE]
                                  [--language=CODE]] [--replace-index]
  or:  kinlist [-C DIR] --check
  or:  kinlist [-C DIR] --gedcom[=FILE] [--living=MODE] [--replace-gedcom]
  or:  kinlist [-C DIR] --relation A B [--language=CODE]
  or:  kinlist --help | --version
Write index.htm for the family-history pages of the current directory: a
link to every page in name (and so date) order, an info mark on each page
with lines in its residence and documents sections, and a pedigree chart
of )";

constexpr std::string_view usage_after_chart_depth =
    R"( generations built from the parent links in the pages. With
--gedcom, write instead the people of the pages as a GEDCOM file for other
genealogy programs. With --relation, print how two people of the pages
are related.

Run it with no arguments in the directory of the pages, or name that
directory with -C. In a file manager, the menu of a folder (right-click it)
runs kinlist -C FOLDER with "Make the index with kinlist", kinlist --charts
-C FOLDER with "Make the index with a chart for everyone", and kinlist
--gedcom -C FOLDER with "Export the family for other genealogy programs".

)";

constexpr std::string_view usage_findings_and_files = R"(
Findings of --check, in page order and then line order, in the form that
editors jump to, then one summary line "N pages checked, M warnings":
  FILE:LINE: warning: TEXT   that line of FILE is the cause
  FILE: warning: TEXT        the file as a whole (.: the directory)
  FILE: note: TEXT           worth knowing but not wrong, such as the page
                             the chart starts from; not a warning
For example (each finding is one line; folded here):
  $ kinlist --check
  1898-03-14_jan_de_vries.htm:10: warning: "<B>parents</B>" is not read as
    the "parents" heading; write it as "<b>parents</b>": ...
  ...
  23 pages checked, 24 warnings

Files, all in the directory worked in:
  *.htm          the pages, only read; left out are names holding
)";

constexpr std::string_view usage_files =
    R"(  index.htm      the index, written anew by every run, but only over an
                 index.htm that kinlist wrote: one that begins with the
                 head lines and "INDEX " of its title line, edited below
                 them or not (--replace-index: over any but a page); a
                 run that fails, is killed or is cut short leaves the old
                 one whole
  kinlist.txt    optional settings: line N replaces label N, taken whole
)";

constexpr std::string_view usage_after_working_files = R"(
                 working files, overwritten and then deleted by every run;
                 keep no files of your own under these names (--check
                 warns about any it finds)
  kinlist-charts/
                 with --charts: kinlist's own folder, replaced whole by
                 each run with --charts (written as .kinlist-charts-PID,
                 then exchanged with the old one, which is removed); its
                 kinlist-files.txt names each file with its size and
                 hash; a run stops, changing nothing, while the folder
                 holds a file that kinlist did not write there, or a
                 chart changed since; every run removes what a killed
                 run left of these folders
  family.ged     with --gedcom: the family for other genealogy programs,
                 GEDCOM 5.5.1 in UTF-8, its pages linked by paths from
                 the file's folder; written whole under a hidden name,
                 then renamed; one that kinlist did not write is kept

Limits: at most )";

constexpr std::string_view usage_after_page_limit =
    R"( pages in index.htm (--charts and --gedcom read every
page); lines are read in pieces of )";

constexpr std::string_view usage_after_line_length = R"( bytes; links to parents must match
the page names exactly, letter case included.

Environment:
  COMSPEC        the program that runs the batch files, started as
                 COMSPEC /c FILE; without it, kinlist-cmd beside kinlist
  DISPLAY        when kinlist is not started from a terminal (from the
                 desktop, say), its lines go to a window on this X display

One run at a time works in a directory: a second one waits for the first
to end, for )";

constexpr std::string_view usage_after_lock_wait = R"( seconds at most.

The last line on standard error says what became of index.htm: that it
was written and how many pages it lists (and, with --charts, whether the
charts were written too), that it was left as it was and why, or what
failed.
With --gedcom the last line of progress says what the file holds.

Exit status:
  0  index.htm was written, with every page's info mark and parents (and,
     with --charts, kinlist-charts); with --check: no warning; with
     --gedcom: the file was written from every page; with --relation: B is
     related to A
  1  the run failed, or could not do its whole work: another run kept the
     directory, index.htm is a file that kinlist did not write, no
     directory listing was made, the listing or the copies of the pages were
     not finished (their wait ran out or was ended by Ctrl+C), a page or
     another file could not be read, looked at or written, a page name is
     longer than the 200 bytes the index holds, the charts could not read a
     page whole, or kinlist-charts holds files that kinlist did not write,
     or changed since; standard error says why; with --check: warnings, or
     the directory could not be read; with --gedcom: a page could not be
     read or looked at (the file is written without it), a page held more
     than kinlist reads of a page, the folder holds no pages, the file could
     not be written, or it was not kinlist's; with --relation: the two are
     not related, a name matches no one or more than one, or a page could
     not be read or held more than kinlist reads of a page
  2  wrong argument, or a directory of -C that cannot be entered

See kinlist(1) for how a page must be written for its parents, residence
and documents sections to be found.
)";

// `text` and blanks after it up to `width`, with at least `gap` blanks.
std::string padded(std::string text, std::size_t width, std::size_t gap) {
  text.append(text.size() + gap > width ? gap : width - text.size(), ' ');
  return text;
}

// An option's lines: its names at the left, what it does from the help
// column on.
std::string option_lines(const KnownOption& option) {
  constexpr std::size_t help_column = 23;
  std::string names = option.short_name != '\0' ? std::string("  -") + option.short_name + ", "
                                                : std::string(6, ' ');
  names += "--" + std::string(option.long_name);
  if (!option.second_placeholder.empty()) {
    names +=
        " " + std::string(option.value_placeholder) + " " + std::string(option.second_placeholder);
  } else if (!option.value_placeholder.empty()) {
    names += option.value_optional ? "[=" + std::string(option.value_placeholder) + "]"
                                   : "=" + std::string(option.value_placeholder);
  }
  // Names too long for the column stand on a line of their own.
  const bool own_line = names.size() + 2 > help_column;
  std::string lines = own_line ? names + "\n" : padded(std::move(names), help_column, 2);
  for (std::size_t start = 0; start <= option.help.size();) {
    const std::size_t end = std::min(option.help.find('\n', start), option.help.size());
    if (start > 0 || own_line) lines.append(help_column, ' ');
    lines += std::string(option.help.substr(start, end - start)) + "\n";
    start = end + 1;
  }
  return lines;
}

// A label's line under the settings file: its number, its name (none for
// the two that only the people model reads) and its default.
std::string label_line(std::size_t number) {
  const std::string_view name = label_entry(number).name;
  const std::string& text = default_label(number);
  return std::string(19, ' ') + std::to_string(number) + "  " + padded(std::string(name), 20, 1) +
         "default: " + (text.empty() ? "empty" : text) + "\n";
}

// "index.htm, leeg.htm or afscheid_qor.htm": what a name holds that is no
// page.
std::string excluded_names() {
  std::string names;
  for (std::size_t part = 0; part < excluded_name_parts.size(); ++part) {
    if (part > 0) names += part + 1 == excluded_name_parts.size() ? " or " : ", ";
    names += excluded_name_parts[part];
  }
  return names;
}

// "temp, temp0 to temp600, dir.bat, dir2.bat, dir3.bat": the files a run
// writes and deletes again.
std::string working_files() {
  std::string names = std::string(listing_file_name) + ", " + working_copy_name(0) + " to " +
                      working_copy_name(last_page_slot);
  for (const char* batch : {listing_batch_name, copy_batch_name, cleanup_batch_name}) {
    names += std::string(", ") + batch;
  }
  return names;
}

// --relation only prints: it goes with -C and --help or --version alone.
std::string relation_combination_error(const Options& options,
                                       const std::vector<const KnownOption*>& given) {
  if (options.relation.empty()) return "";
  for (const KnownOption* known : given) {
    const std::string_view name = known->long_name;
    if (name != "relation" && name != "directory" && name != "language" && name != "help" &&
        name != "version") {
      return "--relation only prints how two people are related; give it without --" +
             std::string(name);
    }
  }
  if (options.relation.size() > 2) return "--relation is given once, with two people";
  return "";
}

// A complaint about how the options were put together; empty when they go
// together.
std::string combination_error(const Options& options,
                              const std::vector<const KnownOption*>& given) {
  // A check only reads; the charts are written by a run.
  if (options.check && options.charts) {
    return "--check only reads and --charts writes; give one of them";
  }
  if (options.gedcom && options.check) {
    return "--check only reads and --gedcom writes; give one of them";
  }
  // The export is no run: it writes the family file and nothing else.
  if (options.gedcom && options.charts) {
    return "--gedcom writes only the family file, and --charts makes the index; run kinlist "
           "--charts and kinlist --gedcom one after the other";
  }
  if (options.check && options.replace_index) {
    return "--check only reads and --replace-index writes; give one of them";
  }
  if (options.gedcom && options.replace_index) {
    return "--gedcom writes only the family file, not index.htm; give --replace-gedcom to "
           "replace a family file that kinlist did not write";
  }
  // The index keeps its six generations.
  if (options.generations && !options.charts) {
    return "--generations sets the depth of the charts of --charts; give --charts too";
  }
  for (const KnownOption* known : given) {
    if (!options.gedcom && (known->long_name == "living" || known->long_name == "replace-gedcom"))
      return "--" + std::string(known->long_name) + " goes with --gedcom";
  }
  if (options.language && !options.charts && options.relation.empty()) {
    return "--language sets the words of --charts and --relation; give one of them too";
  }
  if (!options.relative_to.empty() && !options.charts) {
    return "--relative-to says whom the charts of --charts count from; give --charts too";
  }
  return relation_combination_error(options, given);
}

}  // namespace

std::string usage_text() {
  std::string text(usage_start);
  text += number_word(GenerationGrid::columns);
  text += usage_after_chart_depth;
  for (const KnownOption& option : option_table) text += option_lines(option);
  text += usage_findings_and_files;
  text += std::string(17, ' ') + excluded_names() + ", and .HTM\n";
  text += usage_files;
  for (std::size_t label = 1; label <= label_count; ++label) text += label_line(label);
  text += "  " + working_files();
  text += usage_after_working_files;
  text += std::to_string(page_slot_count);
  text += usage_after_page_limit;
  text += std::to_string(TextChannels::max_line_length);
  text += usage_after_line_length;
  text += std::to_string(PosixDirectoryLock::default_wait_ms / 1000);
  text += usage_after_lock_wait;
  return text;
}

ParsedOptions parse_options(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  bool options_ended = false;
  std::vector<const KnownOption*> given;
  for (std::size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
    const std::string& argument = arguments[i];
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      parsed.error = "unexpected argument " + quoted(argument);
      // "--gedcom out.ged": the value of such an option joins it.
      if (!options_ended && i > 0 && !given.empty() && given.back()->value_optional &&
          arguments[i - 1] == "--" + std::string(given.back()->long_name)) {
        const std::string name(given.back()->long_name);
        parsed.error += " (" + std::string(given.back()->value_name) + " for --" + name +
                        " is written --" + name + "=" +
                        std::string(given.back()->value_placeholder) + ")";
      }
      if (!options_ended) parsed.stray_argument = i;
      break;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }

    // Which option, as the user wrote it, and the value in the same
    // argument, if there is one.
    const KnownOption* known = nullptr;
    std::string written;
    std::optional<std::string> value;
    if (argument[1] == '-') {
      const std::size_t equals = argument.find('=');
      written = argument.substr(0, equals);
      known = find_long(std::string_view(written).substr(2));
      if (equals != std::string::npos) value = argument.substr(equals + 1);
    } else {
      written = argument.substr(0, 2);
      known = find_short(argument[1]);
      if (argument.size() > 2) value = argument.substr(2);
    }
    if (known == nullptr) {
      parsed.error = "unknown option " + quoted(written);
      break;
    }
    given.push_back(known);

    if (known->value_name.empty() || (known->value_optional && !value)) {
      if (value) {
        parsed.error = "option " + quoted(written) + " takes no value";
        break;
      }
      parsed.error = known->apply(parsed.options, "");
      continue;
    }
    if (!value) {
      if (i + 1 == arguments.size()) {
        parsed.error = "option " + quoted(written) + " needs " + std::string(known->value_name);
        parsed.directory_missing = known->short_name == 'C';
        break;
      }
      value = arguments[++i];
    }
    if (value->empty()) {
      parsed.error = "option " + quoted(written) + " needs " + std::string(known->value_name) +
                     ", not an empty one";
      break;
    }
    parsed.error = known->apply(parsed.options, *value);
    if (parsed.error.empty() && !known->second_placeholder.empty()) {
      // The second value is always an argument of its own.
      if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
        parsed.error = "option " + quoted(written) + " needs " + std::string(known->value_name);
        break;
      }
      parsed.error = known->apply(parsed.options, arguments[++i]);
    }
  }
  if (parsed.error.empty()) parsed.error = combination_error(parsed.options, given);
  if (!parsed.error.empty()) parsed.options = Options{};
  return parsed;
}

std::string argument_error_line(const std::vector<std::string>& arguments,
                                const ParsedOptions& parsed, bool stray_is_folder) {
  const std::string line = "kinlist: " + parsed.error;
  if (!stray_is_folder || !parsed.stray_argument) return line + " (see kinlist --help)";
  std::string meant = "kinlist";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i == *parsed.stray_argument) meant += " -C";
    meant += " " + shell_word(arguments[i]);
  }
  return line + "; did you mean `" + meant + "`?";
}

std::string how_to_start_text() { return std::string(how_to_start); }

}  // namespace kinlist

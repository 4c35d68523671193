#include "run/options.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "pages/labels.h"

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
  std::string_view help;
};

std::string ask_for(Options& options, Request request) {
  if (options.request == Request::run) options.request = request;
  return "";
}

// In the order of the usage text.
constexpr KnownOption option_table[] = {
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
     "also write the folder kinlist-charts: for every page\n"
     "a chart of six generations with that page as its\n"
     "root, in which each ancestor with a page links to\n"
     "their own chart, and kinlist-charts/index.htm, the\n"
     "list of all charts; index.htm stays the same"},
    {'\0', "replace-index", "", "",
     [](Options& options, const std::string&) {
       options.replace_index = true;
       return std::string();
     },
     "replace index.htm even when kinlist did not write\n"
     "it; without this option a run stops, changing\n"
     "nothing, at an index.htm that does not begin as\n"
     "kinlist's own index does"},
    {'\0', "check", "", "",
     [](Options& options, const std::string&) {
       options.check = true;
       return std::string();
     },
     "only read the pages and kinlist.txt and report, one\n"
     "finding a line, what a run would do with them that\n"
     "was probably not meant, and how to put it right;\n"
     "writes no file and starts no program"},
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

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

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

In the file manager, open the menu of the folder (right-click it) and choose "Make the index with kinlist", or "Make the index with a chart for everyone".

In a terminal, run kinlist in the folder, or kinlist -C FOLDER.

kinlist --help and man kinlist say more.)";

constexpr std::string_view usage_start = R"(Usage: kinlist [-C DIR] [--charts] [--replace-index]
  or:  kinlist [-C DIR] --check
  or:  kinlist --help | --version
Write index.htm for the family-history pages of the current directory: a
link to every page in name (and so date) order, an info mark on each page
with lines in its residence and documents sections, and a pedigree chart
of six generations built from the parent links in the pages.

Run it with no arguments in the directory of the pages, or name that
directory with -C. In a file manager, the menu of a folder (right-click it)
runs kinlist -C FOLDER with "Make the index with kinlist", and kinlist
--charts -C FOLDER with "Make the index with a chart for everyone".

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
    the "parents" heading; write "<b>parents" exactly: ...
  ...
  23 pages checked, 20 warnings

Files, all in the directory worked in:
  *.htm          the pages, only read; left out are names holding
                 index.htm, leeg.htm or afscheid_qor.htm, and .HTM
  index.htm      the index, written anew by every run, but only over an
                 index.htm that kinlist wrote: one that begins with the
                 head lines and "INDEX " of its title line, edited below
                 them or not (--replace-index: over any); a run that
                 fails, is killed or is cut short leaves the old one whole
  kinlist.txt    optional settings: line N replaces label N, taken whole
)";

constexpr std::string_view usage_end = R"(  temp, temp0 to temp600, dir.bat, dir2.bat, dir3.bat
                 working files, overwritten and then deleted by every run;
                 keep no files of your own under these names (--check
                 warns about any it finds)
  kinlist-charts/
                 with --charts: kinlist's own folder, replaced whole by
                 each run with --charts (written as .kinlist-charts-PID,
                 then renamed); a run stops, changing nothing, while the
                 folder holds a file that kinlist did not write there

Limits: at most 601 pages; lines are read in pieces of 261 bytes; links to
parents must match the page names exactly, letter case included.

Environment:
  COMSPEC        the program that runs the batch files, started as
                 COMSPEC /c FILE; without it, kinlist-cmd beside kinlist
  DISPLAY        when kinlist is not started from a terminal (from the
                 desktop, say), its lines go to a window on this X display

One run at a time works in a directory: a second one waits for the first
to end, for 30 seconds at most.

The last line on standard error says that index.htm was written and how
many pages it lists, or what failed.

Exit status:
  0  index.htm was written, with every page's info mark and parents (and,
     with --charts, kinlist-charts); with --check: no warning
  1  the run failed, or could not do its whole work: another run kept the
     directory, index.htm is a file that kinlist did not write, no
     directory listing was made, the listing or the copies of the pages were
     not finished (their wait ran out or was ended by Ctrl+C), a page or
     another file could not be read or written, or kinlist-charts holds
     files that kinlist did not write; standard error says why; with
     --check: warnings, or the directory could not be read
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
  if (!option.value_placeholder.empty()) names += "=" + std::string(option.value_placeholder);
  std::string lines = padded(std::move(names), help_column, 2);
  for (std::size_t start = 0; start <= option.help.size();) {
    const std::size_t end = std::min(option.help.find('\n', start), option.help.size());
    if (start > 0) lines.append(help_column, ' ');
    lines += std::string(option.help.substr(start, end - start)) + "\n";
    start = end + 1;
  }
  return lines;
}

// A label's line under the settings file: its number, its name and its
// default.
std::string label_line(std::size_t number) {
  const std::string_view name = label_entry(number).name;
  const std::string& text = default_label(number);
  return std::string(19, ' ') + std::to_string(number) + "  " +
         padded(name.empty() ? "(not used)" : std::string(name), 20, 1) +
         "default: " + (text.empty() ? "empty" : text) + "\n";
}

}  // namespace

std::string usage_text() {
  std::string text(usage_start);
  for (const KnownOption& option : option_table) text += option_lines(option);
  text += usage_findings_and_files;
  for (std::size_t label = 1; label <= label_count; ++label) text += label_line(label);
  text += usage_end;
  return text;
}

ParsedOptions parse_options(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  bool options_ended = false;
  for (std::size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
    const std::string& argument = arguments[i];
    if (options_ended || argument.size() < 2 || argument[0] != '-') {
      parsed.error = "unexpected argument " + quoted(argument);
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

    if (known->value_name.empty()) {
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
  }
  // A check only reads; the charts and the index are written by a run.
  if (parsed.error.empty() && parsed.options.check) {
    if (parsed.options.charts) {
      parsed.error = "--check only reads and --charts writes; give one of them";
    } else if (parsed.options.replace_index) {
      parsed.error = "--check only reads and --replace-index writes; give one of them";
    }
  }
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

#include "run/options.h"

#include <gtest/gtest.h>

namespace kinlist {
namespace {

using Directories = std::vector<std::string>;

TEST(OptionsTest, GoodArguments) {
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    Request request;
    Directories directories;
    bool charts = false;
    std::optional<int> generations = {};
    bool replace_index = false;
  };
  const std::vector<Case> cases = {
      {"none", {}, Request::run, {}},
      {"-C and a directory", {"-C", "family"}, Request::run, {"family"}},
      {"-C with the directory joined", {"-Cfamily"}, Request::run, {"family"}},
      {"--directory=", {"--directory=/home/anna/family"}, Request::run, {"/home/anna/family"}},
      {"--directory and a directory", {"--directory", "family"}, Request::run, {"family"}},
      {"a value that looks like an option", {"-C", "--help"}, Request::run, {"--help"}},
      {"a value holding '='", {"--directory=a=b"}, Request::run, {"a=b"}},
      {"a directory with blanks", {"-C", "my family"}, Request::run, {"my family"}},
      {"each -C in turn",
       {"-C", "/home", "-C", "anna", "--directory=family"},
       Request::run,
       {"/home", "anna", "family"}},
      {"--help", {"--help"}, Request::help, {}},
      {"--version", {"--version"}, Request::version, {}},
      {"the first of --help and --version wins", {"--version", "--help"}, Request::version, {}},
      {"--help beside -C", {"-C", "family", "--help"}, Request::help, {"family"}},
      {"-- ends the options", {"-C", "family", "--"}, Request::run, {"family"}},
      {"--charts", {"--charts"}, Request::run, {}, true},
      {"--charts with -C, either way round",
       {"--charts", "-C", "family", "--charts"},
       Request::run,
       {"family"},
       true},
      {"--charts beside --help", {"--charts", "--help"}, Request::help, {}, true},
      {"the fewest generations", {"--charts", "--generations", "2"}, Request::run, {}, true, 2},
      {"the most, before --charts", {"--generations=10", "--charts"}, Request::run, {}, true, 10},
      {"--replace-index",
       {"--replace-index", "-C", "family"},
       Request::run,
       {"family"},
       false,
       {},
       true},
      {"--replace-index with --charts",
       {"--charts", "--replace-index"},
       Request::run,
       {},
       true,
       {},
       true},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = parse_options(c.arguments);
    EXPECT_EQ(parsed.error, "") << c.label;
    EXPECT_EQ(parsed.options.request, c.request) << c.label;
    EXPECT_EQ(parsed.options.directories, c.directories) << c.label;
    EXPECT_EQ(parsed.options.charts, c.charts) << c.label;
    EXPECT_EQ(parsed.options.generations, c.generations) << c.label;
    EXPECT_EQ(parsed.options.replace_index, c.replace_index) << c.label;
  }
}

TEST(OptionsTest, WrongArguments) {
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"a name", {"family"}, "unexpected argument 'family'"},
      {"an empty argument", {""}, "unexpected argument ''"},
      {"a lone dash", {"-"}, "unexpected argument '-'"},
      {"a name after --", {"--", "-C"}, "unexpected argument '-C'"},
      {"a name after good options", {"-C", "family", "more"}, "unexpected argument 'more'"},
      {"an unknown short option", {"-x"}, "unknown option '-x'"},
      {"an unknown long option", {"--chart"}, "unknown option '--chart'"},
      {"--charts with a value", {"--charts=yes"}, "option '--charts' takes no value"},
      {"a long option in capitals", {"--HELP"}, "unknown option '--HELP'"},
      {"an abbreviated long option", {"--dir=family"}, "unknown option '--dir'"},
      {"-C without a directory", {"-C"}, "option '-C' needs a directory name"},
      {"--directory without a directory",
       {"--directory"},
       "option '--directory' needs a directory name"},
      {"-C with an empty directory",
       {"-C", ""},
       "option '-C' needs a directory name, not an empty one"},
      {"--directory= with an empty directory",
       {"--directory="},
       "option '--directory' needs a directory name, not an empty one"},
      {"--help with a value", {"--help=all"}, "option '--help' takes no value"},
      {"a wrong argument before --help", {"-x", "--help"}, "unknown option '-x'"},
      {"a wrong argument after --version", {"--version", "-x"}, "unknown option '-x'"},
      {"--charts with --check, which only reads",
       {"--charts", "--check"},
       "--check only reads and --charts writes; give one of them"},
      {"one generation",
       {"--charts", "--generations=1"},
       "option '--generations' takes a number from 2 to 10, not '1'"},
      {"eleven generations",
       {"--charts", "--generations", "11"},
       "option '--generations' takes a number from 2 to 10, not '11'"},
      {"a word for generations",
       {"--charts", "--generations", "six"},
       "option '--generations' takes a number from 2 to 10, not 'six'"},
      {"a number with more digits",
       {"--charts", "--generations", "006"},
       "option '--generations' takes a number from 2 to 10, not '006'"},
      {"--generations without a number",
       {"--charts", "--generations"},
       "option '--generations' needs a number of generations"},
      {"--generations without --charts, since the index keeps six",
       {"--generations", "6"},
       "--generations sets the depth of the charts of --charts; give --charts too"},
      {"--replace-index with --check",
       {"--check", "--replace-index"},
       "--check only reads and --replace-index writes; give one of them"},
      {"--replace-index with --gedcom, which writes no index",
       {"--gedcom", "--replace-index"},
       "--gedcom writes only the family file, not index.htm; give --replace-gedcom to replace a "
       "family file that kinlist did not write"},
      {"--replace-index with a value",
       {"--replace-index=yes"},
       "option '--replace-index' takes no value"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = parse_options(c.arguments);
    EXPECT_EQ(parsed.error, c.error) << c.label;
    EXPECT_EQ(parsed.options.request, Request::run) << c.label;
    EXPECT_EQ(parsed.options.directories, Directories{}) << c.label;
    EXPECT_FALSE(parsed.options.charts) << c.label;
    EXPECT_EQ(parsed.options.generations, std::nullopt) << c.label;
    EXPECT_FALSE(parsed.options.replace_index) << c.label;
  }
}

TEST(OptionsTest, AFolderGivenWithoutDashCIsNamedAsMeantWithIt) {
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    bool stray_is_folder;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"a folder",
       {"/home/anna/family"},
       true,
       "kinlist: unexpected argument '/home/anna/family'; did you mean `kinlist -C "
       "/home/anna/family`?"},
      {"a folder after an option, its name quoted for a shell",
       {"--charts", "my family"},
       true,
       "kinlist: unexpected argument 'my family'; did you mean `kinlist --charts -C 'my "
       "family'`?"},
      {"a quote in the name",
       {"anna's", "--charts"},
       true,
       "kinlist: unexpected argument 'anna's'; did you mean `kinlist -C 'anna'\\''s' "
       "--charts`?"},
      {"no folder",
       {"family"},
       false,
       "kinlist: unexpected argument 'family' (see kinlist --help)"},
      {"a name after --, which -C would not take",
       {"--", "family"},
       true,
       "kinlist: unexpected argument 'family' (see kinlist --help)"},
      {"another fault", {"-x"}, true, "kinlist: unknown option '-x' (see kinlist --help)"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = parse_options(c.arguments);
    EXPECT_EQ(argument_error_line(c.arguments, parsed, c.stray_is_folder), c.line) << c.label;
  }
}

TEST(OptionsTest, ADashCWithoutItsFolderIsKnownForTheStartFromTheMenu) {
  EXPECT_TRUE(parse_options({"-C"}).directory_missing);
  EXPECT_TRUE(parse_options({"--charts", "--directory"}).directory_missing);
  EXPECT_FALSE(parse_options({"-C", ""}).directory_missing) << "an empty name is given";
  EXPECT_FALSE(parse_options({"family"}).directory_missing);
  EXPECT_NE(how_to_start_text().find("Make the index with kinlist"), std::string::npos);
}

TEST(OptionsTest, CheckStandsBesideTheOthers) {
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    bool check;
    Request request;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"none", {}, false, Request::run, ""},
      {"--check", {"--check"}, true, Request::run, ""},
      {"--check in a directory", {"-C", "family", "--check"}, true, Request::run, ""},
      {"--check before -C", {"--check", "-C", "family"}, true, Request::run, ""},
      {"--help beside --check", {"--check", "--help"}, true, Request::help, ""},
      {"--check with a value",
       {"--check=all"},
       false,
       Request::run,
       "option '--check' takes no value"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = parse_options(c.arguments);
    EXPECT_EQ(parsed.error, c.error) << c.label;
    EXPECT_EQ(parsed.options.check, c.check) << c.label;
    EXPECT_EQ(parsed.options.request, c.request) << c.label;
  }
}

TEST(OptionsTest, GedcomWithItsFileAndOptions) {
  using Living = GedcomOptions::Living;
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    std::string error;
    std::string file = "family.ged";
    bool replace = false;
    Living living = Living::kept;
  };
  const std::vector<Case> cases = {
      {"--gedcom", {"--gedcom"}, ""},
      {"a file of its own", {"--gedcom=../export/tree.ged"}, "", "../export/tree.ged"},
      {"standard output", {"--gedcom=-"}, "", "-"},
      {"with -C", {"-C", "family", "--gedcom"}, ""},
      {"replacing a file kinlist did not write",
       {"--gedcom", "--replace-gedcom"},
       "",
       "family.ged",
       true},
      {"the living by name only",
       {"--living=names", "--gedcom"},
       "",
       "family.ged",
       false,
       Living::names_only},
      {"the living left out",
       {"--gedcom", "--living", "omit"},
       "",
       "family.ged",
       false,
       Living::left_out},
      {"the living kept, as without the option", {"--gedcom", "--living=keep"}, ""},
      {"the file never from the next argument",
       {"--gedcom", "tree.ged"},
       "unexpected argument 'tree.ged' (a file name for --gedcom is written --gedcom=FILE)"},
      {"an empty file name",
       {"--gedcom="},
       "option '--gedcom' needs a file name, not an empty one"},
      {"a wrong living mode",
       {"--gedcom", "--living=some"},
       "option '--living' takes keep, names or omit, not 'some'"},
      {"--living without a mode",
       {"--gedcom", "--living"},
       "option '--living' needs keep, names or omit"},
      {"--living without --gedcom", {"--living=omit"}, "--living goes with --gedcom"},
      {"--replace-gedcom without --gedcom",
       {"--replace-gedcom"},
       "--replace-gedcom goes with --gedcom"},
      {"with --check, which only reads",
       {"--check", "--gedcom"},
       "--check only reads and --gedcom writes; give one of them"},
      {"with --charts, a run",
       {"--gedcom", "--charts"},
       "--gedcom writes only the family file, and --charts makes the index; run kinlist --charts "
       "and kinlist --gedcom one after the other"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = parse_options(c.arguments);
    EXPECT_EQ(parsed.error, c.error) << c.label;
    EXPECT_EQ(parsed.options.gedcom, c.error.empty()) << c.label;
    EXPECT_EQ(parsed.options.gedcom_file, c.file) << c.label;
    EXPECT_EQ(parsed.options.replace_gedcom, c.replace) << c.label;
    EXPECT_EQ(parsed.options.living, c.living) << c.label;
  }
}

TEST(OptionsTest, RelationAndTheRootOfTheCharts) {
  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    std::string error;
    std::vector<std::string> relation = {};
    std::string relative_to = {};
  };
  const std::vector<Case> cases = {
      {"two names",
       {"--relation", "Anna Grietje de Vries", "Jan"},
       "",
       {"Anna Grietje de Vries", "Jan"}},
      {"the first in the same argument, in a folder",
       {"-C", "family", "--relation=a.htm", "b.htm"},
       "",
       {"a.htm", "b.htm"}},
      {"the second never in the same argument",
       {"--relation", "a.htm,b.htm"},
       "option '--relation' needs two people"},
      {"one name", {"--relation", "a.htm"}, "option '--relation' needs two people"},
      {"an empty second name", {"--relation", "a.htm", ""}, "option '--relation' needs two people"},
      {"given twice",
       {"--relation", "a", "b", "--relation", "c", "d"},
       "--relation is given once, with two people"},
      {"with --charts, a run",
       {"--relation", "a", "b", "--charts"},
       "--relation only prints how two people are related; give it without --charts"},
      {"with --gedcom",
       {"--gedcom", "--relation", "a", "b"},
       "--relation only prints how two people are related; give it without --gedcom"},
      {"the root of the charts",
       {"--charts", "--relative-to", "1898-03-14_jan_de_vries.htm"},
       "",
       {},
       "1898-03-14_jan_de_vries.htm"},
      {"--relative-to without --charts",
       {"--relative-to=a.htm"},
       "--relative-to says whom the charts of --charts count from; give --charts too"},
      {"--relative-to without a page",
       {"--charts", "--relative-to"},
       "option '--relative-to' needs a page name"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = parse_options(c.arguments);
    EXPECT_EQ(parsed.error, c.error) << c.label;
    EXPECT_EQ(parsed.options.relation, c.relation) << c.label;
    EXPECT_EQ(parsed.options.relative_to, c.relative_to) << c.label;
  }
  const std::string usage = usage_text();
  EXPECT_NE(usage.find("  or:  kinlist [-C DIR] --relation A B [--language=CODE]\n"),
            std::string::npos);
  EXPECT_NE(usage.find("\n      --relation A B   only print how B is related to A"),
            std::string::npos);
  EXPECT_NE(usage.find("\n      --relative-to=PAGE\n"), std::string::npos);
}

// --language sets the words of what --charts and --relation write, and goes
// with one of them only.
TEST(OptionsTest, TheLanguageOfTheChartsAndTheRelation) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
    std::optional<Language> language = std::nullopt;
  };
  const std::vector<Case> cases = {
      {{"--charts", "--language=nl"}, "", Language::dutch},
      {{"--language", "fr", "--charts"}, "", Language::french},
      {{"--relation", "a", "b", "--language=de"}, "", Language::german},
      {{"--charts", "--language=en"}, "", Language::english},
      {{"--charts"}, ""},
      {{"--charts", "--language=NL"}, "option '--language' takes en, nl, fr or de, not 'NL'"},
      {{"--charts", "--language=dutch"}, "option '--language' takes en, nl, fr or de, not 'dutch'"},
      {{"--language=nl"},
       "--language sets the words of --charts and --relation; give one of them too"},
      {{"--gedcom", "--language=nl"},
       "--language sets the words of --charts and --relation; give one of them too"},
      {{"--charts", "--language"}, "option '--language' needs a language"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = parse_options(c.arguments);
    EXPECT_EQ(parsed.error, c.error) << c.arguments.back();
    EXPECT_EQ(parsed.options.language, c.language) << c.arguments.back();
  }
  EXPECT_NE(usage_text().find("\n      --language=CODE  with --charts or --relation: the language "
                              "of the\n                       words they write, en, nl, fr or de"),
            std::string::npos)
      << usage_text();
}

}  // namespace
}  // namespace kinlist

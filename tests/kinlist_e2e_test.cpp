// The real kinlist and kinlist-cmd, run in fresh directories.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "test_support.h"

namespace kinlist::testing {
namespace {

using namespace std::chrono_literals;

const std::string nine_lines =
    as_printed(listing_message_lines()) + as_printed(copy_message_lines());

// kinlist with arguments, started in `cwd` (through the program and
// arguments of `launcher`, if any), in the environment of every test run.
ProcessResult run_kinlist_with(const std::filesystem::path& cwd,
                               const std::vector<std::string>& arguments,
                               const std::vector<std::string>& launcher = {}) {
  std::vector<std::string> argv = launcher;
  argv.push_back(kinlist_binary());
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run_process(argv, {.cwd = cwd, .env = kinlist_environment()});
}

TEST(KinlistRunTest, ADirectoryWithoutPagesTakesWellUnderASecond) {
  TempDir dir;
  const auto start = std::chrono::steady_clock::now();
  const ProcessResult result = run_kinlist(dir);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, nine_lines) << "stdout that is no terminal gets the nine lines alone";
  EXPECT_EQ(result.err,
            "kinlist: index.htm was written, but this folder holds no pages, so it lists none: a "
            "page is a file whose name ends in \".htm\". Is this the folder of your family "
            "pages?\n");
  EXPECT_LT(took, 1s);
  EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{"index.htm"});
  EXPECT_EQ(crlf_lines(read_file(dir / "index.htm")).size(), 5u + 1 + 689 + 3);
}

TEST(KinlistRunTest, TheExampleFamilyGivesTheReviewedIndex) {
  TempDir dir;
  std::filesystem::copy(source_dir() / "examples" / "family", dir.path());
  const auto pages = snapshot(dir.path());
  const ProcessResult result = run_kinlist(dir);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, nine_lines);
  EXPECT_EQ(result.err, index_written_line(22)) << "one line, as the desktop's box says it";
  EXPECT_EQ(read_file(dir / "index.htm"),
            read_file(source_dir() / "tests" / "expected" / "family_index.htm"));
  EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
  auto after = snapshot(dir.path());
  after.erase("index.htm");
  EXPECT_EQ(after, pages) << "every page is unchanged";
}

TEST(KinlistRunTest, AnInterpreterThatCannotStartLeavesTheOldIndex) {
  TempDir dir;
  write_file(dir / "1900_a.htm", "<b>documents</b>\nx\n<HR>\n");
  write_file(dir / "index.htm", earlier_index());
  const ProcessResult result = run_kinlist(dir, {.env = {{"COMSPEC", "/nonexistent/interpreter"}}});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, as_printed(listing_message_lines()));
  EXPECT_EQ(result.err,
            "kinlist: no directory listing was made: the command interpreter "
            "\"/nonexistent/interpreter\" could not be started: No such file or directory\n");
  EXPECT_EQ(read_file(dir / "index.htm"), earlier_index());
  EXPECT_EQ(list_dir(dir.path()), (std::vector<std::string>{"1900_a.htm", "index.htm"}))
      << "not even the listing batch is left";
}

// echo '<html>My own home page</html>' > index.htm; kinlist
TEST(KinlistRunTest, AnIndexKinlistDidNotWriteIsReplacedOnlyWhenToldTo) {
  TempDir dir;
  write_file(dir / "1900_a.htm", "<b>documents</b>\nx\n<HR>\n");
  write_file(dir / "index.htm", "<html>My own home page</html>\n");
  const auto before = snapshot(dir.path());
  const ProcessResult refused = run_kinlist(dir);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "") << "it stops before any batch runs";
  EXPECT_EQ(refused.err,
            "kinlist: index.htm was not written by kinlist: it does not begin with the lines that "
            "every index kinlist writes begins with, so it is left as it is and nothing was "
            "changed; rename it or move it elsewhere if it is yours, or run kinlist "
            "--replace-index to replace it\n");
  EXPECT_EQ(snapshot(dir.path()), before);
  EXPECT_EQ(list_dir(dir.path()), (std::vector<std::string>{"1900_a.htm", "index.htm"}));

  const ProcessResult replaced = run_kinlist_with(dir, {"--replace-index"});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(replaced.err, index_written_line(1));
  EXPECT_EQ(crlf_lines(read_file(dir / "index.htm")).at(5),
            "<A HREF=\"1900_a.htm\">1900_a.htm</A> &nbsp;&nbsp;&nbsp;&nbsp; <FONT SIZE=2> + 1 "
            "lines info<FONT SIZE=3><BR>");

  // The index is kinlist's now, and a hand's edit below its title line
  // keeps it so.
  std::string edited = read_file(dir / "index.htm");
  edited.insert(edited.find("<HR>"), "<P>Our family, by aunt Grietje</P>\r\n");
  write_file(dir / "index.htm", edited);
  const ProcessResult again = run_kinlist(dir);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(read_file(dir / "index.htm").find("aunt Grietje"), std::string::npos);
  EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
}

TEST(KinlistRunTest, BatchFilesHoldExactlyTheirLines) {
  TempDir dir;
  write_file(dir / "1950_b.htm", "b\n");
  write_file(dir / "1900_a b.htm", "a\n");
  write_file(dir / "SMITH.HTM", "s\n");
  write_file(dir / "oldindex.htm", "o\n");
  // Saves each batch file before the real interpreter runs it.
  write_file(dir / "record.sh",
             "#!/bin/sh\ncp \"$2\" \"saved-$2\"\nexec \"$KINLIST_CMD\" \"$@\"\n");
  std::filesystem::permissions(dir / "record.sh", std::filesystem::perms::owner_all);
  const ProcessResult result =
      run_kinlist(dir, {.env = {{"COMSPEC", (dir / "record.sh").string()}}});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(dir / "saved-dir.bat"), "dir *.htm > temp\r\n");
  EXPECT_EQ(read_file(dir / "saved-dir2.bat"),
            "copy 1950_b.htm temp599\r\n"
            "copy b.htm temp600\r\n");
  EXPECT_EQ(
      read_file(dir / "saved-dir3.bat"),
      "del temp599\r\ndel temp600\r\ndel temp\r\ndel dir.bat\r\ndel dir2.bat\r\ndel dir3.bat\r\n");
  EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
}

TEST(KinlistRunTest, SixHundredAndFivePagesGive601Entries) {
  TempDir dir;
  for (int i = 0; i < 605; ++i) write_file(dir / ("p" + std::to_string(1000 + i) + ".htm"), "x\n");
  const ProcessResult result = run_kinlist(dir);
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("\n 4 pages were left out: the index holds at most 601 pages.\n"),
            std::string::npos)
      << result.out;
  const auto lines = crlf_lines(read_file(dir / "index.htm"));
  ASSERT_EQ(lines.size(), 5u + 601 + 1 + 689 + 3);
  EXPECT_EQ(lines[5], "<A HREF=\"p1000.htm\">p1000.htm</A><BR>");
  EXPECT_EQ(lines[605], "<A HREF=\"p1600.htm\">p1600.htm</A><BR>");
  EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
}

TEST(KinlistRunTest, ArgumentsAreHelpVersionOrAnError) {
  TempDir dir;
  const ProcessResult help = run_process({kinlist_binary(), "--help"}, {.cwd = dir.path()});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: kinlist")) << help.out;
  const ProcessResult version = run_process({kinlist_binary(), "--version"}, {.cwd = dir.path()});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(
      version.out.starts_with("kinlist 1.02\nCopyright (c) 2026 the kinlist authors\nMIT licence"))
      << version.out;
  const ProcessResult wrong = run_process({kinlist_binary(), "-x"}, {.cwd = dir.path()});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(std::count(wrong.err.begin(), wrong.err.end(), '\n'), 1) << wrong.err;
  EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{}) << "nothing is touched";
}

TEST(KinlistRunTest, AFailureShowsTheReportAndEndsWithStatusOne) {
  TempDir dir;
  write_file(dir / "1900_a.htm", "a\n");
  std::filesystem::create_directory(dir / "dir.bat");
  const ProcessResult result = run_kinlist(dir);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err.substr(result.err.find('\n') + 1), "Runtime Error -002\n") << result.err;
  EXPECT_NE(result.err.find("\"dir.bat\""), std::string::npos) << result.err;
}

TEST(KinlistRunTest, MinusCWorksInItsDirectoryAsIfStartedThere) {
  // The reference: kinlist started in a copy of the example family.
  TempDir here;
  std::filesystem::copy(source_dir() / "examples" / "family", here.path());
  const ProcessResult in_place = run_kinlist(here);
  ASSERT_EQ(in_place.status, 0) << in_place.err;
  const auto files_in_place = snapshot(here.path());
  ASSERT_TRUE(files_in_place.contains("index.htm"));

  struct Case {
    const char* label;
    // The arguments, given the name of the family's directory as the
    // starting directory sees it.
    std::vector<std::string> (*arguments)(const std::string& family);
  };
  const std::vector<Case> cases = {
      {"-C DIR",
       [](const std::string& f) {
         return std::vector<std::string>{"-C", f};
       }},
      {"-CDIR", [](const std::string& f) { return std::vector<std::string>{"-C" + f}; }},
      {"--directory=DIR",
       [](const std::string& f) { return std::vector<std::string>{"--directory=" + f}; }},
      {"--directory DIR",
       [](const std::string& f) {
         return std::vector<std::string>{"--directory", f};
       }},
      {"-C . then -C DIR",
       [](const std::string& f) {
         return std::vector<std::string>{"-C", ".", "-C", f};
       }},
  };
  for (const bool relative : {false, true}) {
    for (const Case& c : cases) {
      const std::string label =
          std::string(c.label) + (relative ? ", DIR relative" : ", DIR absolute");
      TempDir start;
      TempDir family;
      std::filesystem::copy(source_dir() / "examples" / "family", family.path());
      const std::string name =
          relative ? "../" + family.path().filename().string() : family.path().string();
      const ProcessResult result = run_kinlist_with(start.path(), c.arguments(name));
      EXPECT_EQ(result.status, in_place.status) << label;
      EXPECT_EQ(result.out, in_place.out) << label;
      EXPECT_EQ(result.err, in_place.err) << label;
      EXPECT_EQ(snapshot(family.path()), files_in_place)
          << label << ": the same files, byte for byte";
      EXPECT_EQ(list_dir(start.path()), std::vector<std::string>{})
          << label << ": nothing is written where kinlist was started";
    }
  }
}

TEST(KinlistRunTest, AWrongDirectoryForMinusCIsAnErrorThatTouchesNothing) {
  TempDir start;
  write_file(start / "1900_a.htm", "a\n");
  write_file(start / "a file", "not a directory\n");
  std::filesystem::create_directory(start / "locked");
  write_file(start / "locked" / "1900_b.htm", "b\n");
  std::filesystem::permissions(start / "locked", std::filesystem::perms::owner_read);
  std::filesystem::create_directory(start / "links");
  std::filesystem::create_symlink("loop", start / "links" / "loop");
  std::filesystem::create_directory(start / "my family");
  const std::string long_name(5000, 'd');

  struct Case {
    const char* label;
    std::vector<std::string> arguments;
    std::string err;
    bool needs_permission_checks = false;
  };
  const std::string usage = " (see kinlist --help)\n";
  const std::vector<Case> cases = {
      {"a missing directory",
       {"-C", "missing"},
       "kinlist: cannot work in the directory 'missing': No such file or directory\n"},
      {"a missing absolute directory",
       {"--directory=/nonexistent/family"},
       "kinlist: cannot work in the directory '/nonexistent/family': No such file or directory\n"},
      {"a file",
       {"-C", "a file"},
       "kinlist: cannot work in the directory 'a file': Not a directory\n"},
      {"a path through a file",
       {"-C", "a file/x"},
       "kinlist: cannot work in the directory 'a file/x': Not a directory\n"},
      {"a loop of symbolic links",
       {"-C", "links/loop"},
       "kinlist: cannot work in the directory 'links/loop': Too many levels of symbolic links\n"},
      {"a name too long",
       {"-C", long_name},
       "kinlist: cannot work in the directory '" + long_name + "': File name too long\n"},
      {"a directory that cannot be searched",
       {"-C", "locked"},
       "kinlist: cannot work in the directory 'locked': Permission denied\n",
       true},
      {"a good directory, then a missing one",
       {"-C", ".", "-C", "missing"},
       "kinlist: cannot work in the directory 'missing': No such file or directory\n"},
      {"an empty name",
       {"-C", ""},
       "kinlist: option '-C' needs a directory name, not an empty one" + usage},
      {"an empty name after '='",
       {"--directory="},
       "kinlist: option '--directory' needs a directory name, not an empty one" + usage},
      {"no name", {"-C"}, "kinlist: option '-C' needs a directory name" + usage},
      {"no name for --directory",
       {"--directory"},
       "kinlist: option '--directory' needs a directory name" + usage},
      {"a second name", {"-C", ".", "family"}, "kinlist: unexpected argument 'family'" + usage},
      {"a folder without -C",
       {"--charts", "my family"},
       "kinlist: unexpected argument 'my family'; did you mean `kinlist --charts -C 'my "
       "family'`?\n"},
      {"a folder without -C, by its path",
       {(start / "links").string()},
       "kinlist: unexpected argument '" + (start / "links").string() +
           "'; did you mean `kinlist -C " + (start / "links").string() + "`?\n"},
  };
  const auto before = snapshot(start.path());
  for (const Case& c : cases) {
    // Root enters any directory; without the two capabilities that let it
    // pass over permissions, it is held to them like any other owner.
    std::vector<std::string> launcher;
    if (c.needs_permission_checks && ::geteuid() == 0) {
      if (!std::filesystem::exists("/usr/bin/setpriv")) {
        std::cout << "not checked as root without setpriv (util-linux): " << c.label << "\n";
        continue;
      }
      launcher = {"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"};
    }
    const ProcessResult result = run_kinlist_with(start.path(), c.arguments, launcher);
    EXPECT_EQ(result.status, 2) << c.label;
    EXPECT_EQ(result.out, "") << c.label;
    EXPECT_EQ(result.err, c.err) << c.label;
    EXPECT_EQ(snapshot(start.path()), before) << c.label << ": nothing is touched";
  }
  std::filesystem::permissions(start / "locked", std::filesystem::perms::owner_all);
  EXPECT_EQ(list_dir(start / "locked"), std::vector<std::string>{"1900_b.htm"});
}

// Runs kinlist in `dir` with its standard output on a terminal of its own
// (a pseudo-terminal), with kinlist_environment(changes); what the terminal
// showed is returned.
ProcessResult run_kinlist_on_terminal(const TempDir& dir, const EnvironmentChanges& changes) {
  ProcessResult result;
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) return result;
  const std::string side = ::ptsname(terminal);
  const std::vector<std::string> environment = environment_with(kinlist_environment(changes));
  std::vector<char*> pointers;
  for (const std::string& entry : environment) pointers.push_back(const_cast<char*>(entry.c_str()));
  pointers.push_back(nullptr);
  const std::string program = kinlist_binary();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    const int out = ::open(side.c_str(), O_RDWR);
    if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::chdir(dir.path().c_str()) != 0) ::_exit(127);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execve(program.c_str(), argv, pointers.data());
    ::_exit(127);
  }
  // The terminal reads as ended (EIO) once the program has closed it.
  char buffer[4096];
  for (ssize_t got;
       (got = ::read(terminal, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR);) {
    if (got > 0) result.out.append(buffer, static_cast<std::size_t>(got));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(terminal);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// Xlib is loaded only to open a window: no process of a run on a terminal,
// or of a run without a display, maps it. Where it is loaded and no window
// opens, the lines go to standard output as on a terminal. The dynamic
// loader's own record of the files it loads (LD_DEBUG=files) tells.
TEST(KinlistRunTest, XlibIsLoadedOnlyToOpenAWindow) {
  struct Case {
    const char* label;
    bool on_terminal;
    std::optional<std::string> display;
    bool loads_xlib;
  };
  const Case cases[] = {
      {"on a terminal, with a display", true, ":97", false},
      {"no terminal, no display", false, std::nullopt, false},
      {"no terminal, a display that cannot be opened", false, ":97", true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    TempDir records;
    write_file(dir / "1900_a.htm", "<b>documents</b>\nx\n<HR>\n");
    const EnvironmentChanges changes = {{"DISPLAY", c.display},
                                        {"LD_DEBUG", "files"},
                                        {"LD_DEBUG_OUTPUT", (records / "loaded").string()}};
    const ProcessResult result =
        c.on_terminal
            ? run_kinlist_on_terminal(dir, changes)
            : run_kinlist(dir, {.env = changes, .terminal = ProcessOptions::Terminal::none});
    EXPECT_EQ(result.status, 0) << c.label << ": " << result.err;
    EXPECT_NE(result.out.find(" The output will be a file with the name index.htm."),
              std::string::npos)
        << c.label << ": the lines are printed";
    std::string loaded;
    for (const std::string& record : list_dir(records.path()))
      loaded += read_file(records / record);
    EXPECT_NE(loaded.find("libc.so.6"), std::string::npos) << c.label << ": no record was made";
    EXPECT_EQ(loaded.find("libX11") != std::string::npos, c.loads_xlib) << c.label;
  }
}

}  // namespace
}  // namespace kinlist::testing

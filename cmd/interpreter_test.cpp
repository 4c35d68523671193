#include "cmd/interpreter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "test_support.h"

namespace kinlist {
namespace {

namespace fs = std::filesystem;
using testing::CurrentDir;
using testing::list_dir;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

struct BatchResult {
  bool all_ran = false;
  std::string errors;
};

// A report that gathers the interpreter's lines in `errors`.
ReportLine collect_into(std::string& errors) {
  return [&errors](std::string_view line) { errors += line; };
}

// Writes `lines` as the batch "x.bat", each ended by CR LF as kinlist
// writes them, and runs it in the current directory.
BatchResult run_batch(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  write_file("x.bat", text);
  BatchResult result;
  result.all_ran = run_batch_file("x.bat", collect_into(result.errors));
  return result;
}

// Ends the test program with SIGALRM should the interpreter ever wait on a
// FIFO, instead of letting the test hang.
class Watchdog {
 public:
  Watchdog() { ::alarm(20); }
  ~Watchdog() { ::alarm(0); }
};

void make_fifo(const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0); }

void make_socket(const std::string& name) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "the listing's last line has no line feed";
  return lines;
}

struct Listing {
  std::vector<std::string> names;
  std::string footer;
};

// The listing, checked for its shape: a header and an empty line, the file
// lines (two blanks and the whole name), and a footer. The header and the
// footer may not hold ".htm", so that kinlist takes nothing else for a page.
Listing parse_listing(const std::string& text) {
  const std::vector<std::string> lines = split_lines(text);
  Listing listing;
  if (lines.size() < 3) {
    ADD_FAILURE() << "too short for a listing: " << text;
    return listing;
  }
  EXPECT_EQ(lines[0], " Directory of .");
  EXPECT_EQ(lines[1], "");
  for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
    EXPECT_TRUE(lines[i].starts_with("  ")) << "not a file line: " << lines[i];
    listing.names.push_back(lines[i].substr(2));
  }
  listing.footer = lines.back();
  EXPECT_EQ(listing.footer.find(".htm"), std::string::npos) << listing.footer;
  return listing;
}

TEST(InterpreterTest, ListsMatchingRegularFilesInByteOrder) {
  TempDir dir;
  CurrentDir in(dir.path());
  Watchdog watchdog;
  write_file("b.htm", "bb");
  write_file("a.htm", "aaaa");
  write_file("A.htm", "");
  write_file("\xe9t\xe9.htm", "x");
  write_file("notes.txt", "not a page");
  write_file("page.html", "other ending");
  write_file("PAGE.HTM", "other case");
  write_file(".hidden.htm", "hidden");
  write_file("line\nfeed.htm", "would break the listing");
  fs::create_directory("folder.htm");
  make_fifo("fifo.htm");
  make_socket("socket.htm");
  fs::create_symlink("nowhere", "dangling.htm");
  fs::create_symlink("folder.htm", "folder-link.htm");
  fs::create_symlink("notes.txt", "link.htm");

  const BatchResult result = run_batch({"dir *.htm > temp"});

  EXPECT_TRUE(result.all_ran);
  EXPECT_EQ(result.errors, "");
  const Listing listing = parse_listing(read_file("temp"));
  EXPECT_EQ(listing.names,
            (std::vector<std::string>{"A.htm", "a.htm", "b.htm", "link.htm", "\xe9t\xe9.htm"}));
  EXPECT_EQ(listing.footer, "           5 file(s)           17 bytes")
      << "a link counts the size of its file";
}

TEST(InterpreterTest, ListingReplacesAnOldListing) {
  TempDir dir;
  CurrentDir in(dir.path());
  write_file("temp", std::string(100000, 'x') + ".htm\n");
  write_file("only.htm", "");
  EXPECT_TRUE(run_batch({"dir *.htm > temp"}).all_ran);
  EXPECT_EQ(parse_listing(read_file("temp")).names, std::vector<std::string>{"only.htm"});
}

// The number of a process that has ended (and is not reused this soon).
pid_t ended_process() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(InterpreterTest, ListingRemovesHiddenFilesOfInterpretersThatNoLongerRun) {
  TempDir dir;
  CurrentDir in(dir.path());
  const std::string ended = std::to_string(ended_process());
  const std::string running = std::to_string(::getpid());
  const std::string stale = ".kinlist-cmd-" + ended + "-3";
  const std::set<std::string> kept = {
      ".kinlist-cmd-" + running + "-0",  // its interpreter still runs
      ".kinlist-cmd-" + ended + "-x",    // not such a name
      ".kinlist-cmd-" + ended,           // nor this
      ".kinlist-cmd-" + ended + "-4",    // a directory
      ".kinlist-cmd-" + ended + "-5",    // a link
      "kinlist-cmd-" + ended + "-6",     // not hidden
  };
  write_file(stale, std::string(10000, 's'));
  for (const std::string& name : kept) {
    if (name.ends_with("-4")) {
      fs::create_directory(name);
    } else if (name.ends_with("-5")) {
      fs::create_symlink("page.htm", name);
    } else {
      write_file(name, "kept");
    }
  }
  write_file("page.htm", "page");

  const BatchResult result = run_batch({"dir *.htm > temp"});

  EXPECT_TRUE(result.all_ran) << result.errors;
  EXPECT_FALSE(fs::exists(stale));
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(fs::symlink_status(name))) << name;
  EXPECT_EQ(read_file("page.htm"), "page");
}

TEST(InterpreterTest, AwkwardNamesAreListedCopiedAndDeletedAsTheyAre) {
  TempDir dir;
  CurrentDir in(dir.path());
  const std::vector<std::string> names = {
      "with blanks in it.htm",
      "quotes \"double\" and 'single'.htm",
      "<b>&amp;.htm",
      "semi;colon|pipe.htm",
      "$(touch shell-ran).htm",
      "`touch shell-ran`.htm",
      "-leading-dash.htm",
      "\xe9\xff\x80 not UTF-8.htm",
      std::string(251, 'n') + ".htm",
  };
  std::vector<std::string> batch = {"dir *.htm > temp"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    write_file(names[i], "bytes of " + names[i]);
    batch.push_back("copy " + names[i] + " temp" + std::to_string(i));
  }
  const BatchResult copied = run_batch(batch);
  EXPECT_TRUE(copied.all_ran) << copied.errors;

  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(parse_listing(read_file("temp")).names, sorted);
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(read_file("temp" + std::to_string(i)), "bytes of " + names[i]) << names[i];
  }

  std::vector<std::string> deletions;
  for (const std::string& name : names) deletions.push_back("del " + name);
  const BatchResult deleted = run_batch(deletions);
  EXPECT_TRUE(deleted.all_ran) << deleted.errors;
  for (const std::string& name : names) EXPECT_FALSE(fs::exists(name)) << name;
  EXPECT_FALSE(fs::exists("shell-ran"));
}

TEST(InterpreterTest, CopiesBytesExactly) {
  std::mt19937 random(598);
  std::string big(3 * 1024 * 1024 + 17, '\0');
  for (char& byte : big) byte = static_cast<char>(random());
  struct Case {
    const char* label;
    std::string bytes;
    std::string old_target;  // empty: no target before the copy
  };
  const Case cases[] = {
      {"empty file", "", ""},
      {"NUL, CR, LF and Ctrl-Z", std::string("a\0b\r\n\x1a\r\xff", 8), ""},
      {"3 MB of every byte", big, ""},
      {"shorter than the old target", "short", std::string(50000, 'o')},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CurrentDir in(dir.path());
    write_file("page.htm", c.bytes);
    if (!c.old_target.empty()) write_file("temp7", c.old_target);
    const BatchResult result = run_batch({"copy page.htm temp7"});
    EXPECT_TRUE(result.all_ran) << c.label << ": " << result.errors;
    EXPECT_TRUE(read_file("temp7") == c.bytes) << c.label;
    EXPECT_EQ(list_dir(dir.path()), (std::vector<std::string>{"page.htm", "temp7", "x.bat"}))
        << c.label << ": nothing else is left behind";
  }
}

// A source that is missing or no regular file is not read, and leaves no
// target: the copy of an earlier run must not be taken for this one.
TEST(InterpreterTest, CopyPassesOverWhatIsNoRegularFile) {
  struct Case {
    const char* label;
    void (*make)();
    std::string report;
  };
  const Case cases[] = {
      {"missing", [] {},
       "x.bat:1: copy gone.htm temp1: \"gone.htm\" passed over: No such file or directory\n"},
      {"directory", [] { fs::create_directory("gone.htm"); },
       "x.bat:1: copy gone.htm temp1: \"gone.htm\" passed over: not a regular file\n"},
      {"FIFO", [] { make_fifo("gone.htm"); },
       "x.bat:1: copy gone.htm temp1: \"gone.htm\" passed over: not a regular file\n"},
      {"dangling link", [] { fs::create_symlink("nowhere", "gone.htm"); },
       "x.bat:1: copy gone.htm temp1: \"gone.htm\" passed over: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CurrentDir in(dir.path());
    Watchdog watchdog;
    write_file("page.htm", "page");
    write_file("temp1", "the copy of an earlier run");
    c.make();
    const BatchResult result = run_batch({"copy gone.htm temp1", "copy page.htm temp2"});
    EXPECT_FALSE(result.all_ran) << c.label;
    EXPECT_EQ(result.errors, c.report) << c.label;
    EXPECT_FALSE(fs::exists(fs::symlink_status("temp1"))) << c.label << ": no target is left";
    EXPECT_EQ(read_file("temp2"), "page") << c.label << ": the next line still runs";
  }
}

// The reading end of a FIFO that a case of the next test makes.
int fifo_reader = -1;

// Whatever stands under the name a copy or a listing writes: the new file
// takes the name, and nothing else is written, opened or removed.
TEST(InterpreterTest, WritesInPlaceOverEveryKindOfTarget) {
  struct Case {
    const char* label;
    void (*make)();      // puts something under the name "temp5"
    const char* report;  // empty when the line runs
  };
  const Case cases[] = {
      {"absent", [] {}, ""},
      {"regular file", [] { write_file("temp5", std::string(70000, 'o')); }, ""},
      {"symbolic link to a file", [] { fs::create_symlink("mine.txt", "temp5"); }, ""},
      {"dangling symbolic link", [] { fs::create_symlink("made-through-link", "temp5"); }, ""},
      {"symbolic link to a directory", [] { fs::create_symlink("folder", "temp5"); }, ""},
      {"hard link", [] { fs::create_hard_link("mine.txt", "temp5"); }, ""},
      {"FIFO",
       [] {
         make_fifo("temp5");
         // A reader on it: what were written into the FIFO would wait here.
         fifo_reader = ::open("temp5", O_RDONLY | O_NONBLOCK);
       },
       ""},
      {"socket", [] { make_socket("temp5"); }, ""},
      {"directory",
       [] {
         fs::create_directory("temp5");
         write_file("temp5/inner", "inner");
       },
       "cannot write \"temp5\": it is a directory"},
  };
  const std::string lines[] = {"copy page.htm temp5", "dir *.htm > temp5"};
  for (const std::string& line : lines) {
    for (const Case& c : cases) {
      const std::string label = line + ", " + c.label;
      TempDir dir;
      CurrentDir in(dir.path());
      Watchdog watchdog;  // a FIFO that were opened would block
      write_file("page.htm", "page");
      write_file("mine.txt", "the user's own file");
      fs::create_directory("folder");
      write_file("folder/inner", "inner");
      c.make();

      const BatchResult result = run_batch({line});

      EXPECT_EQ(read_file("mine.txt"), "the user's own file") << label;
      EXPECT_EQ(read_file("folder/inner"), "inner") << label;
      EXPECT_FALSE(fs::exists("made-through-link")) << label;
      if (fifo_reader >= 0) {
        char byte = 0;
        EXPECT_LE(::read(fifo_reader, &byte, 1), 0) << label << ": the FIFO was written";
        ::close(fifo_reader);
        fifo_reader = -1;
      }
      if (*c.report) {
        EXPECT_FALSE(result.all_ran) << label;
        EXPECT_EQ(result.errors, "x.bat:1: " + line + ": " + c.report + "\n") << label;
        EXPECT_EQ(read_file("temp5/inner"), "inner") << label;
        continue;
      }
      EXPECT_TRUE(result.all_ran) << label << ": " << result.errors;
      ASSERT_TRUE(fs::is_regular_file(fs::symlink_status("temp5"))) << label;
      EXPECT_EQ(fs::hard_link_count("temp5"), 1u) << label;
      const std::string written = read_file("temp5");
      if (line.starts_with("copy")) {
        EXPECT_EQ(written, "page") << label;
      } else {
        EXPECT_EQ(parse_listing(written).names, std::vector<std::string>{"page.htm"}) << label;
      }
    }
  }
}

TEST(InterpreterTest, RefusesToCopyAFileOntoItself) {
  TempDir dir;
  CurrentDir in(dir.path());
  write_file("page.htm", "page");
  const BatchResult result = run_batch({"copy page.htm ./page.htm"});
  EXPECT_FALSE(result.all_ran);
  EXPECT_EQ(result.errors,
            "x.bat:1: copy page.htm ./page.htm: cannot copy \"./page.htm\" onto itself\n");
  EXPECT_EQ(read_file("page.htm"), "page");
}

// Limits the size of the files this process may write, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // The write must fail with EFBIG instead of the signal ending the test.
    saved_handler_ = ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, saved_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, saved_handler_);
  }

 private:
  rlimit saved_{};
  void (*saved_handler_)(int);
};

TEST(InterpreterTest, CopyThatFailsPartWayLeavesNoTarget) {
  TempDir dir;
  CurrentDir in(dir.path());
  write_file("big.htm", std::string(3 * 1024 * 1024, 'b'));
  write_file("temp5", "an old working copy");
  write_file("x.bat", "copy big.htm temp5\r\ncopy x.bat temp6\r\n");
  std::string errors;
  bool all_ran;
  {
    FileSizeLimit limit(1024 * 1024);
    all_ran = run_batch_file("x.bat", collect_into(errors));
  }
  EXPECT_FALSE(all_ran);
  EXPECT_EQ(errors, "x.bat:1: copy big.htm temp5: cannot write \"temp5\": File too large\n");
  EXPECT_EQ(list_dir(dir.path()), (std::vector<std::string>{"big.htm", "temp6", "x.bat"}));
}

TEST(InterpreterTest, CopiesAFullPageListQuickly) {
  TempDir dir;
  CurrentDir in(dir.path());
  std::vector<std::string> batch;
  for (int slot = 0; slot < 601; ++slot) {
    const std::string page = "page" + std::to_string(slot) + ".htm";
    write_file(page, std::string(20 * 1024, static_cast<char>('a' + slot % 26)));
    batch.push_back("copy " + page + " temp" + std::to_string(slot));
  }
  const auto start = std::chrono::steady_clock::now();
  const BatchResult result = run_batch(batch);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(result.all_ran) << result.errors;
  // Milliseconds are expected; a copy byte by byte would take many seconds.
  EXPECT_LT(took, std::chrono::seconds(2));
  EXPECT_EQ(read_file("temp600"), read_file("page600.htm"));
}

TEST(InterpreterTest, DeletesFilesAndLinksThatTheNameSelects) {
  const std::set<std::string> before = {"temp",           "temp5",    "temp598",    "Temp7",
                                        ".temp9",         "keep.htm", "tempfolder", "templink",
                                        "tempfolderlink", "tempfifo", "x.bat"};
  struct Case {
    const char* label;
    std::vector<std::string> lines;
    std::set<std::string> deleted;
  };
  const Case cases[] = {
      {"plain name", {"del temp5"}, {"temp5"}},
      {"star", {"del temp*"}, {"temp", "temp5", "temp598", "templink", "tempfolderlink"}},
      {"question mark", {"del temp?"}, {"temp5"}},
      {"letter case counts", {"del temp7"}, {}},
      {"hidden file by a dotted pattern", {"del .temp*"}, {".temp9"}},
      {"a link goes, its file stays", {"del templink"}, {"templink"}},
      {"a link to a folder goes, the folder stays", {"del tempfolderlink"}, {"tempfolderlink"}},
      {"never a folder", {"del tempfolder"}, {}},
      {"never a FIFO", {"del tempfifo"}, {}},
      {"nothing matches", {"del nothing*"}, {}},
      {"no such name", {"del nothing"}, {}},
      // From the second del line in a row on, the kinds come from one
      // reading of the directory.
      {"a row of plain names",
       {"del temp5", "del tempfifo", "del tempfolder", "del templink", "del nothing",
        "del tempfolderlink", "del temp598"},
       {"temp5", "templink", "tempfolderlink", "temp598"}},
      {"a row of plain names, then a pattern",
       {"del temp5", "del temp598", "del temp*"},
       {"temp", "temp5", "temp598", "templink", "tempfolderlink"}},
      {"a copy between del lines is seen by the next one",
       {"del temp", "del temp5", "copy keep.htm tempnew", "del tempnew", "del tempnew"},
       {"temp", "temp5"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CurrentDir in(dir.path());
    for (const char* name : {"temp", "temp5", "temp598", "Temp7", ".temp9"}) write_file(name, name);
    write_file("keep.htm", "keep");
    fs::create_directory("tempfolder");
    write_file("tempfolder/inner", "inner");
    fs::create_symlink("keep.htm", "templink");
    fs::create_symlink("tempfolder", "tempfolderlink");
    make_fifo("tempfifo");

    const BatchResult result = run_batch(c.lines);

    EXPECT_TRUE(result.all_ran) << c.label;
    EXPECT_EQ(result.errors, "") << c.label;
    std::set<std::string> expected;
    for (const std::string& name : before) {
      if (!c.deleted.contains(name)) expected.insert(name);
    }
    const std::vector<std::string> left = list_dir(dir.path());
    EXPECT_EQ(std::set<std::string>(left.begin(), left.end()), expected) << c.label;
    EXPECT_EQ(read_file("keep.htm"), "keep") << c.label;
    EXPECT_EQ(read_file("tempfolder/inner"), "inner") << c.label;
  }
}

TEST(InterpreterTest, DeleteStaysInTheCurrentDirectory) {
  TempDir dir;
  CurrentDir in(dir.path());
  fs::create_directory("sub");
  write_file("sub/page.htm", "page");
  const BatchResult result = run_batch({"del sub/page.htm"});
  EXPECT_FALSE(result.all_ran);
  EXPECT_EQ(result.errors,
            "x.bat:1: del sub/page.htm: \"sub/page.htm\" not deleted: del takes names in this "
            "directory only\n");
  EXPECT_TRUE(fs::exists("sub/page.htm"));
}

TEST(InterpreterTest, ReportsUnknownLinesAndRunsTheRest) {
  TempDir dir;
  CurrentDir in(dir.path());
  write_file("a.htm", "a");
  // The last line has no line end; the empty line passes silently.
  write_file("x.bat", "dir *.htm > temp\r\nformat c: /q\r\n\r\ncopy\r\ncopy a.htm b");
  std::string errors;
  EXPECT_FALSE(run_batch_file("x.bat", collect_into(errors)));
  EXPECT_EQ(errors,
            "x.bat:2: format c: /q: unknown command\n"
            "x.bat:4: copy: copy needs a source and a target: copy SOURCE TARGET\n");
  EXPECT_TRUE(fs::exists("temp"));
  EXPECT_EQ(read_file("b"), "a");
}

TEST(InterpreterTest, CleanupBatchDeletesItselfLast) {
  TempDir dir;
  CurrentDir in(dir.path());
  write_file("1901 Jan.htm", "page");
  for (const char* name : {"temp0", "temp", "dir.bat", "dir2.bat"}) write_file(name, "x");
  write_file("dir3.bat",
             "del temp0\r\ndel temp\r\ndel dir.bat\r\ndel dir2.bat\r\ndel dir3.bat\r\n");
  std::string errors;
  EXPECT_TRUE(run_batch_file("dir3.bat", collect_into(errors)));
  EXPECT_EQ(errors, "");
  EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{"1901 Jan.htm"});
}

TEST(InterpreterTest, ReportsABatchFileThatCannotBeRead) {
  TempDir dir;
  CurrentDir in(dir.path());
  Watchdog watchdog;
  make_fifo("fifo.bat");
  fs::create_directory("folder.bat");
  struct Case {
    const char* batch;
    const char* report;
  };
  const Case cases[] = {
      {"missing.bat",
       "kinlist-cmd: cannot read the batch file \"missing.bat\": No such file or directory\n"},
      {"fifo.bat",
       "kinlist-cmd: cannot read the batch file \"fifo.bat\": it is not a regular file\n"},
      {"folder.bat",
       "kinlist-cmd: cannot read the batch file \"folder.bat\": it is not a regular file\n"},
  };
  for (const Case& c : cases) {
    std::string errors;
    EXPECT_FALSE(run_batch_file(c.batch, collect_into(errors))) << c.batch;
    EXPECT_EQ(errors, c.report);
  }
}

}  // namespace
}  // namespace kinlist

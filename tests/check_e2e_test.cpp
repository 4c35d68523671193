// The real kinlist --check in fresh directories: what it prints, its exit
// status, and that it leaves the directory exactly as it was and starts no
// program.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "test_support.h"

namespace kinlist::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every entry of a directory, hidden ones too, with its kind, size, time
// of last change, permissions and bytes.
using Listing =
    std::map<std::string,
             std::tuple<fs::file_type, std::uintmax_t, fs::file_time_type, fs::perms, std::string>>;

Listing full_listing(const fs::path& dir) {
  Listing listing;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const fs::file_status status = entry.symlink_status();
    const bool regular = status.type() == fs::file_type::regular;
    listing[entry.path().filename().string()] = {
        status.type(), regular ? entry.file_size() : 0, fs::last_write_time(entry.path()),
        status.permissions(), regular ? read_file(entry.path()) : std::string()};
  }
  return listing;
}

// A command interpreter that leaves a mark where the test can see it, in a
// directory of its own.
struct MarkingInterpreter {
  TempDir side;
  fs::path script = side / "interpreter";
  fs::path mark = side / "started";

  MarkingInterpreter() {
    write_file(script, "#!/bin/sh\ntouch '" + mark.string() + "'\n");
    fs::permissions(script, fs::perms::owner_all);
  }
};

ProcessResult check(const TempDir& dir, const MarkingInterpreter& interpreter,
                    const std::vector<std::string>& arguments = {"--check"}) {
  std::vector<std::string> argv = {kinlist_binary()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ProcessOptions options{.cwd = dir.path(),
                         .env = kinlist_environment({{"COMSPEC", interpreter.script.string()}})};
  return run_process(argv, options);
}

std::string last_line(const std::string& out) {
  const std::string body = out.ends_with('\n') ? out.substr(0, out.size() - 1) : out;
  return body.substr(body.rfind('\n') + 1);
}

void write_page(const TempDir& dir, const std::string& name, const std::string& parents) {
  write_file(dir / name, "<HTML><TITLE>Jan Bos</TITLE>\r\n<b>parents</b>\r\n" + parents +
                             "\r\n<BR>\r\n<HR>\r\n</HTML>\r\n");
}

TEST(CheckTest, TheExampleFamilyIsReadAndLeftAsItWas) {
  TempDir dir;
  fs::copy(source_dir() / "examples" / "family", dir.path());
  write_file(dir / ".hidden.htm", "<b>parents</b>\n");
  fs::create_directory(dir / "old pages");
  fs::create_symlink("1898-03-14_jan_de_vries.htm", dir / "1898-03-14_jan_link.htm");
  const Listing before = full_listing(dir.path());
  const MarkingInterpreter interpreter;

  const ProcessResult result = check(dir, interpreter);
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(result.err, "");
  // The link is a second page of Jan: the same name and years, and so, to
  // the pages of his parents, wife and children, someone they do not list.
  EXPECT_EQ(last_line(result.out), "23 pages checked, 23 warnings") << result.out;
  EXPECT_NE(result.out.find("\n1898-03-14_jan_link.htm:3: warning: this page and "
                            "1898-03-14_jan_de_vries.htm are of the same name and years"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("1779-10-03_wiebe_de_vries.htm:31: warning: \"<B>documents</B>\" is "
                            "not read as the \"documents\" heading"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("\n.hidden.htm: warning: this file is hidden"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("\n1926-08-19_anna_de_vries.htm: note: this is the greatest page "
                            "name, so the chart starts here\n"),
            std::string::npos)
      << result.out;

  EXPECT_EQ(full_listing(dir.path()), before) << "nothing is written, created or deleted";
  EXPECT_FALSE(fs::exists(interpreter.mark)) << "no program is started";
}

TEST(CheckTest, ExitStatusesAndTheSummary) {
  TempDir clean;
  write_file(clean / "1870_piet.htm", "<HTML><TITLE>Piet Bos</TITLE>\r\n</HTML>\r\n");
  write_page(clean, "1900_jan.htm", "<a href=\"1870_piet.htm\">Piet</a>");
  TempDir faulty;
  write_file(faulty / "1870_piet.htm", "<HTML><TITLE>Piet Bos</TITLE>\r\n</HTML>\r\n");
  write_page(faulty, "1900_jan.htm", "<a href=\"1870_Piet.htm\">Piet</a>");
  TempDir empty;
  const MarkingInterpreter interpreter;

  struct Case {
    const char* label;
    const TempDir& dir;
    std::vector<std::string> arguments;
    int status;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"no warning",
       clean,
       {"--check"},
       0,
       "1900_jan.htm: note: this is the greatest page name, so the chart starts here\n"
       "2 pages checked, 0 warnings\n"},
      {"a warning",
       faulty,
       {"--check"},
       1,
       "1900_jan.htm: note: this is the greatest page name, so the chart starts here\n"
       "1900_jan.htm:3: warning: the first parent's link names \"1870_Piet.htm\", which is no "
       "page of this directory; the page \"1870_piet.htm\" differs from it only in letter case: "
       "write the name exactly as the page's file name\n"
       "2 pages checked, 1 warning\n"},
      {"no page at all",
       empty,
       {"--check"},
       1,
       ".: warning: this directory holds no page, so a run writes an index without entries and "
       "an empty chart: a page is a file whose name ends in \".htm\", in lower case\n"
       "0 pages checked, 1 warning\n"},
      {"a further argument", clean, {"--check", "now"}, 2, ""},
      {"a misspelt option", clean, {"--chek"}, 2, ""},
      {"a value for --check", clean, {"--check=all"}, 2, ""},
      {"the directory named with -C",
       clean,
       {"-C", faulty.path().string(), "--check"},
       1,
       "1900_jan.htm: note: this is the greatest page name, so the chart starts here\n"
       "1900_jan.htm:3: warning: the first parent's link names \"1870_Piet.htm\", which is no "
       "page of this directory; the page \"1870_piet.htm\" differs from it only in letter case: "
       "write the name exactly as the page's file name\n"
       "2 pages checked, 1 warning\n"},
  };
  for (const Case& test : cases) {
    const Listing before = full_listing(test.dir.path());
    const ProcessResult result = check(test.dir, interpreter, test.arguments);
    EXPECT_EQ(result.status, test.status) << test.label << ": " << result.err;
    EXPECT_EQ(result.out, test.out) << test.label;
    if (test.status == 2) {
      EXPECT_NE(result.err.find("(see kinlist --help)"), std::string::npos)
          << test.label << ": " << result.err;
    }
    EXPECT_EQ(full_listing(test.dir.path()), before) << test.label;
  }
  EXPECT_FALSE(fs::exists(interpreter.mark)) << "no program is started";
}

// Names as a file manager saves them, read from a real directory: an
// accented name stored as letters and combining accents, one in
// windows-1252, one with blanks, and links to them written otherwise. A
// link with percent escapes that name a page is followed without a word.
TEST(CheckTest, NamesAsFamiliesWriteThem) {
  TempDir dir;
  const std::string separate_accents = "1850-01-01_jose\u0301_mu\u0308ller.htm";
  write_file(dir / separate_accents, "<HTML><TITLE>Jose Muller</TITLE>\r\n</HTML>\r\n");
  write_file(dir / "1851_jos\xE9.htm", "<HTML><TITLE>Jose Bos</TITLE>\r\n</HTML>\r\n");
  write_file(dir / "1901_jan de vries.htm", "<HTML>\r\n</HTML>\r\n");
  write_page(dir, "1950_anna.htm",
             "<a href=\"1850-01-01_jos\u00E9_m\u00FCller.htm\">Jos\u00E9</a>\r\n<BR>\r\n"
             "<a href=\"1901_jan%20de%20vries.htm\">Jan</a>");
  write_page(dir, "1952_kees.htm",
             "<a href=\"1851_jos%E9.htm\">Jos\u00E9</a>\r\n<BR>\r\n"
             "<a href=\"1850-01-01_jose%CC%81_mu%CC%88ller.htm\">Jos\u00E9</a>");
  const MarkingInterpreter interpreter;

  const ProcessResult result = check(dir, interpreter);
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(result.out,
            "1950_anna.htm:3: warning: the first parent's link names "
            "\"1850-01-01_jos\u00E9_m\u00FCller.htm\", which is no page of this directory; the "
            "page \"" +
                separate_accents +
                "\" has the same name with its accents stored another way (in the link U+00E9 "
                "and U+00FC, against e U+0301 and u U+0308 in the page's name), which a browser "
                "and a run take for another name; write the target as the page's name is "
                "stored: \"<a href=\"1850-01-01_jose%CC%81_mu%CC%88ller.htm\">\"\n"
                "1950_anna.htm:3: note: "
                "\"Jos\u00E9\" and \"Jan\" are written as husband and wife in the pages' order "
                "alone, as no "
                "page says the sex of either in words; if the order is wrong, say it in words on "
                "a page, such as \"son of\" or \"daughter of\" in the line of the birth, or "
                "\"his wife\" in the \"married with\" entry\n"
                "1950_anna.htm:5: warning: the second parent's link names "
                "\"1901_jan%20de%20vries.htm\" (read as \"1901_jan de vries.htm\"), which is no "
                "page of this directory: no page name holds a blank, since the listing cuts a "
                "name at its last blank (the file \"1901_jan de vries.htm\" is listed as "
                "\"vries.htm\"); rename the file without blanks, such as "
                "\"1901_jan_de_vries.htm\", and write the link so\n"
                "1952_kees.htm:3: note: "
                "\"Jose Bos\" and \"Jose Muller\" are written as husband and wife in the pages' "
                "order alone, as no "
                "page says the sex of either in words; if the order is wrong, say it in words on "
                "a page, such as \"son of\" or \"daughter of\" in the line of the birth, or "
                "\"his wife\" in the \"married with\" entry\n"
                "1901_jan de vries.htm: warning: this name holds a blank, so the listing cuts it "
                "at the last blank before \".htm\" and gives the page name \"vries.htm\": its "
                "entry links to \"vries.htm\", which is no file, so it gets no info mark and its "
                "parents are not read; rename it without blanks, such as "
                "\"1901_jan_de_vries.htm\", or move it out of this directory if it is a copy\n"
                "1901_jan de vries.htm: warning: its page name \"vries.htm\" is the greatest, so "
                "the chart starts here, but a run can read nothing of it, so the chart is empty; "
                "see the other warning about this file\n"
                "5 pages checked, 4 warnings\n");
}

// The real kinlist as a user other than the tester: as root, which reads
// every file, the check runs through setpriv as user 65534, from a copy of
// the program that this user may run.
class OtherUser {
 public:
  static constexpr uid_t nobody = 65534;

  OtherUser() {
    if (::geteuid() == 0 && fs::exists("/usr/bin/setpriv")) {
      fs::permissions(bin_.path(),
                      fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
      fs::copy_file(kinlist_binary(), bin_ / "kinlist");
    }
  }

  // Whether the test can run as a user who is refused what the file
  // permissions refuse: not root, or root that can switch to user 65534.
  bool usable() const {
    if (::geteuid() != 0) return true;
    if (!fs::exists(bin_ / "kinlist")) return false;
    for (fs::path dir = fs::temp_directory_path();; dir = dir.parent_path()) {
      struct stat status {};
      if (::stat(dir.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) return false;
      if (dir == dir.root_path()) return true;
    }
  }

  ProcessResult check(const TempDir& dir, const fs::path& cwd) const {
    std::vector<std::string> argv = {kinlist_binary(), "--check"};
    if (::geteuid() == 0) {
      argv = {"/usr/bin/setpriv",
              "--reuid=" + std::to_string(nobody),
              "--regid=" + std::to_string(nobody),
              "--clear-groups",
              (bin_ / "kinlist").string(),
              "--check"};
    }
    fs::permissions(dir.path(),
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    return run_process(argv, {.cwd = cwd, .env = kinlist_environment()});
  }

 private:
  TempDir bin_;
};

TEST(CheckTest, FilesAndDirectoriesThatCannotBeRead) {
  const OtherUser user;
  if (!user.usable()) GTEST_SKIP() << "needs a user whom file permissions refuse";
  TempDir dir;
  const fs::path locked = dir / "locked";
  fs::create_directory(locked);
  write_file(locked / "1900_a.htm", "x\n");
  // Others, and the owner too, may enter it but not list it.
  fs::permissions(locked, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::others_exec);
  const ProcessResult unlisted = user.check(dir, locked);
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_EQ(unlisted.status, 1);
  EXPECT_EQ(unlisted.out, "");
  EXPECT_EQ(unlisted.err,
            "kinlist: cannot read the directory \".\": Permission denied\nRuntime Error -002\n");

  const fs::path pages = dir / "pages";
  fs::create_directory(pages);
  fs::permissions(pages, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  write_file(pages / "1900_a.htm", "<b>documents</b>\nx\n<HR>\n");
  write_file(pages / "1950_b.htm",
             "<TITLE>B</TITLE>\n<b>parents</b>\n<a href=\"1900_a.htm\">A</a>\n<BR>\n<HR>\n");
  write_file(pages / "kinlist.txt", "a title\n");
  for (const char* name : {"1900_a.htm", "kinlist.txt"})
    fs::permissions(pages / name, fs::perms::none);
  const ProcessResult result = user.check(dir, pages);
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "kinlist.txt: warning: a run cannot read this file (cannot open \"kinlist.txt\" for "
            "reading: Permission denied) and stops at once with its error report; make it "
            "readable, or remove it to keep the default labels\n"
            "1900_a.htm: warning: this page cannot be read (cannot open \"1900_a.htm\" for "
            "reading: Permission denied), so it gets no info mark and its parents are not read; "
            "make it readable\n"
            "1950_b.htm: note: this is the greatest page name, so the chart starts here\n"
            "2 pages checked, 2 warnings\n");
}

// What the check says of the pages and of the chart's first page is what
// a run then writes: as many entries, and that page in the chart's root
// cell (row 25 of the last column, line 351 of the chart block).
TEST(CheckTest, TheCheckAgreesWithTheIndexOfARun) {
  TempDir dir;
  fs::copy(source_dir() / "examples" / "family", dir.path());
  write_file(dir / "sources.htm", "<HTML>\r\n<H1>Sources</H1>\r\n</HTML>\r\n");
  write_file(dir / "1898-03-14_jan - Copy.htm", read_file(dir / "1898-03-14_jan_de_vries.htm"));
  const MarkingInterpreter interpreter;
  const ProcessResult check_result = check(dir, interpreter);
  ASSERT_EQ(check_result.status, 1) << check_result.err;
  EXPECT_NE(check_result.out.find("\nsources.htm: warning: this is the greatest page name"),
            std::string::npos)
      << check_result.out;
  EXPECT_EQ(last_line(check_result.out).substr(0, 17), "24 pages checked,");

  const ProcessResult run = run_kinlist(dir);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> index = crlf_lines(read_file(dir / "index.htm"));
  ASSERT_EQ(index.size(), 5u + 24 + 1 + 689 + 3);
  EXPECT_EQ(index[5 + 24 + 1 + 350],
            "<FONT FACE=\"Arial\" SIZE=1><P><A HREF=\"sources.htm\">sources.htm</A></FONT></TD>");
  EXPECT_EQ(index[5 + 24 + 1 + 180], "<FONT FACE=\"Arial\" SIZE=1><P> </TD>")
      << "the chart is empty, as the check said";
}

// 605 pages, one of 50 MB, one of binary bytes and one of NUL bytes: the
// check ends with its findings. The bound only catches a hang.
TEST(CheckTest, ManyLargeAndBinaryPagesEnd) {
  TempDir dir;
  for (int page = 0; page < 602; ++page) {
    char name[32];
    std::snprintf(name, sizeof name, "%04d_page.htm", 1000 + page);
    write_page(dir, name, "<a href=\"0999_nobody.htm\">nobody</a>");
  }
  std::string large = "<b>documents</b>\n";
  large.reserve(50u << 20);
  while (large.size() < (50u << 20)) large += "a line of the documents section, counted\n";
  write_file(dir / "1500_large.htm", large);
  std::string binary;
  for (int byte = 0; byte < (1 << 20); ++byte) binary += static_cast<char>((byte * 131) % 256);
  write_file(dir / "1501_binary.htm", binary);
  write_file(dir / "1502_nul.htm", std::string(100000, '\0'));
  const Listing before = full_listing(dir.path());
  const MarkingInterpreter interpreter;

  const auto start = std::chrono::steady_clock::now();
  const ProcessResult result = check(dir, interpreter);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(last_line(result.out).substr(0, 18), "601 pages checked,") << result.out;
  EXPECT_NE(result.out.find("\n.: warning: the index holds at most 601 pages, and 4 pages come "
                            "after the 601st in name order, from \"1598_page.htm\" to "
                            "\"1601_page.htm\", so they are left out"),
            std::string::npos)
      << result.out;
  EXPECT_LT(took, 120s);
  EXPECT_EQ(full_listing(dir.path()), before);
  EXPECT_FALSE(fs::exists(interpreter.mark));
}

}  // namespace
}  // namespace kinlist::testing

// Hostile folders: a copy of the example family with one fault each, run
// by the real kinlist four ways, --check, the plain run, --charts and
// --gedcom. Each row says what each of the four must say and its status;
// after every run the pages must hold the bytes they held before. The file
// that --gedcom writes is imported by Gramps, which must find no error,
// and validated by Perl's Gedcom module (tests/readers.h).
//
// The faults of a damaged file system are made on a file system of the
// row's own, loop-mounted: an ext2 image made by mke2fs, in which debugfs
// clears the inode of a page, so that stat() fails; or a squashfs image
// with a corrupted data block, under an overlay that takes what kinlist
// writes, so that reading the page fails. Such a row is skipped, with the
// reason, where the machine cannot make or mount the image.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "readers.h"
#include "test_support.h"

namespace kinlist {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::read_file;
using testing::run_process;
using testing::TempDir;
using testing::write_file;

// What one of the four ways to run must do: its status, and the texts its
// output (standard output and error) must hold and must not hold.
struct PathOutcome {
  int status = 0;
  std::vector<std::string> says = {};
  std::vector<std::string> never_says = {};
};

// How the folder's file system is damaged, after the fault is made.
enum class Damage {
  none,
  // The inode of the page damaged_page() names is cleared: every look at
  // the name fails with EUCLEAN, "Structure needs cleaning".
  page_not_looked_at,
  // The data of the first page in name order is corrupted: reading it
  // fails with EIO, "Input/output error".
  page_not_read,
};

struct HostileFolder {
  const char* name;
  // Makes the fault in a copy of the example family.
  std::function<void(const fs::path& family)> make;
  Damage damage;
  PathOutcome check, plain, charts, gedcom;
  // Texts of the GEDCOM file, each with the number of lines that hold it.
  std::vector<std::pair<std::string, std::size_t>> export_lines = {};
  // Files that the charts' folder must hold.
  std::vector<std::string> chart_files = {};
};

// What every path says where a bound of the people model is reached.
const std::string bound_reached = "that kinlist reads of a page";

const std::string anna = "1926-08-19_anna_de_vries.htm";
const std::string jan = "1898-03-14_jan_de_vries.htm";
const std::string wiebe = "1779-10-03_wiebe_de_vries.htm";

fs::path example_family() { return testing::source_dir() / "examples" / "family"; }

// `count` lines, each `line` with its number in place of "#".
std::string numbered_lines(std::size_t count, const std::string& line) {
  std::string text;
  const std::size_t at = line.find('#');
  for (std::size_t i = 0; i < count; ++i) {
    text += line.substr(0, at) + std::to_string(i) + line.substr(at + 1) + "\n";
  }
  return text;
}

// The page with `text` put in after the first line that holds `line`, or
// before it.
void insert_at(const fs::path& page, const std::string& line, const std::string& text,
               bool after = true) {
  std::string bytes = read_file(page);
  const std::size_t at = bytes.find(line);
  ASSERT_NE(at, std::string::npos) << line;
  bytes.insert(after ? bytes.find('\n', at) + 1 : at, text);
  write_file(page, bytes);
}

// The page names of 199 to 255 bytes, one letter apart.
std::vector<std::string> long_page_names() {
  std::vector<std::string> names;
  char letter = 'a';
  for (const std::size_t size : {199u, 200u, 201u, 240u, 255u}) {
    names.push_back("1927_" + std::string(1, letter++) + std::string(size - 10, 'n') + ".htm");
  }
  return names;
}

// Some 150 KB of a name, and a life span.
std::string huge_name() {
  std::string name = "Jan Pieters de Vries";
  for (int i = 0; i < 10000; ++i) name += " van Dokkum " + std::to_string(i);
  return name;
}
const std::string huge_title = huge_name() + " (1898-1969)";
const std::string huge_name_bytes = std::to_string(huge_name().size());

std::string too_long_line(const std::string& name) {
  return "kinlist: the name of the page \"" + name + "\" is " + std::to_string(name.size()) +
         " bytes long, more than the 200 of a page name in index.htm";
}

const std::vector<HostileFolder>& hostile_folders() {
  static const std::vector<HostileFolder> folders = {
      {"PageNamesOf199To255Bytes",
       [](const fs::path& family) {
         for (const std::string& name : long_page_names()) {
           write_file(family / name, "<HTML>\n<TITLE>Pieter Long" + std::to_string(name.size()) +
                                         " de Vries</TITLE>\n<b>parents</b>\n<a href=\"" + anna +
                                         "\">Anna</a>\n<BR>\n<HR>\n</HTML>\n");
         }
       },
       Damage::none,
       {1,
        {"this name is 201 bytes long", "this name is 240 bytes long",
         "this name is 255 bytes long"},
        {"this name is 199", "this name is 200"}},
       {1,
        {too_long_line(long_page_names()[2]), too_long_line(long_page_names()[3]),
         too_long_line(long_page_names()[4]),
         "it lists 27 pages; 3 pages have no info mark there and no parents in the chart, since "
         "their names are longer than 200 bytes."},
        {too_long_line(long_page_names()[0]), too_long_line(long_page_names()[1])}},
       {1, {too_long_line(long_page_names()[4]), "The charts in kinlist-charts were written too."}},
       {0, {"family.ged was written: 46 people and 17 families from 27 pages."}},
       {{"1 NAME Pieter Long", 5}},
       long_page_names()},
      {"ATitleOf100KB",
       [](const fs::path& family) {
         const fs::path page = family / jan;
         std::string bytes = read_file(page);
         const std::string title = "Jan Pieters de Vries (1898-1969)";
         bytes.replace(bytes.find(title), title.size(), huge_title);
         write_file(page, bytes);
       },
       Damage::none,
       {1,
        {jan + ":3: warning: this title is " + huge_name_bytes +
         " bytes long, more than the 4096 that kinlist holds of a name"}},
       {0, {}, {"title"}},
       {1,
        {"kinlist: the title of the page \"" + jan + "\" (line 3) is " + huge_name_bytes +
         " bytes long, more than the 4096 that kinlist holds of a name; only its first 4096 "
         "bytes go into the charts"}},
       {1,
        {"kinlist: the title of the page \"" + jan + "\" (line 3) is " + huge_name_bytes +
         " bytes long, more than the 4096 that kinlist holds of a name; only its first 4096 "
         "bytes go into family.ged"}}},
      {"ResidenceLinesBeyond2000",
       [](const fs::path& family) {
         insert_at(family / anna, "<b>residence and occupations</b>",
                   numbered_lines(2500, "lived at Schoolstraat #, Haren"));
       },
       Damage::none,
       {1, {}, {bound_reached}},
       {0},
       {0, {}, {bound_reached}},
       {0, {"family.ged was written: 41 people and 16 families from 22 pages."}, {bound_reached}},
       {{"lived at Schoolstraat", 2500}}},
      {"DocumentsLinesBeyond2000",
       [](const fs::path& family) {
         insert_at(family / anna, "<b>documents</b>",
                   numbered_lines(3000, "register of Haren, deed #"));
       },
       Damage::none,
       {1, {}, {bound_reached}},
       {0},
       {0, {}, {bound_reached}},
       {0, {}, {bound_reached}},
       {{"register of Haren, deed", 3000}}},
      {"ChildrenBeyond2000ThenSpouses",
       [](const fs::path& family) {
         insert_at(family / jan, "<b>children</b><BR>", numbered_lines(3000, "Kind# de Vries<BR>"));
         // A second section of spouses after the children.
         insert_at(
             family / jan, "<b>residence and occupations</b>",
             "<b>married with</b><BR>\n" + numbered_lines(1500, "Echtgenote# Kamp<BR>") + "<HR>\n",
             false);
       },
       Damage::none,
       {1, {}, {bound_reached}},
       {0},
       {0, {}, {bound_reached}},
       {0,
        {"family.ged was written: 4541 people and 1517 families from 22 pages."},
        {bound_reached}},
       {{"1 NAME Kind", 3000}, {"1 NAME Echtgenote", 1500}}},
      {"APageThatCannotBeLookedAt",
       [](const fs::path&) {},
       Damage::page_not_looked_at,
       {1, {jan + ": warning: this page cannot be looked at (Structure needs cleaning)"}},
       {1,
        {"kinlist: the page \"" + jan +
             "\" cannot be looked at: Structure needs cleaning; it is missing from index.htm",
         "it lists 21 pages; 1 page is missing from it, since it cannot be looked at."}},
       {1,
        {"kinlist: the charts could not read " + jan + " (cannot open \"" + jan +
         "\" for reading: Structure needs cleaning)"}},
       {1,
        {"kinlist: cannot open \"" + jan +
         "\" for reading: Structure needs cleaning; the page is left out of family.ged"}}},
      {"APageThatCannotBeRead",
       [](const fs::path&) {},
       Damage::page_not_read,
       {1,
        {wiebe + ": warning: this page cannot be read (cannot read \"" + wiebe +
         "\": Input/output error)"}},
       {1},
       {1,
        {"kinlist: the charts could not read " + wiebe + " (cannot read \"" + wiebe +
         "\": Input/output error)"}},
       {1,
        {"kinlist: cannot read \"" + wiebe +
         "\": Input/output error; the page is left out of family.ged"}}},
  };
  return folders;
}

// Every file of the folder with its bytes, or with the reason it cannot be
// read: the files of the folder's own, not kinlist's outputs.
std::map<std::string, std::string> page_bytes(const fs::path& folder) {
  std::map<std::string, std::string> pages;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name == "index.htm" || name == "family.ged" || name == "kinlist-charts" ||
        name == "lost+found") {
      continue;
    }
    std::string& bytes = pages[name];
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[65536];
    ssize_t got = fd < 0 ? -1 : 0;
    while (fd >= 0 && (got = ::read(fd, buffer, sizeof buffer)) > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (fd >= 0) ::close(fd);
    if (got < 0) bytes = std::string("(cannot be read: ") + std::strerror(errno) + ")";
  }
  return pages;
}

// The folder of a row on a damaged file system of its own: made from
// `source`, mounted at `folder`, unmounted again when it goes.
class DamagedFolder {
 public:
  DamagedFolder(const TempDir& dir, const fs::path& source, const fs::path& folder, Damage damage)
      : folder_(folder) {
    fs::create_directory(folder);
    if (damage == Damage::page_not_looked_at) {
      make_ext2(dir, source);
    } else {
      make_squashfs(dir, source);
    }
  }
  ~DamagedFolder() {
    for (auto mount = mounts_.rbegin(); mount != mounts_.rend(); ++mount) {
      run_process({program("umount"), mount->string()}, {});
    }
  }
  DamagedFolder(const DamagedFolder&) = delete;
  DamagedFolder& operator=(const DamagedFolder&) = delete;

  // Empty when the folder stands; else why it could not be made.
  const std::string& problem() const { return problem_; }

 private:
  // The path of a tool, on PATH or where root's tools stand; empty where
  // it is not installed.
  static std::string program(const std::string& name) {
    std::string path = testing::program_on_path(name);
    for (const char* folder : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"}) {
      if (path.empty() && ::access((folder + name).c_str(), X_OK) == 0) path = folder + name;
    }
    return path;
  }

  // Runs a tool; false, with the problem kept, when it fails.
  bool tool(std::vector<std::string> argv) {
    const std::string path = program(argv[0]);
    if (path.empty()) {
      problem_ = argv[0] + " is not installed";
      return false;
    }
    const std::string name = argv[0];
    argv[0] = path;
    const ProcessResult result = run_process(argv, {});
    if (result.status == 0) return true;
    problem_ = name + " failed: " + result.out + result.err;
    return false;
  }
  bool mount(const std::vector<std::string>& argv, const fs::path& at) {
    if (::geteuid() != 0) {
      problem_ = "mounting an image needs root";
      return false;
    }
    if (!tool(argv)) return false;
    mounts_.push_back(at);
    return true;
  }

  bool make_ext2(const TempDir& dir, const fs::path& source) {
    const std::string image = (dir / "ext2.img").string();
    return tool({"mke2fs", "-q", "-F", "-t", "ext2", "-d", source.string(), image, "16M"}) &&
           tool({"debugfs", "-w", "-R", "clri /" + jan, image}) &&
           mount({"mount", "-o", "loop,errors=continue", image, folder_.string()}, folder_);
  }

  bool make_squashfs(const TempDir& dir, const fs::path& source) {
    const std::string image = (dir / "pages.sqsh").string();
    if (!tool({"mksquashfs", source.string(), image, "-no-fragments", "-noappend", "-quiet",
               "-no-progress", "-all-root"})) {
      return false;
    }
    // The data blocks follow the 96 bytes of the superblock, the first
    // page's first.
    std::fstream bytes(image, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(96 + 20);
    bytes.write(std::string(40, '\xff').data(), 40);
    bytes.close();
    const fs::path lower = dir / "lower";
    for (const char* part : {"lower", "upper", "work"}) fs::create_directory(dir / part);
    return mount({"mount", "-t", "squashfs", "-o", "loop,ro", image, lower.string()}, lower) &&
           mount({"mount", "-t", "overlay", "overlay", "-o",
                  "lowerdir=" + lower.string() + ",upperdir=" + (dir / "upper").string() +
                      ",workdir=" + (dir / "work").string(),
                  folder_.string()},
                 folder_);
  }

  fs::path folder_;
  std::vector<fs::path> mounts_;
  std::string problem_;
};

class HostileFolderTest : public ::testing::TestWithParam<HostileFolder> {};

void expect_outcome(const PathOutcome& expected, const ProcessResult& result,
                    const std::string& path) {
  const std::string said = result.out + result.err;
  EXPECT_EQ(result.status, expected.status) << path << ":\n" << said.substr(0, 4000);
  for (const std::string& text : expected.says) {
    EXPECT_NE(said.find(text), std::string::npos)
        << path << " does not say: " << text << "\nit says:\n"
        << said.substr(0, 4000);
  }
  for (const std::string& text : expected.never_says) {
    EXPECT_EQ(said.find(text), std::string::npos) << path << " says: " << text << "\nit says:\n"
                                                  << said.substr(0, 4000);
  }
}

std::size_t lines_holding(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (const std::string& line : testing::crlf_lines(text)) {
    if (line.find(part) != std::string::npos) ++count;
  }
  return count;
}

TEST_P(HostileFolderTest, EachWayToRunSaysWhatItLeftOutAndNoPageChanges) {
  const HostileFolder& row = GetParam();
  TempDir dir;
  const fs::path source = dir / "source";
  fs::copy(example_family(), source);
  row.make(source);
  if (HasFatalFailure()) return;
  const fs::path family = dir / "family";
  std::unique_ptr<DamagedFolder> damaged;
  if (row.damage == Damage::none) {
    fs::rename(source, family);
  } else {
    damaged = std::make_unique<DamagedFolder>(dir, source, family, row.damage);
    if (!damaged->problem().empty()) {
      GTEST_SKIP() << "the damaged file system cannot be made here: " << damaged->problem();
    }
    // The damage took as meant.
    struct stat status {};
    if (row.damage == Damage::page_not_looked_at) {
      ASSERT_NE(::stat((family / jan).c_str(), &status), 0);
      ASSERT_EQ(errno, EUCLEAN) << std::strerror(errno);
    } else {
      ASSERT_EQ(page_bytes(family).at(wiebe), "(cannot be read: Input/output error)");
    }
  }

  const std::map<std::string, std::string> before = page_bytes(family);
  const std::vector<std::pair<std::string, const PathOutcome*>> paths = {{"--check", &row.check},
                                                                         {"", &row.plain},
                                                                         {"--charts", &row.charts},
                                                                         {"--gedcom", &row.gedcom}};
  for (const auto& [option, expected] : paths) {
    std::vector<std::string> arguments = {"-C", "family"};
    if (!option.empty()) arguments.push_back(option);
    const std::string path = option.empty() ? "the plain run" : option;
    expect_outcome(*expected, testing::run_kinlist_with(dir, arguments), path);
    EXPECT_EQ(page_bytes(family), before) << "a page changed with " << path;
  }
  for (const std::string& chart : row.chart_files) {
    EXPECT_TRUE(fs::exists(family / "kinlist-charts" / chart)) << chart;
  }
  const fs::path exported = family / "family.ged";
  ASSERT_TRUE(fs::exists(exported));
  const std::string gedcom = read_file(exported);
  for (const auto& [text, count] : row.export_lines) {
    EXPECT_EQ(lines_holding(gedcom, text), count) << text;
  }

  const std::string perl = testing::program_on_path("perl");
  if (testing::perl_gedcom_installed(perl)) {
    const ProcessResult validated = testing::perl_gedcom_validation(perl, exported);
    EXPECT_EQ(validated.out, "valid\n") << validated.err;
  }
  const std::string gramps = testing::program_on_path("gramps");
  SKIP_UNLESS_INSTALLED(!gramps.empty() && testing::perl_gedcom_installed(perl),
                        "Gramps or Perl's Gedcom module is not installed (Debian packages gramps, "
                        "libgedcom-perl), so the export was not read");
  const ProcessResult imported = testing::gramps_import(gramps, dir.path(), row.name, exported);
  ASSERT_EQ(imported.status, 0) << imported.out << imported.err;
  const std::string report = imported.out + imported.err;
  EXPECT_NE(report.find(testing::gramps_no_errors), std::string::npos) << report.substr(0, 4000);
}

// The listing of kinlist-cmd, run by hand, leaves out a name that cannot be
// looked at and says so; kinlist finds the page by a look of its own.
TEST(HostileFolderInterpreterTest, TheListingNamesWhatItCannotLookAt) {
  TempDir dir;
  fs::copy(example_family(), dir / "source");
  DamagedFolder family(dir, dir / "source", dir / "family", Damage::page_not_looked_at);
  if (!family.problem().empty()) {
    GTEST_SKIP() << "the damaged file system cannot be made here: " << family.problem();
  }
  write_file(dir / "list.bat", "dir *.htm > temp\r\n");
  const ProcessResult listed = run_process(
      {testing::interpreter_binary(), "/c", (dir / "list.bat").string()}, {.cwd = dir / "family"});
  EXPECT_EQ(listed.status, 1);
  EXPECT_EQ(listed.err, (dir / "list.bat").string() + ":1: dir *.htm > temp: cannot look at \"" +
                            jan + "\": Structure needs cleaning\n");
  const std::string listing = read_file(dir / "family" / "temp");
  EXPECT_EQ(listing.find(jan), std::string::npos);
  EXPECT_NE(listing.find("  " + anna + "\n"), std::string::npos);
  fs::remove(dir / "family" / "temp");
}

INSTANTIATE_TEST_SUITE_P(Folders, HostileFolderTest, ::testing::ValuesIn(hostile_folders()),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kinlist

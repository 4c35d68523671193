#include "run/chart_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/posix_file_system.h"
#include "host/run_error.h"
#include "host/text_channels.h"
#include "index/generations_chart.h"
#include "run/label_settings.h"
#include "test_support.h"

namespace kinlist {
namespace {

namespace fs = std::filesystem;
using testing::CurrentDir;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

// The real file system, with one folder operation that fails when asked
// to, a file that cannot be written, and a file system that cannot do the
// exchange in one step when told so.
class FaultyFiles final : public PosixFileSystem {
 public:
  std::string failing;  // the name of the operation that fails
  // No file whose name ends in this can be made: the disk is full.
  std::string failing_file;
  bool can_exchange = true;

  bool make_folder(const std::string& name) override {
    return !fails("make_folder") && PosixFileSystem::make_folder(name);
  }
  int create_new_file(const std::string& name) override {
    if (!failing_file.empty() && name.ends_with(failing_file)) return failed(ENOSPC);
    return PosixFileSystem::create_new_file(name);
  }
  bool rename_entry(const std::string& from, const std::string& to) override {
    // Putting the old folder aside works; putting the new one in fails.
    if (to == "kinlist-charts" && fails("rename_entry")) return false;
    return PosixFileSystem::rename_entry(from, to);
  }
  Exchange exchange_entries(const std::string& first, const std::string& second) override {
    if (fails("exchange_entries")) return Exchange::failed;
    if (!can_exchange) return Exchange::not_supported;
    return PosixFileSystem::exchange_entries(first, second);
  }

 private:
  // Fails once, as an input/output error.
  bool fails(const std::string& operation) {
    if (failing != operation) return false;
    failing.clear();
    failed(EIO);
    return true;
  }
};

// Every entry under a folder, by its path relative to it: a file's bytes,
// or what kind of entry it is.
using Tree = std::map<std::string, std::string>;

Tree tree(const fs::path& top) {
  Tree entries;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    const std::string path = fs::relative(entry.path(), top).string();
    if (entry.is_symlink()) {
      entries[path] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      entries[path] = "folder";
    } else {
      entries[path] = read_file(entry.path());
    }
  }
  return entries;
}

// The paths of a tree, for a failure's message: the bytes would be too many.
std::string paths(const Tree& entries) {
  std::string all;
  for (const auto& [path, bytes] : entries)
    all += path + " (" + std::to_string(bytes.size()) + ")\n";
  return all;
}

// The manifest a run writes for these chart names.
std::string manifest_of(const std::vector<std::string>& charts) {
  std::string bytes =
      "kinlist --charts wrote the files named below; a run with --charts replaces this folder "
      "whole\r\nindex.htm\r\n";
  for (const std::string& name : charts) bytes += name + "\r\n";
  return bytes;
}

struct FolderRun {
  TempDir dir;
  CurrentDir here{dir.path()};
  FaultyFiles files;
  TextChannels channels{files};
  ChartFolder charts{files, channels, ".kinlist-charts-77"};
  std::ostringstream errors;

  GenerationGrid grid;
  LabelSet labels;
  PageList pages;
  PageRecords records;
  InfoLineCounts counts{};

  // Pages in name order, each the child of the one after it, into the top
  // slots.
  void set_pages(const std::vector<std::string>& names) {
    pages = {};
    records = {};
    std::size_t slot = pages.size() - names.size();
    for (std::size_t i = 0; i < names.size(); ++i, ++slot) {
      pages[slot] = names[i];
      records[slot] = {i > 0 ? names[i - 1] : "no page", "", names[i]};
    }
  }
  // What the folder says goes to `errors`, a line each.
  bool may_replace() {
    const auto refusal = charts.refusal();
    if (refusal) errors << *refusal << "\n";
    return !refusal;
  }
  bool replace() {
    return charts.replace(grid, labels, pages, records, counts,
                          [this](const std::string& line) { errors << line << "\n"; });
  }
  // Everything of the directory that is not a page of the test.
  Tree folder_tree() const { return tree(dir.path()); }
};

// A chart's line that names its page in the heading.
std::string heading_of(const std::string& page) {
  return "quarter schedule <A HREF=\"../" + page + "\">" + page + "</A><BR>\r\n";
}

TEST(ChartFolderTest, WritesAChartForEveryPageTheListAndTheManifest) {
  FolderRun run;
  run.set_pages({"1900_a.htm", "1920_b.htm", "1920_b.htm", "1950_c.htm"});
  ASSERT_TRUE(run.replace());
  EXPECT_EQ(run.errors.str(), "");
  const auto entries = tree(run.dir / "kinlist-charts");
  std::vector<std::string> names;
  for (const auto& [name, bytes] : entries) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"1900_a.htm", "1920_b.htm", "1950_c.htm", "index.htm",
                                             "kinlist-files.txt"}))
      << "a name that two slots hold has one chart";
  EXPECT_EQ(entries.at("kinlist-files.txt"),
            manifest_of({"1900_a.htm", "1920_b.htm", "1950_c.htm"}));
  for (const std::string page : {"1900_a.htm", "1920_b.htm", "1950_c.htm"}) {
    const std::string& bytes = entries.at(page);
    EXPECT_NE(bytes.find(heading_of(page)), std::string::npos) << page;
    const auto lines = testing::crlf_lines(bytes);
    EXPECT_EQ(lines.size(), 5 + generations_chart_line_count + 3) << page;
    EXPECT_TRUE(bytes.ends_with("</HTML>\r\n")) << page;
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find('\n'), std::string::npos) << page << ": every line ends with CR LF";
    }
  }
  EXPECT_EQ(testing::list_dir(run.dir.path()), std::vector<std::string>{"kinlist-charts"})
      << "no temporary folder is left";
}

TEST(ChartFolderTest, ReplacesTheFolderWholeSoTheChartsOfGonePagesGo) {
  for (const bool can_exchange : {true, false}) {
    const char* label = can_exchange ? "exchanged in one step" : "put aside, then renamed in";
    FolderRun run;
    run.files.can_exchange = can_exchange;
    run.set_pages({"1900_a.htm", "1920_b.htm"});
    ASSERT_TRUE(run.replace()) << label;
    run.set_pages({"1900_a.htm", "1950_c.htm"});
    ASSERT_TRUE(run.replace()) << label << ": " << run.errors.str();
    const auto entries = run.folder_tree();
    std::vector<std::string> names;
    for (const auto& [name, bytes] : entries) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "kinlist-charts", "kinlist-charts/1900_a.htm", "kinlist-charts/1950_c.htm",
                         "kinlist-charts/index.htm", "kinlist-charts/kinlist-files.txt"}))
        << label;
    EXPECT_NE(entries.at("kinlist-charts/1950_c.htm").find("1900_a.htm"), std::string::npos)
        << label << ": the new chart";
  }
}

struct FolderSetup {
  const char* label;
  std::function<void(const TempDir&)> make;
  // What the refusal names; empty when the folder may be replaced.
  std::string in_the_way;
};

void make_own_folder(const TempDir& dir) {
  fs::create_directory(dir / "kinlist-charts");
  write_file(dir / "kinlist-charts" / "kinlist-files.txt", manifest_of({"1900_a.htm"}));
  write_file(dir / "kinlist-charts" / "index.htm", "list\r\n");
  write_file(dir / "kinlist-charts" / "1900_a.htm", "chart\r\n");
}

const std::vector<FolderSetup> folder_setups = {
    {"no folder", [](const TempDir&) {}, ""},
    {"an empty folder", [](const TempDir& dir) { fs::create_directory(dir / "kinlist-charts"); },
     ""},
    {"kinlist's own folder", make_own_folder, ""},
    {"a chart the manifest names is missing",
     [](const TempDir& dir) {
       make_own_folder(dir);
       fs::remove(dir / "kinlist-charts" / "1900_a.htm");
     },
     ""},
    {"a file of the user's",
     [](const TempDir& dir) {
       make_own_folder(dir);
       write_file(dir / "kinlist-charts" / "notes.txt", "mine\n");
     },
     "kinlist-charts/notes.txt"},
    {"a folder inside",
     [](const TempDir& dir) {
       make_own_folder(dir);
       fs::create_directory(dir / "kinlist-charts" / "1910_x.htm");
     },
     "kinlist-charts/1910_x.htm"},
    {"a link in place of a chart",
     [](const TempDir& dir) {
       make_own_folder(dir);
       fs::remove(dir / "kinlist-charts" / "1900_a.htm");
       fs::create_symlink("../1900_a.htm", dir / "kinlist-charts" / "1900_a.htm");
     },
     "kinlist-charts/1900_a.htm"},
    {"files but no manifest",
     [](const TempDir& dir) {
       make_own_folder(dir);
       fs::remove(dir / "kinlist-charts" / "kinlist-files.txt");
     },
     "kinlist-charts/1900_a.htm"},
    {"a manifest that is a folder",
     [](const TempDir& dir) {
       fs::create_directories(dir / "kinlist-charts" / "kinlist-files.txt");
     },
     "kinlist-charts/kinlist-files.txt"},
};

TEST(ChartFolderTest, AFolderThatHoldsWhatKinlistDidNotWriteIsLeftAlone) {
  for (const FolderSetup& setup : folder_setups) {
    FolderRun run;
    setup.make(run.dir);
    const auto before = run.folder_tree();
    const std::string refusal =
        setup.in_the_way.empty()
            ? ""
            : "kinlist: " + setup.in_the_way +
                  " was not written by kinlist; move it out of kinlist-charts and run again "
                  "(--charts replaces that folder whole)\n";
    EXPECT_EQ(run.may_replace(), setup.in_the_way.empty()) << setup.label;
    EXPECT_EQ(run.errors.str(), refusal) << setup.label;
    EXPECT_TRUE(run.folder_tree() == before) << setup.label << ": looking at it changes nothing\n"
                                             << paths(run.folder_tree());

    // Looked at again before the new folder takes the old one's place.
    run.errors.str("");
    run.set_pages({"1950_c.htm"});
    EXPECT_EQ(run.replace(), setup.in_the_way.empty()) << setup.label;
    EXPECT_EQ(run.errors.str(), refusal) << setup.label;
    if (setup.in_the_way.empty()) {
      EXPECT_TRUE(fs::exists(run.dir / "kinlist-charts" / "1950_c.htm")) << setup.label;
      EXPECT_FALSE(fs::exists(run.dir / "kinlist-charts" / "1900_a.htm")) << setup.label;
    } else {
      EXPECT_TRUE(run.folder_tree() == before) << setup.label << ": nothing of it is touched\n"
                                               << paths(run.folder_tree());
    }
  }
}

TEST(ChartFolderTest, WhatIsNotAFolderIsLeftAlone) {
  const std::vector<FolderSetup> setups = {
      {"a file", [](const TempDir& dir) { write_file(dir / "kinlist-charts", "mine\n"); }, ""},
      {"a link to a folder",
       [](const TempDir& dir) {
         fs::create_directory(dir / "elsewhere");
         fs::create_directory_symlink("elsewhere", dir / "kinlist-charts");
       },
       ""},
  };
  for (const FolderSetup& setup : setups) {
    FolderRun run;
    setup.make(run.dir);
    const auto before = run.folder_tree();
    run.set_pages({"1950_c.htm"});
    EXPECT_FALSE(run.may_replace()) << setup.label;
    EXPECT_FALSE(run.replace()) << setup.label;
    const std::string refusal =
        "kinlist: kinlist-charts is not a folder that kinlist wrote; move it away and run again\n";
    EXPECT_EQ(run.errors.str(), refusal + refusal) << setup.label;
    EXPECT_TRUE(run.folder_tree() == before) << setup.label << "\n" << paths(run.folder_tree());
  }
}

TEST(ChartFolderTest, TemporaryFoldersOfKilledRunsAreRemoved) {
  FolderRun run;
  // Killed while writing its charts: the manifest came first.
  fs::create_directory(run.dir / ".kinlist-charts-123");
  write_file(run.dir / ".kinlist-charts-123" / "kinlist-files.txt",
             manifest_of({"1900_a.htm", "1920_b.htm"}));
  write_file(run.dir / ".kinlist-charts-123" / "1900_a.htm", "a chart\r\n");
  // Killed between putting the old folder aside and renaming the new in.
  fs::create_directory(run.dir / ".kinlist-charts-456-old");
  write_file(run.dir / ".kinlist-charts-456-old" / "kinlist-files.txt", manifest_of({}));
  write_file(run.dir / ".kinlist-charts-456-old" / "index.htm", "list\r\n");
  // Killed just after making its folder.
  fs::create_directory(run.dir / ".kinlist-charts-789");
  // Not kinlist's: kept.
  fs::create_directory(run.dir / ".kinlist-charts-999");
  write_file(run.dir / ".kinlist-charts-999" / "mine.txt", "mine\n");
  write_file(run.dir / ".kinlist-charts-1000", "a file, not a folder\n");

  run.set_pages({"1950_c.htm"});
  ASSERT_TRUE(run.replace());
  EXPECT_EQ(
      testing::list_dir(run.dir.path()),
      (std::vector<std::string>{".kinlist-charts-1000", ".kinlist-charts-999", "kinlist-charts"}));
  EXPECT_EQ(run.errors.str(),
            "kinlist: .kinlist-charts-999 is left as it is: .kinlist-charts-999/mine.txt was not "
            "written by kinlist\n");
}

struct Fault {
  const char* label;
  std::function<void(FolderRun&)> set;
  // The RunError it ends with.
  int number;
  std::string report;
};

TEST(ChartFolderTest, AFailedRunLeavesTheOldFolderWhole) {
  const std::string io_error = ": Input/output error";
  const std::string disk_full = ": No space left on device";
  const std::vector<Fault> faults = {
      {"the temporary folder cannot be made",
       [](FolderRun& run) { run.files.failing = "make_folder"; }, error_number::cannot_open,
       "cannot create the folder \".kinlist-charts-77\"" + io_error},
      {"the manifest cannot be written",
       [](FolderRun& run) { run.files.failing_file = "kinlist-files.txt"; },
       error_number::disk_full,
       "cannot create \".kinlist-charts-77/kinlist-files.txt\"" + disk_full},
      {"a chart cannot be written", [](FolderRun& run) { run.files.failing_file = "/1950_c.htm"; },
       error_number::disk_full, "cannot create \".kinlist-charts-77/1950_c.htm\"" + disk_full},
      {"the list cannot be written",
       [](FolderRun& run) { run.files.failing_file = "77/index.htm"; }, error_number::disk_full,
       "cannot create \".kinlist-charts-77/index.htm\"" + disk_full},
      {"the exchange fails", [](FolderRun& run) { run.files.failing = "exchange_entries"; },
       error_number::io_error,
       "cannot exchange \".kinlist-charts-77\" and \"kinlist-charts\"" + io_error},
      {"renaming the new folder in fails, after the old was put aside",
       [](FolderRun& run) {
         run.files.can_exchange = false;
         run.files.failing = "rename_entry";
       },
       error_number::io_error,
       "cannot rename \".kinlist-charts-77\" to \"kinlist-charts\"" + io_error},
  };
  for (const Fault& fault : faults) {
    FolderRun run;
    run.set_pages({"1900_a.htm", "1920_b.htm"});
    ASSERT_TRUE(run.replace()) << fault.label;
    const auto before = run.folder_tree();
    run.set_pages({"1900_a.htm", "1950_c.htm"});
    fault.set(run);
    try {
      run.replace();
      ADD_FAILURE() << fault.label << ": nothing raised";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number(), fault.number) << fault.label;
      EXPECT_EQ(error.what(), fault.report) << fault.label;
    }
    EXPECT_TRUE(run.folder_tree() == before)
        << fault.label << ": the old folder is whole and no temporary folder is left\n"
        << paths(run.folder_tree());
  }
}

}  // namespace
}  // namespace kinlist

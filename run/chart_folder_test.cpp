#include "run/chart_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "charts/chart_manifest.h"
#include "charts/content_hash.h"
#include "host/posix_file_system.h"
#include "host/run_error.h"
#include "host/text_channels.h"
#include "pages/labels.h"
#include "test_support.h"

namespace kinlist {
namespace {

namespace fs = std::filesystem;
using testing::CurrentDir;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

// The process ends at this moment, as SIGKILL ends it: nothing after it
// runs, no RunError is caught, nothing is cleaned up.
struct Killed {};

// The real file system, with one folder operation that fails when asked
// to, a file that cannot be written, a file system that cannot do the
// exchange in one step when told so, and a death at the n-th step that
// changes the disk (a write then stores half of its bytes).
class FaultyFiles final : public PosixFileSystem {
 public:
  std::string failing;  // the name of the operation that fails
  // No file whose name ends in this can be made: the disk is full.
  std::string failing_file;
  bool can_exchange = true;
  // A page of this name cannot be opened: it is not the user's to read.
  std::string unreadable;
  // The step to die at, from 1; 0 for none. `steps` counts them.
  int kill_at = 0;
  int steps = 0;

  int open_for_reading(const std::string& name) override {
    if (name == unreadable) return failed(EACCES);
    return PosixFileSystem::open_for_reading(name);
  }
  bool make_folder(const std::string& name) override {
    step();
    return !fails("make_folder") && PosixFileSystem::make_folder(name);
  }
  int create_new_file(const std::string& name) override {
    step();
    if (!failing_file.empty() && name.ends_with(failing_file)) return failed(ENOSPC);
    return PosixFileSystem::create_new_file(name);
  }
  std::ptrdiff_t write(int handle, std::span<const char> bytes) override {
    if (++steps == kill_at) {
      PosixFileSystem::write(handle, bytes.first(bytes.size() / 2));
      PosixFileSystem::close(handle);
      throw Killed{};
    }
    return PosixFileSystem::write(handle, bytes);
  }
  bool remove_file(const std::string& name) override {
    step();
    return PosixFileSystem::remove_file(name);
  }
  bool remove_folder(const std::string& name) override {
    step();
    return PosixFileSystem::remove_folder(name);
  }
  bool rename_entry(const std::string& from, const std::string& to) override {
    step();
    // Putting the old folder aside works; putting the new one in fails.
    if (to == "kinlist-charts" && fails("rename_entry")) return false;
    return PosixFileSystem::rename_entry(from, to);
  }
  Exchange exchange_entries(const std::string& first, const std::string& second) override {
    step();
    if (fails("exchange_entries")) return Exchange::failed;
    if (!can_exchange) return Exchange::not_supported;
    return PosixFileSystem::exchange_entries(first, second);
  }

 private:
  void step() {
    if (++steps == kill_at) throw Killed{};
  }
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

// The part of a tree under one folder, by the paths within it.
Tree subtree(const Tree& entries, const std::string& folder) {
  Tree part;
  for (const auto& [path, bytes] : entries) {
    if (path.starts_with(folder + "/")) part[path.substr(folder.size() + 1)] = bytes;
  }
  return part;
}

// The paths of a tree, for a failure's message: the bytes would be too many.
std::string paths(const Tree& entries) {
  std::string all;
  for (const auto& [path, bytes] : entries)
    all += path + " (" + std::to_string(bytes.size()) + ")\n";
  return all;
}

std::vector<std::string> names_of(const Tree& entries) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : entries) names.push_back(name);
  return names;
}

// A person's page, whose parents section links the pages named.
std::string person_page(const std::string& title, const std::vector<std::string>& parents = {}) {
  std::string page = "<TITLE>" + title + "</TITLE>\n<b>parents</b>\n";
  for (const std::string& parent : parents) page += "<a href=\"" + parent + "\">p</a>\n<BR>\n";
  return page + "<HR>\n";
}

struct FolderRun {
  TempDir dir;
  CurrentDir here{dir.path()};
  FaultyFiles files;
  TextChannels channels{files};
  ChartFolder charts{files, channels, ".kinlist-charts-77", ChartOptions{}};
  std::ostringstream said;
  LabelSet labels;

  // What the folder says goes to `said`, a line each.
  ChartFolder::Say say() {
    return [this](const std::string& line) { said << line << "\n"; };
  }
  bool may_replace() {
    const auto refusal = charts.refusal();
    if (refusal) said << *refusal << "\n";
    return !refusal;
  }
  // What the run puts in place once the new folder is (the index).
  ChartFolder::Commit commit = [] {};
  bool replace() { return charts.replace(labels, say(), {}, commit); }
  void remove_leftovers() {
    std::vector<FolderEntry> entries;
    files.entries(".", entries);
    remove_chart_leftovers(files, entries, say());
  }
  Tree folder_tree() const { return tree(dir.path()); }
  Tree charts_tree() const { return subtree(folder_tree(), "kinlist-charts"); }
};

// Two people and a wedding; then the family a year on, with a page
// removed and one more.
void write_first_family(const TempDir& dir) {
  write_file(dir / "1900_a.htm", person_page("Albert Smit (1900-1970)"));
  write_file(dir / "1920_b.htm", person_page("Bertha Smit (1920-2000)", {"1900_a.htm"}));
  write_file(dir / "1945_wedding.htm",
             "<TITLE>The wedding</TITLE>\n<a href=\"1920_b.htm\">Bertha</a>\n");
}
void write_second_family(const TempDir& dir) {
  fs::remove(dir / "1920_b.htm");
  write_file(dir / "1950_c.htm", person_page("Cornelis Smit (1950-)", {"1900_a.htm"}));
}

TEST(ChartFolderTest, WritesEveryChartWithAManifestOfSizesAndHashes) {
  FolderRun run;
  write_first_family(run.dir);
  ASSERT_TRUE(run.replace());
  EXPECT_EQ(run.said.str(), "");
  const Tree charts = run.charts_tree();
  EXPECT_EQ(names_of(charts),
            (std::vector<std::string>{"1900_a.htm", "1920_b.htm", "1945_wedding.htm", "charts.css",
                                      "family.htm", "index.htm", "kinlist-files.txt"}));
  const Manifest manifest = read_manifest(charts.at("kinlist-files.txt"));
  EXPECT_EQ(manifest.form, Manifest::Form::sized);
  EXPECT_TRUE(manifest.complete);
  std::vector<std::string> listed;
  for (const ManifestEntry& entry : manifest.entries) {
    listed.push_back(entry.name);
    EXPECT_EQ(entry.size, charts.at(entry.name).size()) << entry.name;
    EXPECT_EQ(entry.hash, content_hash(charts.at(entry.name))) << entry.name;
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"1900_a.htm", "1920_b.htm", "1945_wedding.htm",
                                              "charts.css", "family.htm", "index.htm"}));
  std::vector<ChartFile> in_order;
  for (const std::string& name : listed) in_order.push_back({name, charts.at(name)});
  EXPECT_EQ(charts.at("kinlist-files.txt"),
            manifest_text(in_order) + std::string(manifest_end_line))
      << "a line each, in name order";
  EXPECT_NE(charts.at("1920_b.htm").find("<a class=\"name\" href=\"1900_a.htm\">Albert "),
            std::string::npos)
      << "the chart names the parent";
  EXPECT_EQ(
      testing::list_dir(run.dir.path()),
      (std::vector<std::string>{"1900_a.htm", "1920_b.htm", "1945_wedding.htm", "kinlist-charts"}))
      << "no temporary folder is left, no page is touched";
}

TEST(ChartFolderTest, APageThatCannotBeReadIsNamed) {
  FolderRun run;
  write_first_family(run.dir);
  run.files.unreadable = "1920_b.htm";
  ASSERT_TRUE(run.replace());
  EXPECT_EQ(run.said.str(),
            "kinlist: the charts could not read 1920_b.htm (cannot open \"1920_b.htm\" for "
            "reading: Permission denied), so they show of it only what other pages say\n");
  // Its chart stays, so that no link to it leads nowhere, but knows nothing
  // of its parents.
  const Tree charts = run.charts_tree();
  ASSERT_TRUE(charts.contains("1920_b.htm"));
  EXPECT_EQ(charts.at("1920_b.htm").find("Albert"), std::string::npos);
}

TEST(ChartFolderTest, ReplacesTheFolderWholeSoTheChartsOfGonePagesGo) {
  for (const bool can_exchange : {true, false}) {
    SCOPED_TRACE(can_exchange ? "exchanged in one step" : "put aside, then renamed in");
    FolderRun run;
    run.files.can_exchange = can_exchange;
    write_first_family(run.dir);
    ASSERT_TRUE(run.replace());
    write_second_family(run.dir);
    ASSERT_TRUE(run.replace()) << run.said.str();
    EXPECT_EQ(
        names_of(run.charts_tree()),
        (std::vector<std::string>{"1900_a.htm", "1945_wedding.htm", "1950_c.htm", "charts.css",
                                  "family.htm", "index.htm", "kinlist-files.txt"}));
    EXPECT_EQ(testing::list_dir(run.dir.path()),
              (std::vector<std::string>{"1900_a.htm", "1945_wedding.htm", "1950_c.htm",
                                        "kinlist-charts"}));
  }
}

struct FolderSetup {
  const char* label;
  std::function<void(const TempDir&)> make;
  // What the refusal says; empty when the folder may be replaced.
  std::string refusal;
};

// The folder as kinlist writes it, from the first family.
void make_own_folder(const TempDir& dir) {
  const CurrentDir here(dir.path());
  FaultyFiles files;
  TextChannels channels{files};
  ChartFolder charts{files, channels, ".kinlist-charts-1", ChartOptions{}};
  ASSERT_TRUE(charts.replace(LabelSet{}, [](const std::string&) {}));
}

// Kinlist's own folder with a chart of more than 64 MB, as the wall of a
// large family is, and its line in the manifest: zero bytes but the last
// (a file with a hole, which takes no room on the disk).
void make_folder_with_large_chart(const TempDir& dir) {
  make_own_folder(dir);
  constexpr std::uint64_t size = 65 * 1024 * 1024;
  const fs::path chart = dir / "kinlist-charts" / "1800_large.htm";
  write_file(chart, "");
  fs::resize_file(chart, size - 1);
  std::ofstream(chart, std::ios::binary | std::ios::app) << 'x';
  ContentHasher hasher;
  const std::string zeros(1024 * 1024, '\0');
  for (std::uint64_t left = size - 1; left > 0;
       left -= std::min<std::uint64_t>(left, zeros.size())) {
    hasher.add(std::string_view(zeros).substr(0, left));
  }
  hasher.add("x");
  const fs::path manifest = dir / "kinlist-charts" / "kinlist-files.txt";
  const std::string listed =
      std::to_string(size) + " " + content_hash_text(hasher.value()) + " 1800_large.htm\r\n";
  std::string text = read_file(manifest);
  text.insert(text.find("\r\n") + 2, listed);
  write_file(manifest, text);
}

std::string not_written(const std::string& path) {
  return "kinlist: " + path +
         " was not written by kinlist; move it out of kinlist-charts and run again (--charts "
         "replaces that folder whole)\n";
}

std::string changed(const std::string& path) {
  return "kinlist: " + path +
         " was changed after kinlist wrote it; move it out of kinlist-charts to keep it, or delete "
         "it, and run again (--charts replaces that folder whole)\n";
}

const std::string manifest_of_1_02 =
    "kinlist --charts wrote the files named below; a run with --charts replaces this folder "
    "whole\r\nindex.htm\r\n1900_a.htm\r\n";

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
    {"a chart of more than 64 MB", make_folder_with_large_chart, ""},
    {"the folder of kinlist 1.02, its manifest of names",
     [](const TempDir& dir) {
       fs::create_directory(dir / "kinlist-charts");
       write_file(dir / "kinlist-charts" / "kinlist-files.txt", manifest_of_1_02);
       write_file(dir / "kinlist-charts" / "index.htm", "list\r\n");
       write_file(dir / "kinlist-charts" / "1900_a.htm", "chart\r\n");
     },
     ""},
    {"a file of the user's",
     [](const TempDir& dir) {
       make_own_folder(dir);
       write_file(dir / "kinlist-charts" / "notes.txt", "mine\n");
     },
     not_written("kinlist-charts/notes.txt")},
    {"a chart changed, its size kept",
     [](const TempDir& dir) {
       make_own_folder(dir);
       std::string chart = read_file(dir / "kinlist-charts" / "1920_b.htm");
       chart[chart.find("Bertha")] = 'b';
       write_file(dir / "kinlist-charts" / "1920_b.htm", chart);
     },
     changed("kinlist-charts/1920_b.htm")},
    {"a note added to a chart",
     [](const TempDir& dir) {
       make_own_folder(dir);
       write_file(dir / "kinlist-charts" / "index.htm",
                  read_file(dir / "kinlist-charts" / "index.htm") + "<p>my note</p>\r\n");
     },
     changed("kinlist-charts/index.htm")},
    {"a folder inside",
     [](const TempDir& dir) {
       make_own_folder(dir);
       fs::create_directory(dir / "kinlist-charts" / "1910_x.htm");
     },
     not_written("kinlist-charts/1910_x.htm")},
    {"a link in place of a chart",
     [](const TempDir& dir) {
       make_own_folder(dir);
       fs::remove(dir / "kinlist-charts" / "1900_a.htm");
       fs::create_symlink("../1900_a.htm", dir / "kinlist-charts" / "1900_a.htm");
     },
     not_written("kinlist-charts/1900_a.htm")},
    {"files but no manifest",
     [](const TempDir& dir) {
       make_own_folder(dir);
       fs::remove(dir / "kinlist-charts" / "kinlist-files.txt");
     },
     not_written("kinlist-charts/1900_a.htm")},
    {"a manifest of the user's",
     [](const TempDir& dir) {
       make_own_folder(dir);
       write_file(dir / "kinlist-charts" / "kinlist-files.txt", "my list\n");
     },
     not_written("kinlist-charts/kinlist-files.txt")},
    {"a manifest that is a folder",
     [](const TempDir& dir) {
       fs::create_directories(dir / "kinlist-charts" / "kinlist-files.txt");
     },
     not_written("kinlist-charts/kinlist-files.txt")},
};

TEST(ChartFolderTest, AFolderThatHoldsWhatKinlistDidNotWriteIsLeftAlone) {
  for (const FolderSetup& setup : folder_setups) {
    SCOPED_TRACE(setup.label);
    FolderRun run;
    write_first_family(run.dir);
    setup.make(run.dir);
    const auto before = run.folder_tree();
    EXPECT_EQ(run.may_replace(), setup.refusal.empty());
    EXPECT_EQ(run.said.str(), setup.refusal);
    EXPECT_TRUE(run.folder_tree() == before) << "looking at it changes nothing\n"
                                             << paths(run.folder_tree());

    // Should it come about while the run is at work, after that look: a
    // look at the names just before the new folder takes the old one's
    // place finds what is not kinlist's, and a changed file is found once
    // the old folder is put aside, which is then kept, not removed.
    run.said.str("");
    write_second_family(run.dir);
    const auto pages = run.folder_tree();
    const bool changed_file = setup.refusal.find("was changed") != std::string::npos;
    EXPECT_EQ(run.replace(), setup.refusal.empty() || changed_file);
    if (setup.refusal.empty()) {
      EXPECT_EQ(run.said.str(), "");
      EXPECT_TRUE(fs::exists(run.dir / "kinlist-charts" / "1950_c.htm"));
      EXPECT_FALSE(fs::exists(run.dir / "kinlist-charts" / "1920_b.htm"));
    } else if (changed_file) {
      const std::string path = setup.refusal.substr(9, setup.refusal.find(' ', 9) - 9);
      const std::string kept = ".kinlist-charts-77/" + path.substr(path.find('/') + 1);
      EXPECT_EQ(run.said.str(), "kinlist: the charts replaced are kept in .kinlist-charts-77: " +
                                    kept + " was changed after kinlist wrote it; move " + kept +
                                    " out of it, and the next run removes the rest\n");
      EXPECT_EQ(read_file(run.dir / kept), pages.at(path)) << "the changed file is kept";
      EXPECT_TRUE(fs::exists(run.dir / "kinlist-charts" / "1950_c.htm"));
    } else {
      EXPECT_EQ(run.said.str(), setup.refusal);
      EXPECT_TRUE(run.folder_tree() == pages) << "nothing of it is touched\n"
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
    SCOPED_TRACE(setup.label);
    FolderRun run;
    write_first_family(run.dir);
    setup.make(run.dir);
    const auto before = run.folder_tree();
    EXPECT_FALSE(run.may_replace());
    EXPECT_FALSE(run.replace());
    const std::string refusal =
        "kinlist: kinlist-charts is not a folder that kinlist wrote; move it away and run again\n";
    EXPECT_EQ(run.said.str(), refusal + refusal);
    EXPECT_TRUE(run.folder_tree() == before) << paths(run.folder_tree());
  }
}

// Makes kinlist's own folder and puts it where a killed run would have
// left it, under `name`.
void make_left_over(const TempDir& dir, const std::string& name) {
  make_own_folder(dir);
  fs::rename(dir / "kinlist-charts", dir / name);
}

std::string kept(const std::string& folder, const std::string& words, const std::string& path) {
  return "kinlist: " + folder + " is left as it is: " + path + " " + words +
         "; it holds charts that a run of kinlist --charts left; move " + path +
         " out of it, and the next run removes the rest\n";
}

struct LeftoverCase {
  const char* label;
  std::function<void(const TempDir&)> make;
  std::vector<std::string> left;  // what stays in the directory besides the pages
  std::string said;
};

TEST(ChartFolderTest, WhatKilledRunsLeftIsRemovedByTheNextRun) {
  const std::string folder = ".kinlist-charts-123";
  const std::vector<LeftoverCase> cases = {
      {"killed just after it made its folder",
       [&](const TempDir& dir) { fs::create_directory(dir / folder); },
       {},
       ""},
      {"killed while it wrote the manifest, the folder's first file",
       [&](const TempDir& dir) {
         fs::create_directory(dir / folder);
         write_file(dir / folder / "kinlist-files.txt", "kinlist --charts wrote the fi");
       },
       {},
       ""},
      {"killed while it wrote a chart: the manifest not ended, the chart cut short",
       [&](const TempDir& dir) {
         make_left_over(dir, folder);
         const std::string manifest = read_file(dir / folder / "kinlist-files.txt");
         write_file(dir / folder / "kinlist-files.txt",
                    manifest.substr(0, manifest.size() - std::string(manifest_end_line).size()));
         const std::string chart = read_file(dir / folder / "1920_b.htm");
         write_file(dir / folder / "1920_b.htm", chart.substr(0, chart.size() / 3));
         fs::remove(dir / folder / "index.htm");
       },
       {},
       ""},
      {"killed while it wrote a file in pieces: its part beside the charts",
       [&](const TempDir& dir) {
         make_left_over(dir, folder);
         const std::string manifest = read_file(dir / folder / "kinlist-files.txt");
         write_file(dir / folder / "kinlist-files.txt",
                    manifest.substr(0, manifest.size() - std::string(manifest_end_line).size()));
         fs::rename(dir / folder / "index.htm", dir / folder / "kinlist-part.tmp");
       },
       {},
       ""},
      {"killed while it removed the folder it replaced: the manifest goes last",
       [&](const TempDir& dir) {
         make_left_over(dir, folder);
         fs::remove(dir / folder / "1900_a.htm");
         fs::remove(dir / folder / "charts.css");
       },
       {},
       ""},
      {"kinlist 1.02 killed while it removed the folder it replaced, its manifest gone first",
       [&](const TempDir& dir) {
         fs::create_directory(dir / folder);
         write_file(dir / folder / "index.htm",
                    "<HTML>\r\n<BODY BGCOLOR=\"BEIGE\">\r\n<FONT FACE=\"ARIAL\" SIZE=3>\r\n"
                    "<A HREF=\"../index.htm\">INDEX</A> &nbsp;&nbsp;&nbsp;&nbsp; quarter "
                    "schedule<BR>\r\n<HR>\r\n");
         fs::copy_file(dir / folder / "index.htm", dir / folder / "1900_a.htm");
       },
       {},
       ""},
      {"killed between putting the old folder aside and renaming the new one in",
       [&](const TempDir& dir) {
         make_left_over(dir, ".kinlist-charts-123-old");
         make_left_over(dir, folder);
       },
       {"kinlist-charts"},
       ""},
      {"a file of the user's in a folder that was kept",
       [&](const TempDir& dir) {
         make_left_over(dir, folder);
         write_file(dir / folder / "mine.txt", "mine\n");
       },
       {folder},
       kept(folder, "was not written by kinlist", folder + "/mine.txt")},
      {"a part of a file in a folder that was in place",
       [&](const TempDir& dir) {
         make_left_over(dir, folder);
         write_file(dir / folder / "kinlist-part.tmp", "a part\r\n");
       },
       {folder},
       kept(folder, "was not written by kinlist", folder + "/kinlist-part.tmp")},
      {"a chart changed in a folder that was in place",
       [&](const TempDir& dir) {
         make_left_over(dir, folder);
         write_file(dir / folder / "1900_a.htm", "my own chart\r\n");
       },
       {folder},
       kept(folder, "was changed after kinlist wrote it", folder + "/1900_a.htm")},
      {"a chart changed to the same length in a folder whose manifest was not ended",
       [&](const TempDir& dir) {
         make_left_over(dir, folder);
         const std::string manifest = read_file(dir / folder / "kinlist-files.txt");
         write_file(dir / folder / "kinlist-files.txt",
                    manifest.substr(0, manifest.size() - std::string(manifest_end_line).size()));
         const std::string chart = read_file(dir / folder / "1900_a.htm");
         write_file(dir / folder / "1900_a.htm", std::string(chart.size(), 'x'));
       },
       {folder},
       kept(folder, "was changed after kinlist wrote it", folder + "/1900_a.htm")},
      {"names like them that a run never makes",
       [&](const TempDir& dir) {
         write_file(dir / ".kinlist-charts-1000", "a file, not a folder\n");
         fs::create_directory(dir / ".kinlist-charts-mine");
         fs::create_directory(dir / ".kinlist-charts-12-older");
       },
       {".kinlist-charts-1000", ".kinlist-charts-12-older", ".kinlist-charts-mine"},
       ""},
  };
  for (const LeftoverCase& c : cases) {
    SCOPED_TRACE(c.label);
    FolderRun run;
    write_first_family(run.dir);
    c.make(run.dir);
    run.remove_leftovers();
    EXPECT_EQ(run.said.str(), c.said);
    std::vector<std::string> left;
    for (const std::string& name : testing::list_dir(run.dir.path())) {
      if (!name.ends_with(".htm")) left.push_back(name);
    }
    EXPECT_EQ(left, c.left);
  }
}

TEST(ChartFolderTest, TheFolderPutAsideComesBackWhereNoneTookItsPlace) {
  FolderRun run;
  write_first_family(run.dir);
  make_left_over(run.dir, ".kinlist-charts-123-old");
  const Tree aside = subtree(run.folder_tree(), ".kinlist-charts-123-old");
  run.remove_leftovers();
  EXPECT_TRUE(run.charts_tree() == aside) << paths(run.charts_tree());

  // Where a folder stands in its place, the one put aside goes.
  fs::copy(run.dir / "kinlist-charts", run.dir / ".kinlist-charts-124-old");
  fs::remove(run.dir / "kinlist-charts" / "1900_a.htm");
  const Tree in_place = run.charts_tree();
  run.remove_leftovers();
  EXPECT_TRUE(run.charts_tree() == in_place);
  EXPECT_FALSE(fs::exists(run.dir / ".kinlist-charts-124-old"));
  EXPECT_EQ(run.said.str(), "");
}

struct Fault {
  const char* label;
  std::function<void(FolderRun&)> set;
  // The RunError it ends with.
  int number;
  std::string report;
};

const std::string index_failure = "cannot write \"index.htm\": Input/output error";

// The run's commit, the index put in place, fails: the old charts come back.
void index_not_put_in_place() { throw RunError(error_number::io_error, index_failure); }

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
      {"the index cannot be put in place once the folders are exchanged",
       [](FolderRun& run) { run.commit = index_not_put_in_place; }, error_number::io_error,
       index_failure},
      {"the index cannot be put in place once the folders are renamed",
       [](FolderRun& run) {
         run.files.can_exchange = false;
         run.commit = index_not_put_in_place;
       },
       error_number::io_error, index_failure},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.label);
    FolderRun run;
    write_first_family(run.dir);
    ASSERT_TRUE(run.replace());
    write_second_family(run.dir);
    const auto before = run.folder_tree();
    fault.set(run);
    try {
      run.replace();
      ADD_FAILURE() << "nothing raised";
    } catch (const RunError& error) {
      EXPECT_EQ(error.number(), fault.number);
      EXPECT_EQ(error.what(), fault.report);
    }
    EXPECT_TRUE(run.folder_tree() == before)
        << "the old folder is whole and no temporary folder is left\n"
        << paths(run.folder_tree());
  }
}

// The folder that a run writes in a fresh copy of the directory.
Tree written_folder(const std::function<void(const TempDir&)>& pages) {
  FolderRun run;
  pages(run.dir);
  EXPECT_TRUE(run.replace());
  return run.charts_tree();
}

// A run is killed at each step that changes the disk, in turn: writing its
// folder (each write stopped half-way), exchanging it with the old one (or
// the two renames), removing the old one. Each time kinlist-charts is the
// old folder or the new one, whole (or, between the two renames, missing,
// which the next run's look at the leftovers mends), and the next run
// removes every leftover without a word and writes the new folder.
TEST(ChartFolderTest, AKillAtAnyStepLeavesNothingTheNextRunDoesNotClearUp) {
  const Tree old_folder = written_folder(write_first_family);
  const Tree new_folder = written_folder([](const TempDir& dir) {
    write_first_family(dir);
    write_second_family(dir);
  });
  for (const bool can_exchange : {true, false}) {
    int killed = 0;
    for (int step = 1;; ++step) {
      SCOPED_TRACE(std::string(can_exchange ? "exchanged" : "renamed") + ", killed at step " +
                   std::to_string(step));
      FolderRun run;
      run.files.can_exchange = can_exchange;
      write_first_family(run.dir);
      ASSERT_TRUE(run.replace());
      write_second_family(run.dir);
      run.files.steps = 0;
      run.files.kill_at = step;
      try {
        run.replace();
        break;  // every step was reached
      } catch (const Killed&) {
        ++killed;
      }
      const bool in_place = fs::exists(run.dir / "kinlist-charts");
      EXPECT_TRUE(in_place || !can_exchange) << "a folder always stands in place";
      if (in_place) {
        const Tree charts = run.charts_tree();
        EXPECT_TRUE(charts == old_folder || charts == new_folder) << paths(charts);
      }

      // The next run, of another process.
      FaultyFiles files;
      TextChannels channels(files);
      ChartFolder next(files, channels, ".kinlist-charts-78", ChartOptions{});
      std::ostringstream said;
      const auto say = [&](const std::string& line) { said << line << "\n"; };
      std::vector<FolderEntry> entries;
      files.entries(".", entries);
      remove_chart_leftovers(files, entries, say);
      const Tree charts = run.charts_tree();
      EXPECT_TRUE(charts == old_folder || charts == new_folder) << paths(charts);
      EXPECT_EQ(next.refusal(), std::nullopt);
      EXPECT_TRUE(next.replace(LabelSet{}, say));
      EXPECT_EQ(said.str(), "") << "no word of kinlist's own files";
      EXPECT_TRUE(run.charts_tree() == new_folder);
      EXPECT_EQ(testing::list_dir(run.dir.path()),
                (std::vector<std::string>{"1900_a.htm", "1945_wedding.htm", "1950_c.htm",
                                          "kinlist-charts"}));
    }
    EXPECT_GT(killed, 20) << "the steps of writing, exchanging and removing";
  }
}

}  // namespace
}  // namespace kinlist

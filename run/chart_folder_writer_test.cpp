#include "run/chart_folder_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/chart_manifest.h"
#include "fakes.h"
#include "host/memory_file_system.h"
#include "host/run_error.h"
#include "run/chart_folder_look.h"

namespace kinlist {
namespace {

const std::string manifest_name = "new/kinlist-files.txt";

const std::string part_name = "new/kinlist-part.tmp";

// Files in memory that hold the folder to its manifest at every file made
// or renamed into place: the manifest as it stands names the file and lacks
// its end line. The part of a file in pieces is no file of the folder.
class CheckedFiles final : public MemoryFileSystem {
 public:
  std::vector<std::string> made;  // the files, as they were made
  int manifest_writes = 0;
  std::vector<std::string> faults;  // what was wrong at each making

  int create_new_file(const std::string& name) override {
    if (name != manifest_name && name != part_name) check_named(name);
    return MemoryFileSystem::create_new_file(name);
  }
  bool rename_entry(const std::string& from, const std::string& to) override {
    if (from != part_name) faults.push_back(from + ": renamed");
    check_named(to);
    return MemoryFileSystem::rename_entry(from, to);
  }
  void check_named(const std::string& name) {
    made.push_back(name);
    const Manifest manifest = read_manifest(files.at(manifest_name));
    if (manifest.complete) faults.push_back(name + ": made after the end line");
    if (manifest.find(name.substr(4)) == nullptr) faults.push_back(name + ": not named yet");
  }
  std::ptrdiff_t write(int handle, std::span<const char> bytes) override {
    const std::ptrdiff_t written = MemoryFileSystem::write(handle, bytes);
    if (files.at(manifest_name).ends_with(std::string_view(bytes.data(), bytes.size()))) {
      ++manifest_writes;
    }
    return written;
  }
};

// Five files of 10 to 50 bytes, in name order.
std::vector<ChartFile> some_files() {
  std::vector<ChartFile> charts;
  for (const char digit : std::string("12345")) {
    charts.push_back({std::string("190") + digit + ".htm",
                      std::string(static_cast<std::size_t>(digit - '0') * 10, digit)});
  }
  return charts;
}

// The same with the third and the fifth in pieces, as make_chart_files()
// hands out a large file.
std::vector<ChartFile> some_files_in_pieces() {
  std::vector<ChartFile> pieces;
  for (ChartFile& file : some_files()) {
    if (file.name != "1903.htm" && file.name != "1905.htm") {
      pieces.push_back(std::move(file));
      continue;
    }
    for (std::size_t at = 0; at < file.bytes.size(); at += 13) {
      pieces.push_back({file.name, file.bytes.substr(at, 13), at + 13 < file.bytes.size()});
    }
  }
  return pieces;
}

TEST(ChartFolderWriterTest, NamesEachFileBeforeItIsMadeAndEndsTheManifestLast) {
  const struct {
    const char* label;
    std::size_t window;
    int manifest_writes;
  } cases[] = {
      {"each file written as it comes", 1, 6},
      {"two or three files a write", 45, 3},
      {"the whole folder in one window", ChartFolderWriter::default_window, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CheckedFiles files;
    files.folders.insert("new");
    ChartFolderWriter writer(files, "new", {}, c.window);
    for (ChartFile& file : some_files()) writer.add(std::move(file));
    writer.finish();

    EXPECT_EQ(files.faults, std::vector<std::string>{});
    EXPECT_EQ(files.made, (std::vector<std::string>{"new/1901.htm", "new/1902.htm", "new/1903.htm",
                                                    "new/1904.htm", "new/1905.htm"}));
    EXPECT_EQ(files.files.at(manifest_name),
              manifest_text(some_files()) + std::string(manifest_end_line))
        << "the same bytes, whatever the window";
    for (const ChartFile& file : some_files()) {
      EXPECT_EQ(files.files.at("new/" + file.name), file.bytes);
    }
    EXPECT_EQ(files.manifest_writes, c.manifest_writes);
    EXPECT_EQ(files.open_handles(), 0u);
  }
}

TEST(ChartFolderWriterTest, AFileInPiecesIsNamedBeforeItTakesItsName) {
  for (const std::size_t window : {std::size_t{1}, ChartFolderWriter::default_window}) {
    SCOPED_TRACE("window " + std::to_string(window));
    CheckedFiles files;
    files.folders.insert("new");
    ChartFolderWriter writer(files, "new", {}, window);
    for (ChartFile& piece : some_files_in_pieces()) writer.add(std::move(piece));
    writer.finish();

    EXPECT_EQ(files.faults, std::vector<std::string>{});
    EXPECT_EQ(files.made, (std::vector<std::string>{"new/1901.htm", "new/1902.htm", "new/1903.htm",
                                                    "new/1904.htm", "new/1905.htm"}));
    EXPECT_EQ(files.files.at(manifest_name),
              manifest_text(some_files()) + std::string(manifest_end_line));
    for (const ChartFile& file : some_files()) {
      EXPECT_EQ(files.files.at("new/" + file.name), file.bytes);
    }
    EXPECT_EQ(files.files.count(part_name), 0u);
    EXPECT_EQ(files.open_handles(), 0u);
  }
}

// Files in memory where the process dies at the n-th step that changes
// them, as a killed run does: a write then stores half of its bytes.
class DyingFiles final : public MemoryFileSystem {
 public:
  struct Killed {};
  int kill_at = 0;
  int steps = 0;

  int create_new_file(const std::string& name) override {
    step();
    return MemoryFileSystem::create_new_file(name);
  }
  std::ptrdiff_t write(int handle, std::span<const char> bytes) override {
    if (++steps == kill_at) {
      MemoryFileSystem::write(handle, bytes.first(bytes.size() / 2));
      throw Killed{};
    }
    return MemoryFileSystem::write(handle, bytes);
  }
  bool rename_entry(const std::string& from, const std::string& to) override {
    step();
    return MemoryFileSystem::rename_entry(from, to);
  }

 private:
  void step() {
    if (++steps == kill_at) throw Killed{};
  }
};

TEST(ChartFolderWriterTest, AKillAtAnyStepLeavesAFolderThatALookTakesForKinlists) {
  int killed = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    DyingFiles files;
    files.folders.insert("new");
    files.kill_at = step;
    try {
      ChartFolderWriter writer(files, "new", {}, 25);
      for (ChartFile& piece : some_files_in_pieces()) writer.add(std::move(piece));
      writer.finish();
      break;  // every step was reached
    } catch (const DyingFiles::Killed&) {
      ++killed;
    }
    ChartFolderLook look(files);
    EXPECT_EQ(look.foreign_entry("new", ChartFolderRole::left_over), std::nullopt);
    look.remove_folder("new");
    EXPECT_EQ(files.folders.count("new"), 0u);
  }
  EXPECT_GT(killed, 12) << "the manifest's writes, the files and the pieces";
}

TEST(ChartFolderWriterTest, AFailureOrAStopLeavesNoFileOpenAndTheManifestUnended) {
  const struct {
    const char* label;
    std::string full;  // the file that fills the disk
    std::size_t capacity;
    bool stopped;
    std::string report;
  } cases[] = {
      {"a chart fills the disk", "new/1904.htm", 10, false,
       "cannot write \"new/1904.htm\": No space left on device"},
      {"the manifest fills the disk", manifest_name, 200, false,
       "cannot write \"new/kinlist-files.txt\": No space left on device"},
      {"a piece fills the disk", part_name, 20, false,
       "cannot write \"new/kinlist-part.tmp\": No space left on device"},
      {"Ctrl+C", "", 0, true, ""},
  };
  for (const auto& c : cases) {
    for (const std::size_t window : {std::size_t{1}, ChartFolderWriter::default_window}) {
      SCOPED_TRACE(std::string(c.label) + ", window " + std::to_string(window));
      MemoryFileSystem files;
      files.folders.insert("new");
      if (!c.full.empty()) files.capacity[c.full] = c.capacity;
      testing::FakeWaitHost waits;
      if (c.stopped) waits.breaks = {0};
      try {
        ChartFolderWriter writer(files, "new", StopPoint(waits), window);
        for (ChartFile& file : some_files_in_pieces()) writer.add(std::move(file));
        writer.finish();
        ADD_FAILURE() << "nothing raised";
      } catch (const RunError& error) {
        EXPECT_EQ(error.what(), c.report);
      } catch (const RunStopped&) {
        EXPECT_TRUE(c.stopped);
      }
      EXPECT_EQ(files.open_handles(), 0u);
      EXPECT_FALSE(read_manifest(files.files.at(manifest_name)).complete);
    }
  }
}

}  // namespace
}  // namespace kinlist

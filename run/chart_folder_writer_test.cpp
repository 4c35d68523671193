#include "run/chart_folder_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/chart_manifest.h"
#include "fakes.h"
#include "host/memory_file_system.h"
#include "host/run_error.h"

namespace kinlist {
namespace {

const std::string manifest_name = "new/kinlist-files.txt";

// Files in memory that hold the folder to its manifest at every file made:
// the manifest as it stands names the file and lacks its end line.
class CheckedFiles final : public MemoryFileSystem {
 public:
  std::vector<std::string> made;  // the files, as they were made
  int manifest_writes = 0;
  std::vector<std::string> faults;  // what was wrong at each making

  int create_new_file(const std::string& name) override {
    if (name != manifest_name) {
      made.push_back(name);
      const Manifest manifest = read_manifest(files.at(manifest_name));
      if (manifest.complete) faults.push_back(name + ": made after the end line");
      if (manifest.find(name.substr(4)) == nullptr) faults.push_back(name + ": not named yet");
    }
    return MemoryFileSystem::create_new_file(name);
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

TEST(ChartFolderWriterTest, AFailureOrAStopLeavesNoFileOpenAndTheManifestUnended) {
  const struct {
    const char* label;
    std::string full;  // the file that fills the disk
    std::size_t capacity;
    bool stopped;
    std::string report;
  } cases[] = {
      {"a chart fills the disk", "new/1903.htm", 10, false,
       "cannot write \"new/1903.htm\": No space left on device"},
      {"the manifest fills the disk", manifest_name, 200, false,
       "cannot write \"new/kinlist-files.txt\": No space left on device"},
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
        for (ChartFile& file : some_files()) writer.add(std::move(file));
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

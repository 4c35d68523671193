// The desktop entry: what it says, what desktop-file-validate says of it,
// and its Exec line run as a file manager runs it on a folder, on a virtual
// X display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <map>
#include <sstream>
#include <thread>

#include "test_support.h"
#include "window/x11/x11_surface.h"
#include "x11_test_support.h"

// After GoogleTest, whose own names the X headers' macros (None) would hit.
#include <X11/keysym.h>

namespace kinlist::testing {
namespace {

using namespace std::chrono_literals;

const std::string title = "KINLIST - *.htm > index.htm     v. 1.02          by Ulverstam";

std::filesystem::path entry_path() { return source_dir() / "desktop" / "kinlist.desktop"; }

// The keys of a group of the entry, [Desktop Entry] unless named, with
// their values.
std::map<std::string, std::string> entry_keys(const std::string& group = "Desktop Entry") {
  std::map<std::string, std::string> keys;
  std::istringstream lines(read_file(entry_path()));
  std::string line;
  bool in_group = false;
  while (std::getline(lines, line)) {
    if (line.starts_with("[")) in_group = line == "[" + group + "]";
    const std::size_t equals = line.find('=');
    if (in_group && equals != std::string::npos)
      keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return keys;
}

// Where a program is found on PATH, as a launcher finds it.
std::string program_on_path(const std::string& name, const std::string& path) {
  std::istringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

TEST(DesktopEntryTest, OffersKinlistForAFolder) {
  const auto keys = entry_keys();
  const std::vector<std::pair<std::string, std::string>> wanted = {
      {"Type", "Application"},          {"Name", "kinlist"},           {"Exec", "kinlist -C %f"},
      {"MimeType", "inode/directory;"}, {"Icon", "kinlist"},           {"Terminal", "false"},
      {"Categories", "Utility;"},       {"StartupWMClass", "Kinlist"},
  };
  for (const auto& [key, value] : wanted) {
    ASSERT_TRUE(keys.contains(key)) << "no " << key;
    EXPECT_EQ(keys.at(key), value) << key;
  }
  // Hidden from the menus, it would not be offered under "Open With" either.
  EXPECT_FALSE(keys.contains("NoDisplay"));
  EXPECT_FALSE(keys.contains("Hidden"));
}

// An Exec line as a launcher runs it: its words with %f replaced by a
// folder and the program found on `path`, where the built programs come
// first.
struct ExecLine {
  std::vector<std::string> argv;
  std::string path;
};

ExecLine exec_line(const std::string& exec, const std::filesystem::path& folder) {
  const char* system_path = std::getenv("PATH");
  const std::string path = std::filesystem::path(kinlist_binary()).parent_path().string() + ":" +
                           (system_path ? system_path : "/usr/bin:/bin");
  std::vector<std::string> argv;
  std::istringstream words(exec);
  for (std::string word; words >> word;) argv.push_back(word == "%f" ? folder.string() : word);
  if (!argv.empty()) argv[0] = program_on_path(argv[0], path);
  return {argv, path};
}

TEST(DesktopEntryTest, ItsSecondActionMakesTheIndexWithAChartForEveryone) {
  EXPECT_EQ(entry_keys().at("Actions"), "charts;");
  const auto action = entry_keys("Desktop Action charts");
  EXPECT_EQ(action.at("Name"), "Make the index with a chart for everyone");
  ASSERT_EQ(action.at("Exec"), "kinlist --charts -C %f");

  // Its Exec line as a launcher runs it on a folder, here with no display.
  TempDir home;
  const std::filesystem::path family = home / "Family Smith";
  std::filesystem::copy(source_dir() / "examples" / "family", family);
  TempDir started_in;
  const ExecLine line = exec_line(action.at("Exec"), family);
  ASSERT_FALSE(line.argv.at(0).empty()) << "kinlist is not on PATH " << line.path;
  const ProcessResult result = run_process(
      line.argv, {.cwd = started_in.path(),
                  .env = kinlist_environment({{"PATH", line.path}, {"DISPLAY", std::nullopt}})});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(read_file(family / "index.htm"),
            read_file(source_dir() / "tests" / "expected" / "family_index.htm"));
  EXPECT_TRUE(
      std::filesystem::is_regular_file(family / "kinlist-charts" / "1926-08-19_anna_de_vries.htm"));
  EXPECT_TRUE(std::filesystem::is_regular_file(family / "kinlist-charts" / "index.htm"));
  EXPECT_EQ(list_dir(started_in.path()), std::vector<std::string>{});
}

TEST(DesktopEntryTest, DesktopFileValidateFindsNothing) {
  const std::string validator = program_on_path(
      "desktop-file-validate", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
  if (validator.empty()) {
    GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
  }
  const ProcessResult result = run_process({validator, entry_path().string()}, {});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out + result.err, "");
}

// Runs each batch through the real interpreter, but holds the copy batch
// back while the file $KINLIST_HOLD exists (for 30 s at most), so that the
// window stays with all its lines for as long as the test looks at it.
const std::string holding_interpreter =
    "#!/bin/sh\n"
    "i=0\n"
    "while [ \"$2\" = dir2.bat ] && [ -e \"$KINLIST_HOLD\" ] && [ $i -lt 600 ]; do\n"
    "  sleep 0.05; i=$((i+1))\n"
    "done\n"
    "exec \"$KINLIST_CMD\" \"$@\"\n";

// KINLIST_TEST_DISPLAY names a display to use instead of an Xvfb of our
// own, say one with a window manager; KINLIST_WINDOW_SCREENSHOT a PNG file
// for a picture of the window, in its frame, with all its lines and the box
// that ends the run.
TEST(DesktopEntryWindowTest, ItsExecLineShowsTheRunInTheWindowAndWritesTheIndexInTheFolder) {
  const char* given_display = std::getenv("KINLIST_TEST_DISPLAY");
  if (!given_display && VirtualDisplay::xvfb_path().empty()) {
    GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb); this test needs it";
  }
  std::unique_ptr<VirtualDisplay> server;
  if (!given_display) server = std::make_unique<VirtualDisplay>();
  const std::string display = given_display ? given_display : server->name();
  XClient x(display);

  // The folder, as a user has it, and the directory that the file manager
  // starts its programs in.
  TempDir home;
  const std::filesystem::path family = home / "Family Smith";
  std::filesystem::copy(source_dir() / "examples" / "family", family);
  const auto pages = snapshot(family);
  TempDir started_in;
  write_file(started_in / "hold.sh", holding_interpreter);
  std::filesystem::permissions(started_in / "hold.sh", std::filesystem::perms::owner_all);
  write_file(started_in / "hold", "");

  // The Exec line with %f replaced by the folder, its program found on
  // PATH, where the built programs come first.
  const ExecLine exec = exec_line(entry_keys().at("Exec"), family);
  const std::vector<std::string>& argv = exec.argv;
  const std::string& path = exec.path;
  ASSERT_FALSE(argv.empty());
  ASSERT_FALSE(argv[0].empty()) << "kinlist is not on PATH " << path;

  // A file manager starts it with no controlling terminal.
  ProcessOptions options;
  options.terminal = ProcessOptions::Terminal::none;
  options.cwd = started_in.path();
  options.env = {{"DISPLAY", display},
                 {"PATH", path},
                 {"COMSPEC", (started_in / "hold.sh").string()},
                 {"KINLIST_CMD", interpreter_binary()},
                 {"KINLIST_HOLD", (started_in / "hold").string()}};
  auto run = std::async(std::launch::async, [argv, options] { return run_process(argv, options); });
  const auto release = [&] { std::filesystem::remove(started_in / "hold"); };

  const auto window = x.wait_for_window(title, 10s);
  if (!window) release();
  ASSERT_TRUE(window) << "no window titled \"" << title << "\"";
  EXPECT_EQ(x.property(*window, "WM_CLASS").bytes, std::string("kinlist\0Kinlist\0", 16))
      << "the class that StartupWMClass names";

  // All nine lines: a row of text for each line that is not empty.
  std::vector<bool> wanted_rows;
  for (const auto* group : {&listing_message_lines(), &copy_message_lines()}) {
    for (const std::string& line : *group) wanted_rows.push_back(!line.empty());
  }
  const int line_height = x.default_font_line_height();
  ASSERT_GT(line_height, 0);
  const auto rows_of = [&](const Image& area) {
    std::vector<bool> rows;
    for (std::size_t row = 0; row < wanted_rows.size(); ++row) {
      bool dark = false;
      for (int dy = 0; dy < line_height; ++dy) {
        dark = dark || area.row_has_dark(static_cast<int>(row) * line_height + dy, 0, area.width);
      }
      rows.push_back(dark);
    }
    return rows;
  };
  const auto client_area = [&] {
    const auto [width, height] = x.size(*window);
    return x.image(*window, 0, 0, width - X11Surface::scroll_bar_size,
                   height - X11Surface::scroll_bar_size);
  };
  std::vector<bool> rows = rows_of(client_area());
  const auto deadline = std::chrono::steady_clock::now() + 8s;
  while (rows != wanted_rows && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
    rows = rows_of(client_area());
  }
  EXPECT_EQ(rows, wanted_rows);

  release();
  // The end of the run: a box in front of the window, which goes with it.
  const auto box = x.wait_for_window("KINLIST - Done", 10s);
  ASSERT_TRUE(box) << "no box at the end of the run";
  if (const char* screenshot = std::getenv("KINLIST_WINDOW_SCREENSHOT")) {
    // Time for a window manager to draw the box's frame.
    std::this_thread::sleep_for(300ms);
    write_png(screenshot, x.screen_image({*window, *box}));
  }
  EXPECT_EQ(run.wait_for(300ms), std::future_status::timeout) << "the run ended before its box";
  x.send_key(*box, XK_Return, 0);
  ASSERT_EQ(run.wait_for(20s), std::future_status::ready) << "kinlist did not end";
  const ProcessResult result = run.get();
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "") << "the lines go to the window";
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(x.wait_until_gone(title, 2s)) << "the window closes with the box";

  EXPECT_EQ(read_file(family / "index.htm"),
            read_file(source_dir() / "tests" / "expected" / "family_index.htm"));
  auto after = snapshot(family);
  after.erase("index.htm");
  EXPECT_EQ(after, pages) << "the pages, unchanged, and no working file is left";
  EXPECT_EQ(list_dir(family).size(), pages.size() + 1);
  EXPECT_EQ(list_dir(started_in.path()), std::vector<std::string>{"hold.sh"})
      << "nothing is written where the program was started";
}

}  // namespace
}  // namespace kinlist::testing

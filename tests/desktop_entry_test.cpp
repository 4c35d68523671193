// The desktop entry and the folder-menu files of the file managers: what
// they say, what desktop-file-validate says of them, and each command run as
// its file manager runs it on a folder (the entry's own on a virtual X
// display).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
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

// Where the folder-menu files are, as cmake/packaging.cmake installs them
// under share/.
std::filesystem::path folder_menu_dir() { return source_dir() / "desktop" / "folder-menu"; }

// The keys of a group of a file in the desktop's key-file format, with
// their values; comments are no keys.
std::map<std::string, std::string> group_keys(const std::filesystem::path& file,
                                              const std::string& group) {
  std::map<std::string, std::string> keys;
  std::istringstream lines(read_file(file));
  std::string line;
  bool in_group = false;
  while (std::getline(lines, line)) {
    if (line.starts_with("[")) in_group = line == "[" + group + "]";
    const std::size_t equals = line.find('=');
    if (in_group && !line.starts_with("#") && equals != std::string::npos)
      keys[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return keys;
}

// The keys of a group of the entry, [Desktop Entry] unless named.
std::map<std::string, std::string> entry_keys(const std::string& group = "Desktop Entry") {
  return group_keys(entry_path(), group);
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

// A fresh copy of the example family in a folder of the given name, as a
// user has it, and the directory that a launcher starts its programs in,
// where nothing may be written.
struct LaunchedOnFamily {
  explicit LaunchedOnFamily(const std::string& folder_name) : family(home / folder_name) {
    std::filesystem::copy(source_dir() / "examples" / "family", family);
  }

  TempDir home;
  std::filesystem::path family;
  TempDir started_in;
};

TEST(DesktopEntryTest, StandsInTheMenusAndClaimsNoFolders) {
  const auto keys = entry_keys();
  const std::vector<std::pair<std::string, std::string>> wanted = {
      {"Type", "Application"},       {"Name", "kinlist"},   {"Exec", "kinlist -C %f"},
      {"Icon", "kinlist"},           {"Terminal", "false"}, {"Categories", "Utility;"},
      {"StartupWMClass", "Kinlist"},
  };
  for (const auto& [key, value] : wanted) {
    ASSERT_TRUE(keys.contains(key)) << "no " << key;
    EXPECT_EQ(keys.at(key), value) << key;
  }
  EXPECT_FALSE(keys.contains("NoDisplay"));
  EXPECT_FALSE(keys.contains("Hidden"));
  // An entry that claims inode/directory can become what xdg-open starts
  // for every folder: kinlist would then write an index into any folder
  // that a program shows. Folders offer it in their menus instead.
  EXPECT_FALSE(keys.contains("MimeType"));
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
  EXPECT_EQ(entry_keys().at("Actions"), "charts;gedcom;");
  const auto action = entry_keys("Desktop Action charts");
  EXPECT_EQ(action.at("Name"), "Make the index with a chart for everyone");
  ASSERT_EQ(action.at("Exec"), "kinlist --charts -C %f");

  // Its Exec line as a launcher runs it on a folder, here with no display.
  const LaunchedOnFamily launch("Family Smith");
  const std::filesystem::path& family = launch.family;
  const TempDir& started_in = launch.started_in;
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

TEST(DesktopEntryTest, ItsThirdActionExportsTheFamilyForOtherGenealogyPrograms) {
  const auto action = entry_keys("Desktop Action gedcom");
  EXPECT_EQ(action.at("Name"), "Export the family for other genealogy programs");
  ASSERT_EQ(action.at("Exec"), "kinlist --gedcom -C %f");

  const LaunchedOnFamily launch("Family Smith");
  const std::filesystem::path& family = launch.family;
  const TempDir& started_in = launch.started_in;
  const auto pages = snapshot(family);
  const ExecLine line = exec_line(action.at("Exec"), family);
  ASSERT_FALSE(line.argv.at(0).empty()) << "kinlist is not on PATH " << line.path;
  const ProcessResult result = run_process(
      line.argv, {.cwd = started_in.path(),
                  .env = kinlist_environment({{"PATH", line.path}, {"DISPLAY", std::nullopt}})});
  EXPECT_EQ(result.status, 0) << result.err;
  auto after = snapshot(family);
  ASSERT_TRUE(after.contains("family.ged"));
  EXPECT_TRUE(after["family.ged"].starts_with("0 HEAD\r\n1 SOUR KINLIST\r\n"));
  after.erase("family.ged");
  EXPECT_EQ(after, pages) << "the family file alone is written: no index, no working file";
  EXPECT_EQ(list_dir(started_in.path()), std::vector<std::string>{});
}

std::string system_path() { return std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"; }

// desktop-file-validate knows the entry's format whole. The file-manager
// actions and KDE's service menu extend it with types and keys of their
// own, which it reports as errors; anything else it reports (a line that is
// no entry, a key twice, an action without its group) is a fault.
TEST(DesktopEntryTest, DesktopFileValidateFindsNoFaultBeyondEachFormatsOwnKeys) {
  const std::string validator = program_on_path("desktop-file-validate", system_path());
  if (validator.empty()) {
    GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
  }
  const std::vector<std::string> file_manager_action = {R"(value "Action" for key "Type")",
                                                        R"(key "Tooltip")", R"(key "Profiles")"};
  const std::vector<std::string> service_menu = {
      R"(key "MimeType" is present in group "Desktop Entry", but the type is "Service")",
      R"(key "Actions" is present in group "Desktop Entry", but the type is "Service")"};
  const std::vector<std::pair<std::filesystem::path, std::vector<std::string>>> files = {
      {entry_path(), {}},
      {folder_menu_dir() / "file-manager/actions/kinlist.desktop", file_manager_action},
      {folder_menu_dir() / "file-manager/actions/kinlist-charts.desktop", file_manager_action},
      {folder_menu_dir() / "file-manager/actions/kinlist-gedcom.desktop", file_manager_action},
      {folder_menu_dir() / "kio/servicemenus/kinlist.desktop", service_menu},
  };
  for (const auto& [file, own_keys] : files) {
    const ProcessResult result = run_process({validator, file.string()}, {});
    std::istringstream lines(result.out + result.err);
    for (std::string line; std::getline(lines, line);) {
      const bool own = std::any_of(own_keys.begin(), own_keys.end(), [&](const std::string& key) {
        return line.find(key) != std::string::npos;
      });
      EXPECT_TRUE(own) << line;
    }
    if (own_keys.empty()) {
      EXPECT_EQ(result.status, 0) << file;
    }
  }
}

// The folder as each file manager writes it into a command line, which it
// then splits into words as a shell does: Caja (g_shell_quote) and KDE
// (KShell::quoteArg) in single quotes, Nemo with Quote=double in double
// quotes, its double quotes escaped.
std::string single_quoted(const std::string& path) {
  std::string quoted = "'";
  for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string double_quoted(const std::string& path) {
  std::string quoted = "\"";
  for (const char c : path) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
  return quoted + "\"";
}

// PATH as a launcher has it, with the built programs first.
std::string path_with_built_programs() {
  return std::filesystem::path(kinlist_binary()).parent_path().string() + ":" + system_path();
}

const std::string index_label = "Make the index with kinlist";
std::string charts_label() { return entry_keys("Desktop Action charts").at("Name"); }
std::string gedcom_label() { return entry_keys("Desktop Action gedcom").at("Name"); }

// What a folder's menu item makes: the index, the index with the charts,
// or the family file alone.
enum class Made { index, charts, gedcom };

std::string label_of(Made made) {
  return made == Made::index ? index_label : made == Made::charts ? charts_label() : gedcom_label();
}

// Runs what a folder's menu item starts, on a fresh copy of the example
// family whose name holds a blank and a quote, from a directory of its
// own: it must write the reviewed index into that folder, with the charts
// folder for the chart action only, or for the export the family file
// alone, and nothing where it was started.
void expect_written(const std::string& what,
                    const std::function<std::vector<std::string>(const std::string&)>& argv,
                    Made made) {
  const LaunchedOnFamily launch("Family O'Brien");
  const std::filesystem::path& family = launch.family;
  const TempDir& started_in = launch.started_in;
  const ProcessResult result = run_process(
      argv(family.string()), {.cwd = started_in.path(),
                              .env = kinlist_environment({{"PATH", path_with_built_programs()},
                                                          {"PYTHONDONTWRITEBYTECODE", "1"}})});
  ASSERT_EQ(result.status, 0) << what << ": " << result.err;
  if (made == Made::gedcom) {
    EXPECT_FALSE(std::filesystem::exists(family / "index.htm")) << what;
    EXPECT_TRUE(read_file(family / "family.ged").starts_with("0 HEAD\r\n1 SOUR KINLIST")) << what;
  } else {
    EXPECT_EQ(read_file(family / "index.htm"),
              read_file(source_dir() / "tests" / "expected" / "family_index.htm"))
        << what;
  }
  EXPECT_EQ(std::filesystem::exists(family / "kinlist-charts" / "index.htm"), made == Made::charts)
      << what;
  EXPECT_EQ(list_dir(started_in.path()), std::vector<std::string>{}) << what;
}

TEST(FolderMenuTest, EachFileManagersActionRunsKinlistOnTheChosenFolder) {
  struct Action {
    const char* what;
    std::filesystem::path file;  // under folder_menu_dir()
    std::string group;           // the group of its Name and Exec
    std::string field_code;      // what the file manager replaces by the folder
    std::string (*quote)(const std::string&);
    Made made;
  };
  const std::vector<Action> actions = {
      {"Caja, the index", "file-manager/actions/kinlist.desktop", "X-Action-Profile folder", "%f",
       single_quoted, Made::index},
      {"Caja, the charts", "file-manager/actions/kinlist-charts.desktop", "X-Action-Profile folder",
       "%f", single_quoted, Made::charts},
      {"Caja, the export", "file-manager/actions/kinlist-gedcom.desktop", "X-Action-Profile folder",
       "%f", single_quoted, Made::gedcom},
      {"Nemo, the index", "nemo/actions/kinlist.nemo_action", "Nemo Action", "%F", double_quoted,
       Made::index},
      {"Nemo, the charts", "nemo/actions/kinlist-charts.nemo_action", "Nemo Action", "%F",
       double_quoted, Made::charts},
      {"Nemo, the export", "nemo/actions/kinlist-gedcom.nemo_action", "Nemo Action", "%F",
       double_quoted, Made::gedcom},
      {"KDE, the index", "kio/servicemenus/kinlist.desktop", "Desktop Action index", "%f",
       single_quoted, Made::index},
      {"KDE, the charts", "kio/servicemenus/kinlist.desktop", "Desktop Action charts", "%f",
       single_quoted, Made::charts},
      {"KDE, the export", "kio/servicemenus/kinlist.desktop", "Desktop Action gedcom", "%f",
       single_quoted, Made::gedcom},
  };
  // Each item's tooltip, where its format has one, by what it makes.
  std::map<Made, std::set<std::string>> tooltips;
  for (const Action& action : actions) {
    const std::filesystem::path file = folder_menu_dir() / action.file;
    const auto keys = group_keys(file, action.group);
    // Caja reads the action's label from [Desktop Entry], the others from
    // the action's own group.
    const auto label_keys =
        action.group.starts_with("X-Action-Profile") ? group_keys(file, "Desktop Entry") : keys;
    ASSERT_TRUE(label_keys.contains("Name") && keys.contains("Exec")) << action.what;
    EXPECT_EQ(label_keys.at("Name"), label_of(action.made)) << action.what;
    const char* tooltip_key = action.group.starts_with("X-Action-Profile") ? "Tooltip"
                              : action.group == "Nemo Action"              ? "Comment"
                                                                           : nullptr;
    if (tooltip_key != nullptr) {
      ASSERT_TRUE(label_keys.contains(tooltip_key)) << action.what;
      tooltips[action.made].insert(label_keys.at(tooltip_key));
    }
    const std::string exec = keys.at("Exec");
    const std::size_t at = exec.find(action.field_code);
    ASSERT_NE(at, std::string::npos) << action.what << ": " << exec;
    ASSERT_EQ(exec.find('%', at + 1), std::string::npos) << action.what << ": " << exec;
    expect_written(
        action.what,
        [&](const std::string& folder) {
          std::string command = exec;
          command.replace(at, action.field_code.size(), action.quote(folder));
          return std::vector<std::string>{"/bin/sh", "-c", "exec " + command};
        },
        action.made);
  }
  // The same words in every file manager; the index's are the entry's own.
  for (const auto& [made, texts] : tooltips) {
    EXPECT_EQ(texts.size(), 1u) << label_of(made) << ": " << ::testing::PrintToString(texts);
  }
  EXPECT_EQ(tooltips[Made::index], std::set<std::string>{entry_keys().at("Comment")});
}

std::filesystem::path nautilus_extension() {
  return folder_menu_dir() / "nautilus-python/extensions/kinlist_menu.py";
}

// tests/nautilus_menu.py, which plays Nautilus for the extension, run by
// python3 with these arguments after the extension's path.
std::vector<std::string> nautilus_menu(const std::string& python,
                                       const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {python, (source_dir() / "tests" / "nautilus_menu.py").string(),
                                   nautilus_extension().string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

TEST(FolderMenuTest, EachFileManagerOffersTheActionsForOneFolderOnThisComputerOnly) {
  // The keys by which each file manager shows an item for one selected
  // folder on this computer only (and Nemo's quotes, which the folder's
  // name needs).
  struct Conditions {
    std::vector<std::filesystem::path> files;
    std::string group;
    std::map<std::string, std::string> keys;
  };
  const std::vector<std::filesystem::path> caja = {"file-manager/actions/kinlist.desktop",
                                                   "file-manager/actions/kinlist-charts.desktop",
                                                   "file-manager/actions/kinlist-gedcom.desktop"};
  const std::vector<std::filesystem::path> nemo = {"nemo/actions/kinlist.nemo_action",
                                                   "nemo/actions/kinlist-charts.nemo_action",
                                                   "nemo/actions/kinlist-gedcom.nemo_action"};
  const std::vector<Conditions> wanted = {
      {caja, "Desktop Entry", {{"Type", "Action"}, {"Profiles", "folder;"}}},
      {caja,
       "X-Action-Profile folder",
       {{"MimeTypes", "inode/directory;"}, {"SelectionCount", "=1"}, {"Schemes", "file;"}}},
      {nemo,
       "Nemo Action",
       {{"Selection", "s"}, {"Extensions", "dir;"}, {"UriScheme", "file"}, {"Quote", "double"}}},
      {{"kio/servicemenus/kinlist.desktop"},
       "Desktop Entry",
       {{"Type", "Service"},
        {"MimeType", "inode/directory;"},
        {"X-KDE-Protocol", "file"},
        {"X-KDE-RequiredNumberOfUrls", "1"},
        {"Actions", "index;charts;gedcom;"}}},
  };
  for (const Conditions& conditions : wanted) {
    for (const std::filesystem::path& file : conditions.files) {
      const auto keys = group_keys(folder_menu_dir() / file, conditions.group);
      for (const auto& [key, value] : conditions.keys) {
        EXPECT_EQ(keys.contains(key) ? keys.at(key) : "(none)", value)
            << file << " [" << conditions.group << "] " << key;
      }
    }
  }

  const std::string python = program_on_path("python3", system_path());
  if (python.empty()) GTEST_SKIP() << "python3 is not installed: Nautilus's menu is not tried";
  TempDir home;
  std::filesystem::create_directory(home / "family");
  std::filesystem::create_directory(home / "other");
  write_file(home / "page.htm", "");
  const std::string family = (home / "family").string();
  struct Selection {
    const char* what;
    std::vector<std::string> paths;
    std::string labels;
  };
  const std::vector<Selection> selections = {
      {"one folder", {family}, index_label + "\n" + charts_label() + "\n" + gedcom_label() + "\n"},
      {"two folders", {family, (home / "other").string()}, ""},
      {"a file", {(home / "page.htm").string()}, ""},
      {"a folder on another computer", {"sftp://example.org/family"}, ""},
  };
  for (const Selection& selection : selections) {
    std::vector<std::string> arguments = {"list"};
    arguments.insert(arguments.end(), selection.paths.begin(), selection.paths.end());
    const ProcessResult result =
        run_process(nautilus_menu(python, arguments), {.env = {{"PYTHONDONTWRITEBYTECODE", "1"}}});
    EXPECT_EQ(result.status, 0) << selection.what << ": " << result.err;
    EXPECT_EQ(result.out, selection.labels) << selection.what;
  }
}

TEST(FolderMenuTest, NautilussItemsRunKinlistOnTheChosenFolder) {
  const std::string python = program_on_path("python3", system_path());
  if (python.empty()) GTEST_SKIP() << "python3 is not installed: Nautilus's menu is not tried";
  for (const Made made : {Made::index, Made::charts, Made::gedcom}) {
    const std::string label = label_of(made);
    expect_written(
        "Nautilus, " + label,
        [&](const std::string& folder) {
          return nautilus_menu(python, {"activate", label, folder});
        },
        made);
  }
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

// The display of a window test: the one KINLIST_TEST_DISPLAY names, say
// one with a window manager, else an Xvfb of its own; none where there is
// no Xvfb.
struct TestDisplay {
  std::unique_ptr<VirtualDisplay> server;
  std::string name;

  static std::optional<TestDisplay> open() {
    if (const char* given = std::getenv("KINLIST_TEST_DISPLAY")) return TestDisplay{nullptr, given};
    if (VirtualDisplay::xvfb_path().empty()) return std::nullopt;
    TestDisplay display{std::make_unique<VirtualDisplay>(), ""};
    display.name = display.server->name();
    return display;
  }
};

// A window test: its display and a client of it, and a fresh copy of the
// example family to start kinlist on; skipped where there is no display.
class DesktopEntryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_display_ = TestDisplay::open();
    if (!test_display_) {
      GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb); this test needs it";
    }
    client_.emplace(test_display_->name);
  }

  const std::string& display_name() const { return test_display_->name; }
  XClient& client() { return *client_; }

  const LaunchedOnFamily launch{"Family Smith"};
  const std::filesystem::path& family = launch.family;
  const TempDir& started_in = launch.started_in;

 private:
  std::optional<TestDisplay> test_display_;
  std::optional<XClient> client_;  // after the display, so that it goes first
};

// KINLIST_TEST_DISPLAY names a display to use instead of an Xvfb of our
// own (see TestDisplay); KINLIST_WINDOW_SCREENSHOT a PNG file
// for a picture of the window, in its frame, with all its lines and the box
// that ends the run.
TEST_F(DesktopEntryWindowTest, ItsExecLineShowsTheRunInTheWindowAndWritesTheIndexInTheFolder) {
  const std::string& display = display_name();
  XClient& x = client();

  const auto pages = snapshot(family);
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
  EXPECT_EQ(result.err, index_written_line(22));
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

// The export from the desktop: its window, and the box that ends it and
// says what family.ged holds, then the file and nothing else in the folder.
TEST_F(DesktopEntryWindowTest, ItsThirdActionShowsTheEndOfTheExportInABox) {
  const std::string& display = display_name();
  XClient& x = client();

  const auto pages = snapshot(family);
  const ExecLine exec = exec_line(entry_keys("Desktop Action gedcom").at("Exec"), family);
  ASSERT_FALSE(exec.argv.at(0).empty()) << "kinlist is not on PATH " << exec.path;
  ProcessOptions options;
  options.terminal = ProcessOptions::Terminal::none;
  options.cwd = started_in.path();
  options.env = {{"DISPLAY", display}, {"PATH", exec.path}};
  auto run = std::async(std::launch::async,
                        [argv = exec.argv, options] { return run_process(argv, options); });

  const std::string export_title = "KINLIST - *.htm > family.ged";
  const auto window = x.wait_for_window(export_title, 10s);
  ASSERT_TRUE(window) << "no window titled \"" << export_title << "\"";
  const auto box = x.wait_for_window("KINLIST - Done", 10s);
  ASSERT_TRUE(box) << "no box at the end of the export";
  EXPECT_EQ(run.wait_for(300ms), std::future_status::timeout) << "the export ended before its box";
  x.send_key(*box, XK_Return, 0);
  ASSERT_EQ(run.wait_for(20s), std::future_status::ready) << "kinlist did not end";
  const ProcessResult result = run.get();
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "") << "the lines go to the window";
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(x.wait_until_gone(export_title, 2s)) << "the window closes with the box";

  auto after = snapshot(family);
  ASSERT_TRUE(after.contains("family.ged"));
  after.erase("family.ged");
  EXPECT_EQ(after, pages);
  EXPECT_EQ(list_dir(family).size(), pages.size() + 1);
  EXPECT_EQ(list_dir(started_in.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace kinlist::testing

// kinlist --charts: the real kinlist and kinlist-cmd in fresh directories,
// on the example family and on small families made for one case each.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <set>
#include <thread>

#include "process_harness.h"
#include "test_support.h"

namespace kinlist::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string nine_lines =
    as_printed(listing_message_lines()) + as_printed(copy_message_lines());
const std::string newest_page = "1926-08-19_anna_de_vries.htm";

// A copy of the example family.
void copy_family(const TempDir& dir) { fs::copy(source_dir() / "examples" / "family", dir.path()); }

std::string expected_index() {
  return read_file(source_dir() / "tests" / "expected" / "family_index.htm");
}

// The names of the pages of a directory: the files whose names end in .htm,
// but index.htm and leeg.htm.
std::vector<std::string> page_names(const TempDir& dir) {
  std::vector<std::string> pages;
  for (const std::string& name : list_dir(dir.path())) {
    if (name.ends_with(".htm") && name != "index.htm" && name != "leeg.htm" &&
        fs::is_regular_file(dir / name)) {
      pages.push_back(name);
    }
  }
  return pages;
}

// What a charts folder holds for these pages: a chart for each, the
// charts' index, the style sheet and the manifest.
std::vector<std::string> folder_for(std::vector<std::string> pages) {
  for (const char* name : {"charts.css", "family.htm", "index.htm", "kinlist-files.txt"})
    pages.push_back(name);
  std::sort(pages.begin(), pages.end());
  return pages;
}

// Every entry under a directory with its bytes, a folder as "folder".
std::map<std::string, std::string> tree(const fs::path& top) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    const std::string path = fs::relative(entry.path(), top).string();
    entries[path] = entry.is_directory() ? "folder" : read_file(entry.path());
  }
  return entries;
}

// The hidden folders of charts in a directory.
std::vector<std::string> hidden_chart_folders(const fs::path& dir) {
  std::vector<std::string> found;
  for (const std::string& name : list_dir(dir)) {
    if (name.starts_with(".kinlist-charts")) found.push_back(name);
  }
  return found;
}

std::vector<std::string> links_in(const std::string& bytes) {
  static const std::regex link(R"re(<a [^>]*href="([^"]*)")re");
  std::vector<std::string> targets;
  for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), link);
       it != std::sregex_iterator(); ++it) {
    targets.push_back((*it)[1]);
  }
  return targets;
}

TEST(ChartsRunTest, TheExampleFamilyGetsAChartForEveryPersonAndEventPage) {
  TempDir dir;
  copy_family(dir);
  const auto pages = snapshot(dir.path());
  const ProcessResult result = run_kinlist_with(dir, {"--charts"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, nine_lines) << "the same window lines as without --charts";
  EXPECT_EQ(result.err,
            "kinlist: index.htm was written: it lists 22 pages. The charts in kinlist-charts were "
            "written too.\n");
  EXPECT_EQ(read_file(dir / "index.htm"), expected_index()) << "index.htm is unchanged";
  EXPECT_EQ(list_dir(dir / "kinlist-charts"), folder_for(page_names(dir)));

  EXPECT_EQ(temporary_files_left(dir), std::vector<std::string>{});
  EXPECT_EQ(hidden_chart_folders(dir.path()), std::vector<std::string>{});
  auto after = snapshot(dir.path());
  after.erase("index.htm");
  EXPECT_EQ(after, pages) << "every page is unchanged";
}

// Every link of every page of the folder leads to a file, or to a place of
// the same page: nothing links a page that is not there.
TEST(ChartsRunTest, EveryLinkOfTheChartsResolves) {
  TempDir dir;
  copy_family(dir);
  ASSERT_EQ(run_kinlist_with(dir, {"--charts"}).status, 0);
  int resolved = 0;
  for (const std::string& name : list_dir(dir / "kinlist-charts")) {
    const std::string bytes = read_file(dir / "kinlist-charts" / name);
    for (const std::string& target : links_in(bytes)) {
      if (target.starts_with("#")) {
        EXPECT_NE(bytes.find("id=\"" + target.substr(1) + "\""), std::string::npos)
            << name << " links " << target;
      } else {
        EXPECT_TRUE(fs::is_regular_file(dir / "kinlist-charts" / target))
            << name << " links " << target;
      }
      ++resolved;
    }
  }
  EXPECT_GT(resolved, 22 * 6) << "each chart links the index, its page and its people";
}

TEST(ChartsRunTest, TheIndexStaysTheSameWithAndWithoutCharts) {
  TempDir dir;
  copy_family(dir);
  ASSERT_EQ(run_kinlist_with(dir, {"--charts"}).status, 0);
  ASSERT_EQ(run_kinlist(dir).status, 0);
  EXPECT_EQ(read_file(dir / "index.htm"), expected_index()) << "a run without --charts";
  ASSERT_EQ(run_kinlist_with(dir, {"--charts", "--generations", "10"}).status, 0);
  EXPECT_EQ(read_file(dir / "index.htm"), expected_index()) << "a second run with --charts";
  // The charts speak the language asked for; the index is the same in all.
  ASSERT_EQ(run_kinlist_with(dir, {"--charts", "--language=fr"}).status, 0);
  EXPECT_EQ(read_file(dir / "index.htm"), expected_index()) << "charts in French";
  const std::string anna = read_file(dir / "kinlist-charts" / "1926-08-19_anna_de_vries.htm");
  EXPECT_TRUE(anna.starts_with("<!DOCTYPE html>\r\n<html lang=\"fr\">\r\n")) << anna;
  EXPECT_NE(anna.find("<h2>Conjoints et descendants</h2>"), std::string::npos) << anna;
}

// The ids of the places of a chart's pedigree, as its boxes have them.
std::set<int> places_in(const std::string& chart) {
  static const std::regex place(R"re(<div class="box[^"]*" id="a([0-9]+)")re");
  std::set<int> places;
  for (auto it = std::sregex_iterator(chart.begin(), chart.end(), place);
       it != std::sregex_iterator(); ++it) {
    places.insert(std::stoi((*it)[1]));
  }
  return places;
}

TEST(ChartsRunTest, GenerationsSetsHowFarUpTheChartsGo) {
  TempDir dir;
  copy_family(dir);
  const struct {
    std::vector<std::string> arguments;
    int last_place;  // the highest place of Anna's chart
  } cases[] = {{{"--charts"}, 39},
               {{"--charts", "--generations", "2"}, 3},
               {{"--charts", "--generations=4"}, 13},
               {{"--generations", "10", "--charts"}, 65}};
  for (const auto& c : cases) {
    const ProcessResult result = run_kinlist_with(dir, c.arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    const std::set<int> places = places_in(read_file(dir / "kinlist-charts" / newest_page));
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(*places.rbegin(), c.last_place) << c.arguments.back();
  }
  const ProcessResult without = run_kinlist_with(dir, {"--generations", "4"});
  EXPECT_EQ(without.status, 2);
  EXPECT_EQ(without.err,
            "kinlist: --generations sets the depth of the charts of --charts; give --charts too "
            "(see kinlist --help)\n");
}

TEST(ChartsRunTest, MorePagesThanTheIndexHoldsEachGetAChart) {
  TempDir dir;
  std::vector<std::string> pages;
  for (int i = 0; i < 605; ++i) {
    const std::string name = std::to_string(1000 + i) + "_person.htm";
    std::string page = "<TITLE>Person " + std::to_string(i) + "</TITLE>\n<b>parents</b>\n";
    if (i > 0) page += "<a href=\"" + pages.back() + "\">the parent</a>\n<BR>\n";
    write_file(dir / name, page + "<HR>\n");
    pages.push_back(name);
  }
  const ProcessResult result = run_kinlist_with(dir, {"--charts"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("4 pages were left out"), std::string::npos) << result.out;
  EXPECT_EQ(list_dir(dir / "kinlist-charts"), folder_for(pages));
  EXPECT_NE(read_file(dir / "kinlist-charts" / pages.back())
                .find("Person <span class=\"surname\">599</span>"),
            std::string::npos)
      << "the newest page's chart names its ancestors, of pages the index leaves out too";
}

TEST(ChartsRunTest, TheFolderIsReplacedWholeSoChartsOfGonePagesGo) {
  TempDir dir;
  write_file(dir / "1900_a.htm", "<TITLE>Aart</TITLE>\n");
  write_file(dir / "1950_b.htm", "<b>parents</b>\n<a href=\"1900_a.htm\">Aart</a>\n<HR>\n");
  ASSERT_EQ(run_kinlist_with(dir, {"--charts"}).status, 0);
  EXPECT_EQ(list_dir(dir / "kinlist-charts"), folder_for({"1900_a.htm", "1950_b.htm"}));

  fs::remove(dir / "1950_b.htm");
  write_file(dir / "1960_c.htm", "<b>parents</b>\n<a href=\"1900_a.htm\">Aart</a>\n<HR>\n");
  ASSERT_EQ(run_kinlist_with(dir, {"--charts"}).status, 0);
  EXPECT_EQ(list_dir(dir / "kinlist-charts"), folder_for({"1900_a.htm", "1960_c.htm"}));
  const std::string list = read_file(dir / "kinlist-charts" / "index.htm");
  EXPECT_EQ(list.find("1950_b.htm"), std::string::npos);
  EXPECT_NE(list.find("href=\"1960_c.htm\""), std::string::npos);
}

TEST(ChartsRunTest, AFileOfTheUsersOrAChartTheyChangedStopsTheRun) {
  const struct {
    const char* label;
    void (*make)(const TempDir& dir);
    std::string said;
  } cases[] = {
      {"a file of the user's",
       [](const TempDir& dir) { write_file(dir / "kinlist-charts" / "notes.txt", "my notes\n"); },
       "kinlist: kinlist-charts/notes.txt was not written by kinlist; move it out of "
       "kinlist-charts and run again (--charts replaces that folder whole)\n"},
      {"a chart the user changed",
       [](const TempDir& dir) {
         const fs::path chart = dir / "kinlist-charts" / newest_page;
         write_file(chart, read_file(chart) + "<p>Her grave is in Haren.</p>\r\n");
       },
       "kinlist: kinlist-charts/" + newest_page +
           " was changed after kinlist wrote it; move it out of kinlist-charts to keep it, or "
           "delete it, and run again (--charts replaces that folder whole)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    copy_family(dir);
    ASSERT_EQ(run_kinlist_with(dir, {"--charts"}).status, 0);
    c.make(dir);
    write_file(dir / "index.htm", earlier_index());
    const auto before = tree(dir.path());

    const ProcessResult result = run_kinlist_with(dir, {"--charts"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "") << "the run stops before it starts";
    EXPECT_EQ(result.err, c.said);
    EXPECT_TRUE(tree(dir.path()) == before) << "nothing is written, nothing removed";
  }
}

TEST(ChartsRunTest, ARunWithoutTheOptionLeavesTheFolderAloneAndClearsLeftovers) {
  TempDir dir;
  write_file(dir / "1900_a.htm", "plain\n");
  ASSERT_EQ(run_kinlist(dir).status, 0);
  EXPECT_EQ(list_dir(dir.path()), (std::vector<std::string>{"1900_a.htm", "index.htm"}))
      << "no folder is written";

  fs::create_directory(dir / "kinlist-charts");
  write_file(dir / "kinlist-charts" / "notes.txt", "my notes\n");
  // A run killed just after it made its temporary folder.
  fs::create_directory(dir / ".kinlist-charts-4000000");
  const ProcessResult result = run_kinlist(dir);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "kinlist: index.htm was written: it lists 1 page.\n");
  EXPECT_EQ(list_dir(dir / "kinlist-charts"), std::vector<std::string>{"notes.txt"});
  EXPECT_EQ(hidden_chart_folders(dir.path()), std::vector<std::string>{});
}

TEST(ChartsRunTest, ChartsAndADirectoryOfDashCCombine) {
  TempDir home;
  const fs::path family = home / "Family Smith";
  fs::copy(source_dir() / "examples" / "family", family);
  TempDir started_in;
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--charts", "-C", family.string()}, {"--directory=" + family.string(), "--charts"}}) {
    const ProcessResult result = run_kinlist_with(started_in, arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(read_file(family / "index.htm"), expected_index());
    EXPECT_EQ(list_dir(family / "kinlist-charts").size(), 22u + 4);
    EXPECT_NE(read_file(family / "kinlist-charts" / newest_page).find("<ul class=\"pedigree"),
              std::string::npos);
    EXPECT_EQ(list_dir(started_in.path()), std::vector<std::string>{})
        << "nothing is written where kinlist was started";
  }
}

// A family of 400 pages beside the example family's, so that writing and
// replacing the folder takes long enough for signals to meet each step.
void write_large_family(const TempDir& dir) {
  copy_family(dir);
  for (int i = 0; i < 400; ++i) {
    const std::string name = "1950-01-01_child_" + std::to_string(100 + i) + ".htm";
    write_file(dir / name, "<TITLE>Child " + std::to_string(i) +
                               " de Vries (1950-)</TITLE>\n<b>parents</b>\n<a href=\"" +
                               newest_page +
                               "\">Anna</a>\n<BR>\n<a href=\"1924-01-09_pieter_de_vries.htm\">"
                               "Pieter</a>\n<BR>\n<HR>\n");
  }
}

// Runs with --charts killed by SIGKILL or SIGTERM at moments spread over a
// run: while the folder is written, exchanged and the old one removed.
// Each time kinlist-charts is whole, and the next run removes every hidden
// folder left without a word and writes the charts.
TEST(ChartsRunTest, AKilledRunLeavesNothingTheNextRunDoesNotRemove) {
  TempDir dir;
  write_large_family(dir);
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(run_kinlist_with(dir, {"--charts"}).status, 0);
  const auto run_time = std::chrono::steady_clock::now() - start;
  const std::vector<std::string> whole = list_dir(dir / "kinlist-charts");
  int leftovers_met = 0;
  for (int i = 0; i < 24; ++i) {
    const int signal = i % 2 == 0 ? SIGKILL : SIGTERM;
    const auto delay = run_time * (i + 1) / 24;
    SCOPED_TRACE(
        "signal " + std::to_string(signal) + " after " +
        std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(delay).count()) +
        " us");
    {
      BackgroundKinlist kinlist(dir, kinlist_environment(), {"--charts"});
      std::this_thread::sleep_for(delay);
      kinlist.send(signal);
      ASSERT_NE(kinlist.wait(20s), -1) << "the killed run did not end";
    }
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!lock_is_free(dir.path()) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(list_dir(dir / "kinlist-charts"), whole) << "the folder in place is whole";
    leftovers_met += !hidden_chart_folders(dir.path()).empty();

    const ProcessResult next = run_kinlist_with(dir, {"--charts"});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.err,
              "kinlist: index.htm was written: it lists 422 pages. The charts in kinlist-charts "
              "were written too.\n")
        << "no word of kinlist's own leftovers";
    EXPECT_EQ(hidden_chart_folders(dir.path()), std::vector<std::string>{});
    EXPECT_EQ(list_dir(dir / "kinlist-charts"), whole);
  }
  // How many of the kills left a hidden folder: the spread of moments
  // reaches the charts.
  RecordProperty("kills_that_left_a_folder", leftovers_met);
}

}  // namespace
}  // namespace kinlist::testing

// The real kinlist and kinlist-cmd against what stands where a run writes
// its outputs (index.htm, kinlist-charts, family.ged and the file of
// --gedcom=FILE), and against hosts that fail while it writes them: a page
// is never written over, by any name or link; a run that fails or is
// stopped leaves every old output as it was and nothing behind; an export
// and a run never work in one folder at the same time. Each test compares
// every page's bytes before and after.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <random>
#include <set>
#include <thread>

#include "process_harness.h"
#include "test_support.h"

namespace kinlist::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string jan = "1898-03-14_jan_de_vries.htm";

void copy_example_family(const TempDir& dir) {
  fs::copy(source_dir() / "examples" / "family", dir.path());
}

void make_script(const fs::path& path, const std::string& script) {
  write_file(path, script);
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
}

// Every file under a folder, by its path within it: a file's bytes, or
// what else the entry is. Compared before and after, it shows that nothing
// of the user's changed.
std::map<std::string, std::string> tree(const fs::path& top) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    const std::string path = fs::relative(entry.path(), top).string();
    if (entry.is_symlink()) {
      entries[path] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      entries[path] = "folder";
    } else if (entry.is_regular_file()) {
      entries[path] = read_file(entry.path());
    } else {
      entries[path] = "other";
    }
  }
  return entries;
}

// The names that differ between two trees, so that a failure does not
// print every page.
std::vector<std::string> changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : before) {
    const auto now = after.find(name);
    if (now == after.end() || now->second != bytes) names.push_back(name);
  }
  for (const auto& [name, bytes] : after) {
    if (!before.contains(name)) names.push_back(name + " (new)");
  }
  return names;
}

// The pages of the example family, by name and bytes.
std::map<std::string, std::string> pages_of(const TempDir& dir) {
  std::map<std::string, std::string> pages;
  for (const auto& [name, bytes] : tree(dir.path())) {
    if (name.ends_with(".htm") && name.find('/') == std::string::npos && name != "index.htm") {
      pages[name] = bytes;
    }
  }
  return pages;
}

// The hidden files and the working files of a run: right after a run that
// ended, and once its cleanup has, there are none.
std::vector<std::string> run_files_left(const TempDir& dir) {
  std::vector<std::string> left;
  for (const std::string& name : list_dir(dir.path())) {
    if (name.starts_with(".") || is_temporary_file(name)) left.push_back(name);
  }
  return left;
}

struct HostileCase {
  const char* label;
  // Puts something at an output's name; `elsewhere` is a folder outside.
  std::function<void(const TempDir& dir, const TempDir& elsewhere)> make;
  std::vector<std::string> arguments;
  int status;
  // What the run says on standard error, its first line or its whole.
  std::string err;
  // Checks what is not a page: where a link leads, what took its place.
  std::function<void(const TempDir& dir, const TempDir& elsewhere)> check = nullptr;
};

const std::string never = ", so nothing was written: a page is never written over; ";
const std::string page_link_line = "kinlist: index.htm is a link to the page " + jan + never +
                                   "remove the link index.htm (the page stays as it is) and run "
                                   "kinlist again\n";

// What the tables put at an output's name: a link to a page, another name
// of one (a hard link), a link to a file of the user's elsewhere.
std::function<void(const TempDir&, const TempDir&)> page_link(const std::string& name) {
  return [name](const TempDir& dir, const TempDir&) { fs::create_symlink(jan, dir / name); };
}
std::function<void(const TempDir&, const TempDir&)> page_name(const std::string& name) {
  return
      [name](const TempDir& dir, const TempDir&) { fs::create_hard_link(dir / jan, dir / name); };
}
std::function<void(const TempDir&, const TempDir&)> users_file(const std::string& name) {
  return [name](const TempDir& dir, const TempDir& elsewhere) {
    write_file(elsewhere / "notes.txt", "my own notes\n");
    fs::create_symlink(elsewhere / "notes.txt", dir / name);
  };
}

// The plain run, --charts and --check, at what stands at "index.htm".
std::vector<HostileCase> index_cases() {
  return {
      {"index.htm a link to a page, --replace-index",
       page_link("index.htm"),
       {"--replace-index"},
       1,
       page_link_line},
      {"index.htm a link to a page, --charts",
       page_link("index.htm"),
       {"--charts"},
       1,
       page_link_line,
       [](const TempDir& dir, const TempDir&) {
         EXPECT_FALSE(fs::exists(dir / "kinlist-charts"));
       }},
      {"index.htm another name of a page, --replace-index",
       page_name("index.htm"),
       {"--replace-index"},
       1,
       "kinlist: index.htm is another name of the page " + jan + " (a hard link)" + never +
           "remove the name index.htm (the page keeps its own) and run kinlist again\n"},
      {"index.htm a link to a file of the user's",
       users_file("index.htm"),
       {},
       1,
       "kinlist: index.htm is a link to \"",
       [](const TempDir& dir, const TempDir&) { EXPECT_TRUE(fs::is_symlink(dir / "index.htm")); }},
      {"index.htm a link to a file of the user's, --replace-index: the link is replaced",
       users_file("index.htm"),
       {"--replace-index"},
       0,
       "kinlist: index.htm was written: it lists 22 pages.\n",
       [](const TempDir& dir, const TempDir&) {
         EXPECT_FALSE(fs::is_symlink(dir / "index.htm"));
         EXPECT_TRUE(read_file(dir / "index.htm").starts_with("<HTML>\r\n"));
       }},
      {"index.htm a link that leads nowhere",
       [](const TempDir& dir, const TempDir& elsewhere) {
         fs::create_symlink(elsewhere / "published.htm", dir / "index.htm");
       },
       {},
       1,
       "kinlist: index.htm is a link that leads nowhere, so nothing was written; remove the "
       "link, or run kinlist with --replace-index to put a new file in place of the link (what "
       "it leads to stays as it is)\n",
       [](const TempDir&, const TempDir& elsewhere) {
         EXPECT_FALSE(fs::exists(elsewhere / "published.htm")) << "no file is made out there";
       }},
      {"index.htm a folder, --replace-index",
       [](const TempDir& dir, const TempDir&) { fs::create_directory(dir / "index.htm"); },
       {"--replace-index"},
       1,
       "kinlist: index.htm is no file that kinlist can write (a folder, a block device or a "
       "socket), so nothing was written; move it away and run kinlist again\n"},
      // --check writes nothing, whatever stands there.
      {"--check with index.htm a link to a page", page_link("index.htm"), {"--check"}, 1, ""},
  };
}

// --gedcom, at what stands at its file's name.
std::vector<HostileCase> export_cases() {
  const std::string link_to_notes = " is a link to \"";
  return {
      {"--gedcom=PAGE",
       [](const TempDir&, const TempDir&) {},
       {"--gedcom=" + jan},
       1,
       "kinlist: " + jan + " is a page" + never.substr(0, never.size() - 2) +
           "; write the family to another file with --gedcom=FILE\n"},
      {"--gedcom=PAGE --replace-gedcom",
       [](const TempDir&, const TempDir&) {},
       {"--gedcom=" + jan, "--replace-gedcom"},
       1,
       "kinlist: " + jan + " is a page"},
      {"--gedcom=./PAGE, --replace-gedcom",
       [](const TempDir&, const TempDir&) {},
       {"--gedcom=./" + jan, "--replace-gedcom"},
       1,
       "kinlist: ./" + jan + " is a page"},
      {"family.ged a link to a page, --replace-gedcom",
       page_link("family.ged"),
       {"--gedcom", "--replace-gedcom"},
       1,
       "kinlist: family.ged is a link to the page " + jan + never +
           "remove the link family.ged (the page stays as it is), or write the family to "
           "another file with --gedcom=FILE\n"},
      {"family.ged another name of a page, --replace-gedcom",
       page_name("family.ged"),
       {"--gedcom", "--replace-gedcom"},
       1,
       "kinlist: family.ged is another name of the page"},
      {"family.ged a link to a file of the user's",
       users_file("family.ged"),
       {"--gedcom"},
       1,
       "kinlist: family.ged" + link_to_notes},
      {"family.ged a link to a file of the user's, --replace-gedcom: the link is replaced",
       users_file("family.ged"),
       {"--gedcom", "--replace-gedcom"},
       0,
       "",
       [](const TempDir& dir, const TempDir&) {
         EXPECT_FALSE(fs::is_symlink(dir / "family.ged"));
         EXPECT_TRUE(read_file(dir / "family.ged").starts_with("0 HEAD\r\n"));
       }},
      {"family.ged a link to kinlist's own file elsewhere: that file is written whole",
       [](const TempDir& dir, const TempDir& elsewhere) {
         write_file(elsewhere / "shared.ged", "0 HEAD\r\n1 SOUR KINLIST\r\n0 TRLR\r\n");
         fs::create_symlink(elsewhere / "shared.ged", dir / "family.ged");
       },
       {"--gedcom"},
       0,
       "",
       [](const TempDir& dir, const TempDir& elsewhere) {
         EXPECT_TRUE(fs::is_symlink(dir / "family.ged")) << "the link stays";
         EXPECT_NE(read_file(elsewhere / "shared.ged").find("1 NAME Wiebe Douwes /de Vries/"),
                   std::string::npos);
         EXPECT_EQ(list_dir(elsewhere.path()), std::vector<std::string>{"shared.ged"});
       }},
  };
}

// Hostile things at the names of the outputs, for each way kinlist is run:
// every page stays as it was, byte for byte, whatever the options say;
// the options replace a link itself, never what it leads to.
TEST(OutputsTest, NoOutputIsEverWrittenOverAPage) {
  std::vector<HostileCase> cases = index_cases();
  for (HostileCase& c : export_cases()) cases.push_back(std::move(c));
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    TempDir elsewhere;
    copy_example_family(dir);
    c.make(dir, elsewhere);
    const auto pages = pages_of(dir);
    const auto outside = tree(elsewhere.path());
    const auto names = list_dir(dir.path());

    const ProcessResult result = run_kinlist_with(dir, c.arguments);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_TRUE(result.err.starts_with(c.err)) << result.err;
    EXPECT_EQ(changed(pages, pages_of(dir)), std::vector<std::string>{});
    if (c.status != 0) {
      EXPECT_EQ(changed(outside, tree(elsewhere.path())), std::vector<std::string>{});
      EXPECT_EQ(list_dir(dir.path()), names) << "nothing was written";
    }
    EXPECT_TRUE(wait_until([&] { return lock_is_free(dir.path()); }));
    EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
    if (c.check) c.check(dir, elsewhere);
  }
}

// A folder that can be entered but not listed (mode 0311): every way of
// running kinlist says so, and why, and leaves nothing behind.
TEST(OutputsTest, AFolderThatCannotBeListedIsSaidSoOnEveryPath) {
  if (!can_switch_user())
    GTEST_SKIP() << "needs root, setpriv and a temporary directory others can reach";
  const UnprivilegedPrograms programs;
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{}, {"--charts"}, {"--gedcom"}, {"--gedcom=-"}}) {
    SCOPED_TRACE(arguments.empty() ? "the plain run" : arguments[0]);
    TempDir dir;
    copy_example_family(dir);
    const auto before = tree(dir.path());
    ASSERT_EQ(::chown(dir.path().c_str(), nobody, nobody), 0);
    fs::permissions(dir.path(), fs::perms::owner_write | fs::perms::owner_exec |
                                    fs::perms::group_exec | fs::perms::others_exec);
    const ProcessResult result = programs.run_kinlist(dir, arguments);
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "kinlist: cannot list the directory \"" + dir.path().string() +
                              "\": Permission denied\nRuntime Error -002\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(changed(before, tree(dir.path())), std::vector<std::string>{});
  }
}

// Pages enough that a run takes some tenths of a second: persons in
// generations, each linking a parent, with a few lines of information.
void write_many_pages(const TempDir& dir, int count) {
  for (int i = 0; i < count; ++i) {
    std::string page = "<TITLE>Person " + std::to_string(i) + " Smit (" +
                       std::to_string(1700 + i % 300) + "-1800)</TITLE>\n<b>parents</b>\n";
    if (i > 0)
      page += "<a href=\"1700_p" + std::to_string(10000 + (i - 1) / 2) + ".htm\">p</a><BR>\n";
    page += "<HR>\n<b>residence and occupations</b>\nfarmer at Dokkum<BR>\n<HR>\n";
    page += "<b>documents</b>\nbirth record<BR>\nbaptism record<BR>\n<HR>\n";
    write_file(dir / ("1700_p" + std::to_string(10000 + i) + ".htm"), page);
  }
}

// Exports and runs started together in one folder, three rounds over: each
// takes the folder's lock in turn, so no run removes the hidden file of an
// export that is being written, and every one of them ends with status 0.
TEST(OutputsTest, ExportsAndRunsAtTheSameTimeEachWriteWholeFiles) {
  TempDir dir;
  write_many_pages(dir, 1500);
  ASSERT_EQ(run_kinlist_with(dir, {"--gedcom"}).status, 0);
  const std::string family = read_file(dir / "family.ged");
  ASSERT_EQ(run_kinlist(dir).status, 0);
  const std::string index = read_file(dir / "index.htm");
  const auto pages = pages_of(dir);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::future<ProcessResult>> started;
    for (int i = 0; i < 6; ++i) {
      const std::vector<std::string> arguments =
          i % 2 == 0 ? std::vector<std::string>{"--gedcom"} : std::vector<std::string>{};
      started.push_back(std::async(std::launch::async,
                                   [&dir, arguments] { return run_kinlist_with(dir, arguments); }));
    }
    for (auto& run : started) {
      const ProcessResult result = run.get();
      EXPECT_EQ(result.status, 0) << result.err;
    }
    EXPECT_EQ(read_file(dir / "family.ged"), family);
    EXPECT_EQ(read_file(dir / "index.htm"), index);
    EXPECT_TRUE(wait_until([&] { return lock_is_free(dir.path()); }));
    EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
  }
  EXPECT_EQ(changed(pages, pages_of(dir)), std::vector<std::string>{});
}

// One more person, a child of the first, who changes every output.
void write_one_more_page(const TempDir& dir) {
  write_file(dir / "1700_p20000.htm",
             "<TITLE>Person 20000 Smit (1750-1800)</TITLE>\n<b>parents</b>\n"
             "<a href=\"1700_p10000.htm\">p</a><BR>\n<HR>\n");
}

struct StopCase {
  const char* label;
  std::vector<std::string> arguments;
  // The outputs, as one text that tells old from new: their bytes.
  std::function<std::string(const TempDir&)> outputs;
  std::string stopped;  // what a run that kept the old outputs says of them
};

// Ctrl+C at moments spread (a fixed seed) over runs of --charts and
// --gedcom on 1,500 pages, each started from the outputs of the family
// before one more page: every time the outputs are then all the old ones
// (the run stopped with status 1 and said so) or all the new ones, never a
// new index with old charts, and no hidden file or folder is left.
TEST(OutputsTest, CtrlCAtAnyMomentLeavesEveryOldOutputOrPutsAllTheNewOnes) {
  const std::vector<StopCase> cases = {
      {"--charts",
       {"--charts"},
       [](const TempDir& dir) {
         std::string all = read_file(dir / "index.htm");
         for (const auto& [name, bytes] : tree(dir / "kinlist-charts")) all += name + bytes;
         return all;
       },
       "left as "},
      {"--gedcom",
       {"--gedcom"},
       [](const TempDir& dir) { return read_file(dir / "family.ged"); },
       "kinlist: stopped by Ctrl+C or Ctrl+Break before the family was written, so family.ged "
       "was left as it was\n"},
  };
  for (const StopCase& c : cases) {
    TempDir dir;
    write_many_pages(dir, 1500);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(run_kinlist_with(dir, c.arguments).status, 0);
    const auto one_run = std::chrono::steady_clock::now() - start;
    const std::string old_outputs = c.outputs(dir);
    write_one_more_page(dir);
    const auto pages = pages_of(dir);

    std::mt19937 random(26);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(one_run).count());
    int kept = 0;
    std::string new_outputs;
    for (int trial = 0; trial < 12; ++trial) {
      const std::chrono::microseconds at(moment(random));
      SCOPED_TRACE(std::string(c.label) + ", Ctrl+C after " + std::to_string(at.count()) + " us");
      BackgroundKinlist kinlist(dir, kinlist_environment(), c.arguments);
      std::this_thread::sleep_for(at);
      kinlist.press_ctrl_c();
      const int status = kinlist.wait(20s);
      ASSERT_NE(status, -1) << "the run did not end";
      const std::string outputs = c.outputs(dir);
      if (outputs == old_outputs) {
        ++kept;
        // Ended by the signal before it could take it, stopped, or its
        // wait ended: each says what it left as it was.
        if (status != 128 + SIGINT) {
          EXPECT_EQ(status, 1);
          EXPECT_NE(kinlist.err().find(c.stopped), std::string::npos) << kinlist.err();
        }
      } else {
        if (new_outputs.empty()) new_outputs = outputs;
        EXPECT_EQ(outputs, new_outputs) << "the new outputs, all of them";
        EXPECT_TRUE(status == 0 || status == 128 + SIGINT) << status << ": " << kinlist.err();
      }
      EXPECT_TRUE(wait_until([&] { return lock_is_free(dir.path()); }));
      EXPECT_EQ(run_files_left(dir), std::vector<std::string>{});
      EXPECT_EQ(changed(pages, pages_of(dir)), std::vector<std::string>{});
      if (outputs != old_outputs) {
        // The next trial starts from the old outputs again.
        fs::remove(dir / "1700_p20000.htm");
        ASSERT_EQ(run_kinlist_with(dir, c.arguments).status, 0);
        ASSERT_EQ(c.outputs(dir), old_outputs);
        write_one_more_page(dir);
      }
    }
    RecordProperty(std::string(c.label) + " moments that kept the old outputs", kept);
    EXPECT_GT(kept, 0) << "some Ctrl+C came while the run was at work";
  }
}

// Runs a script of the test's as root in a mount namespace of its own,
// where it may mount a small disk: its first argument is `side`, where it
// leaves what it found; it ends with 77 where nothing can be mounted.
ProcessResult run_mounting(const TempDir& side, const std::string& script,
                           const std::vector<std::string>& arguments) {
  make_script(side / "script.sh", script);
  std::vector<std::string> argv = {
      "/usr/bin/unshare",  "--mount", "--propagation", "private", (side / "script.sh").string(),
      side.path().string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run_process(argv, {.env = kinlist_environment()});
}

bool can_mount() { return ::geteuid() == 0 && fs::exists("/usr/bin/unshare"); }

// Two pages whose charts take some 20 KB.
void write_two_pages(const fs::path& dir) {
  fs::create_directories(dir);
  write_file(dir / "1900_a.htm",
             "<TITLE>Albert Smit (1900-1970)</TITLE>\n<b>parents</b>\n<HR>\n<b>documents</b>\n"
             "birth\n<HR>\n");
  write_file(dir / "1920_b.htm",
             "<TITLE>Bertha Smit (1920-2000)</TITLE>\n<b>parents</b>\n<a "
             "href=\"1900_a.htm\">Albert</a><BR>\n<HR>\n");
}

// A small tmpfs with room for the copies and the new index but not for
// the charts: the run says which output failed and why, leaves the old
// index and the old charts as they were and nothing of its own, so that
// the next run on the same full disk does not fail for what it left. Its
// cleanup batch is held back until kinlist has ended (the script says so
// with the file "go"), so that the room the working copies take is not
// given back while the charts are written.
TEST(OutputsTest, AFullDiskForTheChartsLeavesTheIndexAndTheChartsAsTheyWere) {
  if (!can_mount()) GTEST_SKIP() << "needs root and unshare";
  TempDir side;
  write_two_pages(side / "pages");
  fs::create_directory(side / "disk");
  fs::create_directory(side / "out");
  make_script(side / "deferred",
              "#!/bin/sh\n"
              "if [ \"$2\" = dir3.bat ]; then\n"
              "  i=0; while [ ! -e \"$GO\" ] && [ $i -lt 1000 ]; do sleep 0.01; i=$((i+1)); done\n"
              "fi\n"
              "exec \"$KINLIST_CMD\" \"$@\"\n");
  const ProcessResult result = run_mounting(
      side,
      "#!/bin/sh\n"
      "side=$1; kinlist=$2\n"
      "mount -t tmpfs -o size=1m tmpfs \"$side/disk\" || exit 77\n"
      "set -e\n"
      "cp \"$side\"/pages/* \"$side/disk/\"\n"
      "cd \"$side/disk\"\n"
      "\"$kinlist\" --charts > /dev/null 2>&1\n"
      "mkdir \"$side/out/before\" \"$side/out/after\"\n"
      "cp -r index.htm kinlist-charts \"$side/out/before/\"\n"
      "cat /dev/zero > filler 2>/dev/null || true\n"
      // Room for the batch files, the listing, the two copies and the new
      // index (a block of 4 KiB each, the index six), not for the charts.
      "truncate -s -56K filler\n"
      "set +e\n"
      "COMSPEC=\"$side/deferred\" GO=\"$side/go\" \"$kinlist\" --charts > /dev/null \\\n"
      "  2> \"$side/out/stderr\"\n"
      "echo $? > \"$side/out/status\"\n"
      "touch \"$side/go\"\n"
      "flock . true\n"
      "\"$kinlist\" --gedcom > /dev/null 2> \"$side/out/gedcom_stderr\"\n"
      "echo $? > \"$side/out/gedcom_status\"\n"
      "rm -f filler family.ged\n"
      "cp -r index.htm kinlist-charts \"$side/out/after/\"\n"
      "LC_ALL=C ls -A > \"$side/out/names\"\n",
      {kinlist_binary()});
  if (result.status == 77) GTEST_SKIP() << "no tmpfs can be mounted here: " << result.err;
  ASSERT_EQ(result.status, 0) << result.err;

  EXPECT_EQ(read_file(side / "out" / "status"), "1\n");
  const std::string err = read_file(side / "out" / "stderr");
  EXPECT_TRUE(err.starts_with("kinlist: cannot write \".kinlist-charts-")) << err;
  EXPECT_TRUE(
      err.ends_with(": No space left on device; index.htm and kinlist-charts were left as "
                    "they were\nRuntime Error -028\n"))
      << err;
  EXPECT_EQ(changed(tree(side / "out" / "before"), tree(side / "out" / "after")),
            std::vector<std::string>{});
  EXPECT_EQ(read_file(side / "out" / "gedcom_status"), "0\n")
      << "the export finds the room it needs: " << read_file(side / "out" / "gedcom_stderr");
  EXPECT_EQ(read_file(side / "out" / "names"),
            "1900_a.htm\n1920_b.htm\nindex.htm\nkinlist-charts\n");
}

// A page whose bytes cannot be read, on an ext2 disk whose last blocks are
// cut off after it was mounted (the page's first block among them): the
// system answers EIO, and every run names the page and the reason, and no
// run says to run again.
TEST(OutputsTest, APageOnADamagedDiskIsNamedWithTheSystemsReason) {
  if (!can_mount() || !fs::exists("/usr/sbin/debugfs") || !fs::exists("/usr/sbin/mke2fs")) {
    GTEST_SKIP() << "needs root, unshare, mke2fs and debugfs";
  }
  TempDir side;
  fs::copy(source_dir() / "examples" / "family", side / "pages");
  fs::create_directory(side / "disk");
  fs::create_directory(side / "out");
  const ProcessResult result = run_mounting(
      side,
      "#!/bin/sh\n"
      "side=$1; kinlist=$2; page=$3\n"
      "img=$side/disk.img; disk=$side/disk\n"
      "mke2fs -q -t ext2 -b 1024 \"$img\" 24576 || exit 77\n"
      "mount -o loop \"$img\" \"$disk\" || exit 77\n"
      "cp \"$side\"/pages/* \"$disk\"/ && umount \"$disk\" || exit 77\n"
      // The last eight blocks are taken, and the page's first block is one.
      "debugfs -w -R 'setb 24568 8' \"$img\" 2>/dev/null || exit 77\n"
      "debugfs -w -R \"sif /$page block[0] 24574\" \"$img\" 2>/dev/null || exit 77\n"
      "loop=$(losetup -f --show \"$img\") || exit 77\n"
      "trap 'cd /; umount \"$disk\" 2>/dev/null; losetup -d \"$loop\"' EXIT\n"
      "mount -t ext2 \"$loop\" \"$disk\" || exit 77\n"
      "truncate -s $((24568 * 1024)) \"$img\" && losetup -c \"$loop\" || exit 77\n"
      "cd \"$disk\"\n"
      "for run in plain charts gedcom; do\n"
      "  case $run in plain) option=;; charts) option=--charts;; gedcom) option=--gedcom;; esac\n"
      "  \"$kinlist\" $option > /dev/null 2> \"$side/out/$run\"\n"
      "  echo $? >> \"$side/out/$run\"\n"
      "  flock . true\n"
      "done\n"
      "LC_ALL=C ls -A > \"$side/out/names\"\n",
      {kinlist_binary(), jan});
  if (result.status == 77) GTEST_SKIP() << "no disk image can be mounted here: " << result.err;
  ASSERT_EQ(result.status, 0) << result.err;

  const std::string named = "kinlist: the page \"" + jan +
                            "\" cannot be read: Input/output error; its entry in index.htm has "
                            "no info mark, and its parents are missing from the chart\n";
  const std::string index =
      "kinlist: index.htm was written: it lists 22 pages; 1 page has no "
      "info mark there and no parents in the chart, since it cannot be read.";
  EXPECT_EQ(read_file(side / "out" / "plain"), named + index + "\n1\n");
  EXPECT_EQ(read_file(side / "out" / "charts"),
            "kinlist: the charts could not read " + jan + " (cannot read \"" + jan +
                "\": Input/output error), so they show of it only what other pages say\n" + named +
                index + " The charts in kinlist-charts were written too.\n1\n");
  EXPECT_EQ(read_file(side / "out" / "gedcom"),
            "kinlist: cannot read \"" + jan +
                "\": Input/output error; the page is left out of family.ged\n1\n");
  std::set<std::string> names = {"family.ged", "index.htm", "kinlist-charts", "lost+found"};
  for (const std::string& name : list_dir(side / "pages")) names.insert(name);
  std::string listed;
  for (const std::string& name : names) listed += name + "\n";
  EXPECT_EQ(read_file(side / "out" / "names"), listed) << "no working file is left";
}

// Memory that runs out (a limit set with ulimit -v) on every way of running
// kinlist: the run ends with the report and status 1, never an abort, and
// the old outputs stay, with nothing of the run's left behind.
TEST(OutputsTest, RunningOutOfMemoryEndsTheRunWithTheOldOutputsKept) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer cannot run under a limit of memory";
#endif
  TempDir dir;
  write_many_pages(dir, 3000);
  ASSERT_EQ(run_kinlist_with(dir, {"--charts"}).status, 0);
  ASSERT_EQ(run_kinlist_with(dir, {"--gedcom"}).status, 0);
  write_one_more_page(dir);
  const auto before = tree(dir.path());
  for (const char* option : {"--charts", "--gedcom", "--check"}) {
    SCOPED_TRACE(option);
    const ProcessResult result = run_process(
        {"/bin/sh", "-c", "ulimit -v 16384; exec \"$0\" \"$1\"", kinlist_binary(), option},
        {.cwd = dir.path(), .env = kinlist_environment()});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_TRUE(result.err.starts_with("kinlist: there is not enough memory")) << result.err;
    EXPECT_TRUE(result.err.ends_with("\nRuntime Error -012\n")) << result.err;
    EXPECT_TRUE(wait_until([&] { return lock_is_free(dir.path()); }));
    EXPECT_EQ(changed(before, tree(dir.path())), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kinlist::testing

#include "run/gedcom_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fakes.h"
#include "host/memory_file_system.h"
#include "host/run_error.h"
#include "host/text_channels.h"
#include "test_support.h"

namespace kinlist {
namespace {

using testing::MemorySurface;

// Jan's page names his father's page and his mother, who has none; Anna's
// names Jan. Anna has no year of her own: by her father's she may be alive.
std::map<std::string, std::string> small_family() {
  return {
      {"kinlist.txt", "De Vries family\r\n"},
      {"1871_pieter.htm",
       "<HTML>\r\n<TITLE>Pieter de Vries (1871-1950)</TITLE>\r\n<b>parents</b>\r\n<HR>\r\n"},
      {"1898_jan.htm",
       "<HTML>\r\n<TITLE>Jan de Vries (1898-1969)</TITLE>\r\n<b>parents</b>\r\n"
       "<a href=\"1871_pieter.htm\">Pieter de Vries</a><BR>\r\nHendrikje Bos<BR>\r\n<HR>\r\n"},
      {"2001_anna.htm",
       "<HTML>\r\n<TITLE>Anna de Vries</TITLE>\r\n<b>parents</b>\r\n"
       "<a href=\"1898_jan.htm\">Jan de Vries</a><BR>\r\n<HR>\r\n"},
  };
}

struct Export {
  MemoryFileSystem files;
  TextChannels channels{files};
  MemorySurface window{200, 100};
  std::ostringstream errors;
  std::ostringstream output;
  testing::FakeDirectoryLock lock;
  testing::FakeWaitHost waits;
  GedcomRequest request;

  Export() {
    files.files = small_family();
    request.current_year = 2026;
  }

  int go() {
    GedcomExportHost host{channels, files, window, errors, output, lock, waits};
    return export_gedcom(host, request);
  }
};

std::vector<std::string> names_of(const MemoryFileSystem& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files.files) names.push_back(name);
  return names;
}

TEST(GedcomExportTest, WritesTheFamilyFileAndNothingElse) {
  Export run;
  EXPECT_EQ(run.go(), 0);
  EXPECT_EQ(names_of(run.files),
            (std::vector<std::string>{"1871_pieter.htm", "1898_jan.htm", "2001_anna.htm",
                                      "family.ged", "kinlist.txt"}));
  const std::string& file = run.files.files["family.ged"];
  EXPECT_TRUE(file.starts_with("0 HEAD\r\n1 SOUR KINLIST\r\n")) << file;
  EXPECT_TRUE(file.ends_with("\r\n0 TRLR\r\n"));
  EXPECT_NE(file.find("\r\n1 NOTE De Vries family\r\n"), std::string::npos) << "the title";
  EXPECT_NE(file.find("\r\n1 FILE 1898_jan.htm\r\n"), std::string::npos) << "the page beside it";
  EXPECT_EQ(run.output.str(), "");
  EXPECT_EQ(run.errors.str(), "");
  EXPECT_EQ(run.window.title, "KINLIST - *.htm > family.ged");
  const std::string written = "family.ged was written: 4 people and 2 families from 3 pages.";
  EXPECT_EQ(
      run.window.completed_lines,
      (std::vector<std::string>{"", " The people of every page are written into a GEDCOM file",
                                " for other genealogy programs: family.ged.", "", " " + written}));
  EXPECT_EQ(run.window.ends, std::vector<std::string>{written});
  EXPECT_EQ(run.window.how_ended, RunEnd::done);
  EXPECT_TRUE(run.window.closed);
}

// What stands under the name decides whether it is replaced: only a file
// that kinlist wrote, or one that holds nothing, unless asked.
TEST(GedcomExportTest, AFileThatKinlistDidNotWriteIsKept) {
  struct Case {
    const char* label;
    std::string old_file;
    bool replace_foreign;
    bool replaced;
  };
  const std::vector<Case> cases = {
      {"kinlist's own", "0 HEAD\r\n1 SOUR KINLIST\r\n2 VERS 1.01\r\n0 TRLR\r\n", false, true},
      {"kinlist's own, its lines ended by CR alone", "0 HEAD\r1 SOUR KINLIST\r0 TRLR\r", false,
       true},
      {"an empty file", "", false, true},
      {"another program's", "0 HEAD\r\n1 SOUR GRAMPS\r\n2 VERS 5.1.5\r\n0 TRLR\r\n", false, false},
      {"no GEDCOM file at all", "my notes\r\n", false, false},
      {"another program's, replaced as asked", "0 HEAD\r\n1 SOUR GRAMPS\r\n0 TRLR\r\n", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Export run;
    run.files.files["family.ged"] = c.old_file;
    run.request.replace_foreign = c.replace_foreign;
    EXPECT_EQ(run.go(), c.replaced ? 0 : 1);
    EXPECT_EQ(run.files.files["family.ged"].starts_with("0 HEAD\r\n1 SOUR KINLIST\r\n2 VERS 1.02"),
              c.replaced);
    EXPECT_EQ(run.files.files.size(), 5u) << "no hidden file is left";
    if (c.replaced) {
      EXPECT_EQ(run.errors.str(), "");
      continue;
    }
    EXPECT_EQ(run.files.files["family.ged"], c.old_file);
    const std::string refusal =
        "kinlist: family.ged was not written by kinlist (its header names another source), so "
        "it is left as it is; move it away, write the family to another file with "
        "--gedcom=FILE, or replace it with --replace-gedcom";
    EXPECT_EQ(run.errors.str(), refusal + "\n");
    EXPECT_EQ(run.window.ends, std::vector<std::string>{refusal});
    EXPECT_EQ(run.window.how_ended, RunEnd::failed);
    EXPECT_EQ(run.window.completed_lines, std::vector<std::string>{}) << "no page was read";
  }
}

// Nothing is written where it would be wrong: into a folder without pages,
// or under a name that the text channels would cut.
TEST(GedcomExportTest, NoFileForAFolderWithoutPagesOrANameTooLong) {
  struct Case {
    const char* label;
    std::map<std::string, std::string> files;
    std::string file;
    std::string refusal;
  };
  const std::string long_name = std::string(237, 'x') + ".ged";
  const std::vector<Case> cases = {
      {"a folder without pages",
       {{"kinlist.txt", "De Vries family\r\n"}},
       "family.ged",
       "kinlist: this folder holds no page (a file whose name ends in \".htm\", in lower case), "
       "so no family.ged was written"},
      {"a folder without pages, to standard output",
       {},
       "-",
       "kinlist: this folder holds no page (a file whose name ends in \".htm\", in lower case), "
       "so nothing was written"},
      {"a name longer than 240 bytes", small_family(), long_name,
       "kinlist: the file name \"" + long_name +
           "\" is longer than the 240 bytes that kinlist can write; give a shorter one"},
  };
  for (const Case& c : cases) {
    Export run;
    run.files.files = c.files;
    run.request.file = c.file;
    EXPECT_EQ(run.go(), 1) << c.label;
    EXPECT_EQ(run.files.files, c.files) << c.label;
    EXPECT_EQ(run.output.str(), "") << c.label;
    EXPECT_EQ(run.errors.str(), c.refusal + "\n") << c.label;
    EXPECT_EQ(run.window.ends, std::vector<std::string>{c.refusal}) << c.label;
    EXPECT_EQ(run.window.how_ended, RunEnd::failed) << c.label;
  }
}

// A page is never written over, whatever the options: the file may not
// be one, by its name.
TEST(GedcomExportTest, APageIsNeverWrittenOver) {
  for (const bool replace_foreign : {false, true}) {
    SCOPED_TRACE(replace_foreign ? "told to replace" : "as it is");
    Export run;
    run.request.file = "1898_jan.htm";
    run.request.replace_foreign = replace_foreign;
    EXPECT_EQ(run.go(), 1);
    const std::string refusal =
        "kinlist: 1898_jan.htm is a page, so nothing was written: a page is never written over; "
        "write the family to another file with --gedcom=FILE";
    EXPECT_EQ(run.errors.str(), refusal + "\n");
    EXPECT_EQ(run.window.ends, std::vector<std::string>{refusal});
    EXPECT_EQ(run.files.files, small_family());
  }
}

// The export takes the directory's lock as every run there does, and waits
// for it as a run does; a wait that ends without it writes nothing.
TEST(GedcomExportTest, TheDirectorysLockIsTakenAndWaitedFor) {
  const std::string waiting =
      "kinlist: another run of kinlist is working in this directory; waiting for it to end\n";
  struct Case {
    const char* label;
    std::vector<LockTry> answers;
    std::vector<std::uint32_t> breaks;
    int status;
    std::string errors;
  };
  const std::vector<Case> cases = {
      {"free", {}, {}, 0, ""},
      {"busy, then free", {LockTry::busy, LockTry::busy}, {}, 0, waiting},
      {"no lock to be had: nobody else removes what the export writes",
       {LockTry::not_supported},
       {},
       0,
       ""},
      {"busy past the bound",
       std::vector<LockTry>(100, LockTry::busy),
       {},
       1,
       waiting + "kinlist: the other run in this directory has not ended within 0.25 s; nothing "
                 "was changed, try again when it has ended\n"},
      {"Ctrl+C while waiting",
       std::vector<LockTry>(100, LockTry::busy),
       {50},
       1,
       waiting + "kinlist: stopped while waiting for the other run in this directory; nothing "
                 "was changed\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Export run;
    run.lock.lock_answers = c.answers;
    run.lock.wait = 250;
    run.waits.breaks = c.breaks;
    EXPECT_EQ(run.go(), c.status);
    EXPECT_EQ(run.errors.str(), c.errors);
    EXPECT_EQ(run.files.files.contains("family.ged"), c.status == 0);
    EXPECT_EQ(run.files.files.size(), small_family().size() + (c.status == 0 ? 1 : 0));
    EXPECT_TRUE(run.lock.released) << "the lock is let go before the end is shown";
  }
}

// Ctrl+C once the lock is had: the old file stays, and no hidden one.
TEST(GedcomExportTest, CtrlCLeavesTheOldFile) {
  Export run;
  const std::string old = "0 HEAD\r\n1 SOUR KINLIST\r\n0 TRLR\r\n";
  run.files.files["family.ged"] = old;
  run.waits.breaks = {0};
  EXPECT_EQ(run.go(), 1);
  const std::string stopped =
      "kinlist: stopped by Ctrl+C or Ctrl+Break before the family was written, so family.ged "
      "was left as it was";
  EXPECT_EQ(run.errors.str(), stopped + "\n");
  EXPECT_EQ(run.window.ends, std::vector<std::string>{stopped});
  EXPECT_EQ(run.window.how_ended, RunEnd::failed);
  EXPECT_EQ(run.files.files["family.ged"], old);
  EXPECT_EQ(run.files.files.size(), 5u) << "no hidden file is left";
}

// A folder that can be entered but not listed holds pages all the same:
// the reason is said, not that there are none.
TEST(GedcomExportTest, AFolderThatCannotBeListedIsAFailureOfItsOwn) {
  Export run;
  run.files.listable = false;
  try {
    run.go();
    ADD_FAILURE() << "nothing raised";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), error_number::cannot_open);
    EXPECT_NE(std::string(error.what()).find("cannot list the directory"), std::string::npos)
        << error.what();
  }
  EXPECT_EQ(run.files.files, small_family());
}

TEST(GedcomExportTest, APageThatCannotBeReadIsNamedAndLeftOut) {
  Export run;
  run.files.locked.push_back("2001_anna.htm");
  EXPECT_EQ(run.go(), 1);
  const std::string unread =
      "kinlist: cannot open \"2001_anna.htm\" for reading: Permission denied; the page is left "
      "out of family.ged";
  EXPECT_EQ(run.errors.str(), unread + "\n");
  const std::string& file = run.files.files["family.ged"];
  EXPECT_EQ(file.find("Anna"), std::string::npos);
  EXPECT_NE(file.find("1 NAME Jan /de Vries/"), std::string::npos);
  EXPECT_EQ(run.window.ends,
            std::vector<std::string>{
                unread + "\nfamily.ged was written: 3 people and 1 family from 2 pages."});
  EXPECT_EQ(run.window.how_ended, RunEnd::failed);
}

// What the file cannot link or hold is said, page by page, with the page's
// name as a finding shows it; the people are in the file all the same.
TEST(GedcomExportTest, APageNotLinkedAndATitleLeftOutAreSaid) {
  Export run;
  run.files.files["kinlist.txt"] = "@De Vries@\r\n";
  run.files.files["1899_cr\rname.htm"] = run.files.files["1898_jan.htm"];
  run.files.files["1899_back\\slash.htm"] = run.files.files["1871_pieter.htm"];
  EXPECT_EQ(run.go(), 0);
  const std::string lines =
      "kinlist: the page \"1899_back\\slash.htm\" is not linked in family.ged, as its name "
      "holds a control character, a line break or a backslash, which no GEDCOM reader takes in "
      "a path; its people are there all the same\n"
      "kinlist: the page \"1899_cr\\rname.htm\" is not linked in family.ged, as its name holds "
      "a control character, a line break or a backslash, which no GEDCOM reader takes in a "
      "path; its people are there all the same\n"
      "kinlist: the family's title is not written in the header of family.ged, as a GEDCOM "
      "reader takes a header note that begins and ends with \"@\" for a pointer\n";
  EXPECT_EQ(run.errors.str(), lines);
  EXPECT_EQ(run.window.ends, std::vector<std::string>{
                                 lines + "family.ged was written: 6 people and 2 families from 5 "
                                         "pages."});
  EXPECT_EQ(run.window.how_ended, RunEnd::done);

  Export elsewhere;
  elsewhere.request.file = "-";
  elsewhere.request.pages_folder = "../fam\x01ily/";
  EXPECT_EQ(elsewhere.go(), 0);
  EXPECT_EQ(elsewhere.errors.str(),
            "kinlist: no page is linked in the GEDCOM file, as the way from its folder to the "
            "pages, \"../fam\\x01ily/\", holds a control character, a line break or a backslash, "
            "which no GEDCOM reader takes in a path\n");
  EXPECT_EQ(elsewhere.output.str().find("OBJE"), std::string::npos);
}

TEST(GedcomExportTest, StandardOutputGetsTheSameBytesAndTheFolderNothing) {
  Export to_file;
  ASSERT_EQ(to_file.go(), 0);
  Export to_output;
  to_output.request.file = "-";
  EXPECT_EQ(to_output.go(), 0);
  EXPECT_EQ(to_output.output.str(), to_file.files.files["family.ged"]);
  EXPECT_EQ(to_output.files.files, small_family());
  EXPECT_EQ(to_output.window.title, "KINLIST - *.htm > standard output");
  EXPECT_EQ(to_output.window.ends,
            std::vector<std::string>{"The family was written to standard output: 4 people and 2 "
                                     "families from 3 pages."});
}

TEST(GedcomExportTest, ThePeopleWhoMayBeAliveLeftOutOrByNameOnly) {
  struct Case {
    const char* label;
    GedcomOptions::Living living;
    std::string end;
    bool anna_named;
  };
  const std::vector<Case> cases = {
      {"left out", GedcomOptions::Living::left_out,
       "family.ged was written: 3 people and 1 family from 3 pages; 1 person who may be alive "
       "was left out.",
       false},
      {"by name only", GedcomOptions::Living::names_only,
       "family.ged was written: 4 people and 2 families from 3 pages; 1 person who may be alive "
       "is there by name only.",
       true},
  };
  for (const Case& c : cases) {
    Export run;
    run.request.living = c.living;
    EXPECT_EQ(run.go(), 0) << c.label;
    EXPECT_EQ(run.window.ends, std::vector<std::string>{c.end}) << c.label;
    const std::string& file = run.files.files["family.ged"];
    EXPECT_EQ(file.find("1 NAME Anna /de Vries/") != std::string::npos, c.anna_named) << c.label;
    EXPECT_EQ(file.find("2001_anna.htm"), std::string::npos) << c.label << ": no page of hers";
  }
}

TEST(GedcomExportTest, AFileNotWrittenWholeLeavesTheOldOne) {
  Export run;
  const std::string old = "0 HEAD\r\n1 SOUR KINLIST\r\n0 TRLR\r\n";
  run.files.files["family.ged"] = old;
  run.files.capacity["family.ged"] = 100;
  try {
    run.go();
    ADD_FAILURE() << "nothing raised";
  } catch (const RunError& error) {
    EXPECT_EQ(error.number(), error_number::disk_full);
  }
  EXPECT_EQ(run.files.files["family.ged"], old);
  EXPECT_EQ(run.files.files.size(), 5u) << "no hidden file is left";
}

TEST(GedcomExportTest, ThePagesAsSeenFromTheFilesFolder) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "family" / "sub");
  std::filesystem::create_directory(dir / "export");
  std::filesystem::create_directory_symlink("export", dir / "link");
  testing::write_file(dir / "export" / "family.ged", "");
  std::filesystem::create_symlink("../export/family.ged", dir / "family" / "linked.ged");
  std::filesystem::create_symlink("../export/new.ged", dir / "family" / "dangling.ged");
  std::filesystem::create_symlink("linked.ged", dir / "family" / "chained.ged");
  testing::CurrentDir here(dir / "family");
  // Through the links at the name, as a file that a link leads to is
  // replaced, and from the name's own folder, as a name is replaced itself.
  struct Case {
    const char* label;
    std::string file;
    std::string through_links;
    std::string at_name;
  };
  const std::vector<Case> cases = {
      {"beside the pages", "family.ged", "", ""},
      {"standard output", "-", "", ""},
      {"beside the pages, named with its folder", "./tree.ged", "", ""},
      {"in a folder beside", "../export/family.ged", "../family/", "../family/"},
      {"in that folder by its absolute path", (dir / "export" / "family.ged").string(),
       "../family/", "../family/"},
      {"in that folder through a link", "../link/family.ged", "../family/", "../family/"},
      {"in a folder below", "sub/family.ged", "../", "../"},
      {"in the folder above", "../family.ged", "family/", "family/"},
      {"through a link at its name", "linked.ged", "../family/", ""},
      {"through a link that leads nowhere yet", "dangling.ged", "../family/", ""},
      {"through a link to a link", "chained.ged", "../family/", ""},
      {"through a link beside the pages, named from another folder", "../family/linked.ged",
       "../family/", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pages_folder_seen_from(c.file, true), c.through_links) << c.label;
    EXPECT_EQ(pages_folder_seen_from(c.file, false), c.at_name) << c.label;
  }
  try {
    pages_folder_seen_from("../missing/family.ged", true);
    ADD_FAILURE() << "nothing raised";
  } catch (const RunError& error) {
    EXPECT_STREQ(error.what(), "cannot write \"../missing/family.ged\": No such file or directory");
  }
}

}  // namespace
}  // namespace kinlist

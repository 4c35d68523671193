/*
 * Checks the decision about an output apart from the look at the disk that feeds it. The first
 * test hands output_way made-up findings and asks for its answer with and without leave to
 * replace, so it touches no file. The second builds real files, symbolic links and hard links in a
 * temporary directory and runs look_at_output through PosixFileSystem, comparing the kind, page
 * and path it finds. The last takes a name that cannot be followed and expects a RunError with its
 * exact text.
 */
#include "run/output_target.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/posix_file_system.h"
#include "host/run_error.h"
#include "test_support.h"

namespace kinlist {
namespace {

namespace fs = std::filesystem;
using testing::CurrentDir;
using testing::TempDir;
using testing::write_file;

// The device and inode are fixed, so two looks made here count as one file. That does no harm,
// because output_way reads only the kind and the stream flag of a look and compares no files.
FileLook look_of(EntryKind kind, bool stream = false, std::uint64_t names = 1) {
  FileLook look;
  look.kind = kind;
  look.stream = stream;
  look.device = 1;
  look.inode = 7;
  look.names = names;
  return look;
}

FileLook regular(std::uint64_t names = 1) { return look_of(EntryKind::regular_file, false, names); }

// `page` and `own` are set by hand here: in a real run look_at_output fills in the first and its
// caller the second. `path` stays empty, as output_way does not read it.
OutputFound found_at(EntryKind at_name, FileLook leads_to = {}, std::string page = "",
                     bool own = false) {
  OutputFound found;
  found.at_name = at_name;
  found.leads_to = leads_to;
  found.page = std::move(page);
  found.own = own;
  return found;
}

// The decision alone, from what was found at the name: a page is never
// written, whatever the option; the option replaces a file that kinlist did
// not write, or a link itself, never what the link leads to.
TEST(OutputTargetTest, HowAnOutputIsWrittenFromWhatStandsAtItsName) {
  // One finding with both answers expected for it. Where the two are equal, the option must change
  // nothing, as for a page or a folder.
  struct Case {
    const char* label;
    OutputFound found;
    OutputWay way;
    OutputWay told_to_replace;  // with --replace-index or --replace-gedcom
  };
  // A stream and a block device have the same kind, `other`, and differ only in the flag. That
  // flag alone decides between OutputWay::into and OutputWay::refused_other.
  const FileLook stream = look_of(EntryKind::other, true);
  const FileLook block = look_of(EntryKind::other);
  const FileLook folder = look_of(EntryKind::folder);
  const EntryKind file = EntryKind::regular_file;
  const EntryKind link = EntryKind::symbolic_link;
  // Order matters inside output_way, and some rows hold it in place. A link to a page is a link to
  // a regular file too, yet must come out as refused_page, so the page is tested first. A link to
  // a device stays `into` even with the option, so the stream is tested before replace_anyway; the
  // other way round, the link would be replaced by a file.
  const std::vector<Case> cases = {
      {"nothing there", found_at(EntryKind::none), OutputWay::whole, OutputWay::whole},
      {"kinlist's own", found_at(file, regular(), "", true), OutputWay::whole, OutputWay::whole},
      {"a file of the user's", found_at(file, regular()), OutputWay::refused_foreign,
       OutputWay::whole},
      {"a page, by its name", found_at(file, regular(), "1900_a.htm"), OutputWay::refused_page,
       OutputWay::refused_page},
      {"another name of a page", found_at(file, regular(2), "1900_a.htm"), OutputWay::refused_page,
       OutputWay::refused_page},
      {"a link to a page", found_at(link, regular(), "1900_a.htm"), OutputWay::refused_page,
       OutputWay::refused_page},
      {"a link to kinlist's own", found_at(link, regular(), "", true),
       OutputWay::whole_where_linked, OutputWay::whole_where_linked},
      {"a link to a file of the user's", found_at(link, regular()), OutputWay::refused_foreign,
       OutputWay::whole},
      {"a link that leads nowhere", found_at(link), OutputWay::refused_other, OutputWay::whole},
      {"a link to a folder", found_at(link, folder), OutputWay::refused_other, OutputWay::whole},
      {"a link to a device", found_at(link, stream), OutputWay::into, OutputWay::into},
      {"a device", found_at(EntryKind::other, stream), OutputWay::into, OutputWay::into},
      {"a block device or a socket", found_at(EntryKind::other, block), OutputWay::refused_other,
       OutputWay::refused_other},
      {"a folder", found_at(EntryKind::folder, folder), OutputWay::refused_other,
       OutputWay::refused_other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(output_way(c.found, false), c.way);
    EXPECT_EQ(output_way(c.found, true), c.told_to_replace);
  }
}

// What the look finds on a real disk: pages by their names, and by the
// file they are, through a link either way or under a second name.
TEST(OutputTargetTest, APageIsFoundByItsNameAndAsTheSameFileUnderAnyName) {
  // `make` runs inside the folder "pages", after the page "1900_a.htm" has been written there, and
  // `name` is relative to that folder too.
  struct Case {
    const char* label;
    std::function<void()> make;
    std::string name;
    EntryKind at_name;
    std::string page;
  };
  const std::vector<Case> cases = {
      {"nothing there", [] {}, "family.ged", EntryKind::none, ""},
      {"a file of its own", [] { write_file("family.ged", "0 HEAD\r\n"); }, "family.ged",
       EntryKind::regular_file, ""},
      {"a page by its name", [] {}, "1900_a.htm", EntryKind::regular_file, "1900_a.htm"},
      {"a page by its name from another folder", [] {}, "../pages/1900_a.htm",
       EntryKind::regular_file, "1900_a.htm"},
      {"a left-out name is a page too", [] { write_file("leeg.htm", ""); }, "leeg.htm",
       EntryKind::regular_file, "leeg.htm"},
      {"a link to a page", [] { fs::create_symlink("1900_a.htm", "index.htm"); }, "index.htm",
       EntryKind::symbolic_link, "1900_a.htm"},
      {"a link to a link to a page",
       [] {
         // A relative link is resolved from the folder that holds it, so this one, in "elsewhere",
         // needs "../pages/" to reach the page.
         fs::create_symlink("../pages/1900_a.htm", "../elsewhere/step");
         fs::create_symlink("../elsewhere/step", "family.ged");
       },
       "family.ged", EntryKind::symbolic_link, "1900_a.htm"},
      {"a second name of a page", [] { fs::create_hard_link("1900_a.htm", "index.htm"); },
       "index.htm", EntryKind::regular_file, "1900_a.htm"},
      {"the file a page links to, by a name of its own",
       [] {
         // The reverse of the cases above: the output is a plain file with one name, and the page
         // is the link. The look then skips "1900_a.htm", a regular file, and follows only
         // "1950_b.htm", whose device and inode match.
         write_file("../elsewhere/kept.txt", "<b>documents</b>\n");
         fs::create_symlink("../elsewhere/kept.txt", "1950_b.htm");
       },
       "../elsewhere/kept.txt", EntryKind::regular_file, "1950_b.htm"},
      {"a link to a file of the user's",
       [] {
         // As the output is a link, the regular pages are compared as well; "1900_a.htm" is
         // another file, so the page stays empty.
         write_file("../elsewhere/notes.ged", "0 HEAD\r\n");
         fs::create_symlink("../elsewhere/notes.ged", "family.ged");
       },
       "family.ged", EntryKind::symbolic_link, ""},
      {"the index is no page", [] { write_file("index.htm", "<HTML>\r\n"); }, "index.htm",
       EntryKind::regular_file, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case gets a directory of its own, since several of them create "family.ged" or
    // "index.htm" and would collide in a shared one.
    TempDir dir;
    fs::create_directory(dir / "pages");
    fs::create_directory(dir / "elsewhere");
    CurrentDir here(dir / "pages");
    // Written before `make`, because a hard link can only be made to a file that exists.
    write_file("1900_a.htm", "<b>documents</b>\nx\n<HR>\n");
    c.make();
    PosixFileSystem files;
    const OutputFound found = look_at_output(files, c.name);
    EXPECT_EQ(found.at_name, c.at_name);
    EXPECT_EQ(found.page, c.page);
    // Both sides are resolved, so the test holds even where the temporary directory is itself
    // reached through a link. A name that is no link must come back as it was given,
    // "../pages/1900_a.htm" included.
    if (c.at_name == EntryKind::symbolic_link) {
      EXPECT_EQ(found.path, fs::canonical(c.name).string()) << "where the link leads";
    } else {
      EXPECT_EQ(found.path, c.name);
    }
  }
}

TEST(OutputTargetTest, ANameThatCannotBeLookedAtIsAFailure) {
  TempDir dir;
  CurrentDir here(dir.path());
  // A link to itself is still found as a link, so the first look succeeds; it is following it that
  // fails, and look_at_output throws there.
  fs::create_symlink("loop", "loop");
  PosixFileSystem files;
  try {
    look_at_output(files, "loop");
    // Without this line, a look that returned normally would let the test pass.
    ADD_FAILURE() << "nothing raised";
  } catch (const RunError& error) {
    EXPECT_STREQ(error.what(), "cannot look at \"loop\": Too many levels of symbolic links");
  }
}

}  // namespace
}  // namespace kinlist

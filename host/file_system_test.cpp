#include "host/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/memory_file_system.h"
#include "host/posix_file_system.h"
#include "test_support.h"

namespace kinlist {
namespace {

using testing::CurrentDir;
using testing::list_dir;
using testing::TempDir;
using testing::write_file;

TEST(FileSystemTest, RemovesTheEntriesItIsToldOfButNoFolder) {
  TempDir dir;
  CurrentDir here(dir.path());
  write_file("old", "x");
  write_file("mine", "x");
  write_file("target", "x");
  std::filesystem::create_symlink("target", "old-link");
  std::filesystem::create_directory("old-folder");
  ::mkfifo("old-fifo", 0644);
  PosixFileSystem files;
  std::vector<FolderEntry> entries;
  files.entries(".", entries);
  remove_entries(files, entries, [](const std::string& name) { return name.starts_with("old"); });
  EXPECT_EQ(list_dir(dir.path()), (std::vector<std::string>{"mine", "old-folder", "target"}));
}

TEST(FileSystemTest, FileSizesOfRegularFilesOnly) {
  TempDir dir;
  CurrentDir here(dir.path());
  write_file("page", "12345");
  std::filesystem::create_symlink("page", "link");
  std::filesystem::create_directory("folder");
  PosixFileSystem files;
  EXPECT_EQ(files.file_size("page"), 5);
  EXPECT_EQ(files.file_size("link"), 5) << "a link counts by what it points to";
  EXPECT_EQ(files.file_size("folder"), -1);
  EXPECT_EQ(files.file_size("missing"), -1);
  files.remove_file("page");
  EXPECT_EQ(files.file_size("page"), -1);
}

// The answer of a call that failed: the name of its error number.
std::string failure(int error) {
  switch (error) {
    case ENOENT:
      return "failed: ENOENT";
    case EEXIST:
      return "failed: EEXIST";
    case ENOTDIR:
      return "failed: ENOTDIR";
    case EISDIR:
      return "failed: EISDIR";
    case ENOTEMPTY:
      return "failed: ENOTEMPTY";
    case EINVAL:
      return "failed: EINVAL";
    default:
      return "failed: " + std::to_string(error);
  }
}

std::string answer(FileSystem& files, bool done) {
  return done ? "done" : failure(files.last_error());
}

std::string kind_name(EntryKind kind) {
  switch (kind) {
    case EntryKind::none:
      return "none";
    case EntryKind::regular_file:
      return "file";
    case EntryKind::folder:
      return "folder";
    case EntryKind::symbolic_link:
      return "link";
    case EntryKind::other:
      return "other";
    case EntryKind::unknown:
      return "unknown";
  }
  return "?";
}

// A folder's entries, sorted, each "name kind".
std::string entries_of(FileSystem& files, const std::string& folder) {
  std::vector<FolderEntry> entries;
  if (!files.entries(folder, entries)) return failure(files.last_error());
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  std::string text;
  for (const FolderEntry& entry : entries) {
    text += (text.empty() ? "" : ", ") + entry.name + " " + kind_name(entry.kind);
  }
  return text;
}

bool write_new(FileSystem& files, const std::string& name, const std::string& bytes) {
  const int handle = files.create_new_file(name);
  if (handle < 0) return false;
  const bool written = files.write(handle, bytes) == static_cast<std::ptrdiff_t>(bytes.size());
  return files.close(handle) && written;
}

// Creates the file, or empties the one of that name, and writes it.
bool write_created(FileSystem& files, const std::string& name, const std::string& bytes) {
  const int handle = files.create_file(name);
  if (handle < 0) return false;
  const bool written = files.write(handle, bytes) == static_cast<std::ptrdiff_t>(bytes.size());
  return files.close(handle) && written;
}

std::string bytes_of(FileSystem& files, const std::string& name) {
  const int handle = files.open_for_reading(name);
  if (handle < 0) return failure(files.last_error());
  std::string bytes(100, '\0');
  const std::ptrdiff_t got = files.read(handle, bytes);
  files.close(handle);
  bytes.resize(static_cast<std::size_t>(std::max<std::ptrdiff_t>(got, 0)));
  return bytes;
}

// Every path under `folder`, its kind and a file's bytes, one a line.
std::string tree_of(FileSystem& files, const std::string& folder = ".") {
  std::vector<FolderEntry> entries;
  files.entries(folder, entries);
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  std::string text;
  for (const FolderEntry& entry : entries) {
    const std::string path = folder == "." ? entry.name : folder + "/" + entry.name;
    text += path + " " + kind_name(entry.kind);
    if (entry.kind == EntryKind::regular_file) text += " \"" + bytes_of(files, path) + "\"";
    text += "\n";
    if (entry.kind == EntryKind::folder) text += tree_of(files, path);
  }
  return text;
}

// The entries every case starts from, made through the file system itself.
void make_start(FileSystem& files) {
  ASSERT_TRUE(files.make_folder("charts"));
  ASSERT_TRUE(write_new(files, "charts/a.htm", "chart"));
  ASSERT_TRUE(files.make_folder("empty"));
  ASSERT_TRUE(write_new(files, "page.htm", "12345"));
}

struct FolderCase {
  const char* label;
  std::function<std::string(FileSystem&)> step;
  std::string answer;
};

// The real file system and the one in memory take each step alike: the
// same answer, the same error number, the same entries afterwards.
TEST(FileSystemTest, TheFormInMemoryAnswersAsTheRealOne) {
  using Exchange = FileSystem::Exchange;
  const std::vector<FolderCase> cases = {
      {"a new folder", [](FileSystem& f) { return answer(f, f.make_folder("new")); }, "done"},
      {"a folder that exists", [](FileSystem& f) { return answer(f, f.make_folder("charts")); },
       "failed: EEXIST"},
      {"a folder where a file is",
       [](FileSystem& f) { return answer(f, f.make_folder("page.htm")); }, "failed: EEXIST"},
      {"a folder in a missing folder",
       [](FileSystem& f) { return answer(f, f.make_folder("missing/new")); }, "failed: ENOENT"},
      {"a folder in a file", [](FileSystem& f) { return answer(f, f.make_folder("page.htm/new")); },
       "failed: ENOTDIR"},
      {"a new file in a folder",
       [](FileSystem& f) { return answer(f, write_new(f, "charts/b.htm", "b")); }, "done"},
      {"a new file under a name that is taken",
       [](FileSystem& f) { return answer(f, write_new(f, "charts/a.htm", "b")); },
       "failed: EEXIST"},
      {"a new file where a folder is",
       [](FileSystem& f) { return answer(f, write_new(f, "empty", "b")); }, "failed: EEXIST"},
      {"a new file in a missing folder",
       [](FileSystem& f) { return answer(f, write_new(f, "missing/b.htm", "b")); },
       "failed: ENOENT"},
      {"a file created over one of that name",
       [](FileSystem& f) {
         const std::string created = answer(f, write_created(f, "charts/a.htm", "b"));
         return created + " " + bytes_of(f, "charts/a.htm");
       },
       "done b"},
      {"a file created in a missing folder",
       [](FileSystem& f) { return answer(f, write_created(f, "missing/b.htm", "b")); },
       "failed: ENOENT"},
      {"a file created where a folder is",
       [](FileSystem& f) { return answer(f, write_created(f, "empty", "b")); }, "failed: EISDIR"},
      {"a file removed", [](FileSystem& f) { return answer(f, f.remove_file("charts/a.htm")); },
       "done"},
      {"a folder is no file to remove",
       [](FileSystem& f) { return answer(f, f.remove_file("empty")); }, "failed: EISDIR"},
      {"a missing file", [](FileSystem& f) { return answer(f, f.remove_file("missing")); },
       "failed: ENOENT"},
      {"an empty folder removed", [](FileSystem& f) { return answer(f, f.remove_folder("empty")); },
       "done"},
      {"a folder that holds a file",
       [](FileSystem& f) { return answer(f, f.remove_folder("charts")); }, "failed: ENOTEMPTY"},
      {"a file is no folder to remove",
       [](FileSystem& f) { return answer(f, f.remove_folder("page.htm")); }, "failed: ENOTDIR"},
      {"a missing folder", [](FileSystem& f) { return answer(f, f.remove_folder("missing")); },
       "failed: ENOENT"},
      {"a folder renamed with what it holds",
       [](FileSystem& f) { return answer(f, f.rename_entry("charts", "moved")); }, "done"},
      {"a file renamed into a folder",
       [](FileSystem& f) { return answer(f, f.rename_entry("page.htm", "charts/page.htm")); },
       "done"},
      {"a rename never replaces",
       [](FileSystem& f) { return answer(f, f.rename_entry("empty", "charts")); },
       "failed: EEXIST"},
      {"a rename of what is not there",
       [](FileSystem& f) { return answer(f, f.rename_entry("missing", "new")); }, "failed: ENOENT"},
      {"a folder renamed into itself",
       [](FileSystem& f) { return answer(f, f.rename_entry("charts", "charts/inner")); },
       "failed: EINVAL"},
      {"two folders exchanged",
       [](FileSystem& f) {
         const Exchange done = f.exchange_entries("charts", "empty");
         return done == Exchange::not_supported ? "not supported"
                                                : answer(f, done == Exchange::done);
       },
       "done"},
      {"an exchange with what is not there",
       [](FileSystem& f) {
         return answer(f, f.exchange_entries("charts", "missing") == Exchange::done);
       },
       "failed: ENOENT"},
      {"the entries of the directory", [](FileSystem& f) { return entries_of(f, "."); },
       "charts folder, empty folder, page.htm file"},
      {"the entries of a folder", [](FileSystem& f) { return entries_of(f, "charts"); },
       "a.htm file"},
      {"the entries of a missing folder", [](FileSystem& f) { return entries_of(f, "missing"); },
       "failed: ENOENT"},
      {"the entries of a file", [](FileSystem& f) { return entries_of(f, "page.htm"); },
       "failed: ENOTDIR"},
      {"the kinds of names",
       [](FileSystem& f) {
         std::string kinds;
         for (const char* name : {"page.htm", "charts", "charts/a.htm", "missing", "page.htm/x"}) {
           kinds += kind_name(f.entry_kind(name)) + " ";
         }
         return kinds;
       },
       "file folder file none none "},
      {"the kinds that names lead to",
       [](FileSystem& f) {
         std::string kinds;
         for (const char* name : {"page.htm", "charts", "charts/a.htm", "missing", "page.htm/x"}) {
           kinds += kind_name(f.look_through(name).kind) + " ";
         }
         return kinds;
       },
       "file folder file none none "},
      {"the sizes of files",
       [](FileSystem& f) {
         std::string sizes;
         for (const char* name : {"page.htm", "charts/a.htm", "charts", "missing"}) {
           sizes += std::to_string(f.file_size(name)) + " ";
         }
         return sizes;
       },
       "5 5 -1 -1 "},
  };
  for (const FolderCase& c : cases) {
    TempDir dir;
    CurrentDir here(dir.path());
    PosixFileSystem real;
    MemoryFileSystem memory;
    make_start(real);
    make_start(memory);
    const std::string real_answer = c.step(real);
    if (real_answer == "not supported") continue;  // the temporary directory's file system
    EXPECT_EQ(real_answer, c.answer) << c.label << ", on the real file system";
    EXPECT_EQ(c.step(memory), c.answer) << c.label << ", in memory";
    EXPECT_EQ(tree_of(memory), tree_of(real)) << c.label;
  }
}

}  // namespace
}  // namespace kinlist

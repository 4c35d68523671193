#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/folder_reading.h"

namespace kinlist {

// What a name leads to, as FileSystem::look_through() tells it.
struct FileLook {
  EntryKind kind = EntryKind::none;
  // A character device or a FIFO (EntryKind::other): what is written goes
  // into it, and it holds no file that could be put in place of another.
  bool stream = false;
  // Which file it is, and how many names it has in all (hard links).
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t names = 0;

  // True when both name one and the same file.
  bool same_file(const FileLook& other) const {
    return kind != EntryKind::none && kind != EntryKind::unknown && kind == other.kind &&
           device == other.device && inode == other.inode;
  }
};

// The one way a run touches files and folders, so that it can work on the
// real directory or on files held in memory: the text files behind the
// text channels, the entries of the directory, and the folders of the
// charts. Names are plain and relative to the current directory
// ("kinlist-charts/index.htm" for a file in a folder). A failed call
// returns a failure value (-1, false, EntryKind::unknown,
// Exchange::failed) and leaves the system's error number in last_error();
// the caller says what failed (TextChannels, or file_failure()).
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The text files.

  // True only for a regular file (a symbolic link counts by what it points
  // to) whose name is not hidden.
  virtual bool file_exists(const std::string& name) = 0;

  // Returns a handle of 0 or more, or -1.
  virtual int open_for_reading(const std::string& name) = 0;
  // Returned by open_if_exists() for a name that file_exists() does not
  // report.
  static constexpr int absent = -2;
  // open_for_reading() for a name that file_exists() reports, absent for
  // any other, for a file of the run's own: a file system that can tell
  // both from one look at the name does so, and may leave the file's
  // access time as it was.
  virtual int open_if_exists(const std::string& name) {
    return file_exists(name) ? open_for_reading(name) : absent;
  }
  // Opens an existing file for writing and cuts it to length 0; -1 when it
  // cannot be opened.
  virtual int open_for_writing(const std::string& name) = 0;
  // Creates an empty file; -1 when that fails.
  virtual int create_file(const std::string& name) = 0;
  // Opens a file of the run's own, empty, for writing, and never through
  // anything else: a symbolic link, a second name of another file (a hard
  // link), a FIFO or a device at the name is removed first and a new file
  // made, so that what it pointed to stays untouched. -1 when that fails (a
  // directory at the name, say).
  virtual int create_own_file(const std::string& name) = 0;
  // Creates a file that does not exist yet, and never through a symbolic
  // link, for writing; -1 when that fails (the name is taken, say).
  virtual int create_new_file(const std::string& name) = 0;

  // Creates a new empty file beside `name`, under a hidden name that
  // begins with temporary_prefix(name) and the number of the process that
  // writes it (temporary_writer() reads it back), with the permissions that
  // `name` has (or new files get); its name goes into `temporary`. -1 on
  // failure, when `name` exists but may not be written, and when it is
  // neither a regular file nor a symbolic link (a folder, a device).
  virtual int create_temporary(const std::string& name, std::string& temporary) = 0;
  virtual bool rename_file(const std::string& from, const std::string& to) = 0;
  // Removes a file, or a symbolic link itself; never a folder.
  virtual bool remove_file(const std::string& name) = 0;

  // Bytes read (0 at the end of the file), or -1.
  virtual std::ptrdiff_t read(int handle, std::span<char> into) = 0;
  // Bytes stored, fewer than asked when the disk is full, or -1.
  virtual std::ptrdiff_t write(int handle, std::span<const char> bytes) = 0;
  // False when the system reports that what was written did not all reach
  // the file; the handle is closed either way.
  virtual bool close(int handle) = 0;

  // The directory and its folders.

  // True when files can be made in the current directory: it may be
  // written and searched.
  virtual bool directory_writable() = 0;
  // True when the names of the current directory can be read.
  virtual bool directory_readable() = 0;
  // The size of the regular file of that name (a symbolic link counts by
  // what it points to), or -1 when there is none.
  virtual std::int64_t file_size(const std::string& name) = 0;
  // What the name stands for, a symbolic link itself: EntryKind::none when
  // there is no such entry, EntryKind::unknown when it cannot be looked at.
  virtual EntryKind entry_kind(const std::string& name) = 0;
  // What the name leads to, symbolic links followed; EntryKind::none where
  // it leads nowhere (a dangling link among them), EntryKind::unknown when
  // it cannot be looked at (a loop of links, a damaged file system).
  virtual FileLook look_through(const std::string& name) = 0;
  // The absolute path of the file that the name leads to, symbolic links
  // followed; nothing when it leads nowhere or cannot be followed.
  virtual std::optional<std::string> real_path(const std::string& name) = 0;
  // The entries of a folder ("." for the current directory) as
  // read_folder() gives them, in no particular order, each handed to `take`
  // as it is read; a kind may be EntryKind::unknown, which entry_kind() then
  // tells. False when the folder cannot be read; what was read before has
  // been handed on.
  virtual bool read_entries(const std::string& folder, const EntryTaker& take) = 0;
  // The same, every entry kept in `entries`.
  bool entries(const std::string& folder, std::vector<FolderEntry>& entries);
  virtual bool make_folder(const std::string& name) = 0;
  // Removes an empty folder.
  virtual bool remove_folder(const std::string& name) = 0;
  // Gives `to` the entry of `from`, a file or a folder with all it holds;
  // fails when `to` exists.
  virtual bool rename_entry(const std::string& from, const std::string& to) = 0;
  enum class Exchange { done, not_supported, failed };
  // Swaps the entries of two names in one step, so that no moment has one
  // of them missing. Exchange::not_supported, with nothing changed, where
  // the file system cannot do that.
  virtual Exchange exchange_entries(const std::string& first, const std::string& second) = 0;

  // The system's error number (errno) of the last failed call.
  int last_error() const { return last_error_; }

 protected:
  // Keeps `error` for last_error(); gives -1.
  int failed(int error) {
    last_error_ = error;
    return -1;
  }

 private:
  int last_error_ = 0;
};

// The name of an entry of a folder as the calls above take it: "FOLDER/NAME"
// ("kinlist-charts" and "index.htm": "kinlist-charts/index.htm").
inline std::string in_folder(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

// True when the last part of the path begins with "." (a hidden file),
// which file_exists() never reports.
bool is_hidden_name(const std::string& name);
// The beginning of the hidden names of the temporary files made beside
// `name`, in its folder: "." + its last part + ".kinlist-" ("index.htm":
// ".index.htm.kinlist-"; "../export/family.ged":
// "../export/.family.ged.kinlist-"). A run that was killed may have left
// one behind; a later run removes it.
inline std::string temporary_prefix(const std::string& name) {
  const std::size_t folder_end = name.rfind('/') + 1;  // 0 without a folder
  return name.substr(0, folder_end) + "." + name.substr(folder_end) + ".kinlist-";
}
// The number of the process that writes a temporary file, as its name after
// temporary_prefix() gives it ("…kinlist-4711-Ab12Cd": 4711); nothing for
// a name without one (those of kinlist 1.02 hold six letters only).
std::optional<long> temporary_writer(std::string_view after_prefix);

// Removes every entry of the current directory among `entries` (as
// entries(".") read them), folders excepted, whose name `is_leftover`
// accepts; a symbolic link goes itself, not what it points to. What cannot
// be removed is left as it is.
void remove_entries(FileSystem& files, const std::vector<FolderEntry>& entries,
                    const std::function<bool(const std::string&)>& is_leftover);

}  // namespace kinlist

#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace kinlist {

// The file operations the text channels need, so that they can run against
// the real directory or against files held in memory. Names are plain and
// relative to the current directory. A failed call returns a negative value
// and leaves the reason in last_error().
class FileSystem {
 public:
  virtual ~FileSystem() = default;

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

  // True when the name is free or holds a regular file of its own (no
  // symbolic link), so that a new file can be renamed into its place.
  virtual bool can_be_replaced(const std::string& name) = 0;
  // Creates a new empty file beside `name`, under a hidden name that
  // begins with temporary_prefix(name), with the permissions that `name`
  // has (or new files get); its name goes into `temporary`. -1 on failure,
  // and when `name` exists but may not be written.
  virtual int create_temporary(const std::string& name, std::string& temporary) = 0;
  virtual bool rename_file(const std::string& from, const std::string& to) = 0;
  virtual bool remove_file(const std::string& name) = 0;

  // Bytes read (0 at the end of the file), or -1.
  virtual std::ptrdiff_t read(int handle, std::span<char> into) = 0;
  // Bytes stored, fewer than asked when the disk is full, or -1.
  virtual std::ptrdiff_t write(int handle, std::span<const char> bytes) = 0;
  virtual void close(int handle) = 0;

  // The system's error number (errno) of the last failed call.
  virtual int last_error() const = 0;
};

// True when the last part of the path begins with "." (a hidden file),
// which file_exists() never reports.
bool is_hidden_name(const std::string& name);
// The beginning of the hidden names of the temporary files made beside
// `name`: "." + name + ".kinlist-". A run that was killed may have left one
// behind; a later run removes it.
inline std::string temporary_prefix(const std::string& name) { return "." + name + ".kinlist-"; }

}  // namespace kinlist

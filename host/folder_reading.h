#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The one reading of a folder's entries, for the run (through FileSystem),
// for the listing of kinlist --check and for kinlist-cmd, which includes
// this header of host/ and no other: it includes nothing of the project.

namespace kinlist {

// What a name in a folder stands for, symbolic links not followed.
enum class EntryKind {
  // There is no entry of that name.
  none,
  regular_file,
  folder,
  symbolic_link,
  // A FIFO, a device or a socket.
  other,
  // Not known: the file system does not record the kind with the name, or
  // the name could not be looked at.
  unknown,
};

struct FolderEntry {
  std::string name;
  EntryKind kind = EntryKind::unknown;

  bool operator==(const FolderEntry&) const = default;
};

// Reads the entries of `folder` ("." for the current directory) but "." and
// "..", in the order the system gives, each with its kind as the folder
// records it (EntryKind::unknown where the file system does not), and
// hands each to `take` as it is read, so that a caller that keeps few of
// them never holds a large folder whole. Nothing but the folder itself is
// opened or looked at. Returns 0, or the system's error number when the
// folder cannot be read; what was read before has been handed on.
using EntryTaker = std::function<void(FolderEntry&& entry)>;
int read_folder(const std::string& folder, const EntryTaker& take);

// The same, every entry kept in `entries`.
int read_folder(const std::string& folder, std::vector<FolderEntry>& entries);

// What a name stands for itself (lstat(): a symbolic link is a link, even
// one to a folder). EntryKind::none where there is no entry of that name;
// EntryKind::unknown where it cannot be looked at, with the system's
// number in `error`.
EntryKind entry_kind_of(const std::string& name, int& error);

// What a name leads to, a symbolic link followed (stat(), which reads only
// the inode, so that a FIFO or a device is told apart without being
// opened), with the size of a regular file. EntryKind::none where it leads
// nowhere, a dangling link or a loop of links among them;
// EntryKind::unknown where it cannot be looked at (a damaged file system
// answers EIO or EUCLEAN), with the system's number in `error`.
struct FollowedEntry {
  EntryKind kind = EntryKind::none;
  std::uint64_t size = 0;
  int error = 0;
};
FollowedEntry followed_entry(const std::string& name);

}  // namespace kinlist

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/folder_reading.h"
#include "run/run_stop.h"

namespace kinlist {

class FileSystem;

// An entry of a charts folder that kinlist did not write, or a file that it
// wrote and that was changed since.
struct ForeignEntry {
  std::string path;  // "kinlist-charts/notes.txt"
  bool changed = false;

  bool operator==(const ForeignEntry&) const = default;
};

// "kinlist-charts/notes.txt was not written by kinlist", "... was changed
// after kinlist wrote it".
std::string foreign_words(const ForeignEntry& entry);

// Which folder of kinlist's is looked at.
enum class ChartFolderRole {
  // kinlist-charts: every file must be one that its manifest names, as
  // kinlist wrote it (its size and hash, where the manifest records them).
  in_place,
  // kinlist-charts looked at again just before the new folder takes its
  // place: every entry must be a regular file that its manifest names, but
  // the files are not read; their contents are held to the manifest once
  // the folder has been put aside, out of the user's reach, before it is
  // removed.
  in_place_names,
  // A hidden folder that a run killed on its way left: its temporary folder
  // while it was written (where the manifest lacks its end line, a chart
  // may then be short, and the part of a file written in pieces,
  // chart_part_name, may stand beside the charts), or the folder it
  // replaced, put aside, possibly with some of its files removed already. A
  // folder without a manifest is a replaced folder of kinlist 1.02, which
  // removed its manifest among the other files; each of its files begins as
  // every page of its charts did.
  left_over,
};

// Looks at the charts folders against their manifests, and removes them.
// A failing call throws RunError (file_failure).
class ChartFolderLook {
 public:
  explicit ChartFolderLook(FileSystem& files);

  // The first entry of `folder`, in name order, that is not kinlist's;
  // nothing when each one is. `stop` is looked at before each entry.
  std::optional<ForeignEntry> foreign_entry(const std::string& folder, ChartFolderRole role,
                                            const StopPoint& stop = {});

  // Removes a folder whose every entry is kinlist's: its files, then its
  // manifest, so that a run killed meanwhile leaves a folder that still
  // tells what it holds, then the folder.
  void remove_folder(const std::string& folder);

 private:
  // What a file holds, as far as a limit and one byte more.
  struct FileRead {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
  };

  // The entries of a folder with their kinds, in name order.
  std::vector<FolderEntry> entries_of(const std::string& folder);
  // A handle to read a file, or FileSystem::absent where it is gone.
  int open_file(const std::string& name);
  // The bytes that the next read gives, into `into`; closes the handle
  // where the read fails.
  std::size_t read_piece(int handle, const std::string& name, std::span<char> into);
  // Reads a file into buffer_, as far as `limit` bytes and one more;
  // nothing of a file that is gone.
  void read_file(const std::string& name, std::size_t limit);
  // Reads a file a piece at a time, as far as `limit` bytes and one more,
  // and hashes what it read (content_hash).
  FileRead hash_file(const std::string& name, std::uint64_t limit);

  FileSystem& files_;
  std::string buffer_;
  std::vector<char> piece_;
};

}  // namespace kinlist

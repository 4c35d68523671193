#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "charts/chart_files.h"
#include "charts/content_hash.h"
#include "run/run_stop.h"

namespace kinlist {

class FileSystem;

// Writes the files of a charts folder into a new, empty folder as they are
// made, with the manifest that names them. Each file's line in the manifest
// is written before the file is made, so that whatever a run killed
// meanwhile leaves is named there, and the end line is written last, once
// every file it names is whole. A few files are held back until they fill
// `window` bytes, so that one write of the manifest names all of them; the
// memory of a folder of any size is that window and the file being made. A
// file that comes in pieces (ChartFile::more) is written a piece at a time
// under chart_part_name and hashed on the way, and renamed once its line,
// which needs all its bytes, is written: a run killed meanwhile leaves the
// part, which the look at a folder left over takes for kinlist's. A failing
// step throws RunError (file_failure).
class ChartFolderWriter {
 public:
  // Somewhat more than the files of a few hundred small charts.
  static constexpr std::size_t default_window = 1024 * 1024;

  // Creates the manifest in `folder`.
  ChartFolderWriter(FileSystem& files, std::string folder, StopPoint stop,
                    std::size_t window = default_window);
  // Closes the manifest where finish() was not reached (a failure, a stop),
  // without its end line.
  ~ChartFolderWriter();
  ChartFolderWriter(const ChartFolderWriter&) = delete;
  ChartFolderWriter& operator=(const ChartFolderWriter&) = delete;

  // The next file of the folder, in name order, or the next piece of one;
  // `stop` is looked at for each one.
  void add(ChartFile&& file);
  // Writes the files held back and the manifest's end line, and closes the
  // manifest.
  void finish();

 private:
  // The lines of the files held back, then the files.
  void write_held();
  void write_manifest(std::string_view bytes);
  void add_piece(const ChartFile& piece);

  FileSystem& files_;
  std::string folder_;
  StopPoint stop_;
  std::size_t window_;
  std::string manifest_name_;
  int manifest_ = -1;
  // What the next write of the manifest holds: the heading at first, then
  // the line of each file held back.
  std::string lines_;
  std::vector<ChartFile> held_;
  std::size_t held_bytes_ = 0;
  // The file in pieces being written: its part, and what came of it so far.
  std::string part_name_;
  int part_ = -1;
  ContentHasher part_hash_;
  std::uint64_t part_size_ = 0;
};

}  // namespace kinlist

/*
 * Writes chart files into a folder along with a manifest that gains each file's line before that
 * file appears under its own name. Small whole files gather in memory and go out in batches; a
 * file that arrives in pieces is streamed to a part file, then renamed. Calls to add come first,
 * and finish ends the manifest and closes it.
 */
#include "run/chart_folder_writer.h"

#include <utility>

#include "charts/chart_manifest.h"
#include "host/file_failure.h"
#include "host/file_system.h"
#include "host/run_error.h"
#include "pages/working_files.h"

namespace kinlist {
namespace {

// A short write counts as a failure. The error is captured before the close, which could change
// what last_error reports, and the handle is closed before the throw, so callers must not close it
// again.
void write_all(FileSystem& files, int handle, const std::string& name, std::string_view bytes) {
  if (files.write(handle, bytes) != static_cast<std::ptrdiff_t>(bytes.size())) {
    const RunError failure =
        file_failure(error_number::io_error, "write", name, files.last_error());
    files.close(handle);
    throw failure;
  }
}

// Creates a file that does not exist yet, never through a symbolic link:
// a handle to write it. A file that cannot be made is one that cannot be
// created (file_failure: a full disk has its own number).
int create_new(FileSystem& files, const std::string& name) {
  const int handle = files.create_new_file(name);
  if (handle < 0) {
    throw file_failure(error_number::cannot_open, "create", name, files.last_error());
  }
  return handle;
}

void close_written(FileSystem& files, int handle, const std::string& name) {
  if (!files.close(handle)) {
    throw file_failure(error_number::io_error, "write", name, files.last_error());
  }
}

}  // namespace

// Members initialise in the order the class declares them, so manifest_name_ has to be declared
// before manifest_, which opens that name.
ChartFolderWriter::ChartFolderWriter(FileSystem& files, std::string folder, StopPoint stop,
                                     std::size_t window)
    : files_(files),
      folder_(std::move(folder)),
      stop_(stop),
      window_(window),
      manifest_name_(in_folder(folder_, chart_manifest_name)),
      manifest_(create_new(files_, manifest_name_)),
      lines_(manifest_heading()),
      part_name_(in_folder(folder_, chart_part_name)) {}

ChartFolderWriter::~ChartFolderWriter() {
  if (manifest_ >= 0) files_.close(manifest_);
  if (part_ >= 0) files_.close(part_);
}

void ChartFolderWriter::add(ChartFile&& file) {
  stop_.check();
  // The last piece has more unset, so the open part is what routes it to add_piece.
  if (part_ >= 0 || file.more) {
    add_piece(file);
    return;
  }
  append_manifest_line(lines_, file);
  held_bytes_ += file.bytes.size();
  held_.push_back(std::move(file));
  // With a window of 100, a file of 60 bytes is held; a further 50 makes 110 and both are written.
  if (held_bytes_ >= window_) write_held();
}

void ChartFolderWriter::write_held() {
  // The heading starts out in lines_, so the first call writes it even when no file is held.
  if (lines_.empty() && held_.empty()) return;
  write_manifest(lines_);
  lines_.clear();
  for (const ChartFile& file : held_) {
    const std::string name = in_folder(folder_, file.name);
    const int handle = create_new(files_, name);
    write_all(files_, handle, name, file.bytes);
    close_written(files_, handle, name);
  }
  held_.clear();
  held_bytes_ = 0;
}

void ChartFolderWriter::write_manifest(std::string_view bytes) {
  // A failed write closes the handle.
  const int manifest = std::exchange(manifest_, -1);
  write_all(files_, manifest, manifest_name_, bytes);
  manifest_ = manifest;
}

void ChartFolderWriter::add_piece(const ChartFile& piece) {
  if (part_ < 0) {
    // The files before it first, so that the manifest keeps name order.
    write_held();
    part_ = create_new(files_, part_name_);
    part_hash_ = ContentHasher();
    part_size_ = 0;
  }
  // A failed write closes the handle.
  const int part = std::exchange(part_, -1);
  write_all(files_, part, part_name_, piece.bytes);
  part_ = part;
  part_hash_.add(piece.bytes);
  part_size_ += piece.bytes.size();
  if (piece.more) return;
  // Giving up part_ first keeps the destructor from closing the handle again if this throws.
  close_written(files_, std::exchange(part_, -1), part_name_);
  // Pieces of 40, 40 and 10 bytes give one line with size 90 and the hash of all three.
  append_manifest_line(lines_, piece.name, part_size_, part_hash_.value());
  write_manifest(lines_);
  lines_.clear();
  const std::string name = in_folder(folder_, piece.name);
  if (!files_.rename_entry(part_name_, name)) {
    throw file_failure(error_number::io_error, "rename \"" + part_name_ + "\" to", name,
                       files_.last_error());
  }
}

void ChartFolderWriter::finish() {
  write_held();
  // Written last, so a run that stops early leaves a manifest without its end line.
  write_manifest(manifest_end_line);
  close_written(files_, std::exchange(manifest_, -1), manifest_name_);
}

}  // namespace kinlist

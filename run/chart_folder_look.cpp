#include "run/chart_folder_look.h"

#include <algorithm>
#include <span>

#include "charts/chart_manifest.h"
#include "charts/content_hash.h"
#include "host/file_failure.h"
#include "host/file_system.h"
#include "pages/working_files.h"

namespace kinlist {
namespace {

// How every chart and list of kinlist 1.02 began.
constexpr std::string_view head_of_1_02 =
    "<HTML>\r\n<BODY BGCOLOR=\"BEIGE\">\r\n<FONT FACE=\"ARIAL\" SIZE=3>\r\n"
    "<A HREF=\"../index.htm\">INDEX</A> ";

// The most of a manifest that a look reads: it takes some 80 bytes a file,
// so that a larger one was not written by kinlist.
constexpr std::size_t read_limit = 64 * 1024 * 1024;

// Files are read in pieces of at most this many bytes, so that a large
// limit costs nothing for a small file, and a large file, such as the wall
// of a large family, no more memory than a piece.
constexpr std::size_t piece_size = 64 * 1024;

[[noreturn]] void fail(FileSystem& files, const std::string& what, const std::string& name) {
  throw file_failure(error_number::io_error, what, name, files.last_error());
}

}  // namespace

std::string foreign_words(const ForeignEntry& entry) {
  return entry.path +
         (entry.changed ? " was changed after kinlist wrote it" : " was not written by kinlist");
}

ChartFolderLook::ChartFolderLook(FileSystem& files) : files_(files) {}

std::vector<FolderEntry> ChartFolderLook::entries_of(const std::string& folder) {
  std::vector<FolderEntry> entries;
  if (!files_.entries(folder, entries)) fail(files_, "read the folder", folder);
  for (FolderEntry& entry : entries) {
    // The kind as the folder records it, where the file system does.
    if (entry.kind != EntryKind::unknown) continue;
    entry.kind = files_.entry_kind(in_folder(folder, entry.name));
    if (entry.kind == EntryKind::unknown) fail(files_, "look at", in_folder(folder, entry.name));
  }
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

int ChartFolderLook::open_file(const std::string& name) {
  // Opened as the run's own files are, where the file system can, without
  // storing a new access time: the files that a run wrote are each read
  // at the next run's look, which would otherwise update each one's inode.
  // Gone or no regular file any more since the folder was read: no file
  // of kinlist's.
  const int handle = files_.open_if_exists(name);
  if (handle != FileSystem::absent && handle < 0) fail(files_, "read", name);
  return handle;
}

std::size_t ChartFolderLook::read_piece(int handle, const std::string& name, std::span<char> into) {
  const std::ptrdiff_t got = files_.read(handle, into);
  if (got < 0) {
    const int error = files_.last_error();
    files_.close(handle);
    throw file_failure(error_number::io_error, "read", name, error);
  }
  return static_cast<std::size_t>(got);
}

void ChartFolderLook::read_file(const std::string& name, std::size_t limit) {
  buffer_.clear();
  const int handle = open_file(name);
  if (handle == FileSystem::absent) return;
  // One byte more than the limit tells a longer file. A read of a regular
  // file that gives fewer bytes than asked has reached its end, so a chart
  // takes one read, not a second to find the end.
  std::size_t size = 0;
  while (size <= limit) {
    const std::size_t asked = std::min(piece_size, limit + 1 - size);
    buffer_.resize(size + asked);
    const std::size_t got = read_piece(handle, name, std::span<char>(buffer_.data() + size, asked));
    size += got;
    if (got < asked) break;
  }
  files_.close(handle);
  buffer_.resize(size);
}

ChartFolderLook::FileRead ChartFolderLook::hash_file(const std::string& name, std::uint64_t limit) {
  ContentHasher hasher;
  std::uint64_t size = 0;
  const int handle = open_file(name);
  if (handle != FileSystem::absent) {
    piece_.resize(piece_size);
    // As read_file() reads, a piece at a time into the same memory.
    while (size <= limit) {
      const std::size_t asked =
          static_cast<std::size_t>(std::min<std::uint64_t>(piece_size, limit + 1 - size));
      const std::size_t got = read_piece(handle, name, std::span<char>(piece_.data(), asked));
      hasher.add(std::string_view(piece_.data(), got));
      size += got;
      if (got < asked) break;
    }
    files_.close(handle);
  }
  return {size, hasher.value()};
}

std::optional<ForeignEntry> ChartFolderLook::foreign_entry(const std::string& folder,
                                                           ChartFolderRole role,
                                                           const StopPoint& stop) {
  const std::vector<FolderEntry> entries = entries_of(folder);
  const auto is_manifest = [](const FolderEntry& entry) {
    return entry.name == chart_manifest_name;
  };
  const auto manifest_entry = std::find_if(entries.begin(), entries.end(), is_manifest);
  const bool left_over = role == ChartFolderRole::left_over;

  if (manifest_entry == entries.end()) {
    for (const FolderEntry& entry : entries) {
      const std::string path = in_folder(folder, entry.name);
      if (!left_over || entry.kind != EntryKind::regular_file) return ForeignEntry{path};
      read_file(path, head_of_1_02.size());
      if (!buffer_.starts_with(head_of_1_02)) return ForeignEntry{path};
    }
    return std::nullopt;
  }
  const std::string manifest_path = in_folder(folder, chart_manifest_name);
  if (manifest_entry->kind != EntryKind::regular_file) return ForeignEntry{manifest_path};
  read_file(manifest_path, read_limit);
  const Manifest manifest = read_manifest(buffer_);
  if (manifest.form == Manifest::Form::unknown) {
    // A run killed while it wrote the manifest, the folder's first file.
    if (left_over && entries.size() == 1) return std::nullopt;
    return ForeignEntry{manifest_path};
  }
  // A chart may be cut short only in a folder that was never put in place.
  const bool may_be_short = left_over && !manifest.complete;
  for (const FolderEntry& entry : entries) {
    if (is_manifest(entry)) continue;
    stop.check();
    const std::string path = in_folder(folder, entry.name);
    // The part of a file that was being written in pieces.
    if (may_be_short && entry.name == chart_part_name && entry.kind == EntryKind::regular_file) {
      continue;
    }
    const ManifestEntry* listed = manifest.find(entry.name);
    if (entry.kind != EntryKind::regular_file || listed == nullptr) return ForeignEntry{path};
    if (!listed->size || !listed->hash || role == ChartFolderRole::in_place_names) continue;
    const FileRead read = hash_file(path, *listed->size);
    // A write that was cut off leaves a chart shorter, never as long.
    if (may_be_short && read.size < *listed->size) continue;
    if (read.size != *listed->size || read.hash != *listed->hash) return ForeignEntry{path, true};
  }
  return std::nullopt;
}

void ChartFolderLook::remove_folder(const std::string& folder) {
  bool has_manifest = false;
  for (const FolderEntry& entry : entries_of(folder)) {
    if (entry.name == chart_manifest_name) {
      has_manifest = true;
      continue;
    }
    const std::string path = in_folder(folder, entry.name);
    if (!files_.remove_file(path)) fail(files_, "remove", path);
  }
  const std::string manifest = in_folder(folder, chart_manifest_name);
  if (has_manifest && !files_.remove_file(manifest)) fail(files_, "remove", manifest);
  if (!files_.remove_folder(folder)) fail(files_, "remove the folder", folder);
}

}  // namespace kinlist

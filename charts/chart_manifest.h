#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charts/chart_files.h"

namespace kinlist {

// The manifest "kinlist-files.txt" of the charts folder: every file that
// kinlist wrote there, with its size and content hash, so that a file of
// anyone else's, or a chart changed since, is recognised and not replaced
// without a word. Its lines end with CR LF:
//   a heading for whoever opens it;
//   "SIZE HASH NAME" for each file, the size in bytes and the hash in 16
//   hexadecimal digits (content_hash_text);
//   the end line, written once every file named above is written whole: a
//   folder whose manifest lacks it was never put in place.
// kinlist 1.02 wrote another heading and the names alone.

// The heading and a line for each file; the end line is written apart.
std::string manifest_text(const std::vector<ChartFile>& files);
// The same in parts, for a folder written a file at a time: the heading
// with its CR LF, then for each file its line appended.
std::string manifest_heading();
void append_manifest_line(std::string& text, const ChartFile& file);
// The line of a file by its name, size and hash (content_hash), for a file
// whose bytes came in pieces.
void append_manifest_line(std::string& text, std::string_view name, std::uint64_t size,
                          std::uint64_t hash);
// The last line, with its CR LF.
inline constexpr std::string_view manifest_end_line = "every file named above was written\r\n";

// A file that a manifest names.
struct ManifestEntry {
  std::string name;
  // What the file held when it was written; none in a manifest of 1.02.
  std::optional<std::uint64_t> size;
  std::optional<std::uint64_t> hash;

  bool operator==(const ManifestEntry&) const = default;
};

struct Manifest {
  enum class Form {
    unknown,     // not a manifest kinlist writes, or cut within its heading
    names_only,  // kinlist 1.02's
    sized,       // with sizes and hashes
  };
  Form form = Form::unknown;
  // The end line stands: every file it names was written whole.
  bool complete = false;
  std::vector<ManifestEntry> entries;  // sorted by name

  // The entry of that name, or null.
  const ManifestEntry* find(std::string_view name) const;
};

// The manifest in a file's bytes; a last line cut short (a run killed while
// it wrote the manifest) is left out.
Manifest read_manifest(std::string_view bytes);

}  // namespace kinlist

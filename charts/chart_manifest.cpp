#include "charts/chart_manifest.h"

#include <algorithm>

#include "charts/content_hash.h"

namespace kinlist {
namespace {

constexpr std::string_view sized_heading =
    "kinlist --charts wrote the files named below, each with its size in bytes and its hash "
    "(XXH64); a run with --charts replaces this folder whole";
constexpr std::string_view names_only_heading =
    "kinlist --charts wrote the files named below; a run with --charts replaces this folder whole";

// The number that `text` begins with, taken off it: up to 19 decimal digits
// (the most a size can have), or exactly 16 lower-case hexadecimal ones.
std::optional<std::uint64_t> take_number(std::string_view& text, bool hexadecimal) {
  const std::size_t most = hexadecimal ? 16 : 19;
  std::uint64_t value = 0;
  std::size_t at = 0;
  for (; at < text.size() && at < most; ++at) {
    const char c = text[at];
    std::uint64_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint64_t>(c) - '0';
    } else if (hexadecimal && c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint64_t>(c) - 'a' + 10;
    } else {
      break;
    }
    value = value * (hexadecimal ? 16 : 10) + digit;
  }
  if (at == 0 || (hexadecimal && at != most)) return std::nullopt;
  text.remove_prefix(at);
  return value;
}

// "SIZE HASH NAME".
std::optional<ManifestEntry> read_sized_line(std::string_view line) {
  const auto size = take_number(line, false);
  if (!size || !line.starts_with(' ')) return std::nullopt;
  line.remove_prefix(1);
  const auto hash = take_number(line, true);
  if (!hash || !line.starts_with(' ') || line.size() < 2) return std::nullopt;
  line.remove_prefix(1);
  return ManifestEntry{std::string(line), size, hash};
}

}  // namespace

std::string manifest_heading() {
  std::string text(sized_heading);
  text += "\r\n";
  return text;
}

void append_manifest_line(std::string& text, const ChartFile& file) {
  append_manifest_line(text, file.name, file.bytes.size(), content_hash(file.bytes));
}

void append_manifest_line(std::string& text, std::string_view name, std::uint64_t size,
                          std::uint64_t hash) {
  text += std::to_string(size);
  text += ' ';
  text += content_hash_text(hash);
  text += ' ';
  text += name;
  text += "\r\n";
}

std::string manifest_text(const std::vector<ChartFile>& files) {
  std::string text = manifest_heading();
  for (const ChartFile& file : files) append_manifest_line(text, file);
  return text;
}

const ManifestEntry* Manifest::find(std::string_view name) const {
  const auto found = std::lower_bound(
      entries.begin(), entries.end(), name,
      [](const ManifestEntry& entry, std::string_view key) { return entry.name < key; });
  return found != entries.end() && found->name == name ? &*found : nullptr;
}

Manifest read_manifest(std::string_view bytes) {
  Manifest manifest;
  bool first = true;
  while (true) {
    const std::size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) break;
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 2);
    if (first) {
      first = false;
      if (line == sized_heading) manifest.form = Manifest::Form::sized;
      if (line == names_only_heading) manifest.form = Manifest::Form::names_only;
      if (manifest.form == Manifest::Form::unknown) return manifest;
      continue;
    }
    if (manifest.form == Manifest::Form::names_only) {
      manifest.entries.push_back({std::string(line), std::nullopt, std::nullopt});
      continue;
    }
    if (line == manifest_end_line.substr(0, manifest_end_line.size() - 2) && bytes.empty()) {
      manifest.complete = true;
      break;
    }
    auto entry = read_sized_line(line);
    if (!entry) {
      // Not a line kinlist writes.
      manifest.form = Manifest::Form::unknown;
      manifest.entries.clear();
      return manifest;
    }
    manifest.entries.push_back(std::move(*entry));
  }
  std::sort(manifest.entries.begin(), manifest.entries.end(),
            [](const ManifestEntry& a, const ManifestEntry& b) { return a.name < b.name; });
  return manifest;
}

}  // namespace kinlist

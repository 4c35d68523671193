#pragma once

// The line rules of the text channels, written out a byte at a time with
// no buffer, so that the fuzz targets can hold the real reader against
// them: a line feed ends a line, one carriage return before it is dropped,
// a line ends after 261 bytes, a last line without a line feed counts, and
// a Ctrl-Z that is the file's last byte is no data.

#include <string>
#include <string_view>
#include <vector>

namespace kinlist::fuzz {

struct ReferenceLine {
  std::string text;
  // The bytes the reader takes away with the line: "", "\r", "\n",
  // "\r\n", "\x1a" or "\r\x1a".
  std::string removed;
};

struct ReferenceLines {
  std::vector<ReferenceLine> lines;
  // What is left when the reader is at its end: nothing or one Ctrl-Z.
  std::string trailer;
};

inline ReferenceLines reference_lines(std::string_view bytes) {
  constexpr std::size_t longest = 261;
  constexpr char ctrl_z = 26;
  ReferenceLines result;
  std::size_t at = 0;
  for (;;) {
    const std::size_t left = bytes.size() - at;
    if (left == 0 || (left == 1 && bytes[at] == ctrl_z)) {
      result.trailer = std::string(bytes.substr(at));
      return result;
    }
    ReferenceLine line;
    bool fed = false;
    while (at < bytes.size() && line.text.size() < longest) {
      const char byte = bytes[at++];
      if (byte == '\n') {
        fed = true;
        break;
      }
      line.text += byte;
    }
    if (!fed && at == bytes.size() && !line.text.empty() && line.text.back() == ctrl_z) {
      line.text.pop_back();
      line.removed = "\x1a";
    }
    if (!line.text.empty() && line.text.back() == '\r') {
      line.text.pop_back();
      line.removed.insert(0, "\r");
    }
    if (fed) line.removed += '\n';
    result.lines.push_back(std::move(line));
  }
}

}  // namespace kinlist::fuzz

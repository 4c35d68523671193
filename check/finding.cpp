#include "check/finding.h"

#include <cstdio>

namespace kinlist {

std::string shown_bytes(std::string_view bytes) {
  std::string shown;
  shown.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 32 && value != 127) {
      shown += byte;
    } else if (byte == '\t') {
      shown += "\\t";
    } else if (byte == '\r') {
      shown += "\\r";
    } else if (byte == '\n') {
      shown += "\\n";
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(value));
      shown += escaped;
    }
  }
  return shown;
}

std::string quoted_text(std::string_view text) {
  constexpr std::size_t longest = 60;
  if (text.size() <= longest) return "\"" + shown_bytes(text) + "\"";
  return "\"" + shown_bytes(text.substr(0, longest)) + "...\"";
}

std::string finding_line(const Finding& finding) {
  std::string line = shown_bytes(finding.file);
  if (finding.line > 0) line += ":" + std::to_string(finding.line);
  line += finding.kind == Finding::Kind::warning ? ": warning: " : ": note: ";
  line += finding.text;
  return line;
}

std::string too_long_line_text(std::size_t bytes) {
  return "this line is " + std::to_string(bytes) +
         " bytes long, which with its line end is more than the " +
         std::to_string(line_bytes_read) + " bytes a run reads as one line";
}

}  // namespace kinlist

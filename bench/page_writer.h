#pragma once

// The lines of one made-up page, with the line ends of that page.

#include <string>
#include <string_view>

#include "bench/dice.h"

namespace kinlist::bench {

// Writes lines with the line ends of one page: CR LF, LF, or a mix of both,
// as files do that were edited on more than one system.
class PageWriter {
 public:
  enum class Ends { crlf, lf, mixed };
  PageWriter(Dice& dice, Ends ends) : dice_(dice), ends_(ends) {}

  void line(std::string_view text) {
    bytes_ += text;
    const bool crlf = ends_ == Ends::crlf || (ends_ == Ends::mixed && dice_.percent(50));
    bytes_ += crlf ? "\r\n" : "\n";
  }
  std::size_t size() const { return bytes_.size(); }
  // A hand-written file often lacks the line end of its last line.
  std::string finish(bool drop_last_line_end) {
    if (drop_last_line_end) {
      bytes_.pop_back();
      if (!bytes_.empty() && bytes_.back() == '\r') bytes_.pop_back();
    }
    return std::move(bytes_);
  }

 private:
  Dice& dice_;
  Ends ends_;
  std::string bytes_;
};

// Most pages end their lines in CR LF, many in LF, a few in both.
inline PageWriter::Ends pick_line_ends(Dice& dice) {
  const int roll = dice.between(1, 100);
  if (roll <= 55) return PageWriter::Ends::crlf;
  if (roll <= 95) return PageWriter::Ends::lf;
  return PageWriter::Ends::mixed;
}

}  // namespace kinlist::bench

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The markup of a page read line by line: runs of text and tags, in order,
// with a tag or comment that runs over a line end carried on to the next
// line. Only as much of HTML as names, titles and entries need: tag names,
// their attributes, comments, and the text of script and style left out.

namespace kinlist {

struct MarkupTag {
  std::string_view name;        // in lower case: "a", "br", "title"
  bool closing = false;         // "</a>"
  std::string_view attributes;  // what stands after the name, as written
};

// The value of an attribute of a tag ("href", in lower case), in any letter
// case, quoted with " or ' or not at all; as written, references not yet
// decoded.
std::optional<std::string_view> attribute_value(std::string_view attributes, std::string_view name);

// Whether a browser starts a new line at the tag: <br>, <p>, <hr>, <li>,
// <div>, <h1> to <h6>, the rows and cells of tables, and the like.
bool breaks_line(std::string_view tag_name);

class MarkupReader {
 public:
  // Reads one line, without its line end: calls on_text(std::string_view)
  // for each run of text and on_tag(const MarkupTag&) for each tag. The line
  // end itself is given as a run " " where text goes on.
  template <typename OnText, typename OnTag>
  void read_line(std::string_view line, OnText&& on_text, OnTag&& on_tag);

  // Whether the next line begins in text, not inside a tag, a comment or a
  // script.
  bool in_text() const { return state_ == State::text; }

 private:
  enum class State { text, tag, comment, skipped_text };

  template <typename OnTag>
  void end_tag(OnTag&& on_tag);

  State state_ = State::text;
  std::string tag_;            // the tag read so far, without "<"
  char quote_ = 0;             // the quote a tag's attribute value is in
  std::string skipped_until_;  // "script" or "style": the text up to its end tag is left out
};

// The name of a tag from its text without "<" and ">": lower case letters
// and digits up to the first other byte.
MarkupTag parse_tag(std::string_view tag_text, std::string& name_buffer);

template <typename OnText, typename OnTag>
void MarkupReader::read_line(std::string_view line, OnText&& on_text, OnTag&& on_tag) {
  std::size_t at = 0;
  while (at < line.size()) {
    switch (state_) {
      case State::text:
      case State::skipped_text: {
        const std::size_t open = line.find('<', at);
        const std::size_t stop = open == std::string_view::npos ? line.size() : open;
        if (stop > at && state_ == State::text) on_text(line.substr(at, stop - at));
        at = stop;
        if (open == std::string_view::npos) break;
        const std::string_view rest = line.substr(open + 1);
        if (state_ == State::skipped_text) {
          // Only the end tag of the skipped element ends it.
          bool ends = rest.size() > skipped_until_.size() && rest.front() == '/';
          for (std::size_t i = 0; ends && i < skipped_until_.size(); ++i) {
            ends = (rest[1 + i] | 0x20) == skipped_until_[i];
          }
          if (!ends) {
            at = open + 1;
            break;
          }
          state_ = State::text;
        }
        if (rest.starts_with("!--")) {
          state_ = State::comment;
          at = open + 4;
        } else if (!rest.empty() &&
                   (rest.front() == '/' || rest.front() == '!' || rest.front() == '?' ||
                    ((rest.front() | 0x20) >= 'a' && (rest.front() | 0x20) <= 'z'))) {
          state_ = State::tag;
          tag_.clear();
          quote_ = 0;
          at = open + 1;
        } else {
          on_text("<");
          at = open + 1;
        }
        break;
      }
      case State::comment: {
        const std::size_t end = line.find("-->", at);
        if (end == std::string_view::npos) {
          at = line.size();
        } else {
          state_ = State::text;
          at = end + 3;
        }
        break;
      }
      case State::tag: {
        for (; at < line.size(); ++at) {
          const char c = line[at];
          if (quote_ != 0) {
            if (c == quote_) quote_ = 0;
          } else if (c == '"' || c == '\'') {
            // A quote opens a value only after "=", as browsers read it.
            std::size_t before = tag_.size();
            while (before > 0 && tag_[before - 1] == ' ') --before;
            if (before > 0 && tag_[before - 1] == '=') quote_ = c;
          } else if (c == '>') {
            break;
          }
          tag_.push_back(c);
        }
        if (at < line.size()) {
          ++at;
          state_ = State::text;
          end_tag(on_tag);
        }
        break;
      }
    }
  }
  if (state_ == State::text) on_text(" ");
  if (state_ == State::tag) tag_.push_back(' ');
}

template <typename OnTag>
void MarkupReader::end_tag(OnTag&& on_tag) {
  std::string name;
  const MarkupTag tag = parse_tag(tag_, name);
  if (tag.name.empty()) return;
  if (!tag.closing && (tag.name == "script" || tag.name == "style")) {
    skipped_until_ = std::string(tag.name);
    state_ = State::skipped_text;
  }
  on_tag(tag);
}

}  // namespace kinlist

#include "cmd/batch_line.h"

namespace kinlist {
namespace {

constexpr char blank = ' ';

std::string_view trim_front(std::string_view text) {
  const std::size_t first = text.find_first_not_of(blank);
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view trim_back(std::string_view text) {
  const std::size_t last = text.find_last_not_of(blank);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view trim(std::string_view text) { return trim_back(trim_front(text)); }

// ASCII letters only: the command words are plain English, and no locale
// may change what they match.
bool same_word(std::string_view word, std::string_view lower_case) {
  if (word.size() != lower_case.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    const char folded = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (folded != lower_case[i]) return false;
  }
  return true;
}

BatchCommand parse_list(std::string_view text, std::string_view arguments) {
  const std::size_t arrow = arguments.find('>');
  if (arrow == std::string_view::npos) {
    return UnknownLine{std::string(text), "dir needs a listing file: dir PATTERN > FILE"};
  }
  const std::string_view pattern = trim(arguments.substr(0, arrow));
  const std::string_view target = trim(arguments.substr(arrow + 1));
  if (target.empty()) {
    return UnknownLine{std::string(text), "dir needs a listing file: dir PATTERN > FILE"};
  }
  if (target.starts_with('>')) {
    return UnknownLine{std::string(text), "dir cannot append to a file (>>)"};
  }
  return ListCommand{pattern.empty() ? std::string("*") : std::string(pattern),
                     std::string(target)};
}

BatchCommand parse_copy(std::string_view text, std::string_view arguments) {
  const std::size_t last_blank = arguments.rfind(blank);
  if (last_blank == std::string_view::npos) {
    return UnknownLine{std::string(text), "copy needs a source and a target: copy SOURCE TARGET"};
  }
  return CopyCommand{std::string(arguments.substr(0, last_blank)),
                     std::string(arguments.substr(last_blank + 1))};
}

BatchCommand parse_delete(std::string_view text, std::string_view arguments) {
  if (arguments.empty()) return UnknownLine{std::string(text), "del needs a name: del NAME"};
  return DeleteCommand{std::string(arguments)};
}

}  // namespace

BatchCommand parse_batch_line(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.find('\0') != std::string_view::npos) {
    return UnknownLine{std::string(line), "the line holds a NUL byte"};
  }
  const std::string_view words = trim(line);
  if (words.empty()) return EmptyLine{};

  const std::size_t word_end = words.find(blank);
  const std::string_view command = words.substr(0, word_end);
  const std::string_view arguments =
      word_end == std::string_view::npos ? std::string_view() : trim_front(words.substr(word_end));

  if (same_word(command, "dir")) return parse_list(line, arguments);
  if (same_word(command, "copy")) return parse_copy(line, arguments);
  if (same_word(command, "del")) return parse_delete(line, arguments);
  return UnknownLine{std::string(line), "unknown command"};
}

std::vector<std::string_view> split_batch_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace kinlist

#include "index/index_document.h"

#include <array>

#include "index/page_link.h"

namespace kinlist {
namespace {

// The lines every index begins with, before its title line.
constexpr std::array<const char*, 3> index_opening_lines = {"<HTML>", "<BODY BGCOLOR=\"BEIGE\">",
                                                            "<FONT FACE=\"ARIAL\" SIZE=3>"};
constexpr std::string_view title_line_start = "INDEX ";
static_assert(index_opening_lines.size() + 1 == index_opening_line_count);

}  // namespace

std::string build_title_line(std::string_view title_text, std::string_view subtitle_text) {
  // Eight entities and a ninth without its semicolon: a browser shows it
  // as a space all the same, and the title line keeps these exact bytes,
  // so that an index of unchanged pages is byte for byte the same.
  std::string line(title_line_start);
  line += title_text;
  line += "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp";
  if (!subtitle_text.empty()) {
    line += "<FONT SIZE=2>";
    line += subtitle_text;
    line += "<FONT SIZE=3>";
  }
  line += "<BR>";
  return line;
}

std::string build_info_mark(std::int32_t info_line_count, std::string_view info_label) {
  if (info_line_count < 1) return {};
  std::string mark = " &nbsp;&nbsp;&nbsp;&nbsp; <FONT SIZE=2> + ";
  mark += std::to_string(info_line_count);
  mark += ' ';
  mark += info_label;
  mark += "<FONT SIZE=3>";
  return mark;
}

std::string index_entry_line(std::string_view page_name, std::string_view info_mark) {
  std::string line = page_link(page_name);
  line += info_mark;
  line += "<BR>";
  return line;
}

std::vector<std::string> index_head_lines(std::string_view title_text,
                                          std::string_view subtitle_text) {
  std::vector<std::string> lines(index_opening_lines.begin(), index_opening_lines.end());
  lines.push_back(build_title_line(title_text, subtitle_text));
  lines.emplace_back(index_rule_line);
  return lines;
}

bool begins_as_index(const std::vector<std::string>& first_lines) {
  if (first_lines.size() < index_opening_line_count) return false;
  for (std::size_t line = 0; line < index_opening_lines.size(); ++line) {
    if (first_lines[line] != index_opening_lines[line]) return false;
  }
  return first_lines[index_opening_lines.size()].starts_with(title_line_start);
}

std::vector<std::string> index_tail_lines() { return {index_rule_line, "</BODY>", "</HTML>"}; }

}  // namespace kinlist

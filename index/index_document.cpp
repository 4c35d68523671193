#include "index/index_document.h"

#include "index/page_link.h"

namespace kinlist {

std::string build_title_line(std::string_view title_text, std::string_view subtitle_text) {
  // Eight entities and a ninth without its semicolon: a browser shows it
  // as a space all the same, and the title line keeps these exact bytes,
  // so that an index of unchanged pages is byte for byte the same.
  std::string line = "INDEX ";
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
  return {"<HTML>", "<BODY BGCOLOR=\"BEIGE\">", "<FONT FACE=\"ARIAL\" SIZE=3>",
          build_title_line(title_text, subtitle_text), index_rule_line};
}

std::vector<std::string> index_tail_lines() { return {index_rule_line, "</BODY>", "</HTML>"}; }

}  // namespace kinlist

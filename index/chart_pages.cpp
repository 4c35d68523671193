#include "index/chart_pages.h"

#include <algorithm>

#include "index/index_document.h"
#include "index/name_escapes.h"
#include "index/page_link.h"

namespace kinlist {
namespace {

// The link from the charts folder to a page beside it, showing
// `shown_html`.
std::string link_to_page(std::string_view page_name, std::string_view shown_html) {
  return link_to_file("../", page_name, shown_html);
}

// The head of both kinds of pages: a link back to the index with the
// title, then the chart label, itself a link to the list of charts where
// `link_to_list` holds; then a rule.
std::vector<std::string> chart_head_lines(std::string_view title_text, std::string_view chart_label,
                                          bool link_to_list) {
  std::string line = "<A HREF=\"../index.htm\">INDEX</A> ";
  line += title_text;
  line += "&nbsp;&nbsp;&nbsp;&nbsp; ";
  if (link_to_list) {
    line += "<A HREF=\"index.htm\">";
    line += chart_label;
    line += "</A>";
  } else {
    line += chart_label;
  }
  line += "<BR>";
  return {"<HTML>", "<BODY BGCOLOR=\"BEIGE\">", "<FONT FACE=\"ARIAL\" SIZE=3>", std::move(line),
          index_rule_line};
}

void append_lines(std::vector<std::string>& lines, std::vector<std::string> more) {
  for (std::string& line : more) lines.push_back(std::move(line));
}

}  // namespace

bool can_name_chart_file(std::string_view page_name) {
  return !page_name.empty() && page_name.find('/') == std::string_view::npos &&
         page_name.find('\0') == std::string_view::npos;
}

bool names_charted_page(const PageList& pages, std::string_view text) {
  if (!can_name_chart_file(text)) return false;
  return std::binary_search(
      pages.begin(), pages.end(), text,
      [](std::string_view a, std::string_view b) { return page_name_less(a, b); });
}

std::string chart_cell_text(std::string_view text, bool names_a_page) {
  if (!names_a_page) return shown_cell_text(text);
  std::string shown = page_link(text);
  shown += ' ';
  shown += link_to_page(text, "page");
  return shown;
}

void chart_page_lines(const GenerationGrid& grid, const PageList& pages, std::string_view page_name,
                      std::string_view title_text, std::string_view chart_label,
                      const LineSink& take) {
  for (const std::string& line : chart_head_lines(title_text, chart_label, true)) take(line);
  std::string heading(chart_label);
  heading += ' ';
  heading += link_to_page(page_name, name_as_html_text(page_name));
  heading += "<BR>";
  take(heading);
  chart_table_lines(
      grid,
      [&](std::string_view text) { return chart_cell_text(text, names_charted_page(pages, text)); },
      take);
  for (const std::string& line : index_tail_lines()) take(line);
}

std::vector<std::string> chart_page_lines(const GenerationGrid& grid, const PageList& pages,
                                          std::string_view page_name, std::string_view title_text,
                                          std::string_view chart_label) {
  std::vector<std::string> lines;
  chart_page_lines(grid, pages, page_name, title_text, chart_label,
                   [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::vector<std::string> chart_list_lines(const PageList& pages, const InfoLineCounts& counts,
                                          std::string_view title_text, std::string_view info_label,
                                          std::string_view chart_label) {
  std::vector<std::string> lines = chart_head_lines(title_text, chart_label, false);
  for (std::size_t slot = 0; slot < pages.size(); ++slot) {
    const std::string& name = pages[slot];
    if (name.empty()) continue;
    std::string line = can_name_chart_file(name) ? chart_cell_text(name, true)
                                                 : link_to_page(name, name_as_html_text(name));
    line += build_info_mark(counts[slot], info_label);
    line += "<BR>";
    lines.push_back(std::move(line));
  }
  append_lines(lines, index_tail_lines());
  return lines;
}

}  // namespace kinlist

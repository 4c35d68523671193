#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "index/generations_chart.h"
#include "pages/page_list.h"

namespace kinlist {

// The pages of the charts folder: for each page a chart page, named as the
// page, with the chart of six generations that has the page as its root,
// and the list "index.htm" of every page with its chart. The folder stands
// beside the pages, so "../NAME" is a page and "NAME" its chart.

// Whether a page name can name its chart's file in the folder: it holds no
// '/' and no NUL byte.
bool can_name_chart_file(std::string_view page_name);

// Whether a text is the name of a page of the sorted list that has a chart.
bool names_charted_page(const PageList& pages, std::string_view text);

// How a cell text is shown in a chart page. A page's name links to its
// chart and, behind it, to the page itself; any other text as in the index.
std::string chart_cell_text(std::string_view text, bool names_a_page);

// The lines of the chart page of `page_name`, whose chart `grid` holds,
// one after the other into `take`: the head with links to the index and to
// the list of charts, a heading that names the page and links to it, the
// chart's table of 49 rows of 6 cells, and the tail.
void chart_page_lines(const GenerationGrid& grid, const PageList& pages, std::string_view page_name,
                      std::string_view title_text, std::string_view chart_label,
                      const LineSink& take);
// The same lines, gathered.
std::vector<std::string> chart_page_lines(const GenerationGrid& grid, const PageList& pages,
                                          std::string_view page_name, std::string_view title_text,
                                          std::string_view chart_label);

// The lines of the list of charts: the head, then for every page in slot
// order its name linked to its chart, a link to the page and its info mark
// as in the index, then the tail.
std::vector<std::string> chart_list_lines(const PageList& pages, const InfoLineCounts& counts,
                                          std::string_view title_text, std::string_view info_label,
                                          std::string_view chart_label);

}  // namespace kinlist

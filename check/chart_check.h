#pragma once

#include <string>
#include <vector>

#include "check/finding.h"
#include "check/page_check.h"
#include "pages/page_list.h"

namespace kinlist {

// A page of the list as the check of the chart sees it: the file its
// findings name and what the check of its lines found out.
struct ChartPage {
  std::string file;
  PageFacts facts;
};

// What the chart makes of the pages' parent links: which page it starts
// from and whether it stays empty, links that are not followed to a page
// or name no page, links to a page that a browser follows to another file,
// parents whose pages sort after their children's, pages that stand in the
// chart more than once. `by_slot` has one entry for each
// slot of `pages`; `file_names` are the names of the directory's files, in
// byte order as the listing takes them.
std::vector<Finding> check_chart(const PageList& pages, const std::vector<ChartPage>& by_slot,
                                 const std::vector<std::string>& file_names);

}  // namespace kinlist

// The charts of --charts over any bytes in a set of pages. The first input
// byte picks the generations of the way up (2 to 10) and the labels (the
// defaults, or a title and subtitle with accents); the rest holds up to
// eight pages, parted by the line "~~", named 1800_a.htm, 1801_b.htm,
// 1802_c.htm and 1803_d.htm, then four names that a browser would read
// otherwise if they were not escaped: 1804_<e>.htm, 1805_f"&#.htm, one in
// windows-1252 bytes and 1807_h%41?.htm.
//
// Invariants: every file of the folder but the style sheet is a tree of
// elements closed in order, with quoted attributes and no markup but the
// charts' own (so no name put any into it); every link leads to a place
// of the same page, to a file of the folder, or to one of the pages (its
// target read back as a browser reads it); every line ends with CR LF; the
// manifest of the files reads back as their sizes and hashes; and the same
// pages give the same bytes.

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "charts/chart_files.h"
#include "charts/chart_manifest.h"
#include "charts/content_hash.h"
#include "dom_tree.h"
#include "fuzz_check.h"
#include "pages/labels.h"
#include "pages/text_encoding.h"
#include "pages/working_files.h"
#include "people/family_reader.h"

namespace {

using namespace kinlist;

const std::vector<std::string> page_names = {
    "1800_a.htm",   "1801_b.htm",     "1802_c.htm",     "1803_d.htm",
    "1804_<e>.htm", "1805_f\"&#.htm", "1806_g\xE9.htm", "1807_h%41?.htm",
};

const std::set<std::string> elements = {
    "html", "head", "meta", "title", "link", "body", "header", "nav", "main", "section", "h1",
    "h2",   "p",    "span", "a",     "ul",   "ol",   "li",     "div", "svg",  "path"};
const std::set<std::string> attributes = {"href",
                                          "class",
                                          "id",
                                          "title",
                                          "rel",
                                          "charset",
                                          "name",
                                          "content",
                                          "lang",
                                          "style",
                                          "aria-label",
                                          "aria-hidden",
                                          "viewBox",
                                          "preserveAspectRatio",
                                          "vector-effect",
                                          "d"};

bool ends_every_line_with_crlf(const std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\n' && (at == 0 || bytes[at - 1] != '\r')) return false;
  }
  return bytes.empty() || bytes.ends_with("\r\n");
}

void check_page(const ChartFile& file, const std::set<std::string>& files,
                const std::vector<std::string>& pages) {
  std::unique_ptr<testing::DomNode> dom;
  try {
    dom = testing::parse_dom(file.bytes);
  } catch (const std::runtime_error&) {
    FUZZ_FAIL("a page of the charts is a tree of elements closed in order");
  }
  std::set<std::string> ids;
  for (const testing::DomNode* node : testing::nodes_in_order(*dom)) {
    if (node->is_text()) continue;
    FUZZ_CHECK(elements.contains(node->name));
    for (const auto& [key, value] : node->attributes) FUZZ_CHECK(attributes.contains(key));
    if (node->attributes.contains("id")) ids.insert(node->attribute("id"));
  }
  for (const testing::DomNode* link : testing::elements_named(*dom, "a")) {
    const std::string href = link->attribute("href");
    FUZZ_CHECK(!href.empty());
    if (href.starts_with("#")) {
      FUZZ_CHECK(ids.contains(href.substr(1)));
      continue;
    }
    // No byte that a browser reads otherwise than as a name's.
    FUZZ_CHECK(href.find_first_of("#?\"<>&\\") == std::string::npos);
    const std::string target = percent_decoded(href);
    if (target.starts_with("../")) {
      const std::string page = target.substr(3);
      FUZZ_CHECK(page == index_file_name ||
                 std::find(pages.begin(), pages.end(), page) != pages.end());
    } else {
      FUZZ_CHECK(files.contains(target));
    }
  }
}

std::vector<ChartFile> charts_of(std::string_view rest, std::uint8_t choice) {
  LabelSet labels;
  if (choice / 9 % 2 == 1) {
    labels.title_text = "Familie M\xC3\xBCller";
    labels.subtitle_text = "Fryslân, 1800-1900";
  }
  std::vector<PageText> pages;
  while (pages.size() < page_names.size()) {
    const std::size_t end = rest.find("\n~~\n");
    pages.push_back({page_names[pages.size()], std::string(rest.substr(0, end))});
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 4);
  }
  const Family family = read_family(pages, labels);
  return chart_files(family, labels, ChartOptions{2 + choice % 9});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest = kinlist::fuzz::as_text(data + 1, size - 1);
  const std::vector<ChartFile> charts = charts_of(rest, data[0]);
  std::set<std::string> files;
  for (const ChartFile& file : charts) files.insert(file.name);
  FUZZ_CHECK(files.size() == charts.size());
  FUZZ_CHECK(files.contains(chart_list_name) && files.contains(chart_style_name));
  for (const ChartFile& file : charts) {
    FUZZ_CHECK(ends_every_line_with_crlf(file.bytes));
    if (file.name != chart_style_name) check_page(file, files, page_names);
  }
  const Manifest manifest = read_manifest(manifest_text(charts) + std::string(manifest_end_line));
  FUZZ_CHECK(manifest.form == Manifest::Form::sized && manifest.complete);
  FUZZ_CHECK(manifest.entries.size() == charts.size());
  for (const ChartFile& file : charts) {
    const ManifestEntry* entry = manifest.find(file.name);
    FUZZ_CHECK(entry != nullptr && entry->size == file.bytes.size() &&
               entry->hash == content_hash(file.bytes));
  }
  FUZZ_CHECK(charts_of(rest, data[0]) == charts);
  return 0;
}

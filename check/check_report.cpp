#include "check/check_report.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "pages/working_files.h"

namespace kinlist {
namespace {

std::string counted(int count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

}  // namespace

void order_findings(std::vector<Finding>& findings, const std::vector<std::string>& file_order) {
  std::unordered_map<std::string_view, std::size_t> rank_of;
  for (const std::string& file : file_order) rank_of.emplace(file, rank_of.size() + 1);
  const std::size_t others = rank_of.size() + 1;
  // Each finding's rank is looked up once, before the sort.
  std::vector<std::size_t> rank(findings.size());
  for (std::size_t at = 0; at < findings.size(); ++at) {
    const std::string& file = findings[at].file;
    if (file == settings_file_name) {
      rank[at] = 0;
    } else if (file == directory_finding_file) {
      rank[at] = others + 1;
    } else {
      const auto found = rank_of.find(file);
      rank[at] = found == rank_of.end() ? others : found->second;
    }
  }
  // Among the other files the name decides; a ranked file has one name.
  std::vector<std::size_t> order(findings.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::tie(rank[a], findings[a].file, findings[a].line) <
           std::tie(rank[b], findings[b].file, findings[b].line);
  });
  // A repeated finding has its file and line, so it stands in their run:
  // the first of each kind and text in the run is kept.
  std::vector<bool> kept(findings.size(), true);
  std::set<std::pair<Finding::Kind, std::string_view>> seen;
  for (std::size_t start = 0, end = 0; start < order.size(); start = end) {
    const Finding& first = findings[order[start]];
    for (end = start + 1; end < order.size(); ++end) {
      const Finding& next = findings[order[end]];
      if (next.line != first.line || next.file != first.file) break;
    }
    if (end - start == 1) continue;
    seen.clear();
    for (std::size_t at = start; at < end; ++at) {
      const Finding& finding = findings[order[at]];
      kept[order[at]] = seen.emplace(finding.kind, finding.text).second;
    }
  }
  std::vector<Finding> unique;
  unique.reserve(findings.size());
  for (const std::size_t at : order) {
    if (kept[at]) unique.push_back(std::move(findings[at]));
  }
  findings = std::move(unique);
}

int warning_count(const CheckReport& report) {
  return static_cast<int>(
      std::count_if(report.findings.begin(), report.findings.end(),
                    [](const Finding& finding) { return finding.kind == Finding::Kind::warning; }));
}

std::string summary_line(const CheckReport& report) {
  return counted(report.page_count, "page") + " checked, " +
         counted(warning_count(report), "warning");
}

std::vector<std::string> report_lines(const CheckReport& report) {
  std::vector<std::string> lines;
  lines.reserve(report.findings.size() + 1);
  for (const Finding& finding : report.findings) lines.push_back(finding_line(finding));
  lines.push_back(summary_line(report));
  return lines;
}

int check_status(const CheckReport& report) { return warning_count(report) > 0 ? 1 : 0; }

}  // namespace kinlist

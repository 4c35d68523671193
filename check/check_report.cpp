#include "check/check_report.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "pages/working_files.h"

namespace kinlist {
namespace {

std::string counted(int count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

}  // namespace

void order_findings(std::vector<Finding>& findings, const std::vector<std::string>& file_order) {
  std::map<std::string, std::size_t, std::less<>> rank_of;
  for (const std::string& file : file_order) rank_of.emplace(file, rank_of.size() + 1);
  const std::size_t others = rank_of.size() + 1;
  auto rank = [&](const Finding& finding) {
    if (finding.file == settings_file_name) return std::size_t{0};
    if (finding.file == directory_finding_file) return others + 1;
    const auto found = rank_of.find(finding.file);
    return found == rank_of.end() ? others : found->second;
  };
  // Among the other files the name decides; a ranked file has one name.
  std::stable_sort(findings.begin(), findings.end(), [&](const Finding& a, const Finding& b) {
    const std::size_t rank_a = rank(a);
    const std::size_t rank_b = rank(b);
    return std::tie(rank_a, a.file, a.line) < std::tie(rank_b, b.file, b.line);
  });
  std::set<std::tuple<std::string, int, Finding::Kind, std::string>> seen;
  std::vector<Finding> unique;
  for (Finding& finding : findings) {
    if (seen.emplace(finding.file, finding.line, finding.kind, finding.text).second) {
      unique.push_back(std::move(finding));
    }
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

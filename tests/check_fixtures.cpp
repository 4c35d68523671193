#include "check_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/memory_file_system.h"
#include "run/check_driver.h"

namespace kinlist::testing {

std::string lines(const std::vector<std::string>& each) {
  std::string text;
  for (const std::string& line : each) text += line + "\n";
  return text;
}

std::string link(const std::string& page, const std::string& name) {
  return "<a href=\"" + page + "\">" + name + "</a>";
}

std::string person(const std::string& first, const std::string& second) {
  return lines({"<HTML>", "<H1>Someone</H1>", "<HR>", "<b>parents</b>", first, "<BR>", second,
                "<BR>", "<HR>", "</HTML>"});
}

const std::string no_parents = lines({"<HTML>", "<H1>Someone</H1>", "<HR>", "</HTML>"});

Files family(Files more) {
  more["1870_piet.htm"] = no_parents;
  more["1900_jan.htm"] = person(link("1870_piet.htm"), "Maria Jans, no page known");
  return more;
}

CheckReport check_files(const Files& files, const std::vector<std::string>& unreadable) {
  MemoryFileSystem memory;
  memory.files = files;
  memory.locked = unreadable;
  std::vector<DirectoryEntry> entries;
  for (const auto& [name, bytes] : files) {
    entries.push_back({name, DirectoryEntry::Kind::regular_file, bytes.size()});
  }
  for (const std::string& name : unreadable) {
    entries.push_back({name, DirectoryEntry::Kind::regular_file, 0});
  }
  CheckReport report = check_directory(memory, entries);
  EXPECT_EQ(memory.files, files) << "a check changes no file";
  EXPECT_EQ(memory.open_handles(), 0u);
  return report;
}

std::string shown(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& finding : findings) text += "\n  " + finding_line(finding);
  return text;
}

void expect_findings(const CheckCase& test, const CheckReport& report) {
  std::vector<Finding> left = report.findings;
  for (const ExpectedFinding& expected : test.findings) {
    const auto found = std::find_if(left.begin(), left.end(), [&](const Finding& finding) {
      return finding.file == expected.file && finding.line == expected.line &&
             finding.kind == expected.kind &&
             finding.text.find(expected.words) != std::string::npos;
    });
    EXPECT_NE(found, left.end()) << test.label << ": missing " << expected.file << ":"
                                 << expected.line << " \"" << expected.words
                                 << "\"; given:" << shown(report.findings);
    if (found != left.end()) left.erase(found);
  }
  // The fixtures are pieces of pages, most of them without a title.
  std::erase_if(left, [](const Finding& finding) {
    return (finding.kind == Finding::Kind::note &&
            finding.text.find("so the chart starts here") != std::string::npos) ||
           finding.text.starts_with("this person's page has no <TITLE>");
  });
  EXPECT_TRUE(left.empty()) << test.label << ": findings not expected:" << shown(left);
}

void expect_findings_of(const std::vector<CheckCase>& cases) {
  for (const CheckCase& test : cases)
    expect_findings(test, check_files(test.files, test.unreadable));
}

}  // namespace kinlist::testing

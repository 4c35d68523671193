#pragma once

// Directories in memory for the tests of the findings of kinlist --check:
// small pages written as a family historian writes them, checked by the
// real check driver, and the findings each fixture must give.

#include <map>
#include <string>
#include <vector>

#include "check/check_report.h"

namespace kinlist::testing {

using Files = std::map<std::string, std::string>;

// A finding a fixture must give: its file and line, and the words of its
// text that matter.
struct ExpectedFinding {
  std::string file;
  int line;
  Finding::Kind kind;
  std::string words;
};

struct CheckCase {
  const char* label;
  Files files;
  std::vector<ExpectedFinding> findings;
  std::vector<std::string> unreadable = {};
  // Names that cannot be looked at (EUCLEAN), as on a damaged file system.
  std::vector<std::string> unseen = {};
};

// Each of the lines followed by a line feed.
std::string lines(const std::vector<std::string>& each);

std::string link(const std::string& page, const std::string& name = "a parent");

// A page with a parents section of the two given lines, each followed by
// a line break, as a page is meant to be written.
std::string person(const std::string& first, const std::string& second);

// A page without a parents section: the parents are not known.
extern const std::string no_parents;

// Two pages that follow the rules, and `more`: the newest links its
// father's page and names its mother in plain text.
Files family(Files more = {});

// The check of a directory that holds `files`, the files named in
// `unreadable`, which cannot be read, and the names in `unseen`, which
// cannot be looked at. It changes no file and leaves none open.
CheckReport check_files(const Files& files, const std::vector<std::string>& unreadable = {},
                        const std::vector<std::string>& unseen = {});

// The findings as the check prints them, one an indented line.
std::string shown(const std::vector<Finding>& findings);

// Every expected finding is given, and no other warning; the one note
// that names the chart's first page, and the finding of a person's page
// without a title, may be left out of a fixture.
void expect_findings(const CheckCase& test, const CheckReport& report);

// Checks the files of each case and expects its findings.
void expect_findings_of(const std::vector<CheckCase>& cases);

// What the index a run writes makes of a page: its info mark's count and
// its two parent texts as the chart compares them.
struct PageInIndex {
  int info_lines = 0;
  std::string first_parent;
  std::string second_parent;

  bool operator==(const PageInIndex&) const = default;
};

// What a run makes of the pages of `files`, by page name, each read by the
// run's own page scan; and the page the chart starts from.
struct RunResult {
  std::map<std::string, PageInIndex> pages;
  std::string chart_root;
};
RunResult run_result(const Files& files);

// A fault that --check must explain, and its advice followed: `files` give
// the findings, `advised` is `files` edited as they advise and gives no
// warning, and a run makes of `advised` what the writer meant, which it
// does not make of `files`.
struct AdvisedCase {
  const char* label;
  Files files;
  std::vector<ExpectedFinding> findings;
  Files advised;
  std::map<std::string, PageInIndex> meant;  // the pages that matter
  std::string chart_root = {};               // when it matters
};

void expect_advice_works(const std::vector<AdvisedCase>& cases);

}  // namespace kinlist::testing

#include "check_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "cmd/list_command.h"
#include "cmd/listing_format.h"
#include "host/memory_file_system.h"
#include "host/text_channels.h"
#include "index/parent_links.h"
#include "pages/page_list.h"
#include "pages/working_files.h"
#include "run/check_driver.h"
#include "run/label_settings.h"
#include "run/page_pass.h"

namespace kinlist::testing {

std::string lines(const std::vector<std::string>& each) {
  std::string text;
  for (const std::string& line : each) text += line + "\n";
  return text;
}

// The fixtures are pieces of pages, most of them without a title, which
// the check of the people notes; only the tests of that finding look at it.
bool is_untitled_page_finding(const Finding& finding) {
  return finding.text.starts_with("this person's page has no <TITLE>");
}

// Nor do their couples say the sex of either partner, nor their parents
// of which marriage a child is, which the check of the people notes too;
// only the tests of those notes look at them.
bool is_family_reading_note(const Finding& finding) {
  return finding.kind == Finding::Kind::note &&
         (finding.text.find(" are written as husband and wife in the pages' order") !=
              std::string::npos ||
          finding.text.find(" is placed with this page's person alone") != std::string::npos);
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
  more["1900_jan.htm"] = person(link("1870_piet.htm"), "Maria Kamp, no page known");
  return more;
}

CheckReport check_files(const Files& files, const std::vector<std::string>& unreadable,
                        const std::vector<std::string>& unseen) {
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
  for (const std::string& name : unseen) {
    memory.unseen[name] = EUCLEAN;
    entries.push_back({name, DirectoryEntry::Kind::other, 0, EUCLEAN});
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
  std::erase_if(left, [](const Finding& finding) {
    return (finding.kind == Finding::Kind::note &&
            finding.text.find("so the chart starts here") != std::string::npos) ||
           is_untitled_page_finding(finding) || is_family_reading_note(finding);
  });
  EXPECT_TRUE(left.empty()) << test.label << ": findings not expected:" << shown(left);
}

void expect_findings_of(const std::vector<CheckCase>& cases) {
  for (const CheckCase& test : cases)
    expect_findings(test, check_files(test.files, test.unreadable, test.unseen));
}

RunResult run_result(const Files& files) {
  auto pages = std::make_unique<PageList>();
  PageListReader reader(*pages);
  for (const auto& [name, bytes] : files) {
    if (is_listed_name(page_pattern, name)) reader.take_line(listing_line(name));
  }
  reader.finish();
  // The settings and each page's working copy read as a run reads them.
  MemoryFileSystem memory;
  memory.files = files;
  TextChannels channels(memory);
  const LabelSet labels = load_label_settings(channels);
  RunResult reading;
  for (int slot = 0; slot < page_slot_count; ++slot) {
    const std::string& name = (*pages)[static_cast<std::size_t>(slot)];
    if (name.empty()) continue;
    if (const auto page = files.find(name); page != files.end()) {
      memory.files[working_copy_name(slot)] = page->second;
    }
    const PageScanResult scan = scan_working_copy(channels, slot, labels);
    const PageRecord record = page_record(name, scan);
    reading.pages[name] = {scan.info_line_count, record.first_parent_text,
                           record.second_parent_text};
  }
  reading.chart_root = (*pages)[last_page_slot];
  return reading;
}

namespace {

std::string shown(const PageInIndex& reading) {
  return "{" + std::to_string(reading.info_lines) + " lines info, \"" + reading.first_parent +
         "\", \"" + reading.second_parent + "\"}";
}

}  // namespace

void expect_advice_works(const std::vector<AdvisedCase>& cases) {
  for (const AdvisedCase& test : cases) {
    expect_findings({test.label, test.files, test.findings}, check_files(test.files));
    CheckReport advised = check_files(test.advised);
    std::erase_if(advised.findings, is_untitled_page_finding);
    EXPECT_EQ(warning_count(advised), 0)
        << test.label << ": the advice followed still gives:" << shown(advised.findings);

    const RunResult before = run_result(test.files);
    const RunResult after = run_result(test.advised);
    bool differs = !test.chart_root.empty() && before.chart_root != test.chart_root;
    for (const auto& [page, meant] : test.meant) {
      const auto read = after.pages.find(page);
      ASSERT_NE(read, after.pages.end()) << test.label << ": no page " << page;
      EXPECT_EQ(read->second, meant) << test.label << ": " << page << " reads as "
                                     << shown(read->second) << ", not as " << shown(meant);
      const auto read_before = before.pages.find(page);
      differs = differs || read_before == before.pages.end() || read_before->second != meant;
    }
    if (!test.chart_root.empty()) {
      EXPECT_EQ(after.chart_root, test.chart_root) << test.label;
    }
    EXPECT_TRUE(differs) << test.label << ": a run reads what was meant without the advice";
  }
}

}  // namespace kinlist::testing

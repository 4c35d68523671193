// kinlist --check over a directory in memory. The input is a list of
// files, each begun by a line "== NAME" and holding the bytes up to the next
// such line; a file named kinlist.txt is the settings file, and a name
// beginning with "!" is a file that cannot be read.
//
// Invariants: the check raises nothing and never tries to write, create or
// empty a file; every file is unchanged and closed afterwards; each finding
// names a file of the directory, kinlist.txt or the directory "." and has
// a text; the printed lines hold no control byte and end with the summary,
// whose counts are those of the findings; the findings of kinlist.txt come
// first and those of the directory last, those of one file in line order;
// the page the chart starts from is named exactly once when there is a
// page, and a directory without pages says so; a second check gives the
// same report.

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "fuzz_check.h"
#include "host/directory_entries.h"
#include "host/memory_file_system.h"
#include "host/read_only_file_system.h"
#include "host/run_error.h"
#include "run/check_driver.h"

namespace {

using namespace kinlist;

// A name a directory could hold: not empty, no "/" and no NUL.
bool is_usable_name(const std::string& name) {
  return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
         name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

std::map<std::string, std::string> decode_files(std::string_view input) {
  std::map<std::string, std::string> files;
  std::string name;
  std::string* bytes = nullptr;
  while (!input.empty()) {
    const std::size_t feed = input.find('\n');
    const std::string_view line =
        input.substr(0, feed == std::string_view::npos ? input.size() : feed + 1);
    input.remove_prefix(line.size());
    if (line.starts_with("== ")) {
      name = std::string(line.substr(3, line.size() - 3 - (line.ends_with('\n') ? 1 : 0)));
      bytes = is_usable_name(name) ? &files[name] : nullptr;
      if (bytes) bytes->clear();
    } else if (bytes) {
      *bytes += line;
    }
  }
  return files;
}

CheckReport check(MemoryFileSystem& memory, const std::vector<DirectoryEntry>& entries) {
  ReadOnlyFileSystem files(memory);
  try {
    CheckReport report = check_directory(files, entries);
    FUZZ_CHECK(files.refused_writes() == 0);
    return report;
  } catch (const RunError& error) {
    std::fprintf(stderr, "RunError %d: %s\n", error.number(), error.what());
    FUZZ_FAIL("a check raises nothing");
  }
  return {};
}

// The finding that names the page the chart starts from; quoted page text
// never stands at the start of a finding.
bool is_root_finding(const Finding& finding) {
  return finding.text.starts_with("this is the greatest page name") ||
         finding.text.starts_with("its page name ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto decoded = decode_files(fuzz::as_text(data, size));
  MemoryFileSystem memory;
  std::vector<DirectoryEntry> entries;
  std::set<std::string> names = {"kinlist.txt", "."};
  for (const auto& [name, bytes] : decoded) {
    const bool unreadable = name.starts_with('!');
    if (unreadable) {
      memory.locked.push_back(name);
    } else {
      memory.files[name] = bytes;
    }
    entries.push_back({name, DirectoryEntry::Kind::regular_file, bytes.size()});
    names.insert(name);
  }
  const auto files_before = memory.files;

  const CheckReport report = check(memory, entries);
  FUZZ_CHECK(memory.files == files_before);
  FUZZ_CHECK(memory.open_handles() == 0);

  FUZZ_CHECK(report.page_count >= 0 && report.page_count <= 601);
  int warnings = 0;
  int roots = 0;
  bool says_no_page = false;
  for (std::size_t index = 0; index < report.findings.size(); ++index) {
    const Finding& finding = report.findings[index];
    FUZZ_CHECK(names.contains(finding.file));
    FUZZ_CHECK(finding.line >= 0);
    FUZZ_CHECK(!finding.text.empty());
    if (finding.kind == Finding::Kind::warning) ++warnings;
    if (is_root_finding(finding)) ++roots;
    if (finding.file == ".") says_no_page = true;
    if (index > 0) {
      const Finding& before = report.findings[index - 1];
      FUZZ_CHECK(finding.file != "kinlist.txt" || before.file == "kinlist.txt");
      FUZZ_CHECK(before.file != "." || finding.file == ".");
      FUZZ_CHECK(before.file != finding.file || before.line <= finding.line);
    }
  }
  FUZZ_CHECK(roots == (report.page_count > 0 ? 1 : 0));
  FUZZ_CHECK(says_no_page == (report.page_count == 0));

  const std::vector<std::string> lines = report_lines(report);
  FUZZ_CHECK(lines.size() == report.findings.size() + 1);
  for (const std::string& line : lines) {
    FUZZ_CHECK(std::none_of(line.begin(), line.end(), [](char byte) {
      return static_cast<unsigned char>(byte) < 32 || byte == 127;
    }));
  }
  FUZZ_CHECK(lines.back() == summary_line(report));
  FUZZ_CHECK(warning_count(report) == warnings);
  FUZZ_CHECK(check_status(report) == (warnings > 0 ? 1 : 0));

  const CheckReport again = check(memory, entries);
  FUZZ_CHECK(again.findings == report.findings && again.page_count == report.page_count);
  return 0;
}

// A whole run in memory, from a directory of pages to the bytes of
// "index.htm". The input is a list of files, each begun by a line
// "== NAME" and holding the bytes up to the next such line; a file named
// kinlist.txt is the settings file. The batches are carried out at once,
// in memory, by the interpreter's own line parser, name patterns and
// listing format.
//
// Invariants: the run ends with status 0 and raises nothing, and says only
// that index.htm was written and how many pages it lists; "index.htm"
// has 5 + N + 1 + 689 + 3 lines, each ending with CR LF; its head, title
// line, rules and tail are the fixed ones; its N entries are the page
// names the listing gives, in byte order, each linked as page_link() has
// it and with the info mark that the scan of its page gives; the chart
// block is 689 lines of the row and cell shape with the root in row 25 of
// the last column; every file of the directory is unchanged afterwards and
// only "index.htm" was added (the input's files of names that a run
// removes are left out).

#include <algorithm>
#include <map>
#include <string>
#include <variant>

#include "cmd/batch_line.h"
#include "cmd/list_command.h"
#include "cmd/listing_format.h"
#include "cmd/name_pattern.h"
#include "fakes.h"
#include "fuzz_check.h"
#include "host/memory_file_system.h"
#include "host/run_error.h"
#include "host/text_channels.h"
#include "host/text_output.h"
#include "index/page_link.h"
#include "pages/labels.h"
#include "pages/working_files.h"
#include "reference_lines.h"
#include "reference_scan.h"
#include "run/driver.h"
#include "run/leftover_files.h"

namespace {

using namespace kinlist;
using Files = std::map<std::string, std::string>;

// Carries the batches out on the files in memory, by the interpreter's own
// line parser, name patterns, listing filter and listing format.
class MemoryInterpreter {
 public:
  explicit MemoryInterpreter(MemoryFileSystem& files) : files_(files.files) {}

  void run_batch(const std::string& batch_name) {
    const auto batch = files_.find(batch_name);
    if (batch == files_.end()) return;
    const std::string text = batch->second;
    for (std::string_view line : split_batch_lines(text)) {
      std::visit([this](const auto& command) { run(command); }, parse_batch_line(line));
    }
  }

 private:
  void run(const EmptyLine&) {}
  void run(const UnknownLine&) {}
  void run(const ListCommand& command) {
    std::vector<ListedFile> listed;
    for (const auto& [name, bytes] : files_) {
      if (is_listed_name(command.pattern, name)) listed.push_back({name, bytes.size()});
    }
    files_[command.target] = format_listing(std::move(listed));
  }
  void run(const CopyCommand& command) {
    const auto source = files_.find(command.source);
    if (source != files_.end()) {
      const std::string bytes = source->second;
      files_[command.target] = bytes;
    }
  }
  void run(const DeleteCommand& command) {
    for (auto file = files_.begin(); file != files_.end();) {
      const bool named = has_wildcards(command.name) ? pattern_selects(command.name, file->first)
                                                     : file->first == command.name;
      file = named ? files_.erase(file) : std::next(file);
    }
  }

  Files& files_;
};

// The names of the run's own files, which a run overwrites, and of those
// that killed runs leave, which a run removes.
bool is_run_file(const std::string& name) {
  if (is_run_leftover(name)) return true;
  for (const char* run_file : {index_file_name, listing_file_name, listing_batch_name,
                               copy_batch_name, cleanup_batch_name}) {
    if (name == run_file) return true;
  }
  // The working copies: "temp" and a slot number.
  return name.starts_with("temp") && name.size() > 4 &&
         name.find_first_not_of("0123456789", 4) == std::string::npos;
}

// A name a directory of a real file system could hold, other than the
// run's own.
bool is_usable_name(const std::string& name) {
  return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
         name.find('/') == std::string::npos && name.find('\0') == std::string::npos &&
         !is_run_file(name);
}

Files decode_files(std::string_view input) {
  std::vector<std::size_t> headers;
  for (std::size_t at = 0;;) {
    if (input.substr(at).starts_with("== ")) headers.push_back(at);
    const std::size_t feed = input.find('\n', at);
    if (feed == std::string_view::npos) break;
    at = feed + 1;
  }
  Files files;
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const std::size_t end = i + 1 < headers.size() ? headers[i + 1] : input.size();
    const std::size_t name_end = std::min(input.find('\n', headers[i]), end);
    const std::string name(input.substr(headers[i] + 3, name_end - headers[i] - 3));
    const std::size_t content = std::min(name_end + 1, end);
    if (is_usable_name(name)) files[name] = std::string(input.substr(content, end - content));
  }
  return files;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

LabelSet expected_labels(const Files& files) {
  LabelSet labels;
  const auto settings = files.find(settings_file_name);
  if (settings == files.end()) return labels;
  std::string* by_line[] = {
      &labels.title_text,      &labels.subtitle_text,   &labels.info_label,
      &labels.parents_label,   &labels.married_label,   &labels.children_label,
      &labels.residence_label, &labels.documents_label, &labels.chart_label};
  const auto lines = fuzz::reference_lines(settings->second).lines;
  for (std::size_t i = 0; i < lines.size() && i < 9; ++i) *by_line[i] = lines[i].text;
  return labels;
}

// The page names of the listing, whole, as the rule takes them from the
// lines "  NAME" that the listing of "*.htm" holds.
std::vector<std::string> whole_page_names(const Files& files) {
  std::vector<std::string> names;
  for (const auto& entry : files) {
    const std::string& file = entry.first;
    if (file.starts_with('.') || contains(file, "\n") || !file.ends_with(".htm")) continue;
    const std::string line = "  " + file;
    if (contains(line, "index.htm") || contains(line, "leeg.htm") ||
        contains(line, "afscheid_qor.htm")) {
      continue;
    }
    const std::size_t htm = line.find(".htm");
    const std::size_t blank = line.rfind(' ', htm);
    names.push_back(line.substr(blank + 1));
  }
  return names;
}

// The same cut to 200 bytes, the first 601 of them, sorted: the page list.
std::vector<std::string> expected_page_names(const Files& files) {
  std::vector<std::string> names = whole_page_names(files);
  for (std::string& name : names) name.resize(std::min<std::size_t>(name.size(), 200));
  if (names.size() > 601) names.resize(601);
  std::sort(names.begin(), names.end());
  return names;
}

// A run ends with 1 where it names a page whose name the index cuts.
int expected_status(const Files& files) {
  const std::vector<std::string> names = whole_page_names(files);
  return std::any_of(names.begin(), names.end(),
                     [](const std::string& name) { return name.size() > 200; })
             ? 1
             : 0;
}

std::string expected_entry(const Files& files, const std::string& name, const LabelSet& labels) {
  std::int32_t count = 0;
  if (const auto page = files.find(name); page != files.end()) {
    fuzz::ReferenceScan scan(labels);
    for (const auto& line : fuzz::reference_lines(page->second).lines) {
      if (!scan.scan_line(line.text)) break;
    }
    count = scan.info_line_count;
  }
  std::string line = page_link(name);
  if (count >= 1) {
    line += " &nbsp;&nbsp;&nbsp;&nbsp; <FONT SIZE=2> + " + std::to_string(count) + " " +
            labels.info_label + "<FONT SIZE=3>";
  }
  return line + "<BR>";
}

std::vector<std::string> crlf_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t feed = bytes.find('\n'); feed != std::string::npos;
       feed = bytes.find('\n', start)) {
    FUZZ_CHECK(feed > start && bytes[feed - 1] == '\r');
    lines.push_back(bytes.substr(start, feed - 1 - start));
    start = feed + 1;
  }
  FUZZ_CHECK(start == bytes.size());
  return lines;
}

void check_chart_block(const std::vector<std::string>& block, const LabelSet& labels,
                       const std::string& root) {
  const std::string cell_start = "<FONT FACE=\"Arial\" SIZE=1><P>";
  FUZZ_CHECK(block.size() == 689);
  FUZZ_CHECK(block[0] == labels.chart_label + " " + labels.title_text + "<BR>");
  FUZZ_CHECK(block[1] == "<TABLE BORDER CELLSPACING=1 CELLPADDING=7 WIDTH=1200>");
  FUZZ_CHECK(block[688] == "</TABLE>");
  for (int row = 1; row <= 49; ++row) {
    const auto first = static_cast<std::size_t>(14 * row - 12);
    FUZZ_CHECK(block[first] == "<TR>");
    FUZZ_CHECK(block[first + 13] == "</TR>");
    for (std::size_t column = 1; column <= 6; ++column) {
      FUZZ_CHECK(block[first + 2 * column - 1] == "<TD WIDTH=\"16%\" VALIGN=\"TOP\">");
      const std::string& content = block[first + 2 * column];
      FUZZ_CHECK(content == cell_start + " </TD>" ||
                 (content.starts_with(cell_start) && content.ends_with("</FONT></TD>")));
    }
  }
  const std::string& root_line = block[350];
  if (root.empty()) {
    FUZZ_CHECK(root_line == cell_start + " </TD>");
  } else if (root.ends_with(".htm")) {
    FUZZ_CHECK(root_line == cell_start + page_link(root) + "</FONT></TD>");
  } else {
    FUZZ_CHECK(root_line == cell_start + root + "</FONT></TD>");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Files pages = decode_files(fuzz::as_text(data, size));

  MemoryFileSystem files;
  files.files = pages;
  int status = -1;
  std::string said;
  try {
    TextChannels channels(files);
    MemoryInterpreter interpreter(files);
    testing::FakeBatchRunner batches(
        [&](const std::string& batch_name) { interpreter.run_batch(batch_name); },
        "the batches in memory");
    testing::FakeWaitHost waits;
    testing::MemorySurface window(80, 25);
    MemoryTextOutput errors;
    testing::FakeDirectoryLock lock;
    RunHost host{channels, files, batches, waits, window, errors, lock};
    status = run_kinlist(host);
    said = errors.text();
  } catch (const RunError& error) {
    std::fprintf(stderr, "RunError %d: %s\n", error.number(), error.what());
    FUZZ_FAIL("a run in memory never fails");
  }
  FUZZ_CHECK(status == expected_status(pages));
  FUZZ_CHECK(files.open_handles() == 0);

  Files after = files.files;
  FUZZ_CHECK(after.contains("index.htm"));
  const std::string index = after["index.htm"];
  after.erase("index.htm");
  FUZZ_CHECK(after == pages);

  const LabelSet labels = expected_labels(pages);
  const std::vector<std::string> names = expected_page_names(pages);
  const std::vector<std::string> lines = crlf_lines(index);
  const std::size_t n = names.size();
  // Each page whose name the index cuts is named on a line of its own, and
  // the last line counts them.
  std::size_t cut = 0;
  for (const std::string& name : whole_page_names(pages)) {
    if (name.size() <= 200) continue;
    const std::string line = "kinlist: the name of the page \"" + name + "\" is ";
    FUZZ_CHECK(said.find(line) != std::string::npos);
    ++cut;
  }
  const std::string last = said.substr(said.rfind('\n', said.size() - 2) + 1);
  const std::string lists = "kinlist: index.htm was written: it lists " + std::to_string(n) +
                            (n == 1 ? " page" : " pages");
  if (n == 0) {
    FUZZ_CHECK(said.starts_with("kinlist: index.htm was written, but this folder holds no pages"));
  } else if (cut == 0) {
    FUZZ_CHECK(said == lists + ".\n");
  } else {
    FUZZ_CHECK(
        last.starts_with(lists + "; " + std::to_string(cut) + (cut == 1 ? " page" : " pages")));
  }
  FUZZ_CHECK(lines.size() == 5 + n + 1 + 689 + 3);
  FUZZ_CHECK(lines[0] == "<HTML>");
  FUZZ_CHECK(lines[1] == "<BODY BGCOLOR=\"BEIGE\">");
  FUZZ_CHECK(lines[2] == "<FONT FACE=\"ARIAL\" SIZE=3>");
  std::string title =
      "INDEX " + labels.title_text + "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp";
  if (!labels.subtitle_text.empty()) {
    title += "<FONT SIZE=2>" + labels.subtitle_text + "<FONT SIZE=3>";
  }
  FUZZ_CHECK(lines[3] == title + "<BR>");
  FUZZ_CHECK(lines[4] == "<HR>");
  for (std::size_t i = 0; i < n; ++i) {
    FUZZ_CHECK(lines[5 + i] == expected_entry(pages, names[i], labels));
  }
  FUZZ_CHECK(lines[5 + n] == "<HR>");
  const std::vector<std::string> block(lines.begin() + static_cast<std::ptrdiff_t>(6 + n),
                                       lines.end() - 3);
  check_chart_block(block, labels, n == 0 ? std::string() : names.back());
  FUZZ_CHECK(lines[lines.size() - 3] == "<HR>");
  FUZZ_CHECK(lines[lines.size() - 2] == "</BODY>");
  FUZZ_CHECK(lines[lines.size() - 1] == "</HTML>");
  return 0;
}

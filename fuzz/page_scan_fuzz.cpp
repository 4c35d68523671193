// The scan of one working copy over arbitrary page bytes. The first input
// byte picks the labels: the defaults, empty headings, other words,
// headings that are themselves markers, or (from 4 on) the next three
// lines of the input as the parents, residence and documents labels. The
// rest is the working copy.
//
// Invariants: the scan never fails; it gives what the seven line steps,
// written plainly, give for the reference lines of the file; the count is
// no more than the lines read; the parent texts are up to four lines that
// follow a parents heading, two for each; the working copy is not changed
// and channel 1 is closed afterwards.

#include <algorithm>
#include <string>

#include "fuzz_check.h"
#include "host/memory_file_system.h"
#include "host/run_error.h"
#include "host/text_channels.h"
#include "pages/labels.h"
#include "pages/page_scan.h"
#include "reference_lines.h"
#include "reference_scan.h"
#include "run/page_pass.h"

namespace {

using kinlist::LabelSet;

// Takes the labels' lines off the front of `input`.
LabelSet labels_for(std::uint8_t choice, std::string_view& input) {
  LabelSet labels;
  switch (choice % 8) {
    case 0:
      break;
    case 1:
      labels.parents_label = "";
      labels.residence_label = "";
      labels.documents_label = "";
      break;
    case 2:
      labels.parents_label = "Ouders";
      labels.residence_label = "woonplaats";
      labels.documents_label = "bronnen";
      break;
    case 3:
      labels.parents_label = "<HR>";
      labels.residence_label = "/html";
      labels.documents_label = "\".JPG\"";
      break;
    default:
      for (std::string* label :
           {&labels.parents_label, &labels.residence_label, &labels.documents_label}) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        *label = std::string(input.substr(0, end));
        input.remove_prefix(std::min(end + 1, input.size()));
      }
      break;
  }
  return labels;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// True when `captured` is the join of up to four lines that directly follow
// a line holding the parents heading.
bool follows_a_parents_heading(const std::vector<kinlist::fuzz::ReferenceLine>& lines,
                               std::size_t read, const std::string& heading,
                               const std::string& captured) {
  for (std::size_t i = 0; i < read; ++i) {
    if (!contains(lines[i].text, heading)) continue;
    std::string joined;
    for (std::size_t k = 0; k <= 4; ++k) {
      if (joined == captured) return true;
      if (i + 1 + k >= read) break;
      joined += lines[i + 1 + k].text;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view input = kinlist::fuzz::as_text(data + 1, size - 1);
  const LabelSet labels = labels_for(data[0], input);
  const std::string page(input);

  kinlist::MemoryFileSystem files;
  files.files["temp600"] = page;
  kinlist::PageScanResult result;
  try {
    kinlist::TextChannels channels(files);
    result = kinlist::scan_working_copy(channels, 600, labels);
    FUZZ_CHECK(!channels.is_open(1));
  } catch (const kinlist::RunError& error) {
    std::fprintf(stderr, "RunError %d: %s\n", error.number(), error.what());
    FUZZ_FAIL("a working copy of any bytes can be scanned");
  }
  FUZZ_CHECK(files.files.at("temp600") == page);
  FUZZ_CHECK(files.open_handles() == 0);

  const auto reference = kinlist::fuzz::reference_lines(page);
  kinlist::fuzz::ReferenceScan scan(labels);
  std::size_t read = 0;
  for (const auto& line : reference.lines) {
    const std::string upper = kinlist::upper_case_form(line.text);
    FUZZ_CHECK(upper.size() == line.text.size());
    FUZZ_CHECK(upper.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos);
    ++read;
    if (!scan.scan_line(line.text)) break;
  }
  FUZZ_CHECK(result.info_line_count == scan.info_line_count);
  FUZZ_CHECK(result.first_parent_text == scan.first_parent_text);
  FUZZ_CHECK(result.second_parent_text == scan.second_parent_text);

  FUZZ_CHECK(result.info_line_count >= 0);
  FUZZ_CHECK(static_cast<std::size_t>(result.info_line_count) <= read);
  constexpr std::size_t two_lines = 2 * kinlist::TextChannels::max_line_length;
  FUZZ_CHECK(result.first_parent_text.size() <= two_lines);
  FUZZ_CHECK(result.second_parent_text.size() <= two_lines);
  const std::string captured = result.first_parent_text + result.second_parent_text;
  if (!captured.empty()) {
    FUZZ_CHECK(
        follows_a_parents_heading(reference.lines, read, "<b>" + labels.parents_label, captured));
  }
  return 0;
}

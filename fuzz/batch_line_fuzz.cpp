// The interpreter's batch-line parser over arbitrary lines, and its split
// of a batch file into lines.
//
// Invariants: every line gives a command; a line with a NUL byte, and only
// a line that is no command, is unknown and keeps its text; a command's
// words hold no blanks at their edges, a copy target none at all, and they
// stand in the line as given; a command written back in its plain form
// reads as the same command; a copy line as kinlist writes it for any page
// name gives that name back whole; the split of a text gives it back.

#include <string>
#include <variant>

#include "cmd/batch_line.h"
#include "fuzz_check.h"

namespace {

using namespace kinlist;

bool has_blank_edges(std::string_view text) {
  return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The command in the form a batch file would hold it, with the carriage
// return that a line written by kinlist keeps after the split.
std::string plain_form(const BatchCommand& command) {
  if (const auto* list = std::get_if<ListCommand>(&command)) {
    return "dir " + list->pattern + " > " + list->target + "\r";
  }
  if (const auto* copy = std::get_if<CopyCommand>(&command)) {
    return "copy " + copy->source + " " + copy->target + "\r";
  }
  if (const auto* del = std::get_if<DeleteCommand>(&command)) return "del " + del->name + "\r";
  return {};
}

void check_line(std::string_view line) {
  const BatchCommand command = parse_batch_line(line);
  std::string_view body = line;
  if (body.ends_with('\r')) body.remove_suffix(1);
  const std::string_view words = trimmed(body);
  const bool has_nul = body.find('\0') != std::string_view::npos;

  if (has_nul) FUZZ_CHECK(std::holds_alternative<UnknownLine>(command));
  FUZZ_CHECK(std::holds_alternative<EmptyLine>(command) == (!has_nul && words.empty()));
  if (const auto* unknown = std::get_if<UnknownLine>(&command)) {
    FUZZ_CHECK(unknown->text == body);
    FUZZ_CHECK(!unknown->problem.empty());
    return;
  }
  if (const auto* list = std::get_if<ListCommand>(&command)) {
    FUZZ_CHECK(!list->pattern.empty() && !list->target.empty());
    FUZZ_CHECK(!has_blank_edges(list->pattern) && !has_blank_edges(list->target));
    FUZZ_CHECK(list->pattern.find('>') == std::string::npos);
    FUZZ_CHECK(list->target.front() != '>');
    FUZZ_CHECK(words.ends_with(list->target));
  }
  if (const auto* copy = std::get_if<CopyCommand>(&command)) {
    FUZZ_CHECK(!copy->source.empty() && !copy->target.empty());
    FUZZ_CHECK(copy->source.front() != ' ');
    FUZZ_CHECK(copy->target.find(' ') == std::string::npos);
    FUZZ_CHECK(words.ends_with(copy->source + " " + copy->target));
  }
  if (const auto* del = std::get_if<DeleteCommand>(&command)) {
    FUZZ_CHECK(!del->name.empty() && !has_blank_edges(del->name));
    FUZZ_CHECK(words.ends_with(del->name));
  }
  if (!std::holds_alternative<EmptyLine>(command)) {
    FUZZ_CHECK(parse_batch_line(plain_form(command)) == command);
  }
}

// A page name can be anything a listing line gives after its last blank
// before ".htm": no line feed, no NUL, no blank in front.
void check_copy_line_of_page(std::string_view name) {
  if (name.empty() || name.front() == ' ' || name.find('\n') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return;
  }
  const std::string line = "copy " + std::string(name) + " temp600\r";
  FUZZ_CHECK(parse_batch_line(line) == BatchCommand(CopyCommand{std::string(name), "temp600"}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::as_text(data, size);
  const std::vector<std::string_view> lines = split_batch_lines(text);
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    FUZZ_CHECK(lines[i].find('\n') == std::string_view::npos);
    if (i > 0) joined += '\n';
    joined += lines[i];
    check_line(lines[i]);
  }
  FUZZ_CHECK(joined == text || joined + "\n" == text);
  check_line(text);
  check_copy_line_of_page(text);
  return 0;
}

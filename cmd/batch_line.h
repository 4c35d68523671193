#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kinlist {

// "dir PATTERN > FILE": the listing of the files whose names match PATTERN
// is written into FILE.
struct ListCommand {
  std::string pattern;
  std::string target;
  bool operator==(const ListCommand&) const = default;
};

// "copy SOURCE TARGET": SOURCE copied byte for byte to TARGET.
struct CopyCommand {
  std::string source;
  std::string target;
  bool operator==(const CopyCommand&) const = default;
};

// "del NAME": the files that NAME (wildcards allowed) names are deleted.
struct DeleteCommand {
  std::string name;
  bool operator==(const DeleteCommand&) const = default;
};

// A line of nothing but blanks.
struct EmptyLine {
  bool operator==(const EmptyLine&) const = default;
};

// A line the interpreter cannot carry out: `text` is the line as written
// (without its line end), `problem` says what is wrong with it.
struct UnknownLine {
  std::string text;
  std::string problem;
  bool operator==(const UnknownLine&) const = default;
};

using BatchCommand = std::variant<EmptyLine, ListCommand, CopyCommand, DeleteCommand, UnknownLine>;

// Reads one batch line, given without its line feed; one carriage return at
// its end is ignored. The command word is matched in any letter case (DIR,
// Copy), its arguments are kept byte for byte. Blanks (spaces) separate the
// words; blanks ahead of the command word and at the end of the line do
// not count.
//   dir:  PATTERN is the text before the first ">", FILE the text after it,
//         both without the blanks around them; no PATTERN means "*".
//   copy: TARGET is the last word, SOURCE everything between the blanks
//         after "copy" and the blank before TARGET, so a name with blanks
//         inside or at its end still copies.
//   del:  NAME is the rest of the line.
// Never fails: a line of any length and any bytes yields some command, and a
// line holding a NUL byte is unknown (no file name can hold one).
BatchCommand parse_batch_line(std::string_view line);

// The lines of a batch file: split at each line feed, which is not part of
// the line; the last line may lack its line feed.
std::vector<std::string_view> split_batch_lines(std::string_view text);

}  // namespace kinlist

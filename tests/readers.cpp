#include "readers.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace kinlist::testing {

namespace fs = std::filesystem;

std::string program_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path == nullptr ? "" : path;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find(':'), rest.size());
    const fs::path candidate = fs::path(rest.substr(0, end)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return "";
}

bool readers_required() {
  const char* required = std::getenv("KINLIST_READERS_REQUIRED");
  return required != nullptr && *required != '\0';
}

bool perl_gedcom_installed(const std::string& perl) {
  if (perl.empty()) return false;
  const auto probe = run_process({perl, "-MGedcom", "-e", "1"}, {});
  return probe.err.find("Can't locate Gedcom.pm") == std::string::npos;
}

ProcessResult perl_gedcom_validation(const std::string& perl, const fs::path& file) {
  const std::string script =
      "my $ged = Gedcom->new(grammar_version => '5.5.1', gedcom_file => $ARGV[0], read_only => 1);"
      "print $ged->validate ? \"valid\\n\" : \"invalid\\n\";"
      "sub walk { for my $i ($_[0]->items) {"
      "  print \"a pointer to nothing: \", $i->tag, \" \", $i->{value}, \"\\n\""
      "    if $i->{pointer} && !$ged->resolve_xref($i->{value});"
      "  walk($i) } }"
      "walk($ged);";
  return run_process({perl, "-MGedcom", "-e", script, file.string()}, {});
}

ProcessOptions gramps_options(const fs::path& work) {
  const fs::path home = work / "gramps-home";
  fs::create_directories(home);
  ProcessOptions options;
  options.cwd = work;
  options.env = {{"HOME", home.string()},
                 {"GRAMPSHOME", home.string()},
                 {"DISPLAY", std::nullopt},
                 {"LANG", "C.UTF-8"},
                 {"LANGUAGE", std::nullopt}};
  options.timeout_seconds = 240;
  return options;
}

ProcessResult gramps_import(const std::string& gramps, const fs::path& work,
                            const std::string& tree, const fs::path& file) {
  return run_process({gramps, "-y", "-C", tree, "-i", file.string()}, gramps_options(work));
}

ProcessResult gramps_export(const std::string& gramps, const fs::path& work,
                            const std::string& tree, const fs::path& file) {
  return run_process({gramps, "-y", "-O", tree, "-e", file.string()}, gramps_options(work));
}

std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (quoted) {
      if (c == '"' && at + 1 < line.size() && line[at + 1] == '"') {
        fields.back() += '"';
        ++at;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::map<std::string, std::vector<CsvRow>> csv_tables(const std::string& csv) {
  std::map<std::string, std::vector<CsvRow>> tables;
  std::vector<std::string> header;
  for (const std::string& line : lines_of(csv)) {
    if (line.empty()) {
      header.clear();
      continue;
    }
    const std::vector<std::string> fields = csv_fields(line);
    if (header.empty()) {
      header = fields;
      tables[header[0]];
      continue;
    }
    CsvRow row;
    for (std::size_t i = 0; i < fields.size() && i < header.size(); ++i) row[header[i]] = fields[i];
    tables[header[0]].push_back(std::move(row));
  }
  return tables;
}

}  // namespace kinlist::testing

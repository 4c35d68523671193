#include "gedcom_readers.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace kinlist::testing {

namespace fs = std::filesystem;

bool perl_gedcom_installed(const std::string& perl) {
  if (perl.empty()) return false;
  const auto probe = run_process({perl, "-MGedcom", "-e", "1"}, {});
  return probe.err.find("Can't locate Gedcom.pm") == std::string::npos;
}

ProcessResult validate_with_perl_gedcom(const std::string& perl, const fs::path& file) {
  const std::string script =
      "my $ged = Gedcom->new(grammar_version => '5.5.1', gedcom_file => $ARGV[0], read_only => 1);"
      "print $ged->validate ? \"valid\\n\" : \"invalid\\n\";";
  return run_process({perl, "-MGedcom", "-e", script, file.string()}, {});
}

namespace {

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

}  // namespace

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

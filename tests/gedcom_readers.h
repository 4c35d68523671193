#pragma once

// The real readers of a GEDCOM file as the tests run them: Perl's Gedcom
// module and Gramps, each found on PATH (readers.h, which also says when a
// reader's test is skipped), and the tables of Gramps's CSV export read
// back.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "readers.h"
#include "test_support.h"

namespace kinlist::testing {

// Whether Perl can load its Gedcom module. Only a missing module counts as
// not installed: Perl says "Can't locate Gedcom.pm"; any other failure of
// the module is a failure of the test.
bool perl_gedcom_installed(const std::string& perl);

// Perl's Gedcom module reads the file against the 5.5.1 grammar: it
// prints "valid\n" or "invalid\n", and its complaints on standard error.
ProcessResult validate_with_perl_gedcom(const std::string& perl, const std::filesystem::path& file);

// Gramps run headless, in `work`, with a home of its own under it (HOME
// and GRAMPSHOME), so that it touches nothing of the tester's, and
// answering yes to its questions. Gramps reports on its standard error
// what it could not import, or that it found nothing: "GEDCOM import
// report: 3 errors detected" and the lines, or "GEDCOM import report: No
// errors detected". A file's path must be given whole.
ProcessResult gramps_import(const std::string& gramps, const std::filesystem::path& work,
                            const std::string& tree, const std::filesystem::path& file);
// Exports the tree in the format that the file's ending names (".csv",
// ".ged").
ProcessResult gramps_export(const std::string& gramps, const std::filesystem::path& work,
                            const std::string& tree, const std::filesystem::path& file);

// One line of Gramps's CSV export, its quoted fields unquoted.
std::vector<std::string> csv_fields(const std::string& line);

// The rows of one table of Gramps's CSV export, each by its header's names.
using CsvRow = std::map<std::string, std::string>;
// Every table of the export by the name of its first column ("Place",
// "Person", "Marriage", "Family").
std::map<std::string, std::vector<CsvRow>> csv_tables(const std::string& csv);

}  // namespace kinlist::testing

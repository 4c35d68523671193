#pragma once

// What the tests of the real readers of kinlist's files share: where a
// reader is found, how Perl's Gedcom module (which validates a GEDCOM file
// against the 5.5.1 grammar) and Gramps (which imports one headless) are
// run on a file that kinlist wrote, the tables of Gramps's CSV export read
// back, and the rule that a reader's test is
// skipped only where the reader is not installed, and fails instead where
// KINLIST_READERS_REQUIRED is set (by .ci/run, whose set-up installs them),
// so that in CI the test cannot pass without the readers having read.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "test_support.h"

namespace kinlist::testing {

// The path of a program on PATH; empty where there is none.
std::string program_on_path(const std::string& name);

bool readers_required();

// Whether Perl can load its Gedcom module. Only a missing module counts as
// not installed: Perl says "Can't locate Gedcom.pm"; any other failure of
// the module is a failure of the test.
bool perl_gedcom_installed(const std::string& perl);

// Perl's Gedcom module validates `file`: "valid\n" on standard output, and
// a line "a pointer to nothing: TAG VALUE" after it for each value that it
// reads as a pointer to no record (a text it took for one); the
// validator's complaints on standard error.
ProcessResult perl_gedcom_validation(const std::string& perl, const std::filesystem::path& file);

// How Gramps is run, in `work`: headless, with a home of its own under it
// (HOME and GRAMPSHOME: work/gramps-home, made where it is missing), so
// that it touches nothing of the tester's.
ProcessOptions gramps_options(const std::filesystem::path& work);

// Gramps imports `file` (its whole path: Gramps keeps the paths of the
// media as it finds them) into a new family tree `tree`, answering yes to
// its questions. Its report of what it could not import stands in its
// output: "GEDCOM import report: No errors detected", or the count of
// errors and their lines.
ProcessResult gramps_import(const std::string& gramps, const std::filesystem::path& work,
                            const std::string& tree, const std::filesystem::path& file);
// Gramps exports the tree in the format that the file's ending names
// (".csv", ".ged", ".gramps").
ProcessResult gramps_export(const std::string& gramps, const std::filesystem::path& work,
                            const std::string& tree, const std::filesystem::path& file);

inline constexpr const char* gramps_no_errors = "GEDCOM import report: No errors detected";

// One line of Gramps's CSV export, its quoted fields unquoted.
std::vector<std::string> csv_fields(const std::string& line);

// The rows of one table of Gramps's CSV export, each by its header's names.
using CsvRow = std::map<std::string, std::string>;
// Every table of the export by the name of its first column ("Place",
// "Person", "Marriage", "Family").
std::map<std::string, std::vector<CsvRow>> csv_tables(const std::string& csv);

}  // namespace kinlist::testing

// Skips the test where a reader is missing, or fails it where the readers
// are required.
#define SKIP_UNLESS_INSTALLED(installed, missing)                \
  do {                                                           \
    if (!(installed)) {                                          \
      if (::kinlist::testing::readers_required())                \
        FAIL() << (missing) << ", but the readers are required"; \
      GTEST_SKIP() << (missing);                                 \
    }                                                            \
  } while (false)

#include "host/interpreter_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kinlist {
namespace {

TEST(InterpreterPathTest, FirstExactComspecEntryElseBesideTheProgram) {
  struct Case {
    const char* label;
    std::vector<const char*> environment;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"no entry", {"PATH=/bin", nullptr}, "/opt/kl/bin/kinlist-cmd"},
      {"the entry whole", {"COMSPEC=/x/my cmd=1", nullptr}, "/x/my cmd=1"},
      {"the first of two", {"COMSPEC=/a", "COMSPEC=/b", nullptr}, "/a"},
      {"lower case does not count", {"comspec=/a", nullptr}, "/opt/kl/bin/kinlist-cmd"},
      {"a longer name does not count", {"COMSPECX=/a", nullptr}, "/opt/kl/bin/kinlist-cmd"},
      {"an empty value counts as none", {"COMSPEC=", nullptr}, "/opt/kl/bin/kinlist-cmd"},
      {"an empty value, then another entry",
       {"COMSPEC=", "COMSPEC=/b", nullptr},
       "/opt/kl/bin/kinlist-cmd"},
      {"a relative path with a slash is taken as it is", {"COMSPEC=bin/cmd", nullptr}, "bin/cmd"},
      {"a name without a slash is looked up in PATH",
       {"PATH=/nonexistent:/bin", "COMSPEC=sh", nullptr},
       "/bin/sh"},
      {"a name found nowhere stays a bare name",
       {"PATH=/nonexistent", "COMSPEC=sh", nullptr},
       "sh"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_interpreter(c.environment.data(), "/opt/kl/bin/kinlist"), c.expected) << c.label;
  }
}

TEST(InterpreterPathTest, SearchPathTakesTheFirstDirectoryThatHoldsTheProgram) {
  struct Case {
    const char* label;
    std::string path;
    std::vector<std::string> programs;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"the first of two", "/a:/b", {"/a/cmd", "/b/cmd"}, "/a/cmd"},
      {"the second when the first lacks it", "/a:/b", {"/b/cmd"}, "/b/cmd"},
      {"an empty entry is the current directory", "/a::/b", {"./cmd", "/b/cmd"}, "./cmd"},
      {"an empty entry at the end", "/a:", {"./cmd"}, "./cmd"},
      {"an empty PATH is the current directory", "", {"./cmd"}, "./cmd"},
      {"none: the name as it is", "/a:/b", {"/c/cmd"}, "cmd"},
  };
  for (const Case& c : cases) {
    const auto is_program = [&](const std::string& candidate) {
      return std::find(c.programs.begin(), c.programs.end(), candidate) != c.programs.end();
    };
    EXPECT_EQ(search_path("cmd", c.path, is_program), c.expected) << c.label;
  }
}

TEST(InterpreterPathTest, OnlyExecutableRegularFilesArePrograms) {
  EXPECT_TRUE(is_program_file("/bin/sh"));
  EXPECT_FALSE(is_program_file("/bin")) << "a directory";
  EXPECT_FALSE(is_program_file("/etc/passwd")) << "not executable";
  EXPECT_FALSE(is_program_file("/nonexistent/cmd"));
}

TEST(InterpreterPathTest, OwnPathIsAbsolute) {
  const std::string path = own_executable_path();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
}

}  // namespace
}  // namespace kinlist

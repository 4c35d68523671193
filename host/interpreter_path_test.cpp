#include "host/interpreter_path.h"

#include <gtest/gtest.h>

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
      {"an empty value", {"COMSPEC=", nullptr}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_interpreter(c.environment.data(), "/opt/kl/bin/kinlist"), c.expected) << c.label;
  }
}

TEST(InterpreterPathTest, OwnPathIsAbsolute) {
  const std::string path = own_executable_path();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
}

}  // namespace
}  // namespace kinlist

// GoogleTest before Xlib's headers, whose macros (None, Bool) would break
// names inside it.
#include <gtest/gtest.h>
// clang-format off
#include "window/x11/x11_library.h"
// clang-format on

namespace kinlist {
namespace {

TEST(X11LibraryTest, LoadsOnlyALibraryThatHasEveryFunction) {
  struct Case {
    const char* label;
    const char* file;
    bool loads;
  };
  const Case cases[] = {
      {"no such library", "libkinlist-no-such-library.so.0", false},
      {"a library without Xlib's functions", "libc.so.6", false},
      {"Xlib", "libX11.so.6", true},
  };
  for (const Case& c : cases) {
    const std::optional<X11Library> library = load_x11_library_from(c.file);
    EXPECT_EQ(library.has_value(), c.loads) << c.label;
    if (library) {
      EXPECT_NE(library->XOpenDisplay, nullptr) << c.label;
      EXPECT_NE(library->XTextWidth, nullptr) << c.label;
    }
  }
}

}  // namespace
}  // namespace kinlist

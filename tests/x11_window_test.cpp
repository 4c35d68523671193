// The real kinlist on a virtual X display: when it opens its window, what
// the window shows, how it takes the user's close box, Ctrl+Break and
// exposures, and the message boxes that end a run.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <future>
#include <set>
#include <thread>

#include "test_support.h"
#include "window/x11/x11_surface.h"
#include "x11_test_support.h"

// After GoogleTest, whose own names the X headers' macros (None) would hit.
#include <X11/X.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace kinlist::testing {
namespace {

using namespace std::chrono_literals;

const std::string title = "KINLIST - *.htm > index.htm     v. 1.02          by Ulverstam";
const std::string box_caption = "KINLIST - Error";
const std::string done_caption = "KINLIST - Done";
constexpr int bar = X11Surface::scroll_bar_size;

const std::vector<std::string>& listing_lines = listing_message_lines();
const std::vector<std::string>& copy_lines = copy_message_lines();

// Runs each batch through the real interpreter, but holds it back while the
// file "hold-" + the run's number + "-" + the batch's name exists (for 30 s
// at most), so that the test decides how long a wait lasts. A batch of a
// run that has been called off meanwhile is not run at all, so that it
// does not meddle with the next run in the directory.
const std::string holding_interpreter =
    "#!/bin/sh\n"
    "i=0\n"
    "while [ -e \"hold-$KINLIST_TEST_RUN-$2\" ] && [ $i -lt 600 ]; do\n"
    "  sleep 0.05; i=$((i+1))\n"
    "done\n"
    "[ -e \"off-$KINLIST_TEST_RUN\" ] && exit 0\n"
    "exec \"$KINLIST_CMD\" \"$@\"\n";

VirtualDisplay* server = nullptr;
std::string server_error;

// KINLIST_TEST_DISPLAY names a display to use instead of an Xvfb of our
// own, say one with a window manager for a screenshot.
const char* given_display() { return std::getenv("KINLIST_TEST_DISPLAY"); }

std::string display_name() { return given_display() ? given_display() : server->name(); }

// Pixels of a strong red (the stop sign) or a strong blue (the information
// sign).
int red_pixels(const Image& image) {
  int red = 0;
  for (const std::uint32_t pixel : image.pixels) {
    if ((pixel >> 16) >= 0xc0 && ((pixel >> 8) & 0xff) < 0x40 && (pixel & 0xff) < 0x40) ++red;
  }
  return red;
}

class X11WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (given_display() || VirtualDisplay::xvfb_path().empty()) return;
    try {
      server = new VirtualDisplay;
    } catch (const std::exception& error) {
      server_error = error.what();
    }
  }

  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }

  void SetUp() override {
    if (!given_display()) {
      if (VirtualDisplay::xvfb_path().empty()) {
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb); the X11 window tests "
                        "need it";
      }
      ASSERT_NE(server, nullptr) << server_error;
    }
    x = std::make_unique<XClient>(display_name());
    write_file(dir / "1900_anna.htm", "<b>parents</b>\n<HR>\n</HTML>\n");
    write_file(dir / "1925_bert.htm", "<b>documents</b>\nbirth\n<HR>\n</HTML>\n");
    write_file(dir / "hold.sh", holding_interpreter);
    std::filesystem::permissions(dir / "hold.sh", std::filesystem::perms::owner_all);
  }

  void TearDown() override {
    // A run still going is given its batches and its boxes are confirmed,
    // so that it ends.
    if (run.valid()) {
      release("dir.bat");
      release("dir2.bat");
      ended_confirming_boxes(20s);
    }
    call_off();
  }

  // Starts kinlist on the virtual display, as the desktop starts it: with
  // no controlling terminal (unless `terminal` says otherwise). The batches
  // named in `held` wait until they are released; `env` is set on top.
  void start(const std::vector<std::string>& held = {},
             const std::map<std::string, std::optional<std::string>>& env = {},
             ProcessOptions::Terminal terminal = ProcessOptions::Terminal::none,
             const std::vector<std::string>& arguments = {}) {
    ++run_number;
    for (const std::string& batch : held) write_file(hold_file(batch), "");
    ProcessOptions options;
    options.cwd = dir.path();
    options.env = {{"DISPLAY", display_name()},
                   {"COMSPEC", (dir / "hold.sh").string()},
                   {"KINLIST_CMD", interpreter_binary()},
                   {"KINLIST_TEST_RUN", std::to_string(run_number)}};
    for (const auto& [name, value] : env) options.env[name] = value;
    options.terminal = terminal;
    options.timeout_seconds = 60;
    std::vector<std::string> argv = {kinlist_binary()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    run = std::async(std::launch::async, [argv, options] { return run_process(argv, options); });
  }

  std::filesystem::path hold_file(const std::string& batch) const {
    return dir / ("hold-" + std::to_string(run_number) + "-" + batch);
  }

  void release(const std::string& batch) {
    std::error_code ignored;
    std::filesystem::remove(hold_file(batch), ignored);
  }

  // The batches of the last run that are still held are dropped.
  void call_off() {
    if (run_number == 0) return;
    write_file(dir / ("off-" + std::to_string(run_number)), "");
    release("dir.bat");
    release("dir2.bat");
  }

  bool ended_within(std::chrono::milliseconds timeout) {
    return run.wait_for(timeout) == std::future_status::ready;
  }

  // Waits for the run to end, confirming with Enter every box that ends it.
  bool ended_confirming_boxes(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ended_within(20ms)) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      for (const std::string& caption : {done_caption, box_caption}) {
        for (const XWindowId box : x->windows_named(caption)) x->send_key(box, XK_Return, 0);
      }
    }
    return true;
  }

  // The run's result, once it has ended; a box still up is confirmed.
  ProcessResult result() {
    EXPECT_TRUE(ended_confirming_boxes(20s)) << "kinlist did not end";
    ProcessResult ended = run.get();
    call_off();
    return ended;
  }

  // Waits for the box that ends the run, then checks that the window still
  // stands behind it and the run waits for the box to be confirmed.
  XWindowId wait_for_end_box(const std::string& caption) {
    const auto box = x->wait_for_window(caption, 15s);
    EXPECT_TRUE(box) << "no box titled \"" << caption << "\"";
    if (!box) return 0;
    EXPECT_EQ(x->windows_named(title).size(), 1u) << "the window stays while the box is up";
    EXPECT_FALSE(ended_within(300ms)) << "the run ended before its box was confirmed";
    return *box;
  }

  // The client area: the window without its scroll bars.
  Image client_area(XWindowId window) {
    const auto [width, height] = x->size(window);
    return x->image(window, 0, 0, width - bar, height - bar);
  }

  Image whole(XWindowId window) {
    const auto [width, height] = x->size(window);
    return x->image(window, 0, 0, width, height);
  }

  // Reads the window until `wanted` holds for it, or the time is up; gives
  // the last image read.
  Image wait_for_image(XWindowId window, const std::function<bool(const Image&)>& wanted,
                       std::chrono::milliseconds timeout = 8s) {
    return read_until([&] { return client_area(window); }, wanted, timeout);
  }

  // The same for the whole of a window, such as a message box, which may be
  // found before it has been painted.
  Image wait_for_whole(XWindowId window, const std::function<bool(const Image&)>& wanted,
                       std::chrono::milliseconds timeout = 8s) {
    return read_until([&] { return whole(window); }, wanted, timeout);
  }

  // A stop sign, some red pixels, within a few seconds of the box's being
  // found.
  bool shows_stop_sign(XWindowId box) {
    const auto red = [](const Image& image) { return red_pixels(image) > 100; };
    return red(wait_for_whole(box, red, 3s));
  }

  static Image read_until(const std::function<Image()>& read,
                          const std::function<bool(const Image&)>& wanted,
                          std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    Image image = read();
    while (!wanted(image) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(20ms);
      image = read();
    }
    return image;
  }

  TempDir dir;
  std::unique_ptr<XClient> x;
  std::future<ProcessResult> run;
  int run_number = 0;
};

// For each row of line height from the top: whether it holds dark pixels;
// then whether everything below the last of them is white.
struct Rows {
  std::vector<bool> dark;
  bool white_below = true;
  bool operator==(const Rows&) const = default;
};

Rows rows_of(const Image& image, int line_height, std::size_t count) {
  Rows rows;
  for (std::size_t row = 0; row < count; ++row) {
    bool dark = false;
    for (int dy = 0; dy < line_height; ++dy) {
      const int y = static_cast<int>(row) * line_height + dy;
      if (y < image.height && image.row_has_dark(y, 0, image.width)) dark = true;
    }
    rows.dark.push_back(dark);
  }
  for (int y = static_cast<int>(count) * line_height; y < image.height; ++y) {
    if (image.row_has_dark(y, 0, image.width)) rows.white_below = false;
  }
  return rows;
}

std::ostream& operator<<(std::ostream& out, const Rows& rows) {
  for (const bool dark : rows.dark) out << (dark ? '#' : '.');
  return out << (rows.white_below ? " then white" : " then more dark pixels");
}

// One row for each line, dark where the line has text.
Rows expected_rows(const std::vector<std::vector<std::string>>& groups) {
  Rows rows;
  for (const auto& group : groups) {
    for (const std::string& line : group) rows.dark.push_back(!line.empty());
  }
  return rows;
}

int blue_pixels(const Image& image) {
  int blue = 0;
  for (const std::uint32_t pixel : image.pixels) {
    if ((pixel & 0xff) >= 0xc0 && (pixel >> 16) < 0x40 && ((pixel >> 8) & 0xff) < 0x90) ++blue;
  }
  return blue;
}

TEST_F(X11WindowTest, TheWindowHasItsTitleIconAndStaysOnACloseRequest) {
  start({"dir.bat"});
  const auto window = x->wait_for_window(title, 10s);
  ASSERT_TRUE(window) << "no window titled \"" << title << "\"";

  const Property name = x->property(*window, "WM_NAME");
  EXPECT_EQ(name.type, "STRING");
  EXPECT_EQ(name.bytes, title);
  const Property net_name = x->property(*window, "_NET_WM_NAME");
  EXPECT_EQ(net_name.type, "UTF8_STRING");
  EXPECT_EQ(net_name.bytes, title);

  // The icon: a pixmap with its mask in the hints, and 32 × 32 pixels of
  // at most 16 colours in _NET_WM_ICON.
  const Property hints = x->property(*window, "WM_HINTS");
  ASSERT_GE(hints.items.size(), 9u);
  EXPECT_TRUE(hints.items[0] & IconPixmapHint);
  EXPECT_TRUE(hints.items[0] & IconMaskHint);
  const Property icon = x->property(*window, "_NET_WM_ICON");
  ASSERT_EQ(icon.items.size(), 2u + 32 * 32);
  EXPECT_EQ(icon.items[0], 32);
  EXPECT_EQ(icon.items[1], 32);
  std::set<long> colours;
  for (std::size_t i = 2; i < icon.items.size(); ++i) {
    if (icon.items[i] & 0xff000000) colours.insert(icon.items[i]);
  }
  EXPECT_GE(colours.size(), 2u);
  EXPECT_LE(colours.size(), 16u);

  // Resizable: a window manager is given no maximum size.
  const Property size_hints = x->property(*window, "WM_NORMAL_HINTS");
  ASSERT_FALSE(size_hints.items.empty());
  EXPECT_FALSE(size_hints.items[0] & PMaxSize);

  const Property pid = x->property(*window, "_NET_WM_PID");
  ASSERT_EQ(pid.items.size(), 1u);
  const auto cpu_before = cpu_time(static_cast<pid_t>(pid.items[0]));

  x->send_close_request(*window);
  EXPECT_FALSE(ended_within(1s)) << "the close box ended the run";
  EXPECT_EQ(x->windows_named(title).size(), 1u) << "the close box closed the window";
  EXPECT_LT(cpu_time(static_cast<pid_t>(pid.items[0])) - cpu_before, 200ms)
      << "the wait spins instead of sleeping on the connection";

  release("dir.bat");
  const XWindowId box = wait_for_end_box(done_caption);
  x->send_key(box, XK_Return, 0);
  const ProcessResult ended = result();
  EXPECT_EQ(ended.status, 0) << ended.err;
  EXPECT_EQ(ended.out, "") << "the lines go to the window, not to standard output";
  EXPECT_TRUE(x->wait_until_gone(title, 2s)) << "the window goes with the box";
}

TEST_F(X11WindowTest, ARunWhoseWindowIsKilledGoesOnWithoutIt) {
  start({"dir.bat"});
  const auto window = x->wait_for_window(title, 10s);
  ASSERT_TRUE(window);
  x->kill_client(*window);
  EXPECT_TRUE(x->wait_until_gone(title, 2s));
  EXPECT_FALSE(ended_within(500ms)) << "the run ended with its window";
  release("dir.bat");
  const ProcessResult ended = result();
  EXPECT_EQ(ended.status, 0) << ended.err;
  EXPECT_EQ(ended.err,
            "kinlist: the connection to the X display was lost; the run goes on without its "
            "window\n" +
                index_written_line(2));
  EXPECT_EQ(crlf_lines(read_file(dir / "index.htm")).size(), 5u + 2 + 1 + 689 + 3)
      << "both pages are in the index";
}

TEST_F(X11WindowTest, TheNineLinesShowInNineRows) {
  start({"dir2.bat"});
  const auto window = x->wait_for_window(title, 10s);
  ASSERT_TRUE(window);
  const int line_height = x->default_font_line_height();
  ASSERT_GT(line_height, 0);
  const Rows wanted = expected_rows({listing_lines, copy_lines});
  const Image area = wait_for_image(
      *window, [&](const Image& image) { return rows_of(image, line_height, 9) == wanted; });
  EXPECT_EQ(rows_of(area, line_height, 9), wanted);
  // The text starts at the left edge, after the blank that each message
  // begins with: not further right than a few characters.
  int leftmost = area.width;
  for (int y = 0; y < area.height; ++y) {
    for (int column = 0; column < area.width; ++column) {
      if (area.row_has_dark(y, column, column + 1)) leftmost = std::min(leftmost, column);
    }
  }
  EXPECT_GT(leftmost, 0);
  EXPECT_LT(leftmost, x->default_font_text_width("   "));

  // Both scroll bars are there, along the right and the bottom edge.
  const Image all = whole(*window);
  EXPECT_TRUE(all.row_has_dark(bar / 2, all.width - bar, all.width)) << "vertical scroll bar";
  EXPECT_TRUE(all.row_has_dark(all.height - bar / 2, 0, bar)) << "horizontal scroll bar";

  // KINLIST_WINDOW_SCREENSHOT names a PNG file for a picture of the window
  // with its frame, if a window manager gives it one.
  if (const char* screenshot = std::getenv("KINLIST_WINDOW_SCREENSHOT")) {
    const XWindowId frame = x->frame_of(*window);
    const auto [frame_width, frame_height] = x->size(frame);
    write_png(screenshot, x->image(frame, 0, 0, frame_width, frame_height));
  }

  release("dir2.bat");
  const ProcessResult ended = result();
  EXPECT_EQ(ended.status, 0) << ended.err;
  EXPECT_TRUE(x->wait_until_gone(title, 2s));
}

TEST_F(X11WindowTest, CoveredOrResizedTheWindowShowsItsLinesAgain) {
  start({"dir2.bat"});
  const auto window = x->wait_for_window(title, 10s);
  ASSERT_TRUE(window);
  const int line_height = x->default_font_line_height();
  const Rows wanted = expected_rows({listing_lines, copy_lines});
  const Image shown = wait_for_image(
      *window, [&](const Image& image) { return rows_of(image, line_height, 9) == wanted; });
  ASSERT_EQ(rows_of(shown, line_height, 9), wanted);
  // Plain variables, not a structured binding: the lambdas below capture
  // them, which C++20 compilers before Clang 16 do not allow of a binding.
  const std::pair<int, int> size = x->size(*window);
  const int width = size.first;
  const int height = size.second;
  const Image before = whole(*window);

  struct Case {
    const char* label;
    std::function<void()> disturb;
  };
  const std::vector<Case> cases = {
      {"covered all over", [&] { x->cover(*window, -10, -10, width + 20, height + 20); }},
      {"covered in part", [&] { x->cover(*window, 30, line_height, 200, 3 * line_height); }},
      {"made smaller", [&] { x->resize(*window, 3 * bar + 20, 3 * bar + 5); }},
      {"made larger",
       [&] {
         x->resize(*window, width + 120, height + 60);
         const Image larger = wait_for_image(*window, [&](const Image& image) {
           return image.width == width + 120 - bar &&
                  image.part(width - bar, height - bar) == shown;
         });
         EXPECT_TRUE(larger.part(width - bar, height - bar) == shown)
             << "the lines stay where they were";
         EXPECT_EQ(rows_of(larger, line_height, 9), wanted) << "the new part is white";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.disturb();
    x->resize(*window, width, height);
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    Image after = whole(*window);
    while (!(after == before) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(20ms);
      after = whole(*window);
    }
    EXPECT_TRUE(after == before) << "rows now " << rows_of(client_area(*window), line_height, 9);
  }
  EXPECT_FALSE(ended_within(0ms)) << "the second wait ended while the copy batch was held";
}

TEST_F(X11WindowTest, ANarrowWindowWrapsTheLinesAtItsWidth) {
  start({"dir.bat", "dir2.bat"});
  const auto window = x->wait_for_window(title, 10s);
  ASSERT_TRUE(window);
  const int line_height = x->default_font_line_height();
  // Room for a little less than half of the longest message, so that it
  // takes three rows; with the width of the scroll bar more it would take
  // two, which tells text hidden under the bar from text wrapped before it.
  const int room = x->default_font_text_width(copy_lines[2]) / 2 - bar / 2;
  const int height = x->size(*window).second;
  const Rows listing_rows = expected_rows({listing_lines});
  // The first lines are printed at the window's first width; narrow it only
  // once they stand, so that a slow start cannot wrap them too.
  ASSERT_EQ(rows_of(wait_for_image(*window,
                                   [&](const Image& image) {
                                     return rows_of(image, line_height, 4) == listing_rows;
                                   }),
                    line_height, 4),
            listing_rows);
  x->resize(*window, room + bar, height);
  ASSERT_EQ(rows_of(wait_for_image(*window,
                                   [&](const Image& image) {
                                     return image.width == room &&
                                            rows_of(image, line_height, 4) == listing_rows;
                                   }),
                    line_height, 4),
            listing_rows);
  release("dir.bat");

  // Each message takes as many rows as it needs at that width: a row holds
  // the longest beginning of what is left that fits.
  Rows wanted = listing_rows;
  for (const std::string& line : copy_lines) {
    std::string left = line;
    while (x->default_font_text_width(left) > room) {
      std::size_t fits = 0;
      while (fits < left.size() && x->default_font_text_width(left.substr(0, fits + 1)) <= room) {
        ++fits;
      }
      left = left.substr(std::max<std::size_t>(fits, 1));
      wanted.dark.push_back(true);
    }
    wanted.dark.push_back(!line.empty());
  }
  ASSERT_GT(wanted.dark.size(), 9u + 3) << "the width chosen wraps at least four messages";
  const Image area = wait_for_image(*window, [&](const Image& image) {
    return rows_of(image, line_height, wanted.dark.size()) == wanted;
  });
  EXPECT_EQ(rows_of(area, line_height, wanted.dark.size()), wanted);

  release("dir2.bat");
  EXPECT_EQ(result().status, 0);
}

TEST_F(X11WindowTest, CtrlBreakOrCtrlCInTheWindowEndsTheWait) {
  struct Case {
    const char* label;
    unsigned long keysym;
    unsigned int modifiers;
    bool ends_wait;
  };
  const std::vector<Case> cases = {
      {"Ctrl+Pause, which is Ctrl+Break", XK_Pause, ControlMask, true},
      {"Ctrl+C", XK_c, ControlMask, true},
      {"Pause alone", XK_Pause, 0, false},
      {"C alone", XK_c, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    start({"dir.bat"});
    const auto window = x->wait_for_window(title, 10s);
    ASSERT_TRUE(window);
    x->send_key(*window, c.keysym, c.modifiers);
    if (c.ends_wait) {
      // The listing batch is still held, so the run stops it and finds no
      // listing, which its box says; a press that comes before the wait
      // has begun (the window is open a moment before it) stops the run
      // there, with no index written either.
      ASSERT_TRUE(x->wait_for_window(box_caption, 3s)) << "the wait went on";
      const ProcessResult ended = result();
      EXPECT_EQ(ended.status, 1);
      EXPECT_THAT(
          ended.err,
          ::testing::AnyOf("kinlist: the listing batch had not finished when Ctrl+C or Ctrl+Break "
                           "ended its wait, and was stopped before it had listed the pages, so no "
                           "index.htm was written; run kinlist again\n",
                           "kinlist: stopped by Ctrl+C or Ctrl+Break before the run had written "
                           "everything, so no index.htm was written; run kinlist again for a new "
                           "index.\n"));
    } else {
      EXPECT_FALSE(ended_within(1s)) << "the wait ended";
      release("dir.bat");
      EXPECT_EQ(result().status, 0);
    }
    EXPECT_TRUE(x->wait_until_gone(title, 2s));
  }
}

TEST_F(X11WindowTest, TheErrorReportIsAMessageBoxThatEndsTheRunWhenConfirmed) {
  struct Case {
    const char* label;
    std::function<void(XWindowId box)> confirm;
  };
  const std::vector<Case> cases = {
      {"Enter", [&](XWindowId box) { x->send_key(box, XK_Return, 0); }},
      {"a click on OK",
       [&](XWindowId box) {
         const auto buttons = x->children(box);
         ASSERT_EQ(buttons.size(), 1u) << "the OK button";
         const auto [width, height] = x->size(buttons[0]);
         x->click(buttons[0], width / 2, height / 2);
       }},
  };
  // "dir.bat" cannot be created where a directory of that name stands.
  std::filesystem::create_directory(dir / "dir.bat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    start();
    const auto box = x->wait_for_window(box_caption, 15s);
    ASSERT_TRUE(box) << "no message box titled \"" << box_caption << "\"";
    EXPECT_EQ(x->windows_named(title).size(), 1u) << "the window stays while the box is up";

    // A stop sign: red pixels; and dark pixels of the text.
    EXPECT_TRUE(shows_stop_sign(*box)) << "no stop sign";

    EXPECT_FALSE(ended_within(500ms)) << "the run ended before the box was confirmed";
    c.confirm(*box);
    const ProcessResult ended = result();
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.err.substr(ended.err.find('\n') + 1), "Runtime Error -002\n") << ended.err;
    EXPECT_NE(ended.err.find("\"dir.bat\""), std::string::npos) << ended.err;
    EXPECT_TRUE(x->wait_until_gone(box_caption, 2s));
    EXPECT_TRUE(x->wait_until_gone(title, 2s));
  }
}

TEST_F(X11WindowTest, TheRunEndsWithABoxThatSaysTheIndexWasWritten) {
  struct Case {
    const char* label;
    std::function<void(XWindowId box)> confirm;
  };
  const std::vector<Case> cases = {
      {"Enter", [&](XWindowId box) { x->send_key(box, XK_Return, 0); }},
      {"Escape", [&](XWindowId box) { x->send_key(box, XK_Escape, 0); }},
      {"the close box", [&](XWindowId box) { x->send_close_request(box); }},
      {"a click on OK",
       [&](XWindowId box) {
         const auto buttons = x->children(box);
         ASSERT_EQ(buttons.size(), 1u) << "the OK button";
         const auto [width, height] = x->size(buttons[0]);
         x->click(buttons[0], width / 2, height / 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    start();
    const auto window = x->wait_for_window(title, 10s);
    ASSERT_TRUE(window);
    const XWindowId box = wait_for_end_box(done_caption);
    ASSERT_NE(box, 0u);
    EXPECT_GT(blue_pixels(whole(box)), 100) << "no information sign";
    // While the box waits for the user, another run may work here.
    const int other_run = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(::flock(other_run, LOCK_EX | LOCK_NB), 0) << "the lock is still held";
    ::close(other_run);
    EXPECT_EQ(red_pixels(whole(box)), 0) << "a stop sign on a run that worked";
    // The window keeps its lines behind the box (which, with no window
    // manager to place it, may stand over the window's lower part).
    const int line_height = x->default_font_line_height();
    const Rows wanted = expected_rows({listing_lines, copy_lines});
    EXPECT_EQ(rows_of(wait_for_image(*window,
                                     [&](const Image& image) {
                                       return rows_of(image, line_height, 9).dark == wanted.dark;
                                     }),
                      line_height, 9)
                  .dark,
              wanted.dark);
    // KINLIST_END_SCREENSHOT names a PNG file for a picture of the screen
    // with the window and its box.
    if (const char* screenshot = std::getenv("KINLIST_END_SCREENSHOT")) {
      write_png(screenshot, x->screen_image());
    }
    c.confirm(box);
    ASSERT_TRUE(ended_within(5s)) << "the box did not end the run";
    const ProcessResult ended = result();
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_EQ(ended.err, index_written_line(2)) << "what the box says";
    EXPECT_EQ(ended.out, "");
    EXPECT_TRUE(x->wait_until_gone(done_caption, 2s));
    EXPECT_TRUE(x->wait_until_gone(title, 2s));
  }
}

TEST_F(X11WindowTest, WindowModeOnlyWithoutAControllingTerminal) {
  struct Case {
    const char* label;
    ProcessOptions::Terminal terminal;
    bool window;
  };
  const std::vector<Case> cases = {
      {"started from the desktop: no controlling terminal", ProcessOptions::Terminal::none, true},
      {"started from a terminal, its output to a pipe: kinlist | tee log",
       ProcessOptions::Terminal::pseudo, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    start({}, {}, c.terminal);
    if (c.window) {
      EXPECT_TRUE(x->wait_for_window(title, 10s));
      wait_for_end_box(done_caption);
    }
    const ProcessResult ended = result();
    EXPECT_EQ(ended.status, 0) << ended.err;
    if (c.window) {
      EXPECT_EQ(ended.out, "");
    } else {
      EXPECT_EQ(ended.out, as_printed(listing_lines) + as_printed(copy_lines))
          << "the nine lines go to the pipe, as without a display";
      EXPECT_TRUE(x->windows_named(title).empty());
      EXPECT_TRUE(x->windows_named(done_caption).empty());
    }
  }
}

TEST_F(X11WindowTest, EveryFailureShowsInTheErrorBox) {
  struct Case {
    const char* label;
    std::vector<std::string> held;
    std::map<std::string, std::optional<std::string>> env;
    bool hold_lock;  // another run has the directory
    bool ctrl_break_in_the_copy_wait;
    std::string said;  // on standard error, and in the box
    // kinlist's arguments; with --charts, a file of the user's stands in
    // kinlist-charts.
    std::vector<std::string> arguments = {};
  };
  const std::vector<Case> cases = {
      {"an interpreter that cannot be started",
       {},
       {{"COMSPEC", "/nonexistent/cmd"}},
       false,
       false,
       "kinlist: no directory listing was made: the command interpreter \"/nonexistent/cmd\" "
       "could not be started: No such file or directory\n"},
      {"a lock that could not be had",
       {},
       {{"KINLIST_LOCK_WAIT_MS", "300"}},
       true,
       false,
       "kinlist: another run of kinlist is working in this directory; waiting for it to end\n"
       "kinlist: the other run in this directory has not ended within 0.3 s; nothing was "
       "changed, try again when it has ended\n"},
      {"copies that were not finished",
       {"dir2.bat"},
       {},
       false,
       true,
       "kinlist: the copy batch had not finished when Ctrl+C or Ctrl+Break ended its wait, and "
       "was stopped: 2 of 2 pages have no complete working copy\n"
       "kinlist: index.htm was written: it lists 2 pages, but lacks the info marks and parents "
       "of 2 pages without a whole working copy; run kinlist again for a whole one.\n"},
      {"copies that were not finished, where an index stands",
       {"dir2.bat"},
       {},
       false,
       true,
       "kinlist: the copy batch had not finished when Ctrl+C or Ctrl+Break ended its wait, and "
       "was stopped: 2 of 2 pages have no complete working copy\n"
       "kinlist: index.htm was left as it was, since a new one would lack the info marks and "
       "parents of 2 pages without a whole working copy; run kinlist again.\n"},
      {"a charts folder that holds a file kinlist did not write",
       {},
       {},
       false,
       false,
       "kinlist: kinlist-charts/notes.txt was not written by kinlist; move it out of "
       "kinlist-charts and run again (--charts replaces that folder whole)\n",
       {"--charts"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    int holder = -1;
    if (c.hold_lock) {
      holder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    }
    // An index of an earlier case, or none.
    const bool had_index = std::filesystem::exists(dir / "index.htm");
    const std::string index_before = had_index ? read_file(dir / "index.htm") : "";
    const bool kept = c.said.find("left as it was") != std::string::npos;
    if (!c.arguments.empty()) {
      std::filesystem::create_directory(dir / "kinlist-charts");
      write_file(dir / "kinlist-charts" / "notes.txt", "mine\n");
    }
    start(c.held, c.env, ProcessOptions::Terminal::none, c.arguments);
    const auto window = x->wait_for_window(title, 10s);
    ASSERT_TRUE(window);
    if (c.ctrl_break_in_the_copy_wait) {
      // The copy batch is held: the second wait is on when the copy
      // messages stand.
      const int line_height = x->default_font_line_height();
      const Rows wanted = expected_rows({listing_lines, copy_lines});
      wait_for_image(*window,
                     [&](const Image& image) { return rows_of(image, line_height, 9) == wanted; });
      x->send_key(*window, XK_Pause, ControlMask);
    }
    const XWindowId box = wait_for_end_box(box_caption);
    ASSERT_NE(box, 0u);
    EXPECT_TRUE(shows_stop_sign(box)) << "no stop sign";
    x->send_key(box, XK_Return, 0);
    const ProcessResult ended = result();
    if (holder >= 0) ::close(holder);
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.err, c.said);
    EXPECT_TRUE(x->wait_until_gone(title, 2s));
    if (kept) {
      ASSERT_TRUE(had_index);
      EXPECT_EQ(read_file(dir / "index.htm"), index_before);
    }
    if (!c.arguments.empty()) {
      EXPECT_EQ(std::filesystem::exists(dir / "index.htm"), had_index);
      EXPECT_TRUE(!had_index || read_file(dir / "index.htm") == index_before)
          << "nothing is written";
      EXPECT_EQ(list_dir(dir / "kinlist-charts"), std::vector<std::string>{"notes.txt"});
      std::filesystem::remove_all(dir / "kinlist-charts");
    }
  }
}

// Pixels of a strong yellow: the warning sign.
int yellow_pixels(const Image& image) {
  int yellow = 0;
  for (const std::uint32_t pixel : image.pixels) {
    if ((pixel >> 16) >= 0xc0 && ((pixel >> 8) & 0xff) >= 0xa0 && (pixel & 0xff) < 0x60) ++yellow;
  }
  return yellow;
}

TEST_F(X11WindowTest, AFolderWithoutPagesEndsWithAWarningSign) {
  std::filesystem::remove(dir / "1900_anna.htm");
  std::filesystem::remove(dir / "1925_bert.htm");
  start();
  ASSERT_TRUE(x->wait_for_window(title, 10s));
  const XWindowId box = wait_for_end_box(done_caption);
  ASSERT_NE(box, 0u);
  const auto sign = [](const Image& image) { return yellow_pixels(image) > 100; };
  const Image shown = wait_for_whole(box, sign, 3s);
  EXPECT_TRUE(sign(shown)) << "no warning sign";
  EXPECT_EQ(red_pixels(shown), 0) << "a stop sign";
  EXPECT_LT(blue_pixels(shown), 20) << "an information sign";
  // KINLIST_WARNING_SCREENSHOT names a PNG file for a picture of the box.
  if (const char* screenshot = std::getenv("KINLIST_WARNING_SCREENSHOT")) {
    write_png(screenshot, x->screen_image());
  }
  x->send_key(box, XK_Return, 0);
  const ProcessResult ended = result();
  EXPECT_EQ(ended.status, 0) << ended.err;
  EXPECT_EQ(ended.err,
            "kinlist: index.htm was written, but this folder holds no pages, so it lists none: a "
            "page is a file whose name ends in \".htm\". Is this the folder of your family "
            "pages?\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "index.htm"));
}

TEST_F(X11WindowTest, AnIndexKinlistDidNotWriteStopsTheRunWithAStopSign) {
  write_file(dir / "index.htm", "<html>My own home page</html>\n");
  start();
  const XWindowId box = wait_for_end_box(box_caption);
  ASSERT_NE(box, 0u);
  EXPECT_TRUE(shows_stop_sign(box));
  x->send_key(box, XK_Return, 0);
  const ProcessResult ended = result();
  EXPECT_EQ(ended.status, 1);
  EXPECT_TRUE(ended.err.starts_with("kinlist: index.htm was not written by kinlist")) << ended.err;
  EXPECT_EQ(read_file(dir / "index.htm"), "<html>My own home page</html>\n");
}

// The desktop entry's "kinlist -C %f", picked from the desktop's menu,
// names no folder: a box says how kinlist is started on one.
TEST_F(X11WindowTest, AStartWithoutAFolderSaysInABoxHowToStartIt) {
  start({}, {}, ProcessOptions::Terminal::none, {"-C"});
  const auto box = x->wait_for_window("KINLIST", 10s);
  ASSERT_TRUE(box) << "no box titled \"KINLIST\"";
  EXPECT_GT(blue_pixels(wait_for_whole(
                *box, [](const Image& image) { return blue_pixels(image) > 100; }, 3s)),
            100)
      << "no information sign";
  EXPECT_FALSE(ended_within(300ms)) << "the program ended before its box was confirmed";
  // KINLIST_START_SCREENSHOT names a PNG file for a picture of the box.
  if (const char* screenshot = std::getenv("KINLIST_START_SCREENSHOT")) {
    write_png(screenshot, x->screen_image());
  }
  x->send_key(*box, XK_Return, 0);
  ASSERT_TRUE(ended_within(5s));
  const ProcessResult ended = run.get();
  call_off();
  EXPECT_EQ(ended.status, 2);
  EXPECT_EQ(ended.err, "kinlist: option '-C' needs a directory name (see kinlist --help)\n");
  EXPECT_TRUE(x->windows_named(title).empty()) << "no window is opened";
  EXPECT_FALSE(std::filesystem::exists(dir / "index.htm"));
}

TEST_F(X11WindowTest, AFolderThatCannotBeEnteredShowsInABoxToo) {
  start({}, {}, ProcessOptions::Terminal::none, {"-C", (dir / "missing").string()});
  const auto box = x->wait_for_window(box_caption, 10s);
  ASSERT_TRUE(box) << "no box titled \"" << box_caption << "\"";
  EXPECT_FALSE(ended_within(300ms)) << "the program ended before its box was confirmed";
  x->send_key(*box, XK_Return, 0);
  const ProcessResult ended = result();
  EXPECT_EQ(ended.status, 2);
  EXPECT_EQ(ended.err, "kinlist: cannot work in the directory '" + (dir / "missing").string() +
                           "': No such file or directory\n");
  EXPECT_TRUE(x->windows_named(title).empty()) << "no window is opened";
}

}  // namespace
}  // namespace kinlist::testing

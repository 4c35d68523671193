#include "window/stream_surface.h"

#include <climits>

namespace kinlist {
namespace {

// Room enough that the stream itself never wraps or scrolls a line.
constexpr int unbounded = INT_MAX / 4;

}  // namespace

StreamSurface::StreamSurface(std::FILE* out, bool is_terminal)
    : out_(out), is_terminal_(is_terminal) {}

void StreamSurface::set_title(std::string_view title) {
  if (!is_terminal_) return;
  // Save the terminal's title, then set ours.
  std::fputs("\033[22;0t\033]0;", out_);
  std::fwrite(title.data(), 1, title.size(), out_);
  std::fputs("\007", out_);
  std::fflush(out_);
  title_set_ = true;
}

int StreamSurface::client_width() { return unbounded; }
int StreamSurface::client_height() { return unbounded; }

int StreamSurface::text_width(std::string_view text) {
  return static_cast<int>(std::min<std::size_t>(text.size(), unbounded));
}

void StreamSurface::draw_text(int, int, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out_);
}

void StreamSurface::line_completed() {
  std::fputc('\n', out_);
  std::fflush(out_);
}

void StreamSurface::close() {
  if (title_set_) {
    std::fputs("\033[23;0t", out_);
    title_set_ = false;
  }
  std::fflush(out_);
}

}  // namespace kinlist

#pragma once

// In-memory stand-ins for the host services of a run: a drawing surface that
// keeps its pixels as rows of text, a clock that advances only when slept
// on, a batch runner that records each batch and carries it out at once, in
// this process, a directory lock with scripted answers, and the real files
// of the current directory, watched.

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cmd/interpreter.h"
#include "host/batch_runner.h"
#include "host/directory_lock.h"
#include "host/posix_file_system.h"
#include "host/wait_host.h"
#include "window/drawing_surface.h"

namespace kinlist::testing {

// A surface of `width` × `height` cells, one character a cell, with a
// line height of `line_height` cells.
class MemorySurface final : public DrawingSurface {
 public:
  MemorySurface(int width, int height, int line_height = 1)
      : width_(width),
        height_(height),
        line_height_(line_height),
        cells_(static_cast<std::size_t>(height),
               std::string(static_cast<std::size_t>(width), ' ')) {}

  std::string title;
  std::vector<std::string> completed_lines;
  bool closed = false;
  // What the end of the run showed, and how the run ended; shown at most
  // once, before the window closed.
  std::vector<std::string> ends;
  RunEnd how_ended = RunEnd::done;
  // How many texts may be drawn before drawing one more throws, so that a
  // test of a drawing loop fails instead of hanging; none when negative.
  int draw_limit = -1;
  int draws = 0;

  void set_title(std::string_view text) override { title = text; }
  int client_width() override { return width_; }
  int client_height() override { return height_; }
  int text_width(std::string_view text) override { return static_cast<int>(text.size()); }
  int line_height() override { return line_height_; }
  void draw_text(int x, int y, std::string_view text) override {
    if (draw_limit >= 0 && ++draws > draw_limit) {
      throw std::runtime_error("more texts drawn than the test allows");
    }
    current_ += text;
    for (std::size_t i = 0; i < text.size(); ++i) put(x + static_cast<int>(i), y, text[i]);
  }
  void scroll_up(int pixels) override {
    for (int y = 0; y < height_; ++y) {
      const int from = y + pixels;
      cells_[static_cast<std::size_t>(y)] =
          from < height_ ? cells_[static_cast<std::size_t>(from)] : blank_row();
    }
  }
  void fill_white_below(int top) override {
    for (int y = std::max(0, top); y < height_; ++y)
      cells_[static_cast<std::size_t>(y)] = blank_row();
  }
  void line_completed() override {
    completed_lines.push_back(current_);
    current_.clear();
  }
  void show_end_of_run(std::string_view text, RunEnd how) override {
    if (!closed) ends.emplace_back(text);
    how_ended = how;
  }
  void close() override { closed = true; }

  // The visible rows, trailing blanks removed.
  std::vector<std::string> rows() const {
    std::vector<std::string> result;
    for (std::string row : cells_) {
      row.erase(row.find_last_not_of(' ') + 1);
      result.push_back(row);
    }
    return result;
  }

 private:
  std::string blank_row() const { return std::string(static_cast<std::size_t>(width_), ' '); }
  void put(int x, int y, char c) {
    if (x >= 0 && x < width_ && y >= 0 && y < height_) {
      cells_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = c;
    }
  }

  int width_, height_, line_height_;
  std::vector<std::string> cells_;
  std::string current_;
};

// A clock that moves only when the waits sleep, with Ctrl+Break presses
// scripted by time.
class FakeWaitHost final : public WaitHost {
 public:
  std::uint32_t clock = 0;
  // Moments at which Ctrl+Break is pressed.
  std::vector<std::uint32_t> breaks;
  // How far one sleep moves the clock at most.
  std::uint32_t sleep_step = 1000000;
  std::vector<std::uint32_t> sleeps;
  int passes = 0;

  std::uint32_t now_ms() override { return clock; }
  bool break_pressed() override {
    bool pressed = false;
    for (auto it = breaks.begin(); it != breaks.end();) {
      if (static_cast<std::int32_t>(clock - *it) >= 0) {
        pressed = true;
        it = breaks.erase(it);
      } else {
        ++it;
      }
    }
    return pressed;
  }
  void serve_window() override { ++passes; }
  void sleep(std::uint32_t ms, bool) override {
    sleeps.push_back(ms);
    std::uint32_t step = std::min(ms, sleep_step);
    for (std::uint32_t at : breaks) {
      const auto until = static_cast<std::int32_t>(at - clock);
      if (until > 0) step = std::min(step, static_cast<std::uint32_t>(until));
    }
    clock += step;
  }
};

// Records each batch it is asked to start and carries it out at once, in
// this process, with `carry_out`, unless its name is in `skipped`. A batch
// has always ended by the time run_batch returns.
class FakeBatchRunner final : public BatchRunner {
 public:
  using CarryOut = std::function<void(const std::string& batch_name)>;

  // Without `carry_out` the batches are only recorded.
  explicit FakeBatchRunner(CarryOut carry_out = nullptr,
                           std::string interpreter = "fake interpreter")
      : carry_out_(std::move(carry_out)), interpreter_(std::move(interpreter)) {}

  std::vector<std::string> started;
  // Batch files, by name, that are recorded but not carried out.
  std::vector<std::string> skipped;
  // Batches that have not ended when their wait does (whatever they
  // carried out), until they are stopped.
  std::vector<std::string> hanging;
  // Batches that a signal ends before they finish.
  std::vector<std::string> killed;
  // Batches whose interpreter cannot be started, with the reason; they are
  // not carried out.
  std::map<std::string, std::string> not_startable;
  // The batches stop_last_batch() was called for.
  std::vector<std::string> stopped;

  void run_batch(const std::string& batch_name) override {
    started.push_back(batch_name);
    if (not_startable.contains(batch_name)) return;
    if (carry_out_ && !named(skipped)) carry_out_(batch_name);
  }
  bool last_batch_ended() override { return !named(hanging) || named(stopped); }
  std::string interpreter() const override { return interpreter_; }
  void stop_last_batch() override {
    if (!last_batch_ended()) stopped.push_back(started.back());
  }
  BatchEnd last_batch_end() override {
    if (!start_failure().empty()) return BatchEnd::not_started;
    return named(stopped) || named(killed) ? BatchEnd::interrupted : BatchEnd::finished;
  }
  std::string start_failure() const override {
    if (started.empty()) return {};
    const auto found = not_startable.find(started.back());
    return found == not_startable.end() ? std::string() : found->second;
  }

 private:
  // Whether the batch started last is in `names`.
  bool named(const std::vector<std::string>& names) const {
    return !started.empty() && std::find(names.begin(), names.end(), started.back()) != names.end();
  }

  CarryOut carry_out_;
  std::string interpreter_;
};

// Carries a batch out in the current directory through the interpreter's
// own code; what it reports goes to `errors`.
inline FakeBatchRunner::CarryOut interpreter_in_this_process(std::ostream& errors) {
  return [&errors](const std::string& batch_name) {
    run_batch_file(batch_name, [&errors](std::string_view line) { errors << line; });
  };
}

// The lock of a run's directory, whose answers are scripted.
class FakeDirectoryLock final : public DirectoryLock {
 public:
  // The answers of the tries for the lock, in turn; after the last one, the
  // lock is taken.
  std::vector<LockTry> lock_answers;
  int tries = 0;
  std::uint32_t wait = 30000;
  bool released = false;

  LockTry try_lock() override {
    const auto turn = static_cast<std::size_t>(tries++);
    return turn < lock_answers.size() ? lock_answers[turn] : LockTry::taken;
  }
  std::string problem() const override { return "Function not implemented"; }
  std::uint32_t wait_ms() const override { return wait; }
  void release() override { released = true; }
};

// The real files of the current directory, which can be made to refuse new
// files there, temporary files, new files of a folder (a full disk), a
// rename, a listing of the directory, to be opened or read, and which note
// whether the directory was read for what killed runs left.
class WatchedFileSystem final : public PosixFileSystem {
 public:
  // directory_writable() says no (EACCES) when set.
  bool unwritable = false;
  // Files that cannot be opened for reading (EACCES), as for another user.
  std::vector<std::string> unreadable;
  // Files that open, but whose every read fails (EIO), as on a damaged disk.
  std::vector<std::string> failing_reads;
  // create_temporary() says no (EACCES) when set.
  bool temporaries_refused = false;
  // New files whose names begin so cannot be made (ENOSPC), as on a full
  // disk.
  std::string full_under;
  // A rename onto this name fails (EIO).
  std::string rename_refused;
  // directory_readable() says no (EACCES) when set, as for a folder that
  // can be entered but not listed.
  bool unlistable = false;
  bool leftovers_looked_for = false;

  int create_temporary(const std::string& name, std::string& temporary) override {
    if (!temporaries_refused) return PosixFileSystem::create_temporary(name, temporary);
    return failed(EACCES);
  }
  int create_new_file(const std::string& name) override {
    if (full_under.empty() || !name.starts_with(full_under)) {
      return PosixFileSystem::create_new_file(name);
    }
    return failed(ENOSPC);
  }
  bool rename_file(const std::string& from, const std::string& to) override {
    if (to != rename_refused) return PosixFileSystem::rename_file(from, to);
    failed(EIO);
    return false;
  }
  bool directory_readable() override {
    if (!unlistable) return PosixFileSystem::directory_readable();
    failed(EACCES);
    return false;
  }

  int open_for_reading(const std::string& name) override {
    if (std::find(unreadable.begin(), unreadable.end(), name) != unreadable.end()) {
      return failed(EACCES);
    }
    const int handle = PosixFileSystem::open_for_reading(name);
    if (handle >= 0 &&
        std::find(failing_reads.begin(), failing_reads.end(), name) != failing_reads.end()) {
      failing_handles_.push_back(handle);
    }
    return handle;
  }
  std::ptrdiff_t read(int handle, std::span<char> into) override {
    if (std::find(failing_handles_.begin(), failing_handles_.end(), handle) ==
        failing_handles_.end()) {
      return PosixFileSystem::read(handle, into);
    }
    return failed(EIO);
  }
  bool close(int handle) override {
    std::erase(failing_handles_, handle);
    return PosixFileSystem::close(handle);
  }

  bool directory_writable() override {
    if (!unwritable) return PosixFileSystem::directory_writable();
    failed(EACCES);
    return false;
  }
  bool read_entries(const std::string& folder, const EntryTaker& take) override {
    if (folder == ".") leftovers_looked_for = true;
    return PosixFileSystem::read_entries(folder, take);
  }

 private:
  std::vector<int> failing_handles_;
};

}  // namespace kinlist::testing

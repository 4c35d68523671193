#include "host/text_channels.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "host/run_error.h"

namespace kinlist {
namespace {

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

std::string reason(int system_error) { return std::strerror(system_error); }

void check_number(int channel) {
  if (channel < 0 || channel >= TextChannels::channel_count) {
    throw RunError(error_number::bad_channel_number,
                   "there is no text channel " + std::to_string(channel) + " (0 to 99)");
  }
}

}  // namespace

TextChannels::TextChannels(FileSystem& files) : files_(files) {}

TextChannels::~TextChannels() {
  for (Channel& channel : channels_) {
    if (channel.handle < 0) continue;
    files_.close(channel.handle);
    if (!channel.temporary.empty()) files_.remove_file(channel.temporary);
  }
  for (const Held& held : held_) files_.remove_file(held.temporary);
}

bool TextChannels::file_exists(const std::string& name) {
  return files_.file_exists(name.substr(0, max_name_length));
}

bool TextChannels::is_open(int channel) const {
  return channel >= 0 && channel < channel_count &&
         channels_[static_cast<std::size_t>(channel)].handle >= 0;
}

void TextChannels::start(int channel, Direction direction, const std::string& name, int handle) {
  Channel& opened = channels_[static_cast<std::size_t>(channel)];
  opened.handle = handle;
  opened.direction = direction;
  opened.name = name;
  opened.valid = 0;
  opened.next = 0;
  opened.line_cut = false;
  ++open_count_;
}

void TextChannels::check_free(int channel, const std::string& file, std::size_t capacity) {
  check_number(channel);
  if (is_open(channel)) {
    throw RunError(error_number::channel_open,
                   "text channel " + std::to_string(channel) + " is already open for " +
                       quoted(channels_[static_cast<std::size_t>(channel)].name));
  }
  if (open_count_ >= max_open) {
    throw RunError(error_number::no_channel_free,
                   "cannot open " + quoted(file) + ": 32 files are open already");
  }
  Channel& slot = channels_[static_cast<std::size_t>(channel)];
  if (!slot.buffer || slot.capacity != capacity) {
    slot.buffer.reset(new (std::nothrow) char[capacity]);
    slot.capacity = slot.buffer ? capacity : 0;
  }
  if (!slot.buffer) {
    throw RunError(error_number::no_channel_free, "no memory left to open " + quoted(file));
  }
}

void TextChannels::open_input(int channel, const std::string& name) {
  const std::string file = name.substr(0, max_name_length);
  check_free(channel, file);
  start_input(channel, file, files_.open_for_reading(file));
}

void TextChannels::open_whole_name_input(int channel, const std::string& name) {
  check_free(channel, name, page_buffer_size);
  start_input(channel, name, files_.open_for_reading(name));
}

bool TextChannels::open_input_if_exists(int channel, const std::string& name) {
  const std::string file = name.substr(0, max_name_length);
  check_free(channel, file);
  const int handle = files_.open_if_exists(file);
  if (handle == FileSystem::absent) return false;
  start_input(channel, file, handle);
  return true;
}

void TextChannels::start_input(int channel, const std::string& file, int handle) {
  if (handle < 0) {
    throw RunError(error_number::cannot_open,
                   "cannot open " + quoted(file) + " for reading: " + reason(files_.last_error()));
  }
  start(channel, Direction::input, file, handle);
}

std::string TextChannels::output_name(int channel, const std::string& name) {
  std::string file = name.substr(0, max_name_length);
  check_free(channel, file);
  return file;
}

void TextChannels::throw_cannot_create(const std::string& file) {
  throw RunError(error_number::cannot_open,
                 "cannot create " + quoted(file) + ": " + reason(files_.last_error()));
}

void TextChannels::open_output(int channel, const std::string& name) {
  const std::string file = output_name(channel, name);
  int handle = files_.open_for_writing(file);
  if (handle < 0) handle = files_.create_file(file);
  if (handle < 0) throw_cannot_create(file);
  start(channel, Direction::output, file, handle);
}

void TextChannels::open_own_output(int channel, const std::string& name) {
  const std::string file = output_name(channel, name);
  const int handle = files_.create_own_file(file);
  if (handle < 0) throw_cannot_create(file);
  start(channel, Direction::output, file, handle);
}

void TextChannels::open_replacement(int channel, const std::string& name,
                                    const std::string& replaced) {
  const std::string file = output_name(channel, name);
  const std::string target = replaced == name ? file : replaced;
  std::string temporary;
  const int handle = files_.create_temporary(target, temporary);
  if (handle < 0) throw_cannot_create(file);
  start(channel, Direction::output, file, handle);
  Channel& opened = channels_[static_cast<std::size_t>(channel)];
  opened.temporary = std::move(temporary);
  opened.replaced = target;
}

void TextChannels::hold_replacements() { holding_ = true; }

void TextChannels::put_in_place(const Held& held) {
  if (files_.rename_file(held.temporary, held.replaced)) return;
  const int error = files_.last_error();
  files_.remove_file(held.temporary);
  throw RunError(error_number::io_error,
                 "cannot write " + quoted(held.name) + ": " + reason(error));
}

void TextChannels::put_replacements_in_place() {
  std::vector<Held> held = std::move(held_);
  held_.clear();
  for (std::size_t i = 0; i < held.size(); ++i) {
    try {
      put_in_place(held[i]);
    } catch (const RunError&) {
      for (std::size_t rest = i + 1; rest < held.size(); ++rest) {
        files_.remove_file(held[rest].temporary);
      }
      throw;
    }
  }
}

void TextChannels::abandon_replacements() {
  for (Channel& channel : channels_) {
    if (channel.handle >= 0 && !channel.temporary.empty()) channel.abandoned = true;
  }
  for (const Held& held : held_) files_.remove_file(held.temporary);
  held_.clear();
}

void TextChannels::finish_replacement(Channel& channel) {
  if (channel.temporary.empty()) return;
  const std::string temporary = std::move(channel.temporary);
  const bool abandoned = channel.abandoned;
  channel.temporary.clear();
  channel.abandoned = false;
  if (abandoned) {
    files_.remove_file(temporary);
    return;
  }
  Held held{channel.name, temporary, std::move(channel.replaced)};
  channel.replaced.clear();
  if (holding_) {
    held_.push_back(std::move(held));
    return;
  }
  put_in_place(held);
}

TextChannels::Channel& TextChannels::open_channel(int channel, Direction direction,
                                                  const char* operation) {
  check_number(channel);
  Channel& found = channels_[static_cast<std::size_t>(channel)];
  if (found.handle < 0 || found.direction != direction) {
    throw RunError(error_number::channel_not_open, std::string("cannot ") + operation +
                                                       ": text channel " + std::to_string(channel) +
                                                       " is not open");
  }
  return found;
}

// Reads the next block into the buffer; false at the end of the file.
bool TextChannels::refill(Channel& channel) {
  channel.valid = read_block(channel, channel.buffer.get(), channel.capacity);
  channel.next = 0;
  return channel.valid > 0;
}

std::size_t TextChannels::read_block(Channel& channel, char* into, std::size_t size) {
  const std::ptrdiff_t got = files_.read(channel.handle, {into, size});
  if (got < 0) {
    throw RunError(error_number::io_error,
                   "cannot read " + quoted(channel.name) + ": " + reason(files_.last_error()));
  }
  return static_cast<std::size_t>(got);
}

std::string TextChannels::read_line(int number) { return std::string(read_line_view(number)); }

void TextChannels::read_line(int number, std::string& line) { line.assign(read_line_view(number)); }

// A line that runs past the end of the buffer, or has no line feed within
// 261 bytes: put together in the channel's own string.
std::string_view TextChannels::assemble_line(Channel& channel) {
  std::string& line = channel.assembled;
  line.clear();
  bool ended_by_file_end = false;
  bool ended_by_feed = false;
  for (;;) {
    if (channel.next == channel.valid && !refill(channel)) {
      ended_by_file_end = true;
      break;
    }
    const char* start = channel.buffer.get() + channel.next;
    const std::size_t room = std::min(channel.valid - channel.next, max_line_length - line.size());
    const auto* feed = static_cast<const char*>(std::memchr(start, line_feed, room));
    const std::size_t taken = feed ? static_cast<std::size_t>(feed - start) : room;
    line.append(start, taken);
    channel.next += taken;
    if (feed) {
      ++channel.next;
      ended_by_feed = true;
      break;
    }
    if (line.size() == max_line_length) break;
  }
  channel.line_cut = !ended_by_feed && !ended_by_file_end;
  // A Ctrl-Z that is the last byte of the file marks its end and is no data.
  if (!ended_by_feed && !line.empty() && line.back() == ctrl_z &&
      (ended_by_file_end || (channel.next == channel.valid && !refill(channel)))) {
    line.pop_back();
  }
  if (ended_by_file_end && line.empty()) {
    throw RunError(error_number::read_past_end,
                   "cannot read past the end of " + quoted(channel.name));
  }
  if (!line.empty() && line.back() == carriage_return) line.pop_back();
  return line;
}

bool TextChannels::line_was_cut(int number) const {
  return is_open(number) && channels_[static_cast<std::size_t>(number)].line_cut;
}

bool TextChannels::at_end_of_buffer(Channel& channel) {
  if (channel.next == channel.valid && !refill(channel)) return true;
  if (channel.valid - channel.next == 1 && channel.buffer[channel.next] == ctrl_z) {
    // Keep the Ctrl-Z in place as the next byte and look behind it.
    char* buffer = channel.buffer.get();
    buffer[0] = ctrl_z;
    const std::size_t got = read_block(channel, buffer + 1, channel.capacity - 1);
    channel.next = 0;
    channel.valid = 1 + got;
    return got == 0;
  }
  return false;
}

void TextChannels::flush(Channel& channel) {
  const std::size_t pending = channel.valid;
  channel.valid = 0;
  if (pending == 0) return;
  store(channel, {channel.buffer.get(), pending});
}

void TextChannels::store(Channel& channel, std::string_view bytes) {
  const std::ptrdiff_t stored = files_.write(channel.handle, {bytes.data(), bytes.size()});
  if (stored < 0) {
    throw RunError(error_number::io_error,
                   "cannot write " + quoted(channel.name) + ": " + reason(files_.last_error()));
  }
  if (static_cast<std::size_t>(stored) < bytes.size()) {
    throw RunError(error_number::disk_full,
                   "cannot write " + quoted(channel.name) + ": the disk is full");
  }
}

void TextChannels::write_line(int number, std::string_view text) {
  Channel& channel = open_channel(number, Direction::output, "write a line");
  auto put = [&](std::string_view bytes) {
    while (!bytes.empty()) {
      const std::size_t room = std::min(bytes.size(), channel.capacity - channel.valid);
      std::memcpy(channel.buffer.get() + channel.valid, bytes.data(), room);
      channel.valid += room;
      bytes.remove_prefix(room);
      if (channel.valid == channel.capacity) flush(channel);
    }
  };
  put(text);
  put("\r\n");
}

void TextChannels::write_bytes(int number, std::string_view bytes) {
  Channel& channel = open_channel(number, Direction::output, "write a line");
  if (bytes.size() <= channel.capacity - channel.valid) {
    std::memcpy(channel.buffer.get() + channel.valid, bytes.data(), bytes.size());
    channel.valid += bytes.size();
    return;
  }
  flush(channel);
  store(channel, bytes);
}

void TextChannels::close_channel(int number) {
  if (!is_open(number)) return;
  Channel& channel = channels_[static_cast<std::size_t>(number)];
  // True when the system took what was written whole.
  auto release = [&] {
    const bool closed = files_.close(channel.handle);
    channel.handle = -1;
    channel.valid = 0;
    channel.next = 0;
    --open_count_;
    return closed;
  };
  try {
    if (channel.direction == Direction::output) flush(channel);
  } catch (...) {
    // What was written is not whole: a replacement leaves the name as it was.
    channel.abandoned = true;
    release();
    finish_replacement(channel);
    throw;
  }
  if (!release() && channel.direction == Direction::output) {
    // The close is the last word on what was written (a network file
    // system may report only here that it lost it).
    const int error = files_.last_error();
    channel.abandoned = true;
    finish_replacement(channel);
    throw RunError(error_number::io_error,
                   "cannot write " + quoted(channel.name) + ": " + reason(error));
  }
  finish_replacement(channel);
}

void TextChannels::close_all_channels() {
  std::exception_ptr first_failure;
  for (int number = channel_count - 1; number >= 0; --number) {
    try {
      close_channel(number);
    } catch (const RunError&) {
      if (!first_failure) first_failure = std::current_exception();
    }
  }
  if (first_failure) std::rethrow_exception(first_failure);
}

}  // namespace kinlist

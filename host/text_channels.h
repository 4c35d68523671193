#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/file_system.h"

namespace kinlist {

// Text files opened under channel numbers 0 to 99, read and written line by
// line through a 2048-byte buffer each. Every written line ends with CR LF;
// a line read ends at a line feed, drops one carriage return before it and
// is at most 261 bytes long. A failure throws RunError with its number.
class TextChannels {
 public:
  static constexpr int channel_count = 100;
  static constexpr int max_open = 32;
  static constexpr std::size_t buffer_size = 2048;
  // The buffer of a channel opened with open_whole_name_input().
  static constexpr std::size_t page_buffer_size = 64 * 1024;
  static constexpr std::size_t max_line_length = 261;
  static constexpr std::size_t max_name_length = 240;

  explicit TextChannels(FileSystem& files);
  // Closes what is still open without writing its pending output, and
  // removes the temporary file of every replacement still open; the run
  // closes its channels with close_all_channels() before it ends.
  ~TextChannels();
  TextChannels(const TextChannels&) = delete;
  TextChannels& operator=(const TextChannels&) = delete;

  bool file_exists(const std::string& name);
  void open_input(int channel, const std::string& name);
  // open_input() under the whole name, which may be longer than the 240
  // bytes that every other name is cut to: for the pages of the folder,
  // whose names the file system allows up to 255 bytes. The file is read in
  // blocks of page_buffer_size bytes, most pages in one; its lines are the
  // same as through the 2048-byte buffer.
  void open_whole_name_input(int channel, const std::string& name);
  // open_input() when file_exists() would report the file; false, with
  // nothing opened, when it would not. For the run's own working files: the
  // file system may leave the file's access time as it was.
  bool open_input_if_exists(int channel, const std::string& name);
  // Empties the file, or creates it when it cannot be opened.
  void open_output(int channel, const std::string& name);
  // Opens a file of the run's own for output: never through a symbolic
  // link, a second name of another file or into a FIFO or device, which are
  // replaced by a new file instead (FileSystem::create_own_file).
  void open_own_output(int channel, const std::string& name);
  // Opens the file so that it is replaced whole: the lines go into a hidden
  // temporary file beside `replaced` (the file `name` itself, or the file
  // that a symbolic link `name` leads to), which closing the channel
  // renames onto `replaced`. Until then, and when the run fails, it keeps
  // what it held. Whether a file may be replaced so, or is to be written
  // into (a device), the caller has decided.
  void open_replacement(int channel, const std::string& name, const std::string& replaced);
  void open_replacement(int channel, const std::string& name) {
    open_replacement(channel, name, name);
  }
  // From now on, closing the channel of a replacement leaves its temporary
  // file whole but not in place, so that a run puts every output in place
  // only once all are written: put_replacements_in_place() renames them,
  // abandon_replacements() removes them.
  void hold_replacements();
  // Renames every replacement held into its place. A rename that fails
  // removes what is held and throws.
  void put_replacements_in_place();
  // The run has failed: every replacement still open is given up, and
  // closing its channel removes its temporary file instead of renaming it;
  // a replacement held is removed at once.
  void abandon_replacements();

  // The next line; a last line without a line feed is returned like any
  // other. Throws 62 when no byte is left to read.
  std::string read_line(int number);
  // The same into `line`, reusing its storage.
  void read_line(int number, std::string& line);
  // The same as a view into the channel's own memory, valid until the
  // channel is used again: a line that lies whole in the buffer is not
  // copied at all.
  std::string_view read_line_view(int number) {
    // Most lines lie whole in the buffer, their line feed within reach:
    // they are handed out where they lie, without a copy. A run reads some
    // hundred thousand lines, so this part is kept where the caller can
    // have it inline.
    Channel& channel = input_channel(number, "read a line");
    const char* start = channel.buffer.get() + channel.next;
    const std::size_t reach = std::min(channel.valid - channel.next, max_line_length);
    if (const auto* feed = static_cast<const char*>(std::memchr(start, line_feed, reach))) {
      std::string_view line(start, static_cast<std::size_t>(feed - start));
      channel.next += line.size() + 1;
      channel.line_cut = false;
      if (line.ends_with(carriage_return)) line.remove_suffix(1);
      return line;
    }
    return assemble_line(channel);
  }
  // True when the last line read on the channel ended because 261 bytes
  // had been taken, so that the next line goes on with the same line of the
  // file; false when it ended at a line feed or at the end of the file.
  bool line_was_cut(int number) const;
  // True when nothing is left but, at most, one Ctrl-Z as the last byte.
  bool at_end(int number) {
    Channel& channel = input_channel(number, "test for the end of a file");
    // Two bytes or more left, or one that is no Ctrl-Z: not the end.
    const std::size_t left = channel.valid - channel.next;
    if (left > 1 || (left == 1 && channel.buffer[channel.next] != ctrl_z)) return false;
    return at_end_of_buffer(channel);
  }
  void write_line(int number, std::string_view text);
  // Writes the bytes as they are, their line ends with them: for a text
  // made whole elsewhere. A block larger than the buffer goes to the file
  // in one write.
  void write_bytes(int number, std::string_view bytes);

  // Writes the pending output once (a failed write is not tried again),
  // closes the file and frees the channel. Does nothing on a closed channel.
  void close_channel(int number);
  // close_channel for 99 down to 0. Every channel is closed even when a
  // write fails; the first failure is thrown afterwards.
  void close_all_channels();

  bool is_open(int channel) const;

 private:
  enum class Direction { input, output };
  struct Channel {
    int handle = -1;
    Direction direction = Direction::input;
    std::string name;
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;  // the buffer's size
    std::size_t valid = 0;     // input: bytes in the buffer; output: bytes pending
    std::size_t next = 0;      // input: the next unread byte
    std::string assembled;     // input: a line that ran past the buffer's end
    // A replacement's temporary file, renamed to `replaced` at the close;
    // empty for every other channel.
    std::string temporary;
    std::string replaced;
    bool abandoned = false;
    bool line_cut = false;  // input: the last line read ended at 261 bytes
  };

  // Throws unless the channel number is valid and free and a buffer of
  // `capacity` bytes can be had for it.
  void check_free(int channel, const std::string& file, std::size_t capacity = buffer_size);
  static constexpr char line_feed = '\n';
  static constexpr char carriage_return = '\r';
  static constexpr char ctrl_z = 26;

  Channel& open_channel(int channel, Direction direction, const char* operation);
  // open_channel() for input, its checks inline.
  Channel& input_channel(int number, const char* operation) {
    if (number >= 0 && number < channel_count) {
      Channel& channel = channels_[static_cast<std::size_t>(number)];
      if (channel.handle >= 0 && channel.direction == Direction::input) return channel;
    }
    return open_channel(number, Direction::input, operation);
  }
  // at_end() once the buffer holds no more than one byte.
  bool at_end_of_buffer(Channel& channel);
  void start(int channel, Direction direction, const std::string& name, int handle);
  // Starts the input opened at `handle`; throws when the open failed.
  void start_input(int channel, const std::string& file, int handle);
  // The name of a new output file, cut to the longest name a channel takes,
  // after the checks that the channel is free.
  std::string output_name(int channel, const std::string& name);
  void throw_cannot_create(const std::string& file);
  // Renames a replacement's temporary file into place, or removes it when
  // the replacement was given up, or keeps it when replacements are held.
  void finish_replacement(Channel& channel);
  // A replacement written whole, not yet in place.
  struct Held {
    std::string name;
    std::string temporary;
    std::string replaced;
  };
  void put_in_place(const Held& held);
  bool refill(Channel& channel);
  std::string_view assemble_line(Channel& channel);
  std::size_t read_block(Channel& channel, char* into, std::size_t size);
  void flush(Channel& channel);
  // Writes the bytes to the channel's file, whole or with an error.
  void store(Channel& channel, std::string_view bytes);

  FileSystem& files_;
  std::array<Channel, channel_count> channels_;
  int open_count_ = 0;
  bool holding_ = false;
  std::vector<Held> held_;
};

}  // namespace kinlist

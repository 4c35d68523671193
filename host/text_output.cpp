#include "host/text_output.h"

#include <unistd.h>

#include <cerrno>

namespace kinlist {

void FileTextOutput::write(std::string_view text) {
  if (flushed_first_ != nullptr) std::fflush(flushed_first_);
  // What the stream holds goes first; the text then goes straight to the
  // file, so that a write cut short is known to the byte.
  std::fflush(file_);
  const int file = ::fileno(file_);
  while (!text.empty()) {
    const ssize_t written = ::write(file, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

TextOutputBuffer::int_type TextOutputBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char piece = traits_type::to_char_type(c);
  output_.write({&piece, 1});
  return c;
}

std::streamsize TextOutputBuffer::xsputn(const char* text, std::streamsize count) {
  output_.write({text, static_cast<std::size_t>(count)});
  return count;
}

FileStreamBuffer::int_type FileStreamBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return std::fflush(file_) == 0 ? traits_type::not_eof(c) : traits_type::eof();
  }
  return std::putc(c, file_) == EOF ? traits_type::eof() : c;
}

std::streamsize FileStreamBuffer::xsputn(const char* text, std::streamsize count) {
  return static_cast<std::streamsize>(std::fwrite(text, 1, static_cast<std::size_t>(count), file_));
}

int FileStreamBuffer::sync() { return std::fflush(file_) == 0 ? 0 : -1; }

}  // namespace kinlist

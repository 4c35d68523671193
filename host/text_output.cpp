#include "host/text_output.h"

namespace kinlist {

void FileTextOutput::write(std::string_view text) {
  if (flushed_first_ != nullptr) std::fflush(flushed_first_);
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fflush(file_);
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

#pragma once

#include <cstdio>
#include <streambuf>
#include <string>
#include <string_view>

namespace kinlist {

// Where a run says what it has to say beside its window: standard error in
// the program, a text in memory in the tests. Each text goes out as it is
// written.
class TextOutput {
 public:
  virtual ~TextOutput() = default;

  virtual void write(std::string_view text) = 0;
};

// A stream of the C library, such as standard error, each text written
// whole to its file as it comes; `flushed_first`, where given, is flushed
// before it (standard output before standard error, as the C++ library ties
// them), so that lines of both that go to one place come in the order they
// were written. Nothing of the C++ library's streams is set up for it
// (their locale and its facets), which a run that writes a few lines need
// not page in. A write that a signal cuts short (Ctrl+C, whose handler
// does not restart calls, while a terminal or a pipe holds the output back)
// goes on where it stopped; a write that fails goes unnoticed, as on
// standard error, and the next text is written all the same.
class FileTextOutput final : public TextOutput {
 public:
  explicit FileTextOutput(std::FILE* file, std::FILE* flushed_first = nullptr)
      : file_(file), flushed_first_(flushed_first) {}

  void write(std::string_view text) override;

 private:
  std::FILE* file_;
  std::FILE* flushed_first_;
};

// Everything written, in one text.
class MemoryTextOutput final : public TextOutput {
 public:
  void write(std::string_view text) override { text_ += text; }

  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

// The buffer of an std::ostream that hands each piece to a TextOutput as it
// is given: standard error for the paths that write with << (--relation,
// --gedcom), whose notes so go out as FileTextOutput writes them, and
// whose stream never goes bad on a failed write, which would leave out
// every later note, the report of the end among them.
class TextOutputBuffer final : public std::streambuf {
 public:
  explicit TextOutputBuffer(TextOutput& output) : output_(output) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;

 private:
  TextOutput& output_;
};

// The buffer of an std::ostream that writes into a stream of the C library
// as it is given each piece, as the standard streams do when they keep in
// step with the C library, and says when it fails: the paths that write
// with << (--relation, --gedcom) use it on standard output, so that no part
// of the program includes <iostream>, whose standard streams every start
// would set up.
class FileStreamBuffer final : public std::streambuf {
 public:
  explicit FileStreamBuffer(std::FILE* file) : file_(file) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  std::FILE* file_;
};

}  // namespace kinlist

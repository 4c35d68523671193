#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How the bytes of a name or a text are read as characters. A page or a
// file name carries no mark of its encoding: what is valid UTF-8 is taken
// as UTF-8 (what Linux file managers and editors write today), anything
// else as windows-1252, the encoding older Windows editors wrote.

namespace kinlist {

// True when the bytes are UTF-8 as Unicode has it: no overlong form, no
// surrogate, nothing above U+10FFFF, no sequence cut short.
bool is_valid_utf8(std::string_view bytes);

// Appends the UTF-8 form of a code point; one that is no Unicode scalar
// value (a surrogate, above U+10FFFF) becomes U+FFFD.
void append_utf8(std::string& text, char32_t code_point);

// The code point that a windows-1252 byte stands for. The five bytes that
// windows-1252 leaves open (81, 8D, 8F, 90, 9D) stand for the C1 control of
// the same number, as browsers read them.
char32_t windows_1252_code_point(unsigned char byte);

// Windows-1252 bytes as UTF-8.
std::string windows_1252_to_utf8(std::string_view bytes);

// The bytes as UTF-8: unchanged when they are valid UTF-8, else read as
// windows-1252.
std::string as_utf8(std::string_view bytes);

// The text with every percent escape ("%C3%A9": a per cent sign and two
// hexadecimal digits, in either letter case) replaced by the byte it
// stands for, as a browser reads a link's target; a per cent sign without
// two such digits stays as it is.
std::string percent_decoded(std::string_view text);

// Where the colon stands that ends a scheme at the start of a link's
// target (a letter, then letters, digits, "+", "-" or "."), or npos. A
// browser takes such a start for the scheme of an address ("http:",
// "file:", "javascript:"), never for part of a relative one.
std::size_t scheme_colon(std::string_view target);

// The encodings a page can name in its <meta charset> that a page is read
// in: UTF-8, and windows-1252 for every name that browsers read as it
// ("iso-8859-1", "latin1", "us-ascii" among them).
enum class TextEncoding { unknown, utf8, windows_1252 };

// The encoding that a charset name stands for, in any letter case and with
// blanks around it; unknown for any other name.
TextEncoding encoding_named(std::string_view charset_name);

// The bytes as UTF-8, read in the given encoding: UTF-8 with each invalid
// sequence as one U+FFFD, as browsers show it (a sequence cut short by a
// byte that cannot continue it is one, and that byte begins the next),
// windows-1252, or for an unknown encoding as_utf8().
std::string decoded_as(std::string_view bytes, TextEncoding encoding);

// The same as a view: the bytes themselves where decoding leaves them as
// they are (ASCII; valid UTF-8 read as UTF-8 or in an unknown encoding),
// else the text decoded into `decoded`, which then holds it.
std::string_view decoded_view(std::string_view bytes, TextEncoding encoding, std::string& decoded);

// The code points of valid UTF-8 text, one after the other; an invalid
// sequence gives U+FFFD for its first byte and goes on after it.
std::u32string utf8_code_points(std::string_view utf8);

// The code point that begins at `at` as utf8_code_points() reads it, and
// the bytes it takes.
struct CodePointAt {
  char32_t code_point = 0;
  std::size_t length = 0;
};
CodePointAt code_point_at(std::string_view utf8, std::size_t at);

// Calls visit(code_point) for each code point of utf8_code_points(utf8),
// in order, until it returns false; nothing is copied.
template <typename Visit>
void for_each_code_point(std::string_view utf8, Visit&& visit) {
  for (std::size_t at = 0; at < utf8.size();) {
    const CodePointAt next = code_point_at(utf8, at);
    at += next.length;
    if (!visit(next.code_point)) return;
  }
}

}  // namespace kinlist

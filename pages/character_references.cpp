#include "pages/character_references.h"

#include <array>
#include <cstdint>

#include "pages/ascii_letters.h"
#include "pages/text_encoding.h"

namespace kinlist {
namespace {

// The names of U+00A0 to U+00FF, in the order of their code points.
constexpr std::array<std::string_view, 96> latin1_names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

struct NamedReference {
  std::string_view name;
  char32_t code_point;
};

// The other names of HTML 4 that family pages use: markup, typography and
// the letters of windows-1252 beyond Latin-1.
constexpr std::array<NamedReference, 38> other_names = {{
    {"quot", 0x22},     {"amp", 0x26},      {"apos", 0x27},     {"lt", 0x3C},
    {"gt", 0x3E},       {"OElig", 0x152},   {"oelig", 0x153},   {"Scaron", 0x160},
    {"scaron", 0x161},  {"Yuml", 0x178},    {"fnof", 0x192},    {"circ", 0x2C6},
    {"tilde", 0x2DC},   {"ensp", 0x2002},   {"emsp", 0x2003},   {"thinsp", 0x2009},
    {"zwnj", 0x200C},   {"zwj", 0x200D},    {"lrm", 0x200E},    {"rlm", 0x200F},
    {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018},  {"rsquo", 0x2019},
    {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bdquo", 0x201E},
    {"dagger", 0x2020}, {"Dagger", 0x2021}, {"bull", 0x2022},   {"hellip", 0x2026},
    {"permil", 0x2030}, {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"euro", 0x20AC},
    {"trade", 0x2122},  {"Zcaron", 0x17D},
}};

constexpr bool is_alnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The reference at the start of `text` (just after its "&"): its code
// point and the bytes it takes, or a length of 0 where there is none.
struct Reference {
  std::size_t length = 0;
  char32_t code_point = 0;
};

Reference numeric_reference(std::string_view text) {
  // text begins with "#"
  std::size_t at = 1;
  const bool hex = at < text.size() && (text[at] == 'x' || text[at] == 'X');
  if (hex) ++at;
  const std::size_t digits_from = at;
  std::uint32_t value = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    const int digit = hex ? ascii_hex_value(c) : (is_ascii_digit(c) ? c - '0' : -1);
    if (digit < 0) break;
    value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit);
    if (value > 0x10FFFF) value = 0x110000;  // stays too large, whatever follows
  }
  if (at == digits_from) return {};
  if (at < text.size() && text[at] == ';') ++at;
  char32_t code_point = value;
  // Control characters other than blanks show as nothing a reader can use,
  // and the reader of the pages marks the bounds of links with them.
  const bool control =
      value < 0x20 && value != '\t' && value != '\n' && value != '\r' && value != '\f';
  if (control || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    code_point = 0xFFFD;
  } else if (value >= 0x80 && value <= 0x9F) {
    code_point = windows_1252_code_point(static_cast<unsigned char>(value));
  }
  return {at, code_point};
}

Reference named_reference(std::string_view text) {
  std::size_t name_length = 0;
  while (name_length < text.size() && name_length < 8 && is_alnum(text[name_length])) {
    ++name_length;
  }
  const bool closed = name_length < text.size() && text[name_length] == ';';
  // With ";" only the whole name counts; without it the longest of the
  // names that browsers take without ";" that begins the text.
  Reference best;
  bool whole = false;
  auto consider = [&](std::string_view name, char32_t code_point, bool legacy) {
    if (closed && name.size() == name_length && text.starts_with(name)) {
      best = {name.size() + 1, code_point};
      whole = true;
    } else if (!whole && legacy && text.starts_with(name) && name.size() > best.length) {
      best = {name.size(), code_point};
    }
  };
  for (std::size_t i = 0; i < latin1_names.size(); ++i) {
    consider(latin1_names[i], static_cast<char32_t>(0xA0 + i), true);
  }
  for (const NamedReference& named : other_names) {
    const bool legacy = named.code_point == 0x22 || named.code_point == 0x26 ||
                        named.code_point == 0x3C || named.code_point == 0x3E;
    consider(named.name, named.code_point, legacy);
  }
  return best;
}

}  // namespace

std::string decode_character_references(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  // The text between the references goes in as runs.
  std::size_t run = 0;
  for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at)) {
    const std::string_view after = text.substr(at + 1);
    const Reference reference = after.empty()          ? Reference{}
                                : after.front() == '#' ? numeric_reference(after)
                                                       : named_reference(after);
    ++at;
    if (reference.length == 0) continue;
    decoded.append(text, run, at - 1 - run);
    append_utf8(decoded, reference.code_point);
    at += reference.length;
    run = at;
  }
  decoded.append(text, run);
  return decoded;
}

}  // namespace kinlist

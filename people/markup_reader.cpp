#include "people/markup_reader.h"

#include <array>

#include "pages/ascii_letters.h"

namespace kinlist {
namespace {

bool is_name_byte(char c) { return is_ascii_letter(c) || is_ascii_digit(c); }

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

}  // namespace

MarkupTag parse_tag(std::string_view tag_text, std::string& name_buffer) {
  MarkupTag tag;
  std::size_t at = 0;
  if (at < tag_text.size() && tag_text[at] == '/') {
    tag.closing = true;
    ++at;
  }
  name_buffer.clear();
  while (at < tag_text.size() && is_name_byte(tag_text[at]))
    name_buffer.push_back(ascii_lower(tag_text[at++]));
  tag.name = name_buffer;
  tag.attributes = tag_text.substr(at);
  return tag;
}

std::optional<std::string_view> attribute_value(std::string_view attributes,
                                                std::string_view name) {
  std::size_t at = 0;
  while (at < attributes.size()) {
    while (at < attributes.size() && (is_blank(attributes[at]) || attributes[at] == '/')) ++at;
    const std::size_t name_from = at;
    while (at < attributes.size() && !is_blank(attributes[at]) && attributes[at] != '=' &&
           attributes[at] != '/') {
      ++at;
    }
    const std::string_view attribute = attributes.substr(name_from, at - name_from);
    while (at < attributes.size() && is_blank(attributes[at])) ++at;
    std::string_view value;
    if (at < attributes.size() && attributes[at] == '=') {
      ++at;
      while (at < attributes.size() && is_blank(attributes[at])) ++at;
      if (at < attributes.size() && (attributes[at] == '"' || attributes[at] == '\'')) {
        const char quote = attributes[at++];
        const std::size_t end = attributes.find(quote, at);
        const std::size_t stop = end == std::string_view::npos ? attributes.size() : end;
        value = attributes.substr(at, stop - at);
        at = stop == attributes.size() ? stop : stop + 1;
      } else {
        const std::size_t from = at;
        while (at < attributes.size() && !is_blank(attributes[at])) ++at;
        value = attributes.substr(from, at - from);
      }
    } else if (attribute.empty()) {
      ++at;  // a stray byte
      continue;
    }
    if (equal_ignoring_case(attribute, name)) return value;
  }
  return std::nullopt;
}

bool breaks_line(std::string_view tag_name) {
  static constexpr std::array<std::string_view, 34> breaking = {
      "br",     "p",      "hr",         "div",   "li",     "ul",      "ol",   "dl",      "dt",
      "dd",     "h1",     "h2",         "h3",    "h4",     "h5",      "h6",   "tr",      "td",
      "th",     "table",  "blockquote", "pre",   "center", "address", "form", "section", "article",
      "header", "footer", "nav",        "title", "body",   "head",    "html"};
  // Most tags are told from every name by their first letter.
  static constexpr std::string_view first_letters = "abcdfhlnopstu";
  static_assert([] {
    for (const std::string_view name : breaking) {
      if (first_letters.find(name.front()) == std::string_view::npos) return false;
    }
    return true;
  }());
  if (tag_name.empty() || first_letters.find(tag_name.front()) == std::string_view::npos) {
    return false;
  }
  for (const std::string_view name : breaking) {
    if (tag_name == name) return true;
  }
  return false;
}

}  // namespace kinlist

/*
 * Reads a serialised DOM into a tree of nodes and answers questions about that tree. The reader
 * goes once through the text from left to right with a stack of open elements, and the innermost
 * of them receives whatever is read next. It repairs nothing as a browser would: markup outside
 * the strict form it expects throws std::runtime_error with the offset. Each node owns its
 * children, while parent links and query results are plain pointers, valid only as long as the
 * tree lives. Downward queries rest on one walk in document order, upward ones follow the parent
 * links.
 */
#include "dom_tree.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace kinlist::testing {
namespace {

// These have no end tag, so open_element must not leave them on the stack: the next end tag would
// meet the wrong element and be refused.
constexpr std::array<std::string_view, 18> void_elements = {
    "area", "base",  "basefont", "bgsound", "br",   "col",   "embed",  "frame", "hr",
    "img",  "input", "keygen",   "link",    "meta", "param", "source", "track", "wbr"};

// Elements whose content the serialiser writes unescaped, up to the end tag.
constexpr std::array<std::string_view, 6> raw_text_elements = {"script", "style",   "xmp",
                                                               "iframe", "noembed", "noframes"};

bool one_of(std::string_view name, const auto& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The offset counts bytes from the start of the whole input, so a caller working on a slice adds
// where the slice begins.
[[noreturn]] void malformed(std::string_view what, std::size_t offset) {
  throw std::runtime_error("serialised DOM: " + std::string(what) + " at offset " +
                           std::to_string(offset));
}

// U+00E9 takes the two-byte branch: 0xC0 | 3 gives 0xC3 and 0x80 | 0x29 gives 0xA9. The caller has
// already refused code points above 0x10FFFF.
void append_utf8(std::string& text, std::uint32_t code_point) {
  if (code_point < 0x80) {
    text += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    text += static_cast<char>(0xC0 | (code_point >> 6));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    text += static_cast<char>(0xE0 | (code_point >> 12));
    text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code_point >> 18));
    text += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

// A numeric character reference at the start of `text` ("&#xE9;",
// "&#233;"), as UTF-8 into `decoded`; its length, or 0.
std::size_t decode_number(std::string_view text, std::string& decoded) {
  if (!text.starts_with("&#")) return 0;
  const bool hexadecimal = text.size() > 2 && (text[2] == 'x' || text[2] == 'X');
  std::size_t at = hexadecimal ? 3 : 2;
  std::uint32_t code_point = 0;
  const std::size_t first_digit = at;
  // Seven digits are enough for 1114111, the highest code point in decimal, and seven hexadecimal
  // ones still fit 32 bits. An eighth digit stands where the semicolon must be, so the reference
  // is refused below.
  for (; at < text.size() && at - first_digit < 7; ++at) {
    const char c = text[at];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (hexadecimal && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (hexadecimal && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) break;
    code_point = code_point * (hexadecimal ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  // Checked before anything is appended, so a result of 0 leaves `decoded` as it was.
  if (at == first_digit || at >= text.size() || text[at] != ';' || code_point > 0x10FFFF) return 0;
  append_utf8(decoded, code_point);
  return at + 1;
}

// The entities the serialiser writes, &amp; &nbsp; &lt; &gt; &quot;, and
// the numeric references of the pages kinlist writes.
std::string decode(std::string_view text, std::size_t offset) {
  static const std::array<std::pair<std::string_view, std::string_view>, 5> entities = {{
      {"&amp;", "&"},
      {"&nbsp;", "\xC2\xA0"},
      {"&lt;", "<"},
      {"&gt;", ">"},
      {"&quot;", "\""},
  }};
  std::string decoded;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '&') {
      decoded += text[i++];
      continue;
    }
    // Numbers go first, because the search below throws for whatever is not in its table.
    if (const std::size_t length = decode_number(text.substr(i), decoded)) {
      i += length;
      continue;
    }
    const auto entity = std::find_if(entities.begin(), entities.end(), [&](const auto& known) {
      return text.substr(i).starts_with(known.first);
    });
    if (entity == entities.end()) malformed("unknown entity", offset + i);
    decoded += entity->second;
    // Goes past the whole entity and never rescans the output, so "&amp;lt;" becomes the text
    // "&lt;" and not "<".
    i += entity->first.size();
  }
  return decoded;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Good for one read() of one text: at_ only moves forward, and text_ is a view whose characters
// must outlive the reader.
class DomReader {
 public:
  explicit DomReader(std::string_view text) : text_(text) {}

  std::unique_ptr<DomNode> read() {
    auto document = std::make_unique<DomNode>();
    document->name = "#document";
    // The document stays at the bottom, since close_element refuses to pop the last entry. The
    // pointers stay good while child vectors grow, because the nodes themselves do not move.
    std::vector<DomNode*> open = {document.get()};
    while (at_ < text_.size()) {
      if (text_[at_] != '<') {
        // With no further '<', find gives npos and min turns it into the end of the text.
        const std::size_t end = std::min(text_.find('<', at_), text_.size());
        add_text(*open.back(), text_.substr(at_, end - at_), at_);
        at_ = end;
      } else if (text_.substr(at_).starts_with("<!--")) {
        // Tested before the plain "<!", as a comment may itself contain '>'. It leaves no node, so
        // text on either side of it becomes two text nodes.
        skip_past("-->");
      } else if (text_.substr(at_).starts_with("<!")) {
        skip_past(">");  // the doctype
      } else if (text_.substr(at_).starts_with("</")) {
        close_element(open);
      } else {
        open_element(open);
      }
    }
    if (open.size() != 1) malformed("element <" + open.back()->name + "> not closed", at_);
    return document;
  }

 private:
  void add_text(DomNode& parent, std::string_view raw, std::size_t offset) {
    auto node = std::make_unique<DomNode>();
    node->text = decode(raw, offset);
    node->parent = &parent;
    parent.children.push_back(std::move(node));
  }

  void skip_past(std::string_view end) {
    const std::size_t found = text_.find(end, at_);
    if (found == std::string_view::npos) malformed("unclosed markup", at_);
    at_ = found + end.size();
  }

  // A '/' ends a name too, so "<br/>" is refused: the attribute loop then finds an empty name at
  // the slash.
  std::string read_name() {
    const std::size_t start = at_;
    while (at_ < text_.size() && !is_blank(text_[at_]) && text_[at_] != '>' && text_[at_] != '=' &&
           text_[at_] != '/') {
      ++at_;
    }
    if (at_ == start) malformed("missing name", start);
    return std::string(text_.substr(start, at_ - start));
  }

  void close_element(std::vector<DomNode*>& open) {
    const std::size_t start = at_;
    at_ += 2;
    const std::string name = read_name();
    if (at_ >= text_.size() || text_[at_] != '>') malformed("unclosed end tag", start);
    ++at_;
    // Only the innermost element can be closed, so "<b><i></b>" throws.
    if (open.size() < 2 || open.back()->name != name) {
      malformed("end tag </" + name + "> closes no open element", start);
    }
    open.pop_back();
  }

  void open_element(std::vector<DomNode*>& open) {
    const std::size_t start = at_;
    ++at_;
    auto element = std::make_unique<DomNode>();
    element->name = read_name();
    for (;;) {
      while (at_ < text_.size() && is_blank(text_[at_])) ++at_;
      if (at_ >= text_.size()) malformed("unclosed start tag", start);
      if (text_[at_] == '>') break;
      const std::string key = read_name();
      std::string value;
      // An attribute without '=' is kept with an empty value.
      if (at_ < text_.size() && text_[at_] == '=') {
        if (at_ + 1 >= text_.size() || text_[at_ + 1] != '"') malformed("unquoted value", at_);
        const std::size_t close = text_.find('"', at_ + 2);
        if (close == std::string_view::npos) malformed("unclosed value", at_);
        // at_ is on the '=', so the value starts two characters on, after the opening quote. A
        // quote within the value is written as &quot;, which is why the first bare one closes it.
        value = decode(text_.substr(at_ + 2, close - at_ - 2), at_ + 2);
        at_ = close + 1;
      }
      element->attributes[key] = value;
    }
    ++at_;
    DomNode& parent = *open.back();
    element->parent = &parent;
    // `element` is empty after the move, so the rest works through this pointer.
    DomNode* added = parent.children.emplace_back(std::move(element)).get();
    if (one_of(added->name, void_elements)) return;
    if (one_of(added->name, raw_text_elements)) {
      const std::string end_tag = "</" + added->name + ">";
      const std::size_t end = text_.find(end_tag, at_);
      if (end == std::string_view::npos) malformed("unclosed <" + added->name + ">", start);
      auto node = std::make_unique<DomNode>();
      // Taken as it stands, without decode: a '<' or '&' in a script is plain text here.
      node->text = std::string(text_.substr(at_, end - at_));
      node->parent = added;
      added->children.push_back(std::move(node));
      at_ = end + end_tag.size();
      return;
    }
    open.push_back(added);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// Each child comes before its own descendants, which is document order; `node` itself is left out.
void collect(const DomNode& node, std::vector<const DomNode*>& into) {
  for (const auto& child : node.children) {
    into.push_back(child.get());
    collect(*child, into);
  }
}

}  // namespace

// A missing attribute and an empty one give the same result.
std::string DomNode::attribute(const std::string& key) const {
  const auto found = attributes.find(key);
  return found == attributes.end() ? std::string() : found->second;
}

// The nodes hold their own strings, so the input may go once this returns.
std::unique_ptr<DomNode> parse_dom(std::string_view serialised) {
  return DomReader(serialised).read();
}

std::vector<const DomNode*> nodes_in_order(const DomNode& root) {
  std::vector<const DomNode*> nodes;
  collect(root, nodes);
  return nodes;
}

std::vector<const DomNode*> elements_named(const DomNode& root, std::string_view name) {
  std::vector<const DomNode*> found;
  for (const DomNode* node : nodes_in_order(root)) {
    if (node->name == name) found.push_back(node);
  }
  return found;
}

std::vector<const DomNode*> child_elements(const DomNode& node) {
  std::vector<const DomNode*> elements;
  for (const auto& child : node.children) {
    if (!child->is_text()) elements.push_back(child.get());
  }
  return elements;
}

// Joins the pieces with nothing between them, and includes the content of scripts and styles.
std::string text_of(const DomNode& node) {
  if (node.is_text()) return node.text;
  std::string text;
  for (const DomNode* below : nodes_in_order(node)) {
    if (below->is_text()) text += below->text;
  }
  return text;
}

// Compares addresses, not content; a node is not inside itself.
bool is_inside(const DomNode& node, const DomNode& ancestor) {
  for (const DomNode* up = node.parent; up; up = up->parent) {
    if (up == &ancestor) return true;
  }
  return false;
}

const DomNode* enclosing(const DomNode& node, std::string_view name) {
  for (const DomNode* up = node.parent; up; up = up->parent) {
    if (up->name == name) return up;
  }
  return nullptr;
}

bool has_class(const DomNode& element, std::string_view css_class) {
  // The added blanks make only whole words match: "box" is found in "big box" but not in
  // "box-wide".
  const std::string classes = " " + element.attribute("class") + " ";
  return classes.find(" " + std::string(css_class) + " ") != std::string::npos;
}

// The first match in document order below `node`, which is not tried itself; nullptr if there is
// none.
const DomNode* with_class(const DomNode& node, std::string_view css_class) {
  for (const DomNode* element : nodes_in_order(node)) {
    if (!element->is_text() && has_class(*element, css_class)) return element;
  }
  return nullptr;
}

}  // namespace kinlist::testing

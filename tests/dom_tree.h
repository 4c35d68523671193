#pragma once

// The document tree as a browser built it, read back from the HTML text
// that headless Chromium's --dump-dom prints. That text is the browser's
// own serialisation of its DOM: every element but a void one (br, hr, img,
// ...) has its end tag, names are in lower case, attribute values stand in
// double quotes and text is escaped. This reads that text, and the pages of
// kinlist's charts folder, which are written the same way (with numeric
// character references too); it is no parser of HTML as people write it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kinlist::testing {

struct DomNode {
  // Element name in lower case; empty for a text node.
  std::string name;
  // A text node's text, with the entities and references decoded (&nbsp;
  // as U+00A0 in UTF-8).
  std::string text;
  std::map<std::string, std::string> attributes;
  std::vector<std::unique_ptr<DomNode>> children;
  const DomNode* parent = nullptr;

  bool is_text() const { return name.empty(); }
  // The attribute's value, or the empty text when the element has none.
  std::string attribute(const std::string& key) const;
};

// The tree of the serialised document under a node named "#document".
// Throws std::runtime_error, naming the offset, on text that is not such a
// serialisation (an end tag that closes no open element, an unclosed tag).
std::unique_ptr<DomNode> parse_dom(std::string_view serialised);

// The nodes below `root` (not `root` itself) in document order.
std::vector<const DomNode*> nodes_in_order(const DomNode& root);
// The elements named `name` below `root`, in document order.
std::vector<const DomNode*> elements_named(const DomNode& root, std::string_view name);
// The element children of `node`, text nodes left out.
std::vector<const DomNode*> child_elements(const DomNode& node);
// The texts below `node` joined in document order.
std::string text_of(const DomNode& node);
// Whether `node` lies below `ancestor`.
bool is_inside(const DomNode& node, const DomNode& ancestor);
// The nearest element above `node` named `name`, or null.
const DomNode* enclosing(const DomNode& node, std::string_view name);
// Whether an element has `css_class` among its classes.
bool has_class(const DomNode& element, std::string_view css_class);
// The first element below `node` of the class `css_class`, or null.
const DomNode* with_class(const DomNode& node, std::string_view css_class);

}  // namespace kinlist::testing

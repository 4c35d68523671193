#include "people/page_reader.h"

#include <algorithm>

#include "pages/ascii_letters.h"
#include "pages/character_references.h"
#include "pages/link_target.h"
#include "pages/working_files.h"
#include "people/html_text.h"

namespace kinlist {
namespace {

constexpr char link_open = '\x01';
constexpr char link_close = '\x02';

void append_text(std::string& to, std::string_view text) {
  for (const char c : text) {
    // Control bytes show as a blank, the two link marks among them: a
    // link's mark comes only from append_mark().
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\t') {
      to.push_back(' ');
    } else {
      to.push_back(c);
    }
  }
}

void append_mark(std::string& to, char mark) { to.push_back(mark); }

bool shows_text(std::string_view raw) {
  for (const char c : raw) {
    if (c != ' ' && c != '\t' && c != link_open && c != link_close) return true;
  }
  return false;
}

}  // namespace

std::string folded_text(std::string_view utf8) {
  std::string folded(utf8);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto byte = static_cast<unsigned char>(folded[i]);
    if (byte >= 'A' && byte <= 'Z') {
      folded[i] = static_cast<char>(byte + 32);
    } else if (byte == 0xC3 && i + 1 < folded.size()) {
      const auto next = static_cast<unsigned char>(folded[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97)
        folded[i + 1] = static_cast<char>(next + 0x20);
      ++i;
    }
  }
  return folded;
}

FoldedLabels::FoldedLabels(const LabelSet& labels)
    : parents(folded_text(shown_text(as_utf8(labels.parents_label)))),
      married(folded_text(shown_text(as_utf8(labels.married_label)))),
      children(folded_text(shown_text(as_utf8(labels.children_label)))),
      residence(folded_text(shown_text(as_utf8(labels.residence_label)))),
      documents(folded_text(shown_text(as_utf8(labels.documents_label)))) {
  for (const std::string* label : {&parents, &married, &children, &residence, &documents}) {
    longest = std::max(longest, label->size());
  }
}

namespace {

bool is_blank_byte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

Section section_of_text(const std::string& text, const FoldedLabels& labels) {
  // Most pieces are told from every label by their first byte or their
  // length alone; only a piece with a character reference needs decoding
  // for that.
  const auto first = std::find_if_not(text.begin(), text.end(), is_blank_byte);
  if (first == text.end()) return Section::none;
  if (text.find('&') == std::string::npos) {
    const char lead = ascii_lower(*first);
    bool possible = false;
    for (const std::string* label : {&labels.parents, &labels.married, &labels.children,
                                     &labels.residence, &labels.documents}) {
      possible = possible || (!label->empty() && label->front() == lead);
    }
    if (!possible && static_cast<unsigned char>(*first) < 0x80) return Section::none;
    const auto shown_bytes = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !is_blank_byte(c); }));
    if (shown_bytes > labels.longest) return Section::none;
  }
  const std::string shown = folded_text(shown_text(as_utf8(text)));
  if (shown.empty()) return Section::none;
  if (shown == labels.parents) return Section::parents;
  if (shown == labels.married) return Section::married;
  if (shown == labels.children) return Section::children;
  if (shown == labels.residence) return Section::residence;
  if (shown == labels.documents) return Section::documents;
  return Section::none;
}

}  // namespace

void heading_pieces(std::string_view line, const FoldedLabels& labels, std::vector<Section>& pieces,
                    std::string& text) {
  // The text of each piece between line breaks, tags and the title left
  // out, as far as a label could be that long.
  const std::size_t most = labels.longest * 8 + 64;
  pieces.clear();
  text.clear();
  bool too_long = false;
  bool in_title = false;
  std::string name;
  auto end_piece = [&]() {
    pieces.push_back(too_long ? Section::none : section_of_text(text, labels));
    text.clear();
    too_long = false;
  };
  for (std::size_t at = 0; at < line.size();) {
    if (line[at] != '<') {
      const std::size_t next = std::min(line.find('<', at), line.size());
      if (!in_title && !too_long) {
        text.append(line.substr(at, next - at));
        too_long = text.size() > most;
      }
      at = next;
      continue;
    }
    if (line.substr(at).starts_with("<!--")) {
      const std::size_t end = line.find("-->", at);
      at = end == std::string_view::npos ? line.size() : end + 3;
      continue;
    }
    const std::size_t end = line.find('>', at);
    if (end == std::string_view::npos) break;
    const MarkupTag tag = parse_tag(line.substr(at + 1, end - at - 1), name);
    at = end + 1;
    if (tag.name == "title") in_title = !tag.closing;
    if (!tag.name.empty() && breaks_line(tag.name)) end_piece();
  }
  end_piece();
}

PageReader::PageReader(const FoldedLabels& labels, std::string page_name) : labels_(labels) {
  facts_.page = std::move(page_name);
}

void PageReader::read_line(std::string_view line) {
  ++line_number_;
  pieces_.clear();
  if (markup_.in_text()) heading_pieces(line, labels_, pieces_, piece_text_);
  piece_ = 0;
  piece_opened_ = false;
  in_heading_text_ = false;
  markup_.read_line(
      line, [this](std::string_view text) { on_text(text); },
      [this](const MarkupTag& tag) { on_tag(tag); });
  in_heading_text_ = false;
  if (section_ == Section::residence || section_ == Section::documents) end_source_line();
}

void PageReader::on_text(std::string_view text) {
  if (in_title_) {
    append_text(title_raw_, text);
    return;
  }
  if (in_heading_) append_text(heading_raw_, text);
  if (!piece_opened_ && piece_ < pieces_.size() && pieces_[piece_] != Section::none &&
      shows_text(text)) {
    open_section(pieces_[piece_]);
    piece_opened_ = true;
    in_heading_text_ = true;
  }
  if (in_heading_text_) return;
  if (in_head_part_) {
    const std::size_t from = life_line_.bytes.size();
    append_text(life_line_.bytes, text);
    if (life_line_.line == 0 && shows_text(std::string_view(life_line_.bytes).substr(from))) {
      life_line_.line = line_number_;
    }
  }
  if (ignored_section_) return;
  switch (section_) {
    case Section::parents:
    case Section::married:
    case Section::children: {
      if (!entry_.shows && shows_text(text)) entry_.line = line_number_;
      const std::size_t from = entry_.bytes.size();
      append_text(entry_.bytes, text);
      entry_.shows = entry_.shows || shows_text(std::string_view(entry_.bytes).substr(from));
      break;
    }
    case Section::residence:
    case Section::documents:
      append_text(source_line_.bytes, text);
      break;
    case Section::none:
      break;
  }
}

void PageReader::on_tag(const MarkupTag& tag) {
  const std::string_view name = tag.name;
  if (breaks_line(name)) {
    // A new piece of the line begins, which may be a heading.
    ++piece_;
    piece_opened_ = false;
    in_heading_text_ = false;
  }
  if (name == "meta" && encoding_ == TextEncoding::unknown) {
    if (auto charset = attribute_value(tag.attributes, "charset")) {
      encoding_ = encoding_named(*charset);
    } else if (auto content = attribute_value(tag.attributes, "content")) {
      const std::string lowered = folded_text(*content);
      const std::size_t at = lowered.find("charset=");
      if (at != std::string::npos) {
        std::string_view value = content->substr(at + 8);
        value = value.substr(0, value.find_first_of("; \"'"));
        encoding_ = encoding_named(value);
      }
    }
    return;
  }
  if (name == "title") {
    if (!tag.closing && !title_done_) {
      in_title_ = true;
      facts_.title_line = line_number_;
    } else if (tag.closing && in_title_) {
      in_title_ = false;
      title_done_ = true;
    }
    return;
  }
  if (name == "h1") {
    if (!tag.closing && !heading_done_) {
      in_heading_ = true;
      facts_.heading_line = line_number_;
    } else if (tag.closing && in_heading_) {
      in_heading_ = false;
      heading_done_ = true;
    }
  }
  if (name == "a") {
    const bool entry_section =
        !ignored_section_ && (section_ == Section::parents || section_ == Section::married ||
                              section_ == Section::children);
    if (tag.closing) {
      if (in_link_ && entry_section) append_mark(entry_.bytes, link_close);
      in_link_ = false;
      return;
    }
    const auto href = attribute_value(tag.attributes, "href");
    if (!href) return;
    const std::string target = decode_character_references(*href);
    const std::optional<std::string> file = decoded_link_target(*href, TargetPart::browsed_file);
    if (file && !linked_.contains(*file) && hold_link()) {
      linked_.insert(*file);
      facts_.linked_files.push_back(*file);
    }
    // The links of an entry past the bound of entries go with it.
    if (entry_section && entries_.size() < max_entries_per_page && hold_link()) {
      if (in_link_) append_mark(entry_.bytes, link_close);
      append_mark(entry_.bytes, link_open);
      entry_.files.push_back(file.value_or(""));
      in_link_ = true;
      if (section_ == Section::parents && file == page_ending) facts_.blank_parent_link = true;
    }
    const bool line_section = section_ == Section::residence || section_ == Section::documents;
    const std::size_t lines =
        section_ == Section::residence ? residence_.size() : documents_.size();
    if (line_section && !file && lines < max_lines_per_kind && hold_link()) {
      source_line_.addresses.push_back(target);
    }
    return;
  }
  if (name == "hr") {
    end_section();
    in_head_part_ = false;
    return;
  }
  if ((name == "body" || name == "html") && tag.closing) {
    end_section();
    return;
  }
  if (breaks_line(name)) {
    if (section_ == Section::parents || section_ == Section::married ||
        section_ == Section::children) {
      end_entry();
    }
    if (in_head_part_) end_life_line();
  }
}

void PageReader::end_entry() {
  if (in_link_) append_mark(entry_.bytes, link_close);
  in_link_ = false;
  if (!ignored_section_ && entry_.shows &&
      held(entries_.size(), LeftOut::Kind::entries, entry_.line)) {
    entry_.section = section_;
    entries_.push_back(std::move(entry_));
  }
  entry_ = RawEntry{};
}

void PageReader::end_source_line() {
  if (shows_text(source_line_.bytes)) {
    const bool residence = section_ == Section::residence;
    std::vector<RawLine>& lines = residence ? residence_ : documents_;
    source_line_.line = line_number_;
    const auto kind = residence ? LeftOut::Kind::residence_lines : LeftOut::Kind::documents_lines;
    if (held(lines.size(), kind, line_number_)) lines.push_back(std::move(source_line_));
  }
  source_line_ = RawLine{};
}

bool PageReader::held(std::size_t held_so_far, LeftOut::Kind kind, std::int32_t line) {
  const std::size_t bound =
      kind == LeftOut::Kind::entries ? max_entries_per_page : max_lines_per_kind;
  if (held_so_far < bound) return true;
  leave_out(kind, line);
  return false;
}

bool PageReader::hold_link() {
  if (links_held_ < max_links_per_page) {
    ++links_held_;
    return true;
  }
  leave_out(LeftOut::Kind::links, line_number_);
  return false;
}

void PageReader::leave_out(LeftOut::Kind kind, std::int32_t line) {
  for (LeftOut& left : facts_.left_out) {
    if (left.kind == kind) {
      ++left.count;
      return;
    }
  }
  facts_.left_out.push_back({kind, {facts_.page, line}, 1});
}

void PageReader::end_life_line() {
  if (shows_text(life_line_.bytes) &&
      held(life_lines_.size(), LeftOut::Kind::lines_before, life_line_.line)) {
    life_lines_.push_back(std::move(life_line_));
  }
  life_line_ = RawLine{};
}

void PageReader::open_section(Section section) {
  end_section();
  in_head_part_ = false;
  end_life_line();
  if (section == Section::parents) {
    ignored_section_ = parents_seen_;
    if (!parents_seen_) facts_.parents_line = line_number_;
    parents_seen_ = true;
  }
  section_ = section;
}

void PageReader::end_section() {
  switch (section_) {
    case Section::parents:
    case Section::married:
    case Section::children:
      end_entry();
      break;
    case Section::residence:
    case Section::documents:
      end_source_line();
      break;
    case Section::none:
      break;
  }
  if (in_head_part_) end_life_line();
  section_ = Section::none;
  ignored_section_ = false;
}

namespace {

// A text with the link marks: shown, and the places of its links.
struct MarkedText {
  std::string text;
  std::vector<std::pair<std::size_t, std::size_t>> spans;
};

MarkedText shown_marked(const std::string& utf8) {
  const std::string decoded = decode_character_references(utf8);
  MarkedText marked;
  marked.text.reserve(decoded.size());
  bool blank_pending = false;
  std::size_t open_at = 0;
  bool open = false;
  for (std::size_t at = 0; at < decoded.size(); ++at) {
    const char c = decoded[at];
    if (c == link_open) {
      if (blank_pending && !marked.text.empty()) marked.text.push_back(' ');
      blank_pending = false;
      open_at = marked.text.size();
      open = true;
      continue;
    }
    if (c == link_close) {
      if (open) marked.spans.emplace_back(open_at, marked.text.size());
      open = false;
      continue;
    }
    const bool no_break_space = c == '\xC2' && at + 1 < decoded.size() && decoded[at + 1] == '\xA0';
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || no_break_space) {
      blank_pending = true;
      if (no_break_space) ++at;
      continue;
    }
    if (blank_pending && !marked.text.empty()) marked.text.push_back(' ');
    blank_pending = false;
    marked.text.push_back(c);
  }
  if (open) marked.spans.emplace_back(open_at, marked.text.size());
  return marked;
}

}  // namespace

PageReading PageReader::finish() {
  end_section();
  end_life_line();
  if (in_title_) title_done_ = true;
  TextEncoding encoding = encoding_;
  if (encoding == TextEncoding::unknown) {
    bool valid = is_valid_utf8(title_raw_) && is_valid_utf8(heading_raw_);
    for (const RawEntry& entry : entries_) valid = valid && is_valid_utf8(entry.bytes);
    for (const auto* lines : {&residence_, &documents_, &life_lines_}) {
      for (const RawLine& line : *lines) valid = valid && is_valid_utf8(line.bytes);
    }
    encoding = valid ? TextEncoding::utf8 : TextEncoding::windows_1252;
  }
  facts_.title = shown_text(decoded_as(title_raw_, encoding));
  facts_.heading = shown_text(decoded_as(heading_raw_, encoding));
  for (RawEntry& raw : entries_) {
    MarkedText marked = shown_marked(decoded_as(raw.bytes, encoding));
    PageEntry entry;
    entry.section = raw.section;
    entry.line = raw.line;
    entry.text = std::move(marked.text);
    for (std::size_t i = 0; i < marked.spans.size() && i < raw.files.size(); ++i) {
      entry.links.push_back({raw.files[i], marked.spans[i].first, marked.spans[i].second});
    }
    facts_.entries.push_back(std::move(entry));
  }
  auto lines_of = [&](std::vector<RawLine>& raw_lines, std::vector<PageLine>& lines) {
    for (RawLine& raw : raw_lines) {
      PageLine line{shown_text(decoded_as(raw.bytes, encoding)), raw.line, {}};
      for (std::string address : raw.addresses) {
        for (char& c : address) {
          if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = ' ';
        }
        line.addresses.push_back(collapse_blanks(as_utf8(address)));
      }
      if (!line.text.empty()) lines.push_back(std::move(line));
    }
  };
  lines_of(residence_, facts_.residence);
  lines_of(documents_, facts_.documents);
  lines_of(life_lines_, facts_.life_lines);
  std::stable_sort(facts_.left_out.begin(), facts_.left_out.end(),
                   [](const LeftOut& a, const LeftOut& b) { return a.at.line < b.at.line; });
  return std::move(facts_);
}

}  // namespace kinlist

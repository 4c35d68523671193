#include "people/page_reader.h"

#include <algorithm>
#include <optional>

#include "pages/character_references.h"
#include "pages/link_target.h"
#include "pages/working_files.h"
#include "people/html_text.h"

namespace kinlist {

PageReader::PageReader(const FoldedLabels& labels, std::string page_name) : labels_(labels) {
  facts_.page = std::move(page_name);
}

void PageReader::read_line(std::string_view line) {
  ++line_number_;
  markup_.read_line(
      line, [this](std::string_view text) { on_text(text); },
      [this](const MarkupTag& tag) { on_tag(tag); });
  // The piece of this line since its last line break may be a heading;
  // else a residence or documents line written by hand ends here.
  const bool heading = opens_heading(line_piece_);
  const bool line_ends = !heading && !in_paragraph_ &&
                         (section_ == Section::residence || section_ == Section::documents);
  if (line_ends) end_source_line();
  restart_pieces(heading || line_ends);
}

RawText* PageReader::open_text() {
  if (in_head_part_) return &life_line_;
  if (in_entry_section()) return &entry_;
  if (section_ == Section::residence || section_ == Section::documents) return &source_line_;
  return nullptr;
}

bool PageReader::in_entry_section() const {
  return !ignored_section_ && (section_ == Section::parents || section_ == Section::married ||
                               section_ == Section::children);
}

void PageReader::on_text(std::string_view text) {
  if (in_title_) {
    append_text(title_raw_, text);
    return;
  }
  if (in_heading_) append_text(heading_raw_, text);
  whole_piece_.append(text, line_number_, labels_);
  line_piece_.append(text, line_number_, labels_);
  if (RawText* open = open_text()) append_shown(*open, text, line_number_);
}

void PageReader::on_tag(const MarkupTag& tag) {
  const bool breaks = breaks_line(tag.name);
  if (breaks) end_pieces();
  if (tag.name == "meta") {
    if (encoding_ == TextEncoding::unknown) encoding_ = meta_encoding(tag.attributes);
  } else if (tag.name == "title") {
    on_title_or_heading(tag);
  } else if (tag.name == "a") {
    on_link(tag);
  } else {
    if (tag.name == "h1") on_title_or_heading(tag);
    if (breaks) on_break(tag);
  }
  if (breaks) restart_pieces(true);
}

void PageReader::on_title_or_heading(const MarkupTag& tag) {
  bool& in = tag.name == "title" ? in_title_ : in_heading_;
  bool& done = tag.name == "title" ? title_done_ : heading_done_;
  if (!tag.closing && !done) {
    in = true;
    (tag.name == "title" ? facts_.title_line : facts_.heading_line) = line_number_;
  } else if (tag.closing && in) {
    in = false;
    done = true;
  }
}

void PageReader::on_link(const MarkupTag& tag) {
  const bool entry_section = in_entry_section();
  if (tag.closing) {
    if (in_link_ && entry_section) entry_.bytes.push_back(link_close);
    in_link_ = false;
    return;
  }
  const auto href = attribute_value(tag.attributes, "href");
  if (!href) return;
  const std::optional<std::string> file = decoded_link_target(*href, TargetPart::browsed_file);
  if (file && !linked_.contains(*file) && hold_link()) {
    linked_.insert(*file);
    facts_.linked_files.push_back(*file);
  }
  // The links of an entry past the bound of entries go with it.
  if (entry_section && entries_.size() < max_entries_per_page && hold_link()) {
    if (in_link_) entry_.bytes.push_back(link_close);
    entry_.bytes.push_back(link_open);
    entry_.links.push_back(file.value_or(""));
    in_link_ = true;
    if (section_ == Section::parents && file == page_ending) facts_.blank_parent_link = true;
  }
  const bool line_section = section_ == Section::residence || section_ == Section::documents;
  const std::size_t lines = section_ == Section::residence ? residence_.size() : documents_.size();
  if (line_section && !file && lines < max_lines_per_kind && hold_link()) {
    source_line_.links.push_back(decode_character_references(*href));
  }
}

void PageReader::on_break(const MarkupTag& tag) {
  const std::string_view name = tag.name;
  const bool opens_paragraph = !tag.closing && (name == "p" || name == "div" || name == "li");
  in_paragraph_ = opens_paragraph || (in_paragraph_ && name == "br");
  if (name == "hr") {
    end_section();
    in_head_part_ = false;
    return;
  }
  if ((name == "body" || name == "html") && tag.closing) {
    end_section();
    return;
  }
  if (in_entry_section()) end_entry();
  if (section_ == Section::residence || section_ == Section::documents) end_source_line();
  if (in_head_part_) end_life_line();
}

void PageReader::end_pieces() {
  if (!opens_heading(whole_piece_)) opens_heading(line_piece_);
}

bool PageReader::opens_heading(const HeadingText& piece) {
  const Section section = piece.section(labels_);
  if (section == Section::none) return false;
  // The heading's text is no part of the entry or line it was read into.
  RawText* text = open_text();
  if (text != nullptr && roll_back(*text, piece.mark())) in_link_ = false;
  open_section(section, piece.line());
  return true;
}

void PageReader::restart_pieces(bool whole_piece) {
  const RawText* open = open_text();
  const TextMark mark = open == nullptr ? TextMark{} : mark_of(*open);
  line_piece_.restart(mark);
  if (whole_piece) whole_piece_.restart(mark);
}

void PageReader::end_entry() {
  if (in_link_) entry_.bytes.push_back(link_close);
  in_link_ = false;
  if (!ignored_section_ && entry_.shows &&
      held(entries_.size(), LeftOut::Kind::entries, entry_.line)) {
    entry_.section = section_;
    entries_.push_back(std::move(entry_));
  }
  entry_ = RawText{};
}

void PageReader::end_source_line() {
  if (shows_text(source_line_.bytes)) {
    const bool residence = section_ == Section::residence;
    std::vector<RawText>& lines = residence ? residence_ : documents_;
    const auto kind = residence ? LeftOut::Kind::residence_lines : LeftOut::Kind::documents_lines;
    if (held(lines.size(), kind, source_line_.line)) lines.push_back(std::move(source_line_));
  }
  source_line_ = RawText{};
}

void PageReader::end_life_line() {
  if (shows_text(life_line_.bytes) &&
      held(life_lines_.size(), LeftOut::Kind::lines_before, life_line_.line)) {
    life_lines_.push_back(std::move(life_line_));
  }
  life_line_ = RawText{};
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

void PageReader::open_section(Section section, std::int32_t line) {
  end_section();
  in_head_part_ = false;
  end_life_line();
  std::int32_t* first_line = nullptr;
  switch (section) {
    case Section::parents:
      ignored_section_ = parents_seen_;
      parents_seen_ = true;
      first_line = &facts_.parents_line;
      break;
    case Section::married:
      first_line = &facts_.married_line;
      break;
    case Section::children:
      first_line = &facts_.children_line;
      break;
    default:
      break;
  }
  if (first_line != nullptr && *first_line == 0) *first_line = line;
  section_ = section;
}

void PageReader::end_section() {
  if (section_ == Section::parents || section_ == Section::married ||
      section_ == Section::children) {
    end_entry();
  } else if (section_ == Section::residence || section_ == Section::documents) {
    end_source_line();
  }
  if (in_head_part_) end_life_line();
  section_ = Section::none;
  ignored_section_ = false;
}

PageReading PageReader::finish() {
  end_pieces();
  end_section();
  end_life_line();
  TextEncoding encoding = encoding_;
  if (encoding == TextEncoding::unknown) {
    bool valid = is_valid_utf8(title_raw_) && is_valid_utf8(heading_raw_);
    for (const auto* texts : {&entries_, &residence_, &documents_, &life_lines_}) {
      for (const RawText& text : *texts) {
        valid = valid && (text.plain_ascii || is_valid_utf8(text.bytes));
      }
    }
    encoding = valid ? TextEncoding::utf8 : TextEncoding::windows_1252;
  }
  facts_.title = shown_text(decoded_as(title_raw_, encoding));
  facts_.heading = shown_text(decoded_as(heading_raw_, encoding));
  for (const RawText& raw : entries_) {
    // An empty paragraph, "&nbsp;" alone, shows nothing and is no entry.
    PageEntry entry = shown_entry(raw, encoding);
    if (!entry.text.empty()) facts_.entries.push_back(std::move(entry));
  }
  const auto lines_of = [&](std::vector<RawText>& raw_lines, std::vector<PageLine>& lines) {
    for (RawText& raw : raw_lines) {
      PageLine line = shown_line(std::move(raw), encoding);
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

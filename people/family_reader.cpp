#include "people/family_reader.h"

#include "people/family_builder.h"

namespace kinlist {

FamilyReader::FamilyReader(const LabelSet& labels) : labels_(labels) {}

void FamilyReader::begin_page(std::string page_name) {
  end_page();
  page_.emplace(labels_, std::move(page_name));
  page_unread_ = false;
}

void FamilyReader::read_line(std::string_view line) {
  if (page_) page_->read_line(line);
}

void FamilyReader::forget_page_lines(std::string page_name) {
  page_.emplace(labels_, std::move(page_name));
  page_unread_ = true;
}

void FamilyReader::end_page() {
  if (!page_) return;
  pages_.push_back(page_->finish());
  pages_.back().unread = page_unread_;
  page_.reset();
}

Family FamilyReader::family() {
  end_page();
  return build_family(std::move(pages_));
}

Family read_family(const std::vector<PageText>& pages, const LabelSet& labels) {
  FamilyReader reader(labels);
  for (const PageText& page : pages) {
    reader.begin_page(page.name);
    std::string_view text = page.text;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      if (line.ends_with('\r')) line.remove_suffix(1);
      reader.read_line(line);
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
    }
  }
  return reader.family();
}

}  // namespace kinlist

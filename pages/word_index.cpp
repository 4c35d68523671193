#include "pages/word_index.h"

#include <algorithm>

namespace kinlist {
namespace {

std::size_t first_byte(const IndexedWord& word) {
  return static_cast<unsigned char>(ascii_lower(word.text.front()));
}

}  // namespace

WordIndex::WordIndex(std::initializer_list<Meaning> meanings) {
  for (const Meaning meaning : meanings) {
    for (const Language language : languages) {
      for (const std::string_view word : words_of(meaning, language)) {
        if (!word.empty()) words_.push_back({word, meaning, language});
      }
    }
  }
  std::stable_sort(words_.begin(), words_.end(), [](const IndexedWord& a, const IndexedWord& b) {
    if (first_byte(a) != first_byte(b)) return first_byte(a) < first_byte(b);
    return a.text.size() > b.text.size();
  });
  for (const IndexedWord& word : words_) ++starts_[first_byte(word) + 1];
  for (std::size_t byte = 1; byte < starts_.size(); ++byte) starts_[byte] += starts_[byte - 1];
}

}  // namespace kinlist

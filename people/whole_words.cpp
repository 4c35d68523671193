#include "people/whole_words.h"

#include "people/page_reader.h"

namespace kinlist {
namespace {

// The marks that part words though their bytes are not ASCII: the
// no-break space, the right single quotation mark (an apostrophe) and the
// guillemets.
bool is_mark_ending_at(std::string_view text, std::size_t end) {
  for (const std::string_view mark : {"\xC2\xA0", "\xE2\x80\x99", "\xC2\xAB", "\xC2\xBB"}) {
    if (end >= mark.size() && text.substr(end - mark.size(), mark.size()) == mark) return true;
  }
  return false;
}

bool is_mark_starting_at(std::string_view text, std::size_t at) {
  for (const std::string_view mark : {"\xC2\xA0", "\xE2\x80\x99", "\xC2\xAB", "\xC2\xBB"}) {
    if (text.substr(at).starts_with(mark)) return true;
  }
  return false;
}

// A byte of a word: an ASCII letter or digit, a hyphen, or a byte of a
// character beyond ASCII (the letters of the Latin scripts).
bool is_word_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || c == '-' || byte >= 0x80;
}

bool goes_on_before(std::string_view text, std::size_t at) {
  return at > 0 && is_word_byte(text[at - 1]) && !is_mark_ending_at(text, at);
}

bool goes_on_after(std::string_view text, std::size_t at) {
  return at < text.size() && is_word_byte(text[at]) && !is_mark_starting_at(text, at);
}

// Whether a word begins, or ends, with a letter or a digit: an ASCII one,
// or a letter of the Latin scripts beyond ASCII (U+00C0 to U+024F), whose
// first byte is C3 to C9. Only such an end must not touch another word:
// "*" and "geb." may stand right before a date, "fille d'" before a name.
bool is_letter_lead(std::string_view character) {
  const auto byte = static_cast<unsigned char>(character.front());
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || (byte >= 0xC3 && byte <= 0xC9);
}

bool begins_with_letter(std::string_view word) { return is_letter_lead(word); }

bool ends_with_letter(std::string_view word) {
  std::size_t last = word.size() - 1;
  while (last > 0 && (static_cast<unsigned char>(word[last]) & 0xC0) == 0x80) --last;
  return is_letter_lead(word.substr(last));
}

}  // namespace

std::string words_folded(std::string_view utf8) { return folded_text(utf8); }

std::vector<WordFound> whole_words(std::string_view folded, const WordIndex& index) {
  std::vector<WordFound> found;
  for (std::size_t at = 0; at < folded.size();) {
    const bool joined_before = goes_on_before(folded, at);
    // Inside a word only a word that begins with no letter may start.
    if (joined_before && is_letter_lead(folded.substr(at))) {
      ++at;
      continue;
    }
    const auto fits = [&](const IndexedWord& word, std::size_t end) {
      return !(joined_before && begins_with_letter(word.text)) &&
             !(ends_with_letter(word.text) && goes_on_after(folded, end));
    };
    const IndexedWord* word = index.longest_at(folded, at, fits);
    if (word == nullptr) {
      ++at;
      continue;
    }
    found.push_back({word, at, at + word->text.size()});
    at += word->text.size();
  }
  return found;
}

}  // namespace kinlist

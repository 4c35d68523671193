#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The ids of a GEDCOM file's records, each made from what names the record
// (a page name, a person's first entry, a source's text) and nothing else,
// so that adding or removing a page changes no other record's id. GEDCOM
// 5.5.1 allows ids of 20 characters between the two "@".

namespace kinlist {

inline constexpr std::size_t record_id_limit = 20;

// An id, held in place: a file's ids are many, and looked up in any order.
class RecordId {
 public:
  std::string_view text() const { return {bytes_.data(), size_}; }
  operator std::string_view() const { return text(); }
  bool empty() const { return size_ == 0; }

  void push_back(char c) { bytes_[size_++] = c; }
  std::size_t size() const { return size_; }

 private:
  std::array<char, record_id_limit> bytes_{};
  std::uint8_t size_ = 0;
};

// A letter for the record's kind, up to 12 ASCII letters, digits and "_" of
// `readable` (a blank as "_", other bytes left out), "-", and 6 characters
// of a hash of `naming_text`: "Ijan_de_vries-4K2Q9Z" for the page
// "1898-03-14_jan_de_vries.htm". `attempt` (from 1) gives another id for the
// rare case that two records get one: the hash is then taken of the text
// with "#" and the attempt's number after it.
RecordId record_id(char kind, std::string_view naming_text, std::string_view readable,
                   int attempt = 0);

}  // namespace kinlist

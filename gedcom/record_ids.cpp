#include "gedcom/record_ids.h"

#include <cstdint>
#include <string>

namespace kinlist {
namespace {

bool is_id_byte(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

constexpr std::uint64_t fnv1a_start = 0xcbf29ce484222325ULL;

std::uint64_t fnv1a(std::uint64_t hash, std::string_view text) {
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

}  // namespace

RecordId record_id(char kind, std::string_view naming_text, std::string_view readable,
                   int attempt) {
  RecordId id;
  id.push_back(kind);
  for (const char c : readable) {
    if (id.size() == 13) break;
    if (is_id_byte(c)) id.push_back(c);
    if (c == ' ') id.push_back('_');
  }
  std::uint64_t hash = fnv1a(fnv1a_start, naming_text);
  if (attempt > 0) hash = fnv1a(hash, "#" + std::to_string(attempt));
  // Crockford's base 32: no I, L, O or U to misread.
  static constexpr std::string_view digits = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  id.push_back('-');
  for (int i = 0; i < 6; ++i) {
    id.push_back(digits[hash % 32]);
    hash /= 32;
  }
  return id;
}

}  // namespace kinlist

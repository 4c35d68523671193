#include "check/edit_distance.h"

#include <algorithm>
#include <vector>

namespace kinlist {

// The table of distances is filled column by column, one for each byte of
// the longer text, and in each only along the band of `limit` cells either
// side of its diagonal: a cell further off needs more than `limit` edits,
// so it stands as `limit` + 1. A comparison so takes time in proportion to
// the length of the longer text, whatever the limit leaves out.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > limit) return limit + 1;
  const std::size_t over = limit + 1;
  // row[i]: the distance of the first i bytes of `a` to the bytes of `b`
  // up to the column, at most `over`.
  std::vector<std::size_t> row(a.size() + 1);
  for (std::size_t i = 0; i <= a.size(); ++i) row[i] = std::min(i, over);
  for (std::size_t j = 1; j <= b.size(); ++j) {
    const std::size_t low = j > limit ? j - limit : 1;
    const std::size_t high = std::min(a.size(), j + limit);
    std::size_t diagonal = row[low - 1];
    row[low - 1] = low == 1 ? std::min(j, over) : over;
    std::size_t smallest = row[low - 1];
    for (std::size_t i = low; i <= high; ++i) {
      const std::size_t left = row[i];
      row[i] =
          std::min({left + 1, row[i - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1), over});
      diagonal = left;
      smallest = std::min(smallest, row[i]);
    }
    if (smallest > limit) return over;
  }
  return row[a.size()];
}

}  // namespace kinlist

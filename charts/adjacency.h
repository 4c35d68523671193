#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace kinlist {

// For each of `count` items, the numbers that `pairs` give it (item,
// number), in the order of the pairs, all in two arrays: the graphs of the
// family wall are walked many times, and one array each walks faster than
// a vector for each item.
class Adjacency {
 public:
  Adjacency() = default;
  Adjacency(std::size_t count, const std::vector<std::pair<std::size_t, std::size_t>>& pairs)
      : start_(count + 1, 0), numbers_(pairs.size()) {
    for (const auto& [item, number] : pairs) ++start_[item + 1];
    for (std::size_t item = 0; item < count; ++item) start_[item + 1] += start_[item];
    std::vector<std::size_t> next(start_.begin(), start_.end() - 1);
    for (const auto& [item, number] : pairs) numbers_[next[item]++] = number;
  }

  std::span<const std::size_t> operator[](std::size_t item) const {
    return {numbers_.data() + start_[item], start_[item + 1] - start_[item]};
  }
  std::size_t size() const { return start_.empty() ? 0 : start_.size() - 1; }

 private:
  std::vector<std::size_t> start_;
  std::vector<std::size_t> numbers_;
};

}  // namespace kinlist

#include "charts/wall_layers.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

#include "charts/adjacency.h"

namespace kinlist {
namespace {

constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

// How many negative cut values a search for the tie to leave the tree
// looks at before it takes the most negative.
constexpr int search_size = 30;
// How many nodes the exchanges may look at, in all, for each node and tie.
constexpr long work_per_item = 8;

// The ties at each node: those it is the tail of, then those it is the
// head of, each in the ties' order; with `both_ends` false, those it is
// the tail of alone.
Adjacency ties_at(std::size_t count, const std::vector<LayerTie>& ties, bool both_ends = true) {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  pairs.reserve(2 * ties.size());
  for (std::size_t tie = 0; tie < ties.size(); ++tie) pairs.emplace_back(ties[tie].tail, tie);
  if (both_ends) {
    for (std::size_t tie = 0; tie < ties.size(); ++tie) pairs.emplace_back(ties[tie].head, tie);
  }
  return Adjacency(count, pairs);
}

// The ties that close no loop: a walk from each node in turn leaves out
// each tie that leads back to a node on the walk's way.
std::vector<LayerTie> without_loops(std::size_t count, const std::vector<LayerTie>& ties) {
  const Adjacency out = ties_at(count, ties, false);
  enum : char { unseen, on_way, done };
  std::vector<char> state(count, unseen);
  std::vector<char> kept(ties.size(), 1);
  std::vector<std::pair<std::size_t, std::size_t>> way;  // node, next of its ties
  for (std::size_t start = 0; start < count; ++start) {
    if (state[start] != unseen) continue;
    state[start] = on_way;
    way.emplace_back(start, 0);
    while (!way.empty()) {
      auto& [node, next] = way.back();
      if (next == out[node].size()) {
        state[node] = done;
        way.pop_back();
        continue;
      }
      const std::size_t tie = out[node][next++];
      const std::size_t head = ties[tie].head;
      if (state[head] == on_way) {
        kept[tie] = 0;
      } else if (state[head] == unseen) {
        state[head] = on_way;
        way.emplace_back(head, 0);
      }
    }
  }
  std::vector<LayerTie> acyclic;
  for (std::size_t tie = 0; tie < ties.size(); ++tie) {
    if (kept[tie]) acyclic.push_back(ties[tie]);
  }
  return acyclic;
}

// The network simplex method over a spanning tree of tight ties (Gansner,
// Koutsofios, North and Vo, "A technique for drawing directed graphs",
// 1993): each tree tie's cut value says whether moving one side of the
// tree against the other lowers the cost; a tie of negative value leaves
// the tree for the loosest tie across the same cut the other way.
class Simplex {
 public:
  Simplex(std::size_t count, std::vector<LayerTie> ties)
      : count_(count), ties_(std::move(ties)), rows_(count, 0), ties_at_(ties_at(count, ties_)) {}

  std::vector<int> rows() && { return std::move(rows_); }

  void solve() {
    longest_path_rows();
    pull_down();
    feasible_tree();
    // Where every tie is tight the cost is 0, the least there is (a tree
    // of a family always). Each exchange lowers the cost or leaves it; the
    // search ends after work in proportion to the graph's size, so that a
    // long run of exchanges that leave it (and there can be many) costs no
    // more than that; the rows are then the best it found.
    bool tight = true;
    for (std::size_t tie = 0; tie < ties_.size() && tight; ++tie) tight = slack(tie) == 0;
    if (tight) return;
    work_left_ = work_per_item * static_cast<long>(count_ + ties_.size());
    while (work_left_ > 0) {
      const std::size_t leaving = negative_tree_tie();
      if (leaving == none) break;
      if (!exchange_for(leaving)) break;
    }
  }

 private:
  int slack(std::size_t tie) const {
    const LayerTie& t = ties_[tie];
    return rows_[t.head] - rows_[t.tail] - t.min_rows;
  }
  std::size_t other_end(std::size_t tie, std::size_t node) const {
    return ties_[tie].tail == node ? ties_[tie].head : ties_[tie].tail;
  }

  // Each node as low as its ties from above ask, in an order where every
  // tail comes before its heads.
  void longest_path_rows() {
    std::vector<std::size_t> waiting(count_, 0);
    for (const LayerTie& tie : ties_) ++waiting[tie.head];
    std::vector<std::size_t> ready;
    for (std::size_t node = 0; node < count_; ++node) {
      if (waiting[node] == 0) ready.push_back(node);
    }
    topological_.clear();
    while (!ready.empty()) {
      const std::size_t node = ready.back();
      ready.pop_back();
      topological_.push_back(node);
      for (const std::size_t tie : ties_at_[node]) {
        if (ties_[tie].tail != node) continue;
        const std::size_t head = ties_[tie].head;
        rows_[head] = std::max(rows_[head], rows_[node] + ties_[tie].min_rows);
        if (--waiting[head] == 0) ready.push_back(head);
      }
    }
  }

  // A node whose ties down weigh more than its ties up as low as its ties
  // down let it, from the bottom up: a start nearer the least cost, which
  // leaves the simplex fewer exchanges.
  void pull_down() {
    for (auto node = topological_.rbegin(); node != topological_.rend(); ++node) {
      long balance = 0;
      int lowest = std::numeric_limits<int>::max();
      for (const std::size_t tie : ties_at_[*node]) {
        const LayerTie& t = ties_[tie];
        if (t.tail == *node) {
          balance += t.weight;
          lowest = std::min(lowest, rows_[t.head] - t.min_rows);
        } else {
          balance -= t.weight;
        }
      }
      if (balance > 0) rows_[*node] = lowest;
    }
  }

  // A node's row while a tree grows: the tree's nodes are kept less the
  // shift of the tree so far, which moves them all at once.
  int row_now(std::size_t node) const {
    return rows_[node] + (component_[node] == growing_ ? shift_ : 0);
  }
  int slack_now(std::size_t tie) const {
    const LayerTie& t = ties_[tie];
    return row_now(t.head) - row_now(t.tail) - t.min_rows;
  }

  // Takes `node` into the growing tree, and every node reached from it over
  // ties that are tight; each tie to a node outside it a candidate for the
  // tree's next move: those that leave the tree by their tail's slack
  // shrinks as the tree moves down, those that enter it grows.
  void take_in(std::size_t node, std::size_t tree) {
    std::vector<std::size_t> stack = {node};
    rows_[node] -= shift_;
    component_[node] = tree;
    members_[tree].push_back(node);
    while (!stack.empty()) {
      const std::size_t at = stack.back();
      stack.pop_back();
      for (const std::size_t tie : ties_at_[at]) {
        const std::size_t other = other_end(tie, at);
        if (component_[other] == tree) continue;
        if (slack_now(tie) == 0) {
          rows_[other] -= shift_;
          component_[other] = tree;
          in_tree_[tie] = 1;
          members_[tree].push_back(other);
          stack.push_back(other);
          continue;
        }
        // Keyed by the slack at no shift, which the shift only moves.
        if (ties_[tie].tail == at) {
          leaving_.push({slack_now(tie) + shift_, tie});
        } else {
          entering_.push({slack_now(tie) - shift_, tie});
        }
      }
    }
  }

  // A spanning tree of tight ties for each set of joined nodes: grown from
  // its first node, and where it stops short, the tree moved up or down
  // until its loosest tie to a node outside it is tight.
  void feasible_tree() {
    component_.assign(count_, none);
    in_tree_.assign(ties_.size(), 0);
    for (std::size_t start = 0; start < count_; ++start) {
      if (component_[start] != none) continue;
      const std::size_t tree = members_.size();
      roots_.push_back(start);
      members_.emplace_back();
      growing_ = tree;
      shift_ = 0;
      leaving_ = {};
      entering_ = {};
      take_in(start, tree);
      for (;;) {
        // The loosest tie to a node outside, ties to nodes since taken in
        // left out.
        const auto outside = [&](auto& heap, bool tail_inside) {
          while (!heap.empty()) {
            const LayerTie& t = ties_[heap.top().second];
            if (component_[tail_inside ? t.head : t.tail] != tree) return true;
            heap.pop();
          }
          return false;
        };
        const bool leave = outside(leaving_, true);
        const bool enter = outside(entering_, false);
        if (!leave && !enter) break;
        const int down = leave ? leaving_.top().first - shift_ : std::numeric_limits<int>::max();
        const int up = enter ? entering_.top().first + shift_ : std::numeric_limits<int>::max();
        std::size_t tie = 0;
        if (down <= up) {
          tie = leaving_.top().second;
          shift_ += down;
        } else {
          tie = entering_.top().second;
          shift_ -= up;
        }
        const std::size_t other =
            component_[ties_[tie].tail] == tree ? ties_[tie].head : ties_[tie].tail;
        in_tree_[tie] = 1;
        take_in(other, tree);
      }
      for (const std::size_t node : members_[tree]) rows_[node] += shift_;
      growing_ = none;
      shift_ = 0;
    }
  }

  // The postorder numbers of the nodes of the subtree under `top`, from
  // `first` on, the lowest number in each subtree, the tie to each node's
  // parent, and every cut value of a tree tie in it: the weight of the ties
  // from its tail's side to its head's side less that of the ties the other
  // way. Over the nodes of a subtree, the sum of each node's outgoing less
  // incoming weight counts exactly the ties that leave the subtree less
  // those that enter it.
  void number_from(std::size_t top, std::size_t first) {
    std::size_t next = first;
    std::vector<std::pair<std::size_t, std::size_t>>& stack = stack_;
    stack.assign(1, {top, 0});
    low_[top] = next;
    while (!stack.empty()) {
      auto& [node, at] = stack.back();
      if (at < ties_at_[node].size()) {
        const std::size_t tie = ties_at_[node][at++];
        if (!in_tree_[tie] || tie == parent_tie_[node]) continue;
        const std::size_t child = other_end(tie, node);
        parent_tie_[child] = tie;
        low_[child] = next;
        stack.emplace_back(child, 0);
        continue;
      }
      const std::size_t done = node;
      stack.pop_back();
      lim_[done] = next;
      by_lim_[next] = done;
      ++next;
      const long below = balance_[done] + outgoing_[done];
      balance_[done] = 0;
      if (done == top) break;
      const std::size_t tie = parent_tie_[done];
      cut_[tie] = ties_[tie].tail == done ? below : -below;
      balance_[other_end(tie, done)] += below;
    }
  }

  // Numbers every tree from its root.
  void number_trees() {
    lim_.assign(count_, 0);
    low_.assign(count_, 0);
    parent_tie_.assign(count_, none);
    cut_.assign(ties_.size(), 0);
    balance_.assign(count_, 0);
    by_lim_.assign(count_, 0);
    outgoing_.assign(count_, 0);
    for (const LayerTie& tie : ties_) {
      outgoing_[tie.tail] += tie.weight;
      outgoing_[tie.head] -= tie.weight;
    }
    std::size_t first = 0;
    for (std::size_t tree = 0; tree < members_.size(); ++tree) {
      number_from(roots_[tree], first);
      first += members_[tree].size();
    }
  }

  void spend(std::size_t nodes) { work_left_ -= static_cast<long>(nodes); }

  bool in_subtree(std::size_t node, std::size_t top) const {
    return low_[top] <= lim_[node] && lim_[node] <= lim_[top];
  }

  std::size_t negative_tree_tie() {
    if (lim_.empty()) number_trees();
    // Of the first few negative ones from where the last search ended, the
    // most negative: fewer exchanges than the first one found.
    std::size_t best = none;
    int found = 0;
    std::size_t look = 0;
    for (; look < ties_.size() && found < search_size; ++look) {
      const std::size_t tie = (search_from_ + look) % ties_.size();
      if (!in_tree_[tie] || cut_[tie] >= 0) continue;
      ++found;
      if (best == none || cut_[tie] < cut_[best]) best = tie;
      if (found == search_size) search_from_ = tie + 1;
    }
    spend(look);
    return best;
  }

  // Exchanges the tree tie `leaving` for the loosest tie across its cut the
  // other way, moving the lower side of the cut so that that tie is tight.
  bool exchange_for(std::size_t leaving) {
    const LayerTie& left = ties_[leaving];
    const std::size_t below = parent_tie_[left.tail] == leaving ? left.tail : left.head;
    const bool tail_below = below == left.tail;
    std::size_t entering = none;
    // The ties across the cut have one end in the subtree below it.
    for (std::size_t lim = low_[below]; lim <= lim_[below]; ++lim) {
      const std::size_t node = by_lim_[lim];
      for (const std::size_t tie : ties_at_[node]) {
        if (in_tree_[tie]) continue;
        const std::size_t other = other_end(tie, node);
        if (in_subtree(other, below)) continue;
        // From the head's side to the tail's: into the subtree where the
        // leaving tie's tail is in it.
        if ((ties_[tie].head == node) != tail_below) continue;
        if (entering == none || slack(tie) < slack(entering)) entering = tie;
      }
    }
    if (entering == none) return false;
    spend(lim_[below] - low_[below] + 1);
    const int shift = tail_below ? -slack(entering) : slack(entering);
    for (std::size_t lim = low_[below]; lim <= lim_[below]; ++lim) rows_[by_lim_[lim]] += shift;
    // Only the subtree under the lowest node above both ends of the
    // entering tie changes its shape; its nodes keep their numbers' range.
    const std::size_t inside = tail_below ? ties_[entering].head : ties_[entering].tail;
    std::size_t top = other_end(entering, inside);
    while (!in_subtree(inside, top)) top = other_end(parent_tie_[top], top);
    in_tree_[leaving] = 0;
    in_tree_[entering] = 1;
    spend(lim_[top] - low_[top] + 1);
    number_from(top, low_[top]);
    return true;
  }

  std::size_t count_;
  std::vector<LayerTie> ties_;
  std::vector<int> rows_;
  Adjacency ties_at_;
  std::vector<std::size_t> topological_;
  // The spanning trees: each node's tree, the ties in a tree, each tree's
  // root and nodes.
  std::vector<std::size_t> component_;
  std::vector<char> in_tree_;
  std::vector<std::size_t> roots_;
  std::vector<std::vector<std::size_t>> members_;
  std::vector<std::size_t> lim_, low_, parent_tie_, by_lim_;
  std::vector<long> cut_, balance_, outgoing_;
  std::vector<std::pair<std::size_t, std::size_t>> stack_;
  std::size_t search_from_ = 0;
  long work_left_ = 0;
  // The tree that feasible_tree() grows, how far it has moved it, and the
  // ties out of it (by the slack at no shift) that could tighten next.
  std::size_t growing_ = none;
  int shift_ = 0;
  using Candidates = std::priority_queue<std::pair<int, std::size_t>,
                                         std::vector<std::pair<int, std::size_t>>, std::greater<>>;
  Candidates leaving_, entering_;
};

// The nodes in an order where every tail comes before its heads.
std::vector<std::size_t> top_down(std::size_t count, const std::vector<LayerTie>& ties) {
  const Adjacency out = ties_at(count, ties, false);
  std::vector<std::size_t> waiting(count, 0);
  for (const LayerTie& tie : ties) ++waiting[tie.head];
  std::vector<std::size_t> order;
  order.reserve(count);
  for (std::size_t node = 0; node < count; ++node) {
    if (waiting[node] == 0) order.push_back(node);
  }
  for (std::size_t at = 0; at < order.size(); ++at) {
    for (const std::size_t tie : out[order[at]]) {
      if (--waiting[ties[tie].head] == 0) order.push_back(ties[tie].head);
    }
  }
  return order;
}

// A node with a single tie costs nothing where it stands tight to the
// other end, whatever the rows of the rest: such nodes are taken off, over
// and over (a childless couple's partner from outside, then their couple's
// node; a line of ancestors that joins the family once), and come back
// tight once the rest has its rows. The nodes taken off, in order, each
// with its tie.
std::vector<std::pair<std::size_t, std::size_t>> take_off_loose_ends(
    std::size_t count, const std::vector<LayerTie>& ties, std::vector<char>& off) {
  const Adjacency at = ties_at(count, ties);
  std::vector<std::size_t> left(count);
  std::vector<std::size_t> ends;
  for (std::size_t node = 0; node < count; ++node) {
    left[node] = at[node].size();
    if (left[node] == 1) ends.push_back(node);
  }
  std::vector<char> gone(ties.size(), 0);
  std::vector<std::pair<std::size_t, std::size_t>> taken;
  for (std::size_t next = 0; next < ends.size(); ++next) {
    const std::size_t node = ends[next];
    if (off[node] || left[node] != 1) continue;
    const auto tie =
        *std::find_if(at[node].begin(), at[node].end(), [&](std::size_t t) { return !gone[t]; });
    gone[tie] = 1;
    off[node] = 1;
    taken.emplace_back(node, tie);
    const std::size_t other = ties[tie].tail == node ? ties[tie].head : ties[tie].tail;
    if (--left[other] == 1) ends.push_back(other);
  }
  return taken;
}

// A node, or a set of nodes held in one row by tight ties of no rows (a
// couple), whose ties from above weigh as much as those below costs the
// same wherever it stands between them: it goes as high as they let it,
// the sets taken from the top down.
void raise_free_nodes(std::vector<int>& rows, const std::vector<LayerTie>& ties) {
  const std::size_t count = rows.size();
  const auto slack = [&](const LayerTie& tie) {
    return rows[tie.head] - rows[tie.tail] - tie.min_rows;
  };
  std::vector<std::size_t> group(count);
  for (std::size_t node = 0; node < count; ++node) group[node] = node;
  const auto find = [&](std::size_t node) {
    while (group[node] != node) node = group[node] = group[group[node]];
    return node;
  };
  for (const LayerTie& tie : ties) {
    if (tie.min_rows == 0 && slack(tie) == 0) group[find(tie.tail)] = find(tie.head);
  }
  std::vector<std::pair<std::size_t, std::size_t>> in_set;
  std::vector<std::size_t> order;
  std::vector<char> seen(count, 0);
  for (const std::size_t node : top_down(count, ties)) {
    const std::size_t set = find(node);
    if (!seen[set]) order.push_back(set);
    seen[set] = 1;
    in_set.emplace_back(set, node);
  }
  const Adjacency members(count, in_set);
  const Adjacency at = ties_at(count, ties);
  for (const std::size_t set : order) {
    long up = 0;
    long down = 0;
    int room = std::numeric_limits<int>::max();
    for (const std::size_t node : members[set]) {
      for (const std::size_t t : at[node]) {
        const LayerTie& tie = ties[t];
        if (find(tie.tail) == set && find(tie.head) == set) continue;
        if (tie.head == node) {
          up += tie.weight;
          room = std::min(room, slack(tie));
        } else {
          down += tie.weight;
        }
      }
    }
    if (up == 0 || up != down || room == 0) continue;
    for (const std::size_t node : members[set]) rows[node] -= room;
  }
}

// Each set of nodes joined by ties with its highest node in row 0.
void normalise(std::vector<int>& rows, const std::vector<LayerTie>& ties) {
  std::vector<std::size_t> set(rows.size());
  for (std::size_t node = 0; node < rows.size(); ++node) set[node] = node;
  const auto find = [&](std::size_t node) {
    while (set[node] != node) node = set[node] = set[set[node]];
    return node;
  };
  for (const LayerTie& tie : ties) set[find(tie.tail)] = find(tie.head);
  std::vector<int> top(rows.size(), std::numeric_limits<int>::max());
  for (std::size_t node = 0; node < rows.size(); ++node) {
    top[find(node)] = std::min(top[find(node)], rows[node]);
  }
  for (std::size_t node = 0; node < rows.size(); ++node) rows[node] -= top[find(node)];
}

}  // namespace

std::vector<int> layer_rows(std::size_t count, const std::vector<LayerTie>& ties) {
  const std::vector<LayerTie> kept = without_loops(count, ties);
  std::vector<char> off(count, 0);
  const auto taken = take_off_loose_ends(count, kept, off);
  // The rest, numbered anew, goes to the simplex.
  std::vector<std::size_t> number(count, none);
  std::size_t core = 0;
  for (std::size_t node = 0; node < count; ++node) {
    if (!off[node]) number[node] = core++;
  }
  std::vector<char> taken_tie(kept.size(), 0);
  for (const auto& [node, tie] : taken) taken_tie[tie] = 1;
  std::vector<LayerTie> core_ties;
  for (std::size_t tie = 0; tie < kept.size(); ++tie) {
    if (taken_tie[tie]) continue;
    LayerTie t = kept[tie];
    t.tail = number[t.tail];
    t.head = number[t.head];
    core_ties.push_back(t);
  }
  Simplex simplex(core, std::move(core_ties));
  simplex.solve();
  const std::vector<int> core_rows = std::move(simplex).rows();
  std::vector<int> rows(count, 0);
  for (std::size_t node = 0; node < count; ++node) {
    if (!off[node]) rows[node] = core_rows[number[node]];
  }
  for (auto back = taken.rbegin(); back != taken.rend(); ++back) {
    const auto [node, tie] = *back;
    const LayerTie& t = kept[tie];
    rows[node] = node == t.head ? rows[t.tail] + t.min_rows : rows[t.head] - t.min_rows;
  }
  raise_free_nodes(rows, kept);
  normalise(rows, kept);
  return rows;
}

}  // namespace kinlist

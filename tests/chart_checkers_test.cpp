// The charts of --charts judged by two programs of others: the Nu HTML
// checker (npm's vnu-jar, run by Java) finds no error in any page of
// kinlist-charts, and Graphviz's dot, given the same people and ties as
// the family wall, draws no fewer crossings than the wall has. Each is
// skipped where its program is not installed, and fails instead where
// KINLIST_READERS_REQUIRED is set (by .ci/run, whose set-up installs both).
//
// The checker is found where .ci/setup installs it, in
// ${XDG_CACHE_HOME:-$HOME/.cache}/kinlist/vnu, or where KINLIST_VNU_JAR
// names it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "charts/wall_graph.h"
#include "charts/wall_layout.h"
#include "made_up_family.h"
#include "pages/labels.h"
#include "people/family_reader.h"
#include "readers.h"
#include "test_support.h"
#include "wall_families.h"

namespace kinlist::testing {
namespace {

namespace fs = std::filesystem;

fs::path vnu_jar() {
  if (const char* named = std::getenv("KINLIST_VNU_JAR"); named != nullptr && *named != '\0') {
    return named;
  }
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  const fs::path base = cache != nullptr && *cache != '\0' ? fs::path(cache)
                        : home != nullptr                  ? fs::path(home) / ".cache"
                                                           : fs::path();
  return base / "kinlist" / "vnu" / "node_modules" / "vnu-jar" / "build" / "dist" / "vnu.jar";
}

// The pages of a family in a folder, charted by the real kinlist.
fs::path charted(const TempDir& dir, const std::string& name,
                 const std::vector<MadeUpPage>& pages) {
  const fs::path folder = dir / name;
  fs::create_directory(folder);
  for (const MadeUpPage& page : pages) write_file(folder / page.name, page.bytes);
  const ProcessResult run = run_process({kinlist_binary(), "--charts", "-C", folder.string()}, {});
  EXPECT_EQ(run.status, 0) << run.err;
  return folder / "kinlist-charts";
}

std::vector<MadeUpPage> pages_in(const fs::path& folder) {
  std::vector<MadeUpPage> pages;
  for (const auto& entry : fs::directory_iterator(folder)) {
    pages.push_back({entry.path().filename().string(), read_file(entry.path())});
  }
  return pages;
}

// Pages whose names a browser would read otherwise if kinlist did not
// escape them, each linking the next as a parent.
std::vector<MadeUpPage> odd_names() {
  const std::vector<std::string> names = {"1850-01-01_jos\xC3\xA9_m\xC3\xBCller.htm",
                                          "1851_jan&grietje.htm",
                                          "1852_#2.htm",
                                          "1853_<b>bold.htm",
                                          "1854_a\"b.htm",
                                          "1855_100%.htm"};
  std::vector<MadeUpPage> pages;
  for (std::size_t at = 0; at < names.size(); ++at) {
    std::string page = "<TITLE>Person " + std::to_string(at) + " (18" + std::to_string(50 + at) +
                       "-1900)</TITLE>\n";
    if (at + 1 < names.size()) {
      page += "<b>parents</b>\n<a href=\"" + names[at + 1] + "\">father</a>\n<BR>\nMaria " +
              std::to_string(at) + ", no page\n<BR>\n<HR>\n";
    }
    pages.push_back({names[at], page});
  }
  return pages;
}

TEST(ChartCheckersTest, TheNuHtmlCheckerFindsNoErrorInAnyPageOfTheCharts) {
  const std::string java = program_on_path("java");
  const fs::path jar = vnu_jar();
  SKIP_UNLESS_INSTALLED(!java.empty() && fs::exists(jar),
                        "the Nu HTML checker is not installed (Debian's default-jre-headless, "
                        "npm's vnu-jar in " +
                            jar.string() +
                            " or where KINLIST_VNU_JAR names it; .ci/setup "
                            "installs both)");
  TempDir dir;
  const std::vector<fs::path> folders = {
      charted(dir, "example", pages_in(source_dir() / "examples" / "family")),
      charted(dir, "made-up", made_up_family(1500, 1)),
      charted(dir, "odd-names", odd_names()),
  };
  std::vector<std::string> argv = {java, "-jar", jar.string(), "--errors-only", "--also-check-css"};
  std::size_t pages = 0;
  for (const fs::path& folder : folders) {
    for (const std::string& name : list_dir(folder)) {
      if (!name.ends_with(".htm") && !name.ends_with(".css")) continue;
      argv.push_back((folder / name).string());
      pages += name.ends_with(".htm");
    }
  }
  ProcessOptions options;
  options.timeout_seconds = 300;
  const ProcessResult check = run_process(argv, options);
  EXPECT_EQ(check.status, 0) << check.err << check.out;
  EXPECT_EQ(check.err + check.out, "") << "the checker's errors";
  EXPECT_GT(pages, 1000u);
}

// The same people and ties as the wall, for dot: a box for each person, a
// point for each couple between its partners in their rank, lines from it
// (from a parent alone, from the parent's box) to the children.
std::string dot_graph(const Family& family) {
  std::string dot =
      "digraph wall {\n node [shape=box, width=1.6, height=0.6, fixedsize=true, label=\"\"];\n";
  for (PersonIndex person = 0; person < family.people.size(); ++person) {
    dot += " p" + std::to_string(person) + ";\n";
  }
  std::vector<int> marriages(family.people.size(), 0);
  for (CoupleIndex at = 0; at < family.couples.size(); ++at) {
    const Couple& couple = family.couples[at];
    std::string from = "u" + std::to_string(at);
    if (couple.second && *couple.second != couple.first) {
      std::size_t a = couple.first, b = *couple.second;
      // A person's partners on either side in turn, as the wall has them.
      if (marriages[a]++ % 2 == 1) std::swap(a, b);
      const std::string pa = "p" + std::to_string(a), pb = "p" + std::to_string(b);
      dot += " " + from + " [shape=point, width=0.05];\n {rank=same; " + pa + "; " + from + "; " +
             pb + ";}\n " + pa + " -> " + from + " [dir=none];\n " + from + " -> " + pb +
             " [dir=none];\n";
    } else {
      from = "p" + std::to_string(couple.first);
    }
    for (const PersonIndex child : couple.children) {
      dot += " " + from + " -> p" + std::to_string(child) + ";\n";
    }
  }
  return dot + "}\n";
}

// The crossings of dot's drawing, counted as the wall counts its own: each
// line between ranks cut into its parts between neighbouring ranks, each
// part from where the line meets the upper rank to where it meets the
// lower (the line's spline read as the polygon of its control points). A
// line within a rank (between partners and their couple's point), where it
// passes others of the rank, is drawn as an arc above them, as the wall's
// brackets run below: it crosses each part that comes down to a node
// between its ends, and each such line of the rank whose ends alternate
// with its own.
long dot_crossings(const std::string& plain) {
  std::map<std::string, std::pair<double, double>> place;
  std::vector<double> ranks;
  struct Line {
    std::string tail, head;
    std::vector<std::pair<double, double>> points;
  };
  std::vector<Line> lines;
  std::istringstream in(plain);
  for (std::string text; std::getline(in, text);) {
    std::istringstream words(text);
    std::string kind;
    words >> kind;
    if (kind == "node") {
      std::string name;
      double x = 0, y = 0;
      words >> name >> x >> y;
      place[name] = {x, y};
      ranks.push_back(y);
    } else if (kind == "edge") {
      Line line;
      int count = 0;
      words >> line.tail >> line.head >> count;
      for (int at = 0; at < count; ++at) {
        double x = 0, y = 0;
        words >> x >> y;
        line.points.emplace_back(x, y);
      }
      lines.push_back(line);
    }
  }
  std::sort(ranks.begin(), ranks.end(), std::greater<>());
  ranks.erase(std::unique(ranks.begin(), ranks.end(),
                          [](double a, double b) { return std::fabs(a - b) < 1e-3; }),
              ranks.end());
  const auto rank_of = [&](double y) {
    for (std::size_t rank = 0; rank < ranks.size(); ++rank) {
      if (std::fabs(ranks[rank] - y) < 1e-3) return static_cast<int>(rank);
    }
    return -1;
  };
  std::vector<GapLine> parts;
  std::vector<GapLine> within;  // a rank's lines: `gap` the rank, `top` and `bottom` its ends
  for (const Line& line : lines) {
    const auto [tail_x, tail_y] = place[line.tail];
    const auto [head_x, head_y] = place[line.head];
    const int top = rank_of(tail_y), bottom = rank_of(head_y);
    if (top == bottom) {
      within.push_back({top, std::min(tail_x, head_x), std::max(tail_x, head_x)});
      continue;
    }
    const auto x_at = [&](double y) {
      for (std::size_t at = 0; at + 1 < line.points.size(); ++at) {
        const auto [x0, y0] = line.points[at];
        const auto [x1, y1] = line.points[at + 1];
        if ((y0 - y) * (y1 - y) <= 0 && y0 != y1) return x0 + (x1 - x0) * (y - y0) / (y1 - y0);
      }
      return line.points.back().first;
    };
    double from = tail_x;
    for (int rank = top + 1; rank <= bottom; ++rank) {
      const double to = rank == bottom ? head_x : x_at(ranks[static_cast<std::size_t>(rank)]);
      parts.push_back({rank, from, to});
      from = to;
    }
  }
  long crossings = count_crossings(parts);
  const auto inside = [](double x, const GapLine& arc) {
    return x > arc.top + 1e-3 && x < arc.bottom - 1e-3;
  };
  for (const GapLine& arc : within) {
    for (const GapLine& part : parts) crossings += part.gap == arc.gap && inside(part.bottom, arc);
    for (const GapLine& other : within) {
      crossings +=
          other.gap == arc.gap && inside(other.top, arc) && other.bottom > arc.bottom + 1e-3;
    }
  }
  return crossings;
}

Family family_from_pages(const std::vector<MadeUpPage>& made_up) {
  std::vector<PageText> pages;
  for (const MadeUpPage& page : made_up) {
    if (page.name.ends_with(".htm") && page.name != "leeg.htm")
      pages.push_back({page.name, page.bytes});
  }
  std::sort(pages.begin(), pages.end(),
            [](const PageText& a, const PageText& b) { return a.name < b.name; });
  return read_family(pages, LabelSet{});
}

TEST(ChartCheckersTest, TheWallCrossesNoMoreLinesThanDotDrawingTheSameTies) {
  const std::string dot = program_on_path("dot");
  SKIP_UNLESS_INSTALLED(!dot.empty(), "Graphviz's dot is not installed (Debian package graphviz)");
  struct Case {
    std::string label;
    Family family;
    bool tree;
  };
  std::vector<Case> cases;
  for (const WallFamily& family : wall_families()) {
    cases.push_back({family.label, family_of(family.names, family.couples), family.tree});
  }
  cases.push_back({"the example family",
                   family_from_pages(pages_in(source_dir() / "examples" / "family")), false});
  cases.push_back(
      {"a made-up family of 1,500 people", family_from_pages(made_up_family(1500, 1)), false});
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    write_file(dir / "wall.dot", dot_graph(c.family));
    const ProcessResult drawn = run_process({dot, "-Tplain", (dir / "wall.dot").string()}, {});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const long theirs = dot_crossings(drawn.out);
    const long ours = wall_crossings(lay_out_wall(c.family));
    EXPECT_LE(ours, theirs) << "dot crosses " << theirs;
    if (c.tree) {
      EXPECT_EQ(ours, 0);
    }
    std::printf("%s: the wall %ld crossings, dot %ld\n", c.label.c_str(), ours, theirs);
  }
}

}  // namespace
}  // namespace kinlist::testing

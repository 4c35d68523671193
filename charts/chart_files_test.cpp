#include "charts/chart_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dom_tree.h"
#include "pages/labels.h"
#include "people/family_reader.h"
#include "test_support.h"

namespace kinlist {
namespace {

using testing::DomNode;
using testing::elements_named;
using testing::text_of;

// The pages of a folder of the sources, read as a run reads them.
std::vector<PageText> pages_of_folder(const std::filesystem::path& folder) {
  std::vector<PageText> pages;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".htm") && name != "leeg.htm") {
      pages.push_back({name, testing::read_file(entry.path())});
    }
  }
  std::sort(pages.begin(), pages.end(),
            [](const PageText& a, const PageText& b) { return a.name < b.name; });
  return pages;
}

std::vector<PageText> example_pages() {
  return pages_of_folder(testing::source_dir() / "examples" / "family");
}

LabelSet family_labels() {
  LabelSet labels;
  labels.title_text = "De Vries family";
  labels.subtitle_text = "Friesland and Groningen";
  return labels;
}

// The charts of a family, each file parsed as the tree it is written as.
class Charts {
 public:
  Charts(const std::vector<PageText>& pages, int generations)
      : Charts(pages, ChartOptions{generations}) {}
  Charts(const std::vector<PageText>& pages, const ChartOptions& options)
      : files_(chart_files(read_family(pages, family_labels()), family_labels(), options)) {}

  const std::vector<ChartFile>& files() const { return files_; }

  const DomNode& chart(const std::string& name) {
    auto& dom = parsed_[name];
    if (!dom) {
      const auto file = std::find_if(files_.begin(), files_.end(),
                                     [&](const ChartFile& chart) { return chart.name == name; });
      if (file == files_.end()) throw std::runtime_error("no chart " + name);
      dom = testing::parse_dom(file->bytes);
    }
    return *dom;
  }

 private:
  std::vector<ChartFile> files_;
  std::map<std::string, std::unique_ptr<DomNode>> parsed_;
};

// What a box says: the name, and after a comma the life span.
std::string box_words(const DomNode& box) {
  const DomNode* name = with_class(box, "name");
  const DomNode* years = with_class(box, "years");
  std::string words = name ? text_of(*name) : "(no name)";
  if (years) words += ", " + text_of(*years);
  return words;
}

// The places of a chart's pedigree by their numbers (1 the chart's own
// person, 2n and 2n + 1 the parents of n), each with what its box says.
// The numbers are the boxes' ids; each box's parents must stand in the list
// nested in its item, the first above the second.
std::map<int, std::string> pedigree_places(const DomNode& chart) {
  std::map<int, std::string> places;
  const DomNode* pedigree = with_class(chart, "pedigree");
  if (!pedigree) return places;
  for (const DomNode* box : elements_named(*pedigree, "div")) {
    const int number = std::stoi(box->attribute("id").substr(1));
    places[number] = box_words(*box);
    const DomNode& item = *box->parent;
    const auto lists = elements_named(item, "ul");
    if (lists.empty()) continue;
    int expected = 2 * number;
    for (const DomNode* parent : testing::child_elements(*lists.front())) {
      const DomNode* parent_box = testing::child_elements(*parent).front();
      const int parent_number = std::stoi(parent_box->attribute("id").substr(1));
      EXPECT_GE(parent_number, expected) << "the parents of " << number << " in order";
      EXPECT_LE(parent_number, 2 * number + 1);
      expected = parent_number + 1;
    }
  }
  return places;
}

// The example family, with one page more: Gerrit Bos's father, whose page
// has no date label, so that it sorts after his son's, and who names his
// own parents.
std::vector<PageText> example_with_a_parent_sorting_after_the_child() {
  std::vector<PageText> pages = example_pages();
  for (PageText& page : pages) {
    if (page.name != "1845-02-19_gerrit_bos.htm") continue;
    const std::string link = "1817-06-12_hendrik_bos.htm";
    page.text.replace(page.text.find(link), link.size(), "hendrik_bos.htm");
  }
  pages.push_back({"hendrik_bos.htm",
                   "<TITLE>Hendrik Gerrits Bos (1817-1880)</TITLE>\n<b>parents</b>\n"
                   "Gerrit Hendriks Bos (1790-1850)\n<BR>\nNeeltje Rozema\n<BR>\n<HR>\n"});
  return pages;
}

struct RootCase {
  const char* label;
  std::vector<PageText> pages;
  int generations;
  std::string root;
  std::map<int, std::string> places;
};

// Anna's ancestors, place by place: her parents were second cousins, so
// Jacob Visser and Maaike Smit stand twice.
const std::map<int, std::string> anna_places = {
    {1, "Anna Grietje de Vries, 1926-2011"},
    {2, "Jan Pieters de Vries, 1898-1969"},
    {3, "Grietje Klazes Mulder, 1900-1985"},
    {4, "Pieter Sjoerds de Vries, 1871-1940"},
    {5, "Hendrikje Gerrits Bos, 1873-1951"},
    {6, "Klaas Willems Mulder, 1868-1933"},
    {7, "Aaltje Bakker"},
    {8, "Sjoerd Douwes de Vries, 1840-1912"},
    {9, "Trijntje Jacobs Visser, 1843-1918"},
    {10, "Gerrit Hendriks Bos, 1845-1910"},
    {12, "Willem Klazes Mulder, 1838-1901"},
    {13, "Geesje Jacobs Visser, 1841-1920"},
    {16, "Douwe Wiebes de Vries, 1808-1877"},
    {17, "Antje Ates Hoekstra, 1811-1879"},
    {18, "Jacob Martens Visser, 1811-1880"},
    {19, "Maaike Harmens Smit, 1815-1889"},
    {20, "Hendrik Gerrits Bos"},
    {21, "Jantje Kamp"},
    {24, "Klaas Willems Mulder"},
    {25, "Neeltje Dijkstra"},
    {26, "Jacob Martens Visser, 1811-1880"},
    {27, "Maaike Harmens Smit, 1815-1889"},
    {32, "Wiebe Douwes de Vries, 1779-1844"},
    {33, "Sytske Jans"},
    {34, "Ate Hoekstra"},
    {35, "Grietje Sipkes"},
    {36, "Marten Jacobs Visser"},
    {37, "Trijntje Klazes"},
    {38, "Harm Jans Smit"},
    {39, "Jeltje Post"},
};

std::map<int, std::string> with(std::map<int, std::string> places,
                                const std::map<int, std::string>& more) {
  for (const auto& [number, words] : more) places[number] = words;
  return places;
}

TEST(ChartFilesTest, EachChartShowsTheAncestorsAtTheirPlaces) {
  const std::vector<RootCase> cases = {
      {"the newest page", example_pages(), 6, "1926-08-19_anna_de_vries.htm", anna_places},
      {"her father",
       example_pages(),
       6,
       "1898-03-14_jan_de_vries.htm",
       {{1, "Jan Pieters de Vries, 1898-1969"},
        {2, "Pieter Sjoerds de Vries, 1871-1940"},
        {3, "Hendrikje Gerrits Bos, 1873-1951"},
        {4, "Sjoerd Douwes de Vries, 1840-1912"},
        {5, "Trijntje Jacobs Visser, 1843-1918"},
        {6, "Gerrit Hendriks Bos, 1845-1910"},
        {8, "Douwe Wiebes de Vries, 1808-1877"},
        {9, "Antje Ates Hoekstra, 1811-1879"},
        {10, "Jacob Martens Visser, 1811-1880"},
        {11, "Maaike Harmens Smit, 1815-1889"},
        {12, "Hendrik Gerrits Bos"},
        {13, "Jantje Kamp"},
        {16, "Wiebe Douwes de Vries, 1779-1844"},
        {17, "Sytske Jans"},
        {18, "Ate Hoekstra"},
        {19, "Grietje Sipkes"},
        {20, "Marten Jacobs Visser"},
        {21, "Trijntje Klazes"},
        {22, "Harm Jans Smit"},
        {23, "Jeltje Post"},
        {32, "Douwe Wiebes"},
        {33, "Aukje Sipkes"}}},
      {"the oldest page, whose parents have no page",
       example_pages(),
       6,
       "1779-10-03_wiebe_de_vries.htm",
       {{1, "Wiebe Douwes de Vries, 1779-1844"}, {2, "Douwe Wiebes"}, {3, "Aukje Sipkes"}}},
      {"a page whose second parent has none",
       example_pages(),
       6,
       "1873-02-11_hendrikje_bos.htm",
       {{1, "Hendrikje Gerrits Bos, 1873-1951"},
        {2, "Gerrit Hendriks Bos, 1845-1910"},
        {4, "Hendrik Gerrits Bos"},
        {5, "Jantje Kamp"}}},
      {"two generations",
       example_pages(),
       2,
       "1926-08-19_anna_de_vries.htm",
       {{1, "Anna Grietje de Vries, 1926-2011"},
        {2, "Jan Pieters de Vries, 1898-1969"},
        {3, "Grietje Klazes Mulder, 1900-1985"}}},
      {"ten generations: Wiebe's parents at the seventh", example_pages(), 10,
       "1926-08-19_anna_de_vries.htm",
       with(anna_places, {{64, "Douwe Wiebes"}, {65, "Aukje Sipkes"}})},
      {"a parent whose page sorts after the child's",
       example_with_a_parent_sorting_after_the_child(), 6, "1926-08-19_anna_de_vries.htm",
       with(anna_places, {{20, "Hendrik Gerrits Bos, 1817-1880"},
                          {40, "Gerrit Hendriks Bos, 1790-1850"},
                          {41, "Neeltje Rozema"}})},
  };
  for (const RootCase& c : cases) {
    SCOPED_TRACE(c.label);
    Charts charts(c.pages, c.generations);
    EXPECT_EQ(pedigree_places(charts.chart(c.root)), c.places);
  }
}

TEST(ChartFilesTest, ASharedAncestorIsMarkedAtEachPlaceAndDrawnAtTheFirst) {
  Charts charts(example_pages(), 6);
  const DomNode& anna = charts.chart("1926-08-19_anna_de_vries.htm");
  std::map<std::string, const DomNode*> boxes;
  for (const DomNode* box : elements_named(*with_class(anna, "pedigree"), "div")) {
    boxes[box->attribute("id")] = box;
  }
  const struct {
    const char* first;
    const char* again;
    const char* chart;
  } shared[] = {{"a18", "a26", "1811-12-02_jacob_visser.htm"},
                {"a19", "a27", "1815-06-09_maaike_smit.htm"}};
  for (const auto& person : shared) {
    SCOPED_TRACE(person.first);
    const DomNode& first = *boxes.at(person.first);
    const DomNode& again = *boxes.at(person.again);
    for (const DomNode* box : {&first, &again}) {
      ASSERT_NE(with_class(*box, "shared"), nullptr);
      EXPECT_EQ(text_of(*with_class(*box, "shared")), "2\xC3\x97");
    }
    EXPECT_EQ(with_class(first, "name")->attribute("href"), person.chart);
    EXPECT_EQ(with_class(again, "name")->attribute("href"), std::string("#") + person.first);
    EXPECT_TRUE(elements_named(*first.parent, "ul").size() == 1) << "the ancestry, at the first";
    EXPECT_TRUE(elements_named(*again.parent, "ul").empty()) << "not drawn again";
  }
  int marked = 0;
  for (const auto& [id, box] : boxes) marked += with_class(*box, "shared") != nullptr;
  EXPECT_EQ(marked, 4) << "no one else stands twice";
}

// The words of an element as a reader reads them, less the small links to
// the pages: its texts joined, blanks collapsed.
std::string words_of(const DomNode& node) {
  std::string words;
  for (const DomNode* text : testing::nodes_in_order(node)) {
    if (!text->is_text()) continue;
    const DomNode* small = testing::enclosing(*text, "span");
    if (small && small->attribute("class") == "page") continue;
    words += text->text;
  }
  std::string collapsed;
  for (const char c : words) {
    const bool blank = c == ' ' || c == '\n' || c == '\r';
    if (blank && (collapsed.empty() || collapsed.back() == ' ')) continue;
    if (c == ',' && !collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
    collapsed += blank ? ' ' : c;
  }
  if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  return collapsed;
}

// The way down of a chart as an outline: each couple's line, and under it
// its children, each with their own couples, two blanks deeper a level.
void outline_families(const DomNode& families, const std::string& indent,
                      std::vector<std::string>& lines) {
  for (const DomNode* family : testing::child_elements(families)) {
    for (const DomNode* part : testing::child_elements(*family)) {
      if (part->attribute("class") == "couple") lines.push_back(indent + words_of(*part));
      if (part->attribute("class") != "children") continue;
      for (const DomNode* child : testing::child_elements(*part)) {
        std::string line = indent + "  ";
        for (const auto& node : child->children) {
          if (!node->is_text() && node->attribute("class") == "families") break;
          line += node->is_text() ? node->text : words_of(*node);
        }
        lines.push_back(line.substr(0, line.find_last_not_of(" \r\n") + 1));
        for (const DomNode* inner : testing::child_elements(*child)) {
          if (inner->attribute("class") == "families")
            outline_families(*inner, indent + "    ", lines);
        }
      }
    }
  }
}

std::vector<std::string> way_down(const DomNode& chart) {
  std::vector<std::string> lines;
  const DomNode* down = with_class(chart, "down");
  if (down) outline_families(*with_class(*down, "families"), "", lines);
  return lines;
}

// A man married twice, with children of both marriages and descendants
// four generations deep.
const std::vector<PageText> two_marriages = {
    {"1900-01-01_jan_bakker.htm",
     "<TITLE>Jan Bakker (1900-1970)</TITLE>\n<b>married with</b><BR>\n"
     "<a href=\"1902-02-02_aaltje_smit.htm\">Aaltje Smit</a>, 3 May 1925 in Leiden "
     "(<a href=\"1925-05-03_wedding.htm\">the wedding</a>)<BR>\n"
     "Grietje Post (1905-1990), about 1940<BR>\n<HR>\n<b>children</b><BR>\n"
     "<a href=\"1926-06-01_piet_bakker.htm\">Piet</a><BR>\n"
     "<a href=\"1941-07-01_klaas_bakker.htm\">Klaas</a><BR>\n<HR>\n"},
    {"1902-02-02_aaltje_smit.htm",
     "<TITLE>Aaltje Smit (1902-1938)</TITLE>\n<b>married with</b><BR>\n"
     "<a href=\"1900-01-01_jan_bakker.htm\">Jan Bakker</a><BR>\n<HR>\n"},
    {"1925-05-03_wedding.htm",
     "<TITLE>Wedding of Jan and Aaltje</TITLE>\n<P><a href=\"1900-01-01_jan_bakker.htm\">Jan</a> "
     "and <a href=\"1902-02-02_aaltje_smit.htm\">Aaltje</a>\n"},
    {"1926-06-01_piet_bakker.htm",
     "<TITLE>Piet Bakker (1926-2000)</TITLE>\n<b>parents</b>\n"
     "<a href=\"1900-01-01_jan_bakker.htm\">Jan Bakker</a><BR>\n"
     "<a href=\"1902-02-02_aaltje_smit.htm\">Aaltje Smit</a><BR>\n<HR>\n"
     "<b>married with</b><BR>\nRia Vos, 1949<BR>\n<HR>\n<b>children</b><BR>\n"
     "<a href=\"1950-01-01_anna_bakker.htm\">Anna</a><BR>\n<HR>\n"},
    {"1941-07-01_klaas_bakker.htm",
     "<TITLE>Klaas Bakker (1941-)</TITLE>\n<b>parents</b>\n"
     "<a href=\"1900-01-01_jan_bakker.htm\">Jan Bakker</a><BR>\nGrietje Post<BR>\n<HR>\n"},
    {"1950-01-01_anna_bakker.htm",
     "<TITLE>Anna Bakker (1950-)</TITLE>\n<b>parents</b>\n"
     "<a href=\"1926-06-01_piet_bakker.htm\">Piet Bakker</a><BR>\nRia Vos<BR>\n<HR>\n"
     "<b>children</b><BR>\n<a href=\"1975-01-01_kees_de_wit.htm\">Kees</a><BR>\n<HR>\n"},
    {"1975-01-01_kees_de_wit.htm",
     "<TITLE>Kees de Wit (1975-)</TITLE>\n<b>parents</b>\nHans de Wit<BR>\n"
     "<a href=\"1950-01-01_anna_bakker.htm\">Anna Bakker</a><BR>\n<HR>\n"
     "<b>married with</b><BR>\nEls Jansen<BR>\n<HR>\n<b>children</b><BR>\n"
     "Bram, born 2001<BR>\n<HR>\n"},
};

TEST(ChartFilesTest, TheWayDownShowsEachMarriageWithItsChildrenThreeGenerationsDeep) {
  Charts charts(two_marriages, 6);
  const DomNode& jan = charts.chart("1900-01-01_jan_bakker.htm");
  EXPECT_EQ(
      way_down(jan),
      (std::vector<std::string>{
          "married with Aaltje Smit, 1902-1938, 3 May 1925 in Leiden, Wedding of Jan and Aaltje",
          "  Piet Bakker, 1926-2000",
          "    married with Ria Vos, 1949",
          "      Anna Bakker, b. 1950",
          "        with Hans de Wit",
          "          Kees de Wit, b. 1975",
          "            married with Els Jansen",
          "married with Grietje Post, 1905-1990, about 1940",
          "  Klaas Bakker, b. 1941",
      }))
      << "Bram, of the fourth generation, stands in Kees's chart";
  EXPECT_EQ(way_down(charts.chart("1975-01-01_kees_de_wit.htm")),
            (std::vector<std::string>{"married with Els Jansen", "  Bram, b. 2001"}));

  // Each partner and child links their chart, a wedding its own.
  std::vector<std::string> targets;
  for (const DomNode* link : elements_named(*with_class(jan, "down"), "a")) {
    if (link->attribute("class") != "to-page") targets.push_back(link->attribute("href"));
  }
  EXPECT_EQ(targets, (std::vector<std::string>{
                         "1902-02-02_aaltje_smit.htm", "1925-05-03_wedding.htm",
                         "1926-06-01_piet_bakker.htm", "1950-01-01_anna_bakker.htm",
                         "1975-01-01_kees_de_wit.htm", "1941-07-01_klaas_bakker.htm"}));
}

// What the relationship section of a chart says, part by part: each
// sentence; each common ancestor and each line down, its label and the
// names it lists (a link or a name that links nothing, its chart's own
// person or someone without a page). Every link leads to a chart of the
// folder.
std::vector<std::string> relationship_words(Charts& charts, const std::string& name) {
  std::vector<std::string> words;
  const DomNode* section = with_class(charts.chart(name), "relation");
  if (!section) return words;
  for (const DomNode* element : testing::nodes_in_order(*section)) {
    if (element->is_text()) continue;
    if (has_class(*element, "kin")) words.push_back(text_of(*element));
    const bool ancestors = has_class(*element, "ancestors");
    if (!ancestors && !has_class(*element, "line")) continue;
    std::string part = text_of(*with_class(*element, "label"));
    const char* between = " ";
    for (const DomNode* person : testing::nodes_in_order(*element)) {
      if (person->is_text() || (person->name != "a" && !has_class(*person, "name")) ||
          enclosing(*person, "p") == with_class(*element, "label"))
        continue;
      part += between + text_of(*person);
      between = ", ";
      if (person->name != "a") continue;
      const std::string target = person->attribute("href");
      EXPECT_NO_THROW(charts.chart(target)) << name << " links " << target;
    }
    words.push_back(part);
  }
  return words;
}

TEST(ChartFilesTest, EachChartSaysHowItsPersonIsRelatedToTheRootAndShowsThePath) {
  Charts example(example_pages(), 6);
  EXPECT_EQ(relationship_words(example, "1926-08-19_anna_de_vries.htm"),
            (std::vector<std::string>{
                "The charts say how everyone is related to Anna Grietje de Vries."}));
  EXPECT_EQ(relationship_words(example, "1811-12-02_jacob_visser.htm"),
            (std::vector<std::string>{
                "Jacob Martens Visser is the great-great-grandparent of Anna Grietje de Vries.",
                "Common ancestor: Jacob Martens Visser",
                ("The line down to Anna Grietje de Vries: Geesje Jacobs Visser, Klaas Willems "
                 "Mulder, Grietje Klazes Mulder, Anna Grietje de Vries"),
                ("Jacob Martens Visser is also the great-great-grandparent of Anna Grietje de "
                 "Vries."),
                "Common ancestor: Jacob Martens Visser",
                ("The line down to Anna Grietje de Vries: Trijntje Jacobs Visser, Pieter Sjoerds "
                 "de Vries, Jan Pieters de Vries, Anna Grietje de Vries"),
            }));

  // Another root, and the second way that the cousins' marriage gives.
  Charts from_jan(example_pages(), ChartOptions{6, "1898-03-14_jan_de_vries.htm"});
  EXPECT_EQ(relationship_words(from_jan, "1926-08-19_anna_de_vries.htm"),
            (std::vector<std::string>{
                "Anna Grietje de Vries is the child of Jan Pieters de Vries.",
                "Common ancestor: Jan Pieters de Vries",
                "The line down to Anna Grietje de Vries: Anna Grietje de Vries",
                ("Anna Grietje de Vries is also the second cousin once removed of Jan Pieters "
                 "de Vries."),
                "Common ancestors: Jacob Martens Visser, Maaike Harmens Smit",
                ("The line down to Jan Pieters de Vries: Trijntje Jacobs Visser, Pieter Sjoerds "
                 "de Vries, Jan Pieters de Vries"),
                ("The line down to Anna Grietje de Vries: Geesje Jacobs Visser, Klaas Willems "
                 "Mulder, Grietje Klazes Mulder, Anna Grietje de Vries"),
            }));

  // A marriage that joins, and no tie at all.
  Charts bakkers(pages_of_folder(testing::source_dir() / "tests" / "families" / "half_siblings"),
                 6);
  EXPECT_EQ(relationship_words(bakkers, "1838-08-08_klaske_dijkstra.htm"),
            (std::vector<std::string>{
                ("Klaske Dijkstra is the spouse of the grandparent's sibling of Jan Hendriks "
                 "Bakker."),
                "Married: Sietse Hendriks Bakker, Klaske Dijkstra",
                "Common ancestor: Hendrik Sipkes Bakker",
                ("The line down to Jan Hendriks Bakker: Jan Hendriks Bakker, Hendrik Jans Bakker, "
                 "Jan Hendriks Bakker"),
                "The line down to Sietse Hendriks Bakker: Sietse Hendriks Bakker",
            }));
  EXPECT_EQ(relationship_words(bakkers, "1840-04-04_marten_visser.htm"),
            (std::vector<std::string>{"Marten Jacobs Visser and Jan Hendriks Bakker are not "
                                      "related, as far as the pages tell."}));
}

TEST(ChartFilesTest, EveryPersonWithAPageAndEveryEventPageHasAChart) {
  Charts charts(example_pages(), 6);
  std::vector<std::string> names;
  for (const ChartFile& file : charts.files()) {
    names.push_back(file.name);
    EXPECT_TRUE(file.bytes.ends_with("\r\n")) << file.name;
    std::size_t feeds = 0;
    std::size_t line_ends = 0;
    for (std::size_t at = 0; at < file.bytes.size(); ++at) {
      if (file.bytes[at] != '\n') continue;
      ++feeds;
      line_ends += at > 0 && file.bytes[at - 1] == '\r';
    }
    EXPECT_EQ(line_ends, feeds) << file.name << ": every line ends with CR LF";
  }
  std::vector<std::string> expected;
  for (const PageText& page : example_pages()) expected.push_back(page.name);
  expected.push_back("charts.css");
  expected.push_back("family.htm");
  expected.push_back("index.htm");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected) << "the pages of people and of events alike, in name order";
}

TEST(ChartFilesTest, AnEventPagesChartListsThePeopleItLinks) {
  Charts charts(example_pages(), 6);
  const DomNode& wedding = charts.chart("1923-06-02_wedding_jan_and_grietje.htm");
  EXPECT_EQ(with_class(wedding, "pedigree"), nullptr) << "no pedigree";
  const DomNode& heading = *elements_named(wedding, "h1").at(0);
  EXPECT_EQ(words_of(heading), "Wedding of Jan de Vries and Grietje Mulder, 1923");
  EXPECT_EQ(with_class(heading, "to-page")->attribute("href"),
            "../1923-06-02_wedding_jan_and_grietje.htm");
  std::vector<std::string> people;
  for (const DomNode* item : elements_named(*with_class(wedding, "people"), "li")) {
    people.push_back(words_of(*item) + " -> " + with_class(*item, "name")->attribute("href"));
  }
  EXPECT_EQ(people, (std::vector<std::string>{
                        "Jan Pieters de Vries, 1898-1969 -> 1898-03-14_jan_de_vries.htm",
                        "Grietje Klazes Mulder, 1900-1985 -> 1900-11-05_grietje_mulder.htm",
                        "Klaas Willems Mulder, 1868-1933 -> 1868-04-22_klaas_mulder.htm"}));
}

TEST(ChartFilesTest, TheIndexListsThePeopleBySurnameThenTheEventPages) {
  Charts charts(example_pages(), 6);
  const DomNode& index = charts.chart("index.htm");
  std::vector<std::string> headings;
  for (const DomNode* heading : elements_named(index, "h2")) headings.push_back(text_of(*heading));
  EXPECT_EQ(headings, (std::vector<std::string>{"B", "D", "H", "K", "M", "P", "S", "V", "W",
                                                "Without a surname", "Event pages"}));
  // The bar of letters links every heading.
  std::map<std::string, std::string> heading_ids;
  for (const DomNode* heading : elements_named(index, "h2")) {
    heading_ids["#" + heading->attribute("id")] = text_of(*heading);
  }
  std::vector<std::string> bar;
  for (const DomNode* link : elements_named(*with_class(index, "letters"), "a")) {
    const auto heading = heading_ids.find(link->attribute("href"));
    bar.push_back(text_of(*link) + (heading == heading_ids.end() ? " (links nowhere)" : ""));
  }
  EXPECT_EQ(bar, (std::vector<std::string>{"B", "D", "H", "K", "M", "P", "S", "V", "W",
                                           "without a surname", "event pages"}));

  // "de Vries" under V, after Visser; the given names in order.
  std::vector<std::string> under_v;
  const auto lists = elements_named(*with_class(index, "index"), "ul");
  for (const DomNode* item : elements_named(*lists.at(7), "li")) under_v.push_back(words_of(*item));
  EXPECT_EQ(under_v, (std::vector<std::string>{
                         "Visser, Geesje Jacobs 1841-1920",
                         "Visser, Jacob Martens 1811-1880",
                         "Visser, Marten Jacobs in the chart of Jacob Martens Visser",
                         "Visser, Trijntje Jacobs 1843-1918",
                         "Vries, Anna Grietje de 1926-2011",
                         "Vries, Douwe Wiebes de 1808-1877",
                         "Vries, Jan Pieters de 1898-1969",
                         "Vries, Pieter Jans de 1924-2003",
                         "Vries, Pieter Sjoerds de 1871-1940",
                         "Vries, Sjoerd Douwes de 1840-1912",
                         "Vries, Wiebe Douwes de 1779-1844",
                     }));
  const DomNode& marten = *elements_named(*lists.at(7), "li").at(2);
  EXPECT_EQ(elements_named(marten, "a").at(0)->attribute("href"), "1811-12-02_jacob_visser.htm");

  std::vector<std::string> events;
  for (const DomNode* item : elements_named(*with_class(index, "events"), "li")) {
    events.push_back(with_class(*item, "name")->attribute("href"));
  }
  EXPECT_EQ(events,
            (std::vector<std::string>{
                "1866-05-12_wedding_sjoerd_and_trijntje.htm",
                "1897-04-24_wedding_pieter_and_hendrikje.htm", "1918-11-11_letter_from_jan.htm",
                "1923-06-02_wedding_jan_and_grietje.htm", "1925-05-01_move_to_groningen.htm"}));
}

// A small Flemish family, its pages with Dutch headings.
std::vector<PageText> flemish_pages() {
  return {
      {"1840-03-02_jan_wauters.htm",
       "<title>Jan Wauters</title>\n"
       "geboren 2 maart 1840 te Ronse<br>\n"
       "<b>ouders</b><br>\n<hr>\n"
       "<b>gehuwd met</b><br>\n"
       "<a href=\"1842-01-01_rosalie_delcroix.htm\">Rosalie Delcroix</a>, 8 mei 1866 in de "
       "Sint-Hermeskerk te Ronse<br>\n<hr>\n"
       "<b>kinderen</b><br>\n<a href=\"1867-04-01_pieter_wauters.htm\">Pieter</a><br>\n"
       "<hr>\n"},
      {"1842-01-01_rosalie_delcroix.htm",
       "<title>Rosalie Delcroix</title>\ngedoopt 1 januari 1842<br>\n"
       "<b>ouders</b><br>\n<hr>\n"},
      {"1867-04-01_pieter_wauters.htm",
       "<title>Pieter Wauters</title>\n<b>ouders</b><br>\n"
       "<a href=\"1840-03-02_jan_wauters.htm\">Jan Wauters</a><br>\n"
       "<a href=\"1842-01-01_rosalie_delcroix.htm\">Rosalie Delcroix</a><br>\n<hr>\n"},
  };
}

// The charts are written in the language of the labels of kinlist.txt, or
// in the one asked for: the page's language, its headings and links, the
// dates, the marks of the years, and the labels left at their default.
TEST(ChartFilesTest, TheChartsSpeakTheFamilysLanguage) {
  LabelSet labels;
  labels.parents_label = "ouders";
  labels.married_label = "gehuwd met";
  labels.children_label = "kinderen";
  const Family family = read_family(flemish_pages(), labels);
  const struct {
    std::optional<Language> asked;
    const char* lang;
    const char* heading;
    const char* marriage;
    const char* years;
    const char* page_link;
    const char* pedigree;
    const char* married;
  } cases[] = {
      {std::nullopt, "nl", "Partners en nakomelingen", "8 mei 1866 te Ronse; de Sint-Hermeskerk",
       "ged. 1842", "pagina", "kwartierstaat", "gehuwd met"},
      {Language::german, "de", "Ehepartner und Nachkommen",
       "8. Mai 1866 in Ronse; de Sint-Hermeskerk", "get. 1842", "Seite", "Ahnentafel",
       "gehuwd met"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    ChartOptions options;
    options.language = c.asked;
    const std::vector<ChartFile> files = chart_files(family, labels, options);
    const auto jan = std::find_if(files.begin(), files.end(), [](const ChartFile& file) {
      return file.name == "1840-03-02_jan_wauters.htm";
    });
    ASSERT_NE(jan, files.end());
    const auto page = testing::parse_dom(jan->bytes);
    EXPECT_EQ(elements_named(*page, "html").at(0)->attribute("lang"), c.lang);
    EXPECT_EQ(text_of(*elements_named(*with_class(*page, "down"), "h2").at(0)), c.heading);
    EXPECT_EQ(text_of(*with_class(*page, "marriage")), c.marriage);
    EXPECT_EQ(text_of(*with_class(*with_class(*page, "couple"), "years")), c.years);
    EXPECT_EQ(text_of(*with_class(*page, "to-page")), c.page_link);
    EXPECT_EQ(text_of(*elements_named(*with_class(*page, "up"), "h2").at(0)), c.pedigree);
    EXPECT_EQ(text_of(*with_class(*with_class(*page, "couple"), "label")), c.married);
  }
}

TEST(ChartFilesTest, EveryPageIsHeadedByTheFamilysTitleAndLinksBack) {
  Charts charts(example_pages(), 6);
  for (const ChartFile& file : charts.files()) {
    if (file.name == "charts.css") continue;
    SCOPED_TRACE(file.name);
    const DomNode& page = charts.chart(file.name);
    EXPECT_EQ(words_of(*with_class(page, "family")), "De Vries family Friesland and Groningen");
    std::vector<std::string> navigation;
    for (const DomNode* link : elements_named(*elements_named(page, "nav").at(0), "a")) {
      navigation.push_back(link->attribute("href"));
    }
    const std::vector<std::string> back = {"../index.htm", "index.htm"};
    EXPECT_EQ(navigation, file.name == "index.htm" ? std::vector<std::string>{back[0]} : back);
    EXPECT_EQ(elements_named(page, "link").at(0)->attribute("href"), "charts.css");
  }
}

}  // namespace
}  // namespace kinlist

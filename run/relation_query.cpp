/*
 * Tells on the terminal how two people named by the user are related. The labels are loaded first,
 * since reading the pages and choosing the language both need them; then the pages become one
 * Family, each name is matched to one person in it, and the relationship between the two is turned
 * into statements. PathWriter writes those to the output stream, while whatever hinders or limits
 * the answer goes to the error stream in English. People are passed about as indexes into that one
 * Family, so an index means nothing without it.
 */
#include "run/relation_query.h"

#include <optional>
#include <vector>

#include "charts/chart_html.h"
#include "charts/chart_words.h"
#include "charts/life_span.h"
#include "charts/people_named.h"
#include "charts/relationship_words.h"
#include "pages/labels.h"
#include "people/relationship.h"
#include "run/family_pages.h"
#include "run/label_settings.h"

namespace kinlist {
namespace {

// A person as the terminal shows them: "Jan Pieters de Vries (1898-1969)";
// the messages, which are English, give the years in English.
std::string person_text(const Family& family, PersonIndex person,
                        Language language = Language::english) {
  const Person& who = family.people[person];
  std::string text(shown_name(who));
  // With no years known the text is empty, and the brackets are left out with it.
  const std::string years = life_span_text(who, language);
  if (!years.empty()) text += " (" + years + ")";
  return text;
}

// The one person that `name` means; else nothing, said on `errors`.
std::optional<PersonIndex> one_person(const Family& family, const std::string& name,
                                      std::ostream& errors) {
  // Only a single match is accepted. With two or more, nothing is picked for the user: the matches
  // are listed, one to a line, so that the name can be given again as a page.
  const std::vector<PersonIndex> named = people_named(family, name);
  if (named.size() == 1) return named.front();
  if (named.empty()) {
    errors << "kinlist: no one of these pages is \"" << name
           << "\"; give a person's page name, or their name as the charts write it (as \"Anna "
              "Grietje de Vries\" or \"Vries, Anna Grietje de\")\n";
    return std::nullopt;
  }
  errors << "kinlist: \"" << name << "\" is " << named.size()
         << " people of these pages; give the page of the one meant:\n";
  for (const PersonIndex person : named) {
    const Person& who = family.people[person];
    // Someone without a page of their own is shown by the page that their name was taken from, so
    // that the user can still find them.
    errors << "  " << (who.page.empty() ? "no page, named on " + who.name_from.page : who.page)
           << ": " << person_text(family, person) << "\n";
  }
  return std::nullopt;
}

// Writes the parts of an answer in one language. It keeps references to the family and the stream,
// so both must outlive it, and the indexes given to it must belong to that family.
class PathWriter {
 public:
  PathWriter(const Family& family, Language language, std::ostream& out)
      : family_(family), language_(language), out_(out) {}

  // Names stand here without years, unlike in people(). No line end is written, so the caller adds
  // it.
  void sentence(const Sentence& sentence) const {
    out_ << sentence_text(sentence, [&](PersonIndex person) {
      return std::string(shown_name(family_.people[person]));
    });
  }

  // The separator goes between people only: three of them with ", " give "A, B, C", and an empty
  // list gives nothing.
  void people(const std::vector<PersonIndex>& people, std::string_view between) const {
    for (std::size_t i = 0; i < people.size(); ++i) {
      if (i > 0) out_ << between;
      out_ << person_text(family_, people[i], language_);
    }
  }

  // Writes the ancestors shared by `a` and `b`, then the line down to each. `line_a` belongs to
  // `a` and `line_b` to `b`, so swapping the arguments would head each line with the wrong person.
  void tie(const KinTie& tie, PersonIndex a, PersonIndex b) const {
    out_ << "  "
         << kin_label(
                tie.ancestors.size() == 1 ? KinWord::common_ancestor : KinWord::common_ancestors,
                language_)
         << " ";
    people(tie.ancestors, kin_label(KinWord::and_, language_));
    out_ << "\n";
    // The pairs hold pointers, so the lines are not copied. An empty line is passed over, heading
    // and all.
    for (const auto& [line, end] : {std::pair{&tie.line_a, a}, std::pair{&tie.line_b, b}}) {
      if (line->empty()) continue;
      out_ << "  ";
      sentence(sentence_with(KinWord::line_down_to, end, language_));
      out_ << " ";
      people(*line, ", ");
      out_ << "\n";
    }
  }

  // Writes the couple that makes the link, with the date text after a comma if there is any, then
  // the blood tie on one side of it. A couple may have only one known partner.
  void marriage(const Relationship& relation, const MarriageLink& link) const {
    const Couple& couple = family_.couples[link.couple];
    std::vector<PersonIndex> partners{couple.first};
    if (couple.second) partners.push_back(*couple.second);
    out_ << "  " << kin_label(couple.married ? KinWord::married : KinWord::partners, language_)
         << " ";
    people(partners, kin_label(KinWord::and_, language_));
    const std::string when = marriage_text(couple.marriage, language_);
    if (!when.empty()) out_ << ", " << when;
    out_ << "\n";
    // The tie joins the spouse to one of the two people asked about: to `b` when `b` is the
    // spouse's relative, to `a` when `a` is. The spouse takes the place of the other, which keeps
    // the order that tie() expects.
    if (link.kind == MarriageLink::Kind::spouses_relative) tie(link.tie, link.spouse, relation.b);
    if (link.kind == MarriageLink::Kind::relatives_spouse) tie(link.tie, relation.a, link.spouse);
  }

 private:
  const Family& family_;
  Language language_;
  std::ostream& out_;
};

}  // namespace

// Returns 0 only for a relationship told from the whole folder; otherwise 1, even where an answer
// was written.
int print_relation(RelationHost& host, const RelationRequest& request) {
  const LabelSet labels = load_label_settings(host.channels);
  const std::vector<std::string> pages = family_page_names(host.files);
  if (pages.empty()) {
    host.errors << "kinlist: this folder holds no page (a file whose name ends in \".htm\", in "
                   "lower case), so no one is there to be related\n";
    return 1;
  }
  std::vector<UnreadablePage> unreadable;
  const Family family = read_folder_family(host.channels, pages, labels, unreadable);
  for (const UnreadablePage& page : unreadable) {
    host.errors << "kinlist: " << page.reason << "; the relationship is told without that page\n";
  }
  for (const std::string& line : family_left_out_messages(family, "the answer")) {
    host.errors << line << "\n";
  }
  // Both names are looked up before either result is tested, so one run reports what is wrong with
  // both.
  const std::optional<PersonIndex> a = one_person(family, request.a, host.errors);
  const std::optional<PersonIndex> b = one_person(family, request.b, host.errors);
  if (!a || !b) return 1;
  // Two different texts can mean one person, such as a page name and the name in the charts, so
  // the indexes are compared and not the texts.
  if (*a == *b) {
    host.errors << "kinlist: \"" << request.a << "\" and \"" << request.b << "\" are one person, "
                << person_text(family, *a) << "\n";
    return 1;
  }

  const Relationship relation = relationship(family, *a, *b);
  const Language language = charts_language(labels, request.language);
  const std::vector<KinStatement> statements = kin_statements(family, relation, language);
  const PathWriter writer(family, language, host.out);
  // Being unrelated is an answer, so it goes to the output and not to the errors, though the
  // status is 1.
  if (statements.empty()) {
    writer.sentence(not_related_sentence(*a, *b, language));
    host.out << "\n";
    return 1;
  }
  for (std::size_t i = 0; i < statements.size(); ++i) {
    writer.sentence(kin_sentence(relation, statements[i], i == 0, language));
    host.out << "\n";
    // A statement without a tie must hold a marriage, which is read here without a test.
    if (statements[i].tie) {
      writer.tie(*statements[i].tie, *a, *b);
    } else {
      writer.marriage(relation, *statements[i].marriage);
    }
  }
  if (const std::optional<Sentence> more = more_ways_sentence(relation, language)) {
    writer.sentence(*more);
    host.out << "\n";
  }
  // A page that could not be read, or anything left out of the family, may hide a closer
  // relationship, so the status is then 1 although the answer stands above.
  return unreadable.empty() && family.left_out.empty() ? 0 : 1;
}

}  // namespace kinlist

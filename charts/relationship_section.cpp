#include "charts/relationship_section.h"

#include "charts/chart_html.h"
#include "charts/life_span.h"
#include "charts/relationship_words.h"
#include "pages/name_escapes.h"

namespace kinlist {
namespace {

// Writes the parts of a chart that name people: `chart` is the person
// whose chart it is, who is not linked.
class SectionWriter {
 public:
  SectionWriter(const Family& family, PersonIndex chart, Language language)
      : family_(family), chart_(chart), language_(language) {}

  // A person by their name, linked to their chart where they have one
  // that is not this one. Kept short: every chart has the section.
  void name(std::string& html, PersonIndex person) const {
    const Person& who = family_.people[person];
    const bool linked = person != chart_ && !who.page.empty();
    if (linked) {
      html += "<a href=\"";
      append_name_as_link_target(html, who.page);
      html += "\">";
    } else {
      html += "<span class=\"name\">";
    }
    append_name_as_html_text(html, shown_name(who));
    html += linked ? "</a>" : "</span>";
  }

  // A person of a path: the name and the life span. The charts they link
  // link their pages.
  void person(std::string& html, PersonIndex person) const {
    name(html, person);
    const std::string years = life_span_text(family_.people[person], language_);
    if (years.empty()) return;
    html += ", ";
    append_name_as_html_text(html, years);
  }

  // A sentence, its people linked where `linked`, else by their names.
  void sentence(std::string& html, const Sentence& sentence, bool linked = true) const {
    for (const SentencePart& part : sentence) {
      if (part.person && linked) {
        name(html, *part.person);
      } else if (part.person) {
        append_name_as_html_text(html, shown_name(family_.people[*part.person]));
      } else {
        append_name_as_html_text(html, part.words);
      }
    }
  }

  void label(std::string& html, KinWord meaning) const {
    html += "<span class=\"label\">";
    append_name_as_html_text(html, kin_label(meaning, language_));
    html += "</span> ";
  }

  // The top of a tie and the lines down from it to the two of it.
  void tie(std::string& html, const KinTie& tie, PersonIndex a, PersonIndex b) const {
    html += "<div class=\"tie\">\r\n<p class=\"ancestors\">";
    label(html, tie.ancestors.size() == 1 ? KinWord::common_ancestor : KinWord::common_ancestors);
    for (std::size_t i = 0; i < tie.ancestors.size(); ++i) {
      if (i > 0) append_name_as_html_text(html, kin_label(KinWord::and_, language_));
      person(html, tie.ancestors[i]);
    }
    html += "</p>\r\n";
    for (const auto& [line, end] : {std::pair{&tie.line_a, a}, std::pair{&tie.line_b, b}}) {
      if (line->empty()) continue;
      html += "<div class=\"line\">\r\n<p class=\"label\">";
      sentence(html, sentence_with(KinWord::line_down_to, end, language_), false);
      html += "</p>\r\n<ol>\r\n";
      for (const PersonIndex down : *line) {
        html += "<li>";
        person(html, down);
        html += "</li>\r\n";
      }
      html += "</ol>\r\n</div>\r\n";
    }
    html += "</div>\r\n";
  }

  // The couple of a marriage, with what the pages say of it.
  void marriage(std::string& html, const Couple& couple) const {
    html += "<div class=\"tie\">\r\n<p class=\"ancestors\">";
    label(html, couple.married ? KinWord::married : KinWord::partners);
    person(html, couple.first);
    if (couple.second) {
      append_name_as_html_text(html, kin_label(KinWord::and_, language_));
      person(html, *couple.second);
    }
    const std::string when = marriage_text(couple.marriage, language_);
    if (!when.empty()) {
      html += ", <span class=\"marriage\">";
      append_name_as_html_text(html, when);
      html += "</span>";
    }
    html += "</p>\r\n</div>\r\n";
  }

  // What shows a marriage: the couple, and the tie of blood of the
  // relative of one of the two.
  void marriage_path(std::string& html, const Relationship& relation,
                     const MarriageLink& link) const {
    marriage(html, family_.couples[link.couple]);
    if (link.kind == MarriageLink::Kind::spouses_relative) {
      tie(html, link.tie, link.spouse, relation.b);
    } else if (link.kind == MarriageLink::Kind::relatives_spouse) {
      tie(html, link.tie, relation.a, link.spouse);
    }
  }

 private:
  const Family& family_;
  PersonIndex chart_;
  Language language_;
};

}  // namespace

std::string relationship_section(const Family& family, RelationshipFinder& finder,
                                 PersonIndex person, Language language) {
  const Relationship relation = finder.relationship_of(person);
  const SectionWriter writer(family, person, language);
  std::string html = "<section class=\"relation\">\r\n<h2>";
  append_name_as_html_text(html, kin_label(KinWord::heading, language));
  html += "</h2>\r\n";
  const std::vector<KinStatement> statements = kin_statements(family, relation, language);
  if (relation.a == relation.b) {
    html += "<p class=\"kin\">";
    writer.sentence(html, sentence_with(KinWord::root_note, relation.a, language));
    html += "</p>\r\n";
  } else if (statements.empty()) {
    html += "<p class=\"kin\">";
    writer.sentence(html, not_related_sentence(relation.a, relation.b, language));
    html += "</p>\r\n";
  }
  for (std::size_t i = 0; i < statements.size(); ++i) {
    html += "<p class=\"kin\">";
    writer.sentence(html, kin_sentence(relation, statements[i], i == 0, language));
    html += "</p>\r\n";
    if (statements[i].tie) {
      writer.tie(html, *statements[i].tie, relation.a, relation.b);
    } else {
      writer.marriage_path(html, relation, *statements[i].marriage);
    }
  }
  if (const std::optional<Sentence> more = more_ways_sentence(relation, language)) {
    html += "<p class=\"kin\">";
    writer.sentence(html, *more);
    html += "</p>\r\n";
  }
  html += "</section>\r\n";
  return html;
}

}  // namespace kinlist

#include "charts/relationship_section.h"

#include <string_view>
#include <utility>
#include <vector>

#include "charts/chart_html.h"
#include "charts/life_span.h"
#include "charts/relationship_words.h"
#include "pages/name_escapes.h"

namespace kinlist {

// Each person as the sections name them on any chart but their own: the
// name, linked to their chart where they have one, then ", " and the life
// span where the pages give one, as an item of a line down; each written
// when first asked for, as the same ancestors stand in the paths of many
// charts.
class PathNames {
 public:
  PathNames(const Family& family, Language language)
      : family_(family), language_(language), names_(family.people.size()) {}

  // "<li>", the name, the life span, "</li>" and the line's end.
  std::string_view item(PersonIndex person) { return of(person).item; }
  // The name and the life span.
  std::string_view name_and_years(PersonIndex person) {
    const Name& name = of(person);
    return std::string_view(name.item).substr(item_start.size(), name.item.size() - item_ends);
  }
  std::string_view name(PersonIndex person) {
    const Name& name = of(person);
    return std::string_view(name.item).substr(item_start.size(), name.name_size);
  }
  std::string_view years(PersonIndex person) {
    const Name& name = of(person);
    return std::string_view(name.item).substr(item_start.size() + name.name_size,
                                              name.item.size() - item_ends - name.name_size);
  }

 private:
  static constexpr std::string_view item_start = "<li>";
  static constexpr std::string_view item_end = "</li>\r\n";
  static constexpr std::size_t item_ends = item_start.size() + item_end.size();

  struct Name {
    std::string item;  // empty until written
    std::size_t name_size = 0;
  };

  const Name& of(PersonIndex person) {
    Name& name = names_[person];
    if (!name.item.empty()) return name;
    const Person& who = family_.people[person];
    name.item = item_start;
    if (who.page.empty()) {
      name.item += "<span class=\"name\">";
    } else {
      name.item += "<a href=\"";
      append_name_as_link_target(name.item, who.page);
      name.item += "\">";
    }
    append_name_as_html_text(name.item, shown_name(who));
    name.item += who.page.empty() ? "</span>" : "</a>";
    name.name_size = name.item.size() - item_start.size();
    const std::string years = life_span_text(who, language_);
    if (!years.empty()) {
      name.item += ", ";
      append_name_as_html_text(name.item, years);
    }
    name.item += item_end;
    return name;
  }

  const Family& family_;
  Language language_;
  std::vector<Name> names_;
};

namespace {

// Writes the parts of a chart that name people: `chart` is the person
// whose chart it is, who is not linked.
class SectionWriter {
 public:
  SectionWriter(const Family& family, PersonIndex chart, Language language, PathNames& names)
      : family_(family), chart_(chart), language_(language), names_(names) {}

  // A person by their name, linked to their chart where they have one
  // that is not this one. Kept short: every chart has the section.
  void name(std::string& html, PersonIndex person) const {
    if (person != chart_) {
      html += names_.name(person);
    } else {
      html += "<span class=\"name\">";
      append_name_as_html_text(html, shown_name(family_.people[person]));
      html += "</span>";
    }
  }

  // A person of a path: the name and the life span. The charts they link
  // link their pages.
  void person(std::string& html, PersonIndex person) const {
    if (person != chart_) {
      html += names_.name_and_years(person);
    } else {
      name(html, person);
      html += names_.years(person);
    }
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
    append_name_as_html_text(html, kinship_word(meaning, language_));
    html += "</span> ";
  }

  // "The line down to {x}:", by name; made once for each of the few it
  // names.
  const std::string& line_label(PersonIndex person) const {
    for (const auto& [end, text] : line_labels_) {
      if (end == person) return text;
    }
    std::string text;
    sentence(text, sentence_with(KinWord::line_down_to, person, language_), false);
    return line_labels_.emplace_back(person, std::move(text)).second;
  }

  // The top of a tie and the lines down from it to the two of it.
  void tie(std::string& html, const KinTie& tie, PersonIndex a, PersonIndex b) const {
    html += "<div class=\"tie\">\r\n<p class=\"ancestors\">";
    label(html, tie.ancestors.size() == 1 ? KinWord::common_ancestor : KinWord::common_ancestors);
    for (std::size_t i = 0; i < tie.ancestors.size(); ++i) {
      if (i > 0) append_name_as_html_text(html, kinship_word(KinWord::and_, language_));
      person(html, tie.ancestors[i]);
    }
    html += "</p>\r\n";
    for (const auto& [line, end] : {std::pair{&tie.line_a, a}, std::pair{&tie.line_b, b}}) {
      if (line->empty()) continue;
      html += "<div class=\"line\">\r\n<p class=\"label\">";
      html += line_label(end);
      html += "</p>\r\n<ol>\r\n";
      for (const PersonIndex down : *line) {
        if (down != chart_) {
          html += names_.item(down);
        } else {
          html += "<li>";
          person(html, down);
          html += "</li>\r\n";
        }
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
      append_name_as_html_text(html, kinship_word(KinWord::and_, language_));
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
  PathNames& names_;
  mutable std::vector<std::pair<PersonIndex, std::string>> line_labels_;
};

}  // namespace

RelationshipSections::RelationshipSections(const Family& family, PersonIndex root,
                                           Language language)
    : family_(family),
      language_(language),
      finder_(family, root),
      terms_(language),
      names_(std::make_unique<PathNames>(family, language)) {}

RelationshipSections::~RelationshipSections() = default;

std::string RelationshipSections::section_of(PersonIndex person) {
  const Relationship relation = finder_.relationship_of(person);
  const SectionWriter writer(family_, person, language_, *names_);
  std::string html = "<section class=\"relation\">\r\n<h2>";
  append_name_as_html_text(html, kinship_word(KinWord::heading, language_));
  html += "</h2>\r\n";
  const std::vector<KinStatement> statements = kin_statements(family_, relation, terms_);
  if (relation.a == relation.b) {
    html += "<p class=\"kin\">";
    writer.sentence(html, sentence_with(KinWord::root_note, relation.a, language_));
    html += "</p>\r\n";
  } else if (statements.empty()) {
    html += "<p class=\"kin\">";
    writer.sentence(html, not_related_sentence(relation.a, relation.b, language_));
    html += "</p>\r\n";
  }
  for (std::size_t i = 0; i < statements.size(); ++i) {
    html += "<p class=\"kin\">";
    writer.sentence(html, kin_sentence(relation, statements[i], i == 0, language_));
    html += "</p>\r\n";
    if (statements[i].tie) {
      writer.tie(html, *statements[i].tie, relation.a, relation.b);
    } else {
      writer.marriage_path(html, relation, *statements[i].marriage);
    }
  }
  if (const std::optional<Sentence> more = more_ways_sentence(relation, language_)) {
    html += "<p class=\"kin\">";
    writer.sentence(html, *more);
    html += "</p>\r\n";
  }
  html += "</section>\r\n";
  return html;
}

}  // namespace kinlist

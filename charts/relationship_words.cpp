#include "charts/relationship_words.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string_view>
#include <utility>

namespace kinlist {
namespace {

using Values = std::span<const std::pair<std::string_view, std::string>>;

KinWord row_after(KinWord first, int rows) {
  return static_cast<KinWord>(static_cast<int>(first) + rows);
}

// 1st, 2nd, 3rd, 4th, 11th, 21st.
std::string english_ordinal(int n) {
  const int last = n % 10;
  const bool teen = n % 100 >= 11 && n % 100 <= 13;
  const char* suffix = teen || last == 0 || last > 3 ? "th"
                       : last == 1                   ? "st"
                       : last == 2                   ? "nd"
                                                     : "rd";
  return std::to_string(n) + suffix;
}

// `pattern` with the text of each [...] `repeat` times, {n} as `n`, {nth}
// as its English ordinal and each other {name} as its value.
std::string filled(std::string_view pattern, int n, int repeat, Values values) {
  std::string text;
  for (std::size_t at = 0; at < pattern.size();) {
    const char c = pattern[at];
    const std::size_t close = pattern.find(c == '[' ? ']' : '}', at);
    if ((c != '[' && c != '{') || close == std::string_view::npos) {
      text += c;
      ++at;
      continue;
    }
    const std::string_view inner = pattern.substr(at + 1, close - at - 1);
    at = close + 1;
    if (c == '[') {
      for (int i = 0; i < repeat; ++i) text += inner;
    } else if (inner == "n") {
      text += std::to_string(n);
    } else if (inner == "nth") {
      text += english_ordinal(n);
    } else {
      const auto value = std::find_if(values.begin(), values.end(),
                                      [&](const auto& named) { return named.first == inner; });
      if (value != values.end()) text += value->second;
    }
  }
  return text;
}

// The text of `word` with the article of each alternative ("de oom of
// tante", "l'oncle ou la tante") put into its form after "of" (`of` true)
// or left out, by the language's row of articles.
std::string with_articles_changed(const std::string& word, Language language, bool of) {
  const std::string_view articles = kinship_word(KinWord::articles, language);
  const std::string_view either_or = kinship_word(KinWord::either_or, language);
  std::string text;
  for (std::size_t at = 0; at <= word.size();) {
    const std::size_t end = std::min(word.find(either_or, at), word.size());
    std::string_view alternative = std::string_view(word).substr(at, end - at);
    for (std::size_t pair = 0; pair < articles.size();) {
      const std::size_t pair_end = std::min(articles.find(';', pair), articles.size());
      const std::string_view entry = articles.substr(pair, pair_end - pair);
      const std::size_t equals = entry.find('=');
      if (alternative.starts_with(entry.substr(0, equals))) {
        if (of) text += entry.substr(equals + 1);
        alternative.remove_prefix(equals);
        break;
      }
      pair = pair_end + 1;
    }
    text += alternative;
    if (end == word.size()) break;
    text += either_or;
    at = end + either_or.size();
  }
  return text;
}

// The row's word with its marks filled, in its two forms: the one after
// "of" from after the "|" where the row gives it, else by the articles.
KinTerm term_of(KinWord meaning, Language language, int n, int repeat, Values values = {}) {
  const std::string_view cell = kinship_word(meaning, language);
  const std::size_t bar = cell.find('|');
  KinTerm term;
  term.the = filled(cell.substr(0, bar), n, repeat, values);
  term.of_the = bar == std::string_view::npos ? with_articles_changed(term.the, language, true)
                                              : filled(cell.substr(bar + 1), n, repeat, values);
  return term;
}

KinTerm term_of(KinWord meaning, Language language, Values values = {}) {
  return term_of(meaning, language, 0, 0, values);
}

int sex_row(std::optional<Sex> sex) {
  if (!sex) return 0;
  return *sex == Sex::male ? 1 : 2;
}

// A word of a ladder of rows, `named` steps of three rows (no sex, a
// man, a woman) from `first`, then the three of the steps beyond.
KinTerm ladder_term(KinWord first, int named, int step, std::optional<Sex> sex, Language language) {
  const int row = std::min(step, named + 1) - 1;
  return term_of(row_after(first, row * 3 + sex_row(sex)), language, step,
                 std::max(0, step - named - 1));
}

// The same for a ladder of one row a step.
KinTerm single_ladder_term(KinWord first, int named, int step, Language language) {
  return term_of(row_after(first, std::min(step, named + 1) - 1), language, step,
                 std::max(0, step - named - 1));
}

KinTerm cousin_term(int generations_a, int generations_b, std::optional<Sex> sex,
                    Language language) {
  const int degree = std::min(generations_a, generations_b) - 1;
  const int removed = std::abs(generations_a - generations_b);
  const KinTerm as_cousin = ladder_term(KinWord::cousin, 3, degree, sex, language);
  if (removed == 0) return as_cousin;
  const KinTerm apart = single_ladder_term(KinWord::once_removed, 2, removed, language);
  if (generations_a > generations_b) {
    const KinTerm of_ancestor = single_ladder_term(KinWord::of_a_parent, 4, removed, language);
    const std::pair<std::string_view, std::string> values[] = {{"cousin", as_cousin.the},
                                                               {"cousin_of", as_cousin.of_the},
                                                               {"of_ancestor", of_ancestor.the},
                                                               {"removed", apart.the}};
    return term_of(degree == 1 ? KinWord::first_cousin_up : KinWord::cousin_up, language, values);
  }
  const KinTerm as_child = ladder_term(KinWord::child, 4, removed, sex, language);
  const KinTerm of_cousin = single_ladder_term(KinWord::of_a_cousin, 3, degree, language);
  const std::pair<std::string_view, std::string> values[] = {
      {"cousin", as_cousin.the},
      {"child", as_child.the},
      {"child_of", as_child.of_the},
      {"child_bare", with_articles_changed(as_child.the, language, false)},
      {"of_cousin", of_cousin.the},
      {"removed", apart.the}};
  return term_of(degree == 1 ? KinWord::first_cousin_down : KinWord::cousin_down, language, values);
}

std::optional<Sex> sex_of(const Family& family, PersonIndex person) {
  return family.people[person].sex;
}

KinTerm spouse_term(const Couple& couple, std::optional<Sex> sex, Language language) {
  const KinWord row = couple.married ? KinWord::spouse : KinWord::partner;
  return term_of(row_after(row, sex_row(sex)), language);
}

// The word of a married in-law where the language has one of its own: the
// parent, child or sibling of a spouse, the spouse of a parent, child or
// sibling.
std::optional<KinWord> in_law_row(const MarriageLink& link) {
  const KinTie& tie = link.tie;
  const bool sibling = tie.generations_a() == 1 && tie.generations_b() == 1 && !tie.half;
  const bool up = tie.generations_a() == 1 && tie.generations_b() == 0;
  const bool down = tie.generations_a() == 0 && tie.generations_b() == 1;
  if (sibling) return KinWord::sibling_in_law;
  if (link.kind == MarriageLink::Kind::spouses_relative) {
    if (up) return KinWord::parent_in_law;
    if (down) return KinWord::stepchild;
  } else {
    if (up) return KinWord::stepparent;
    if (down) return KinWord::child_in_law;
  }
  return std::nullopt;
}

KinTerm marriage_term(const Family& family, const Relationship& relation, const MarriageLink& link,
                      Language language) {
  const Couple& couple = family.couples[link.couple];
  const std::optional<Sex> sex = sex_of(family, relation.b);
  if (link.kind == MarriageLink::Kind::spouse) return spouse_term(couple, sex, language);
  const KinTie& tie = link.tie;
  if (couple.married) {
    if (const std::optional<KinWord> row = in_law_row(link)) {
      return term_of(row_after(*row, sex_row(sex)), language);
    }
  }
  if (link.kind == MarriageLink::Kind::spouses_relative) {
    const KinTerm relative =
        blood_term(tie.generations_a(), tie.generations_b(), tie.half, sex, language);
    const KinTerm spouse = spouse_term(couple, sex_of(family, link.spouse), language);
    const std::pair<std::string_view, std::string> values[] = {
        {"relative", relative.the}, {"relative_of", relative.of_the}, {"spouse_of", spouse.of_the}};
    return term_of(KinWord::spouses_relative, language, values);
  }
  const KinTerm relative = blood_term(tie.generations_a(), tie.generations_b(), tie.half,
                                      sex_of(family, link.spouse), language);
  const KinTerm spouse = spouse_term(couple, sex, language);
  const std::pair<std::string_view, std::string> values[] = {
      {"spouse", spouse.the}, {"spouse_of", spouse.of_the}, {"relative_of", relative.of_the}};
  return term_of(KinWord::relatives_spouse, language, values);
}

// A sentence of the table, its {a} and {b} the people, {term} (or {n}) the
// words.
Sentence sentence_of(KinWord meaning, Language language, PersonIndex a, PersonIndex b,
                     const std::string& term) {
  const std::string_view pattern = kinship_word(meaning, language);
  Sentence sentence;
  // The two people and the words around them, five parts or fewer.
  sentence.reserve(5);
  auto words = [&](std::string_view text) {
    if (text.empty()) return;
    if (sentence.empty() || sentence.back().person) {
      sentence.push_back({"", std::nullopt});
      sentence.back().words.reserve(pattern.size() + term.size());
    }
    sentence.back().words += text;
  };
  for (std::size_t at = 0; at < pattern.size();) {
    const std::size_t open = std::min(pattern.find('{', at), pattern.size());
    words(pattern.substr(at, open - at));
    if (open == pattern.size()) break;
    const std::size_t close = pattern.find('}', open);
    const std::string_view name = pattern.substr(open + 1, close - open - 1);
    if (name == "a" || name == "x") {
      sentence.push_back({"", a});
    } else if (name == "b") {
      sentence.push_back({"", b});
    } else {
      words(term);
    }
    at = close + 1;
  }
  return sentence;
}

}  // namespace

KinTerm blood_term(int generations_a, int generations_b, bool half, std::optional<Sex> sex,
                   Language language) {
  if (generations_b == 0) return ladder_term(KinWord::parent, 4, generations_a, sex, language);
  if (generations_a == 0) return ladder_term(KinWord::child, 4, generations_b, sex, language);
  if (generations_a == 1 && generations_b == 1) {
    return term_of(row_after(half ? KinWord::half_sibling : KinWord::sibling, sex_row(sex)),
                   language);
  }
  if (generations_b == 1) {
    return ladder_term(KinWord::parents_sibling, 3, generations_a - 1, sex, language);
  }
  if (generations_a == 1) {
    return ladder_term(KinWord::siblings_child, 3, generations_b - 1, sex, language);
  }
  return cousin_term(generations_a, generations_b, sex, language);
}

const KinTerm& BloodTerms::of(int generations_a, int generations_b, bool half,
                              std::optional<Sex> sex) {
  for (const Made& made : made_) {
    if (made.generations_a == generations_a && made.generations_b == generations_b &&
        made.half == half && made.sex == sex) {
      return made.term;
    }
  }
  made_.push_back({generations_a, generations_b, half, sex,
                   blood_term(generations_a, generations_b, half, sex, language_)});
  return made_.back().term;
}

std::vector<KinStatement> kin_statements(const Family& family, const Relationship& relation,
                                         Language language) {
  BloodTerms terms(language);
  return kin_statements(family, relation, terms);
}

std::vector<KinStatement> kin_statements(const Family& family, const Relationship& relation,
                                         BloodTerms& terms) {
  std::vector<KinStatement> statements;
  // A marriage is a spouse's, or joins people who are not related by blood.
  if (relation.marriage) {
    statements.push_back({marriage_term(family, relation, *relation.marriage, terms.language()),
                          nullptr, &*relation.marriage});
  }
  const std::optional<Sex> sex = sex_of(family, relation.b);
  for (const KinTie& tie : relation.ties) {
    statements.push_back(
        {terms.of(tie.generations_a(), tie.generations_b(), tie.half, sex), &tie, nullptr});
  }
  return statements;
}

Sentence kin_sentence(const Relationship& relation, const KinStatement& statement, bool first,
                      Language language) {
  return sentence_of(first ? KinWord::is : KinWord::is_also, language, relation.a, relation.b,
                     statement.term.the);
}

std::optional<Sentence> more_ways_sentence(const Relationship& relation, Language language) {
  if (relation.more_ways == 0) return std::nullopt;
  const KinWord meaning = relation.more_ways == 1 ? KinWord::more_way : KinWord::more_ways;
  return sentence_of(meaning, language, relation.a, relation.b, std::to_string(relation.more_ways));
}

Sentence not_related_sentence(PersonIndex a, PersonIndex b, Language language) {
  return sentence_of(KinWord::not_related, language, a, b, "");
}

Sentence sentence_with(KinWord meaning, PersonIndex person, Language language) {
  return sentence_of(meaning, language, person, person, "");
}

std::string kin_label(KinWord meaning, Language language) {
  return std::string(kinship_word(meaning, language));
}

}  // namespace kinlist

#pragma once

#include <string>
#include <string_view>

#include "pages/language_words.h"
#include "people/family.h"

// The pieces that the pages of the charts folder are made of, each appended
// to the page's text. Every name goes through pages/name_escapes: a page
// name escaped as a link target, a person's name (UTF-8 in the model) as
// the text of an element; the labels of kinlist.txt go in as they are, as
// in the index, their characters above 127 written as references.

namespace kinlist {

struct LabelSet;

// A label of kinlist.txt as HTML: its markup kept, each character above 127
// (read as UTF-8 where the label is valid UTF-8, else as windows-1252) as
// a character reference, so that it shows whatever the page's encoding.
void append_label(std::string& html, std::string_view label);

// Everything up to the page's own content: the head with `title` (UTF-8
// text) and the style sheet, then a header with the family's title and
// subtitle and the links back to index.htm and to the charts' index
// (`link_to_index` false on the charts' index itself), then <main>. The
// page says that it is written in `language` (<html lang="nl">), as its
// words are.
void append_page_start(std::string& html, const LabelSet& labels, std::string_view title,
                       bool link_to_index, Language language);
// </main> and the end of the page.
void append_page_end(std::string& html);

// The link from a page of the charts folder to the chart of `page` or to
// the page itself, its target escaped: <a class="CLASS" href="...">.
void append_chart_link_start(std::string& html, std::string_view page, std::string_view css_class);
void append_page_link_start(std::string& html, std::string_view page, std::string_view css_class);
// The small link to a page that follows a name, its blank before it:
// <span class="page"> <a class="to-page" href="../NAME">page</a></span>.
void append_small_page_link(std::string& html, std::string_view page, Language language);

// A person as a chart shows them: the name, linked to their chart where
// they have a page, their life span, and a small link to their page.
void append_person(std::string& html, const Family& family, PersonIndex index, Language language);
// The same with the name linked to `target` (HTML already, such as "#a5"),
// or not linked where `target` is empty: on the person's own chart.
void append_person(std::string& html, const Family& family, PersonIndex index,
                   std::string_view target, Language language);
// The name that a chart shows for a person: the page's name where the
// pages give them none.
std::string_view shown_name(const Person& person);
// The name alone, as the text of an element, shown_name() escaped.
void append_person_name(std::string& html, const Person& person);
// shown_name() with no-break spaces (UTF-8) for the blanks within the
// surname, so that a line breaks there only where the surname does not fit
// a line by itself ("de Vries"), as a box of the family wall shows it.
std::string name_kept_together(const Person& person);

// The link from a chart to the chart of an event page, its title as the
// link's text.
void append_event_link(std::string& html, const EventPage& event);

// An event page's title, or its file's name where it has none.
std::string_view event_title(const EventPage& event);
// The same as text.
void append_event_title(std::string& html, const EventPage& event);

}  // namespace kinlist

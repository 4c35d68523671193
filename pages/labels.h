#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kinlist {

// The nine texts the pages are searched for and the index and the charts
// show, each with its default, in the order of the lines of the settings
// file.
struct LabelSet {
  std::string title_text;
  std::string subtitle_text;
  std::string info_label = "lines info";
  std::string parents_label = "parents";
  std::string married_label = "married with";
  std::string children_label = "children";
  std::string residence_label = "residence and occupations";
  std::string documents_label = "documents";
  std::string chart_label = "quarter schedule";
};

// The labels of the three headings that the page scan reads, in its order:
// the parents, the residence and the documents.
inline constexpr std::array<std::string LabelSet::*, 3> scanned_heading_labels = {
    &LabelSet::parents_label, &LabelSet::residence_label, &LabelSet::documents_label};

// What a label does in the index and its page scan.
enum class LabelRole {
  shown,            // a text that the index shows
  parents_heading,  // the heading behind "<b>" that starts the capture of the parents
  info_heading,     // a heading behind "<b>" that opens an info section
  people_heading,   // a heading that only the people model reads, not the index
};

// One of the nine labels: where it stands in a LabelSet, how the writer of
// the settings file knows it, and what it does.
struct LabelEntry {
  std::string LabelSet::*field;
  std::string_view name;  // "info label"
  LabelRole role;
};

inline constexpr std::size_t label_count = 9;

// The labels by their number, from 1: label n is set by line n of the
// settings file.
inline constexpr std::array<LabelEntry, label_count> label_entries = {{
    {&LabelSet::title_text, "title", LabelRole::shown},
    {&LabelSet::subtitle_text, "subtitle", LabelRole::shown},
    {&LabelSet::info_label, "info label", LabelRole::shown},
    {&LabelSet::parents_label, "parents heading", LabelRole::parents_heading},
    {&LabelSet::married_label, "spouses heading", LabelRole::people_heading},
    {&LabelSet::children_label, "children heading", LabelRole::people_heading},
    {&LabelSet::residence_label, "residence heading", LabelRole::info_heading},
    {&LabelSet::documents_label, "documents heading", LabelRole::info_heading},
    {&LabelSet::chart_label, "chart heading", LabelRole::shown},
}};

// The label of number `number`, from 1 to label_count.
const LabelEntry& label_entry(std::size_t number);

// The default text of the label of number `number`.
const std::string& default_label(std::size_t number);

// The label that line `line` of the settings file replaces, for a line from
// 1 to label_count; nullptr for every other line, which sets nothing.
std::string* settings_label(LabelSet& labels, std::uint32_t line);

}  // namespace kinlist

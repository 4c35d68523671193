#include "index/index_document.h"

#include "host/text_channels.h"
#include "index/index_channel.h"
#include "run/labels.h"

namespace kinlist {

std::string build_title_line(std::string_view title_text, std::string_view subtitle_text) {
  // Eight entities and a ninth without its semicolon, as the index has
  // always been written.
  std::string line = "INDEX ";
  line += title_text;
  line += "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp";
  if (!subtitle_text.empty()) {
    line += "<FONT SIZE=2>";
    line += subtitle_text;
    line += "<FONT SIZE=3>";
  }
  line += "<BR>";
  return line;
}

std::string build_info_mark(std::int32_t info_line_count, std::string_view info_label) {
  if (info_line_count < 1) return {};
  std::string mark = " &nbsp;&nbsp;&nbsp;&nbsp; <FONT SIZE=2> + ";
  mark += std::to_string(info_line_count);
  mark += ' ';
  mark += info_label;
  mark += "<FONT SIZE=3>";
  return mark;
}

std::string index_entry_line(std::string_view page_name, std::string_view info_mark) {
  std::string line = "<A HREF=\"";
  line += page_name;
  line += "\">";
  line += page_name;
  line += "</A>";
  line += info_mark;
  line += "<BR>";
  return line;
}

void open_index_document(TextChannels& channels, const LabelSet& labels) {
  channels.open_output(index_channel, index_file_name);
  channels.write_line(index_channel, "<HTML>");
  channels.write_line(index_channel, "<BODY BGCOLOR=\"BEIGE\">");
  channels.write_line(index_channel, "<FONT FACE=\"ARIAL\" SIZE=3>");
  channels.write_line(index_channel, build_title_line(labels.title_text, labels.subtitle_text));
  channels.write_line(index_channel, "<HR>");
}

void write_index_entry(TextChannels& channels, std::string_view page_name,
                       std::string_view info_mark) {
  channels.write_line(index_channel, index_entry_line(page_name, info_mark));
}

void write_index_rule(TextChannels& channels) { channels.write_line(index_channel, "<HR>"); }

void write_index_tail(TextChannels& channels) {
  channels.write_line(index_channel, "<HR>");
  channels.write_line(index_channel, "</BODY>");
  channels.write_line(index_channel, "</HTML>");
}

}  // namespace kinlist

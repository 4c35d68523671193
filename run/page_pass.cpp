#include "run/page_pass.h"

#include <string>

#include "host/text_channels.h"
#include "index/index_document.h"
#include "index/parent_links.h"
#include "pages/labels.h"
#include "pages/working_files.h"
#include "run/index_file.h"

namespace kinlist {
PageScanResult scan_working_copy(TextChannels& channels, int slot, const LabelSet& labels) {
  const std::string name = working_copy_name(slot);
  if (!channels.open_input_if_exists(working_copy_channel, name)) return {};
  PageScan scan(labels.parents_label, labels.residence_label, labels.documents_label);
  while (!channels.at_end(working_copy_channel)) {
    if (!scan.scan_line(channels.read_line_view(working_copy_channel))) break;
  }
  channels.close_channel(working_copy_channel);
  return scan.result();
}

void process_pages(TextChannels& channels, const LabelSet& labels, const PageList& pages,
                   PageRecords& records, InfoLineCounts& counts) {
  for (int slot = 0; slot < page_slot_count; ++slot) {
    const std::string& name = pages[static_cast<std::size_t>(slot)];
    if (name.empty()) continue;
    const PageScanResult scan = scan_working_copy(channels, slot, labels);
    write_index_entry(channels, name, build_info_mark(scan.info_line_count, labels.info_label));
    counts[static_cast<std::size_t>(slot)] = scan.info_line_count;
    records[static_cast<std::size_t>(slot)] = page_record(name, scan);
  }
}

}  // namespace kinlist

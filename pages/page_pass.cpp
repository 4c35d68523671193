#include "pages/page_pass.h"

#include "index/index_document.h"
#include "index/parent_links.h"
#include "pages/page_scan.h"
#include "run/labels.h"

namespace kinlist {

void store_page_record(PageRecords& records, const PageList& pages, int slot,
                       std::string first_parent_text, std::string second_parent_text) {
  PageRecord& record = records[static_cast<std::size_t>(slot)];
  record.first_parent_text = std::move(first_parent_text);
  record.second_parent_text = std::move(second_parent_text);
  record.page_name = pages[static_cast<std::size_t>(slot)];
}

void process_pages(TextChannels& channels, const LabelSet& labels, const PageList& pages,
                   PageRecords& records) {
  for (int slot = 0; slot < page_slot_count; ++slot) {
    const std::string& name = pages[static_cast<std::size_t>(slot)];
    if (name.empty()) continue;
    const PageScanResult scan = scan_working_copy(channels, slot, labels);
    write_index_entry(channels, name, build_info_mark(scan.info_line_count, labels.info_label));
    store_page_record(records, pages, slot, reduce_parent_text(scan.first_parent_text),
                      reduce_parent_text(scan.second_parent_text));
  }
}

}  // namespace kinlist

#include "run/driver.h"

#include <memory>

#include "host/batch_runner.h"
#include "host/text_channels.h"
#include "index/generations_chart.h"
#include "pages/page_list.h"
#include "run/copy_batches.h"
#include "run/index_file.h"
#include "run/label_settings.h"
#include "run/listing.h"
#include "run/messages.h"
#include "run/page_pass.h"
#include "run/wait.h"
#include "run/working_files.h"
#include "window/output_window.h"

namespace kinlist {
namespace {

template <std::size_t N>
void print_lines(OutputWindow& window, const std::array<const char*, N>& lines) {
  for (const char* line : lines) window.print_line(line);
}

// Waits for the batch started last: at the latest after `ticks`, sooner
// when it has ended or on Ctrl+Break, so that its results are not read
// while it still runs.
void wait_for_batch(RunHost& host, int ticks) {
  wait_ticks_until(static_cast<std::uint16_t>(ticks), host.waits,
                   [&] { return host.batches.last_batch_ended(); });
}

// The page phase: from the listing to the start of the cleanup batch.
// Returns the exit status.
int run_page_phase(RunHost& host, const LabelSet& labels, OutputWindow& window, PageList& pages,
                   PageRecords& records, GenerationGrid& grid) {
  TextChannels& channels = host.channels;
  if (!open_listing(channels)) {
    // Without a listing there is nothing to index; say so rather than end
    // as if the run had worked.
    host.errors << "kinlist: no directory listing was made; the command interpreter started was "
                << host.batches.interpreter() << "\n";
    return 1;
  }
  // The listing, into the page list; the index is opened, its head
  // written, while the listing is open.
  open_index_document(channels, labels);
  const int left_out = read_page_list(channels, pages);
  if (left_out > 0) window.print_line(pages_left_out_message(left_out));

  // The copies.
  write_copy_batch(channels, host.batches, pages);
  print_lines(window, copy_messages);
  wait_for_batch(host, copy_wait_ticks);

  // The page pass: an entry and a record for each page.
  process_pages(channels, labels, pages, records);
  write_index_rule(channels);

  // The chart, from the records.
  place_generations(grid, pages, records);
  write_generations_chart(channels, grid, labels);

  // The cleanup, started once every file is closed.
  write_cleanup_batch(channels, pages);
  write_index_tail(channels);
  channels.close_all_channels();
  host.batches.run_batch(cleanup_batch_name);
  return 0;
}

}  // namespace

int run_kinlist(RunHost& host) {
  OutputWindow window(host.window, window_title);
  // The settings, then the listing batch.
  const LabelSet labels = load_label_settings(host.channels);

  write_listing_batch(host.channels, host.batches);
  print_lines(window, listing_messages);
  wait_for_batch(host, listing_wait_ticks);

  auto pages = std::make_unique<PageList>();
  auto records = std::make_unique<PageRecords>();
  auto grid = std::make_unique<GenerationGrid>();
  const int status = run_page_phase(host, labels, window, *pages, *records, *grid);

  grid.reset();
  records.reset();
  pages.reset();
  window.close_window();
  return status;
}

}  // namespace kinlist

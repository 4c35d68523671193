#include "run/copy_batches.h"

#include <string>
#include <vector>

#include "host/batch_runner.h"
#include "host/text_channels.h"
#include "pages/working_copies.h"
#include "pages/working_files.h"

namespace kinlist {
namespace {

void write_batch(TextChannels& channels, const char* name, const std::vector<std::string>& lines) {
  channels.open_own_output(batch_channel, name);
  for (const std::string& line : lines) channels.write_line(batch_channel, line);
  channels.close_channel(batch_channel);
}

}  // namespace

void write_copy_batch(TextChannels& channels, BatchRunner& batches, const PageList& pages) {
  write_batch(channels, copy_batch_name, copy_batch_lines(pages));
  batches.run_batch(copy_batch_name);
}

void write_cleanup_batch(TextChannels& channels, const PageList& pages) {
  // The batch files are named one by one, so that no other file of the
  // user's that begins with "dir" and ends in ".bat" is touched; the
  // cleanup batch goes last.
  const std::vector<std::string> run_files(run_file_names.begin(), run_file_names.end());
  write_batch(channels, cleanup_batch_name, cleanup_batch_lines(pages, run_files));
}

}  // namespace kinlist

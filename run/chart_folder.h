#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/page_list.h"

namespace kinlist {

class FileSystem;
class GenerationGrid;
struct LabelSet;
class TextChannels;

// The folder "kinlist-charts" of a run with --charts: a chart page for
// every page, the list of charts, and the manifest that names every file
// kinlist wrote there. The folder is kinlist's own: it is replaced whole,
// and never while it holds anything that kinlist did not write.
class ChartFolder {
 public:
  // Takes a line that the run has to say, such as what it left in place.
  using Say = std::function<void(const std::string& line)>;

  // The charts are written into `temporary_name` (the temporary prefix
  // and a number of this run's own) before it takes the folder's place.
  // `channels` read the manifests, from `files` too.
  ChartFolder(FileSystem& files, TextChannels& channels, std::string temporary_name);

  // Nothing when the folder may be replaced: it is missing, or holds
  // nothing but files its manifest names. Otherwise the line that says what
  // is in the way; nothing has been changed.
  std::optional<std::string> refusal();

  // Removes the temporary folders that killed runs left, writes every
  // chart, the list and the manifest into the temporary folder and puts it
  // in place of the folder, then removes the folder it replaced. Returns
  // false, with the folder as it was, when there is a refusal() by then,
  // and says it. `grid` takes each chart in turn. A failing host primitive
  // throws RunError; the folder is then as it was and the temporary folder
  // is removed.
  bool replace(GenerationGrid& grid, const LabelSet& labels, const PageList& pages,
               const PageRecords& records, const InfoLineCounts& counts, const Say& say);

 private:
  // Why a folder is not one kinlist wrote: the first of its entries that is
  // not a regular file named in its manifest; nothing when every entry is.
  std::optional<std::string> foreign_entry(const std::string& folder);
  std::vector<std::string> manifest_names(const std::string& folder);
  // Removes a folder whose entries are all kinlist's.
  void remove_own_folder(const std::string& folder);
  void remove_stale_folders(const Say& say);
  void write_charts(GenerationGrid& grid, const LabelSet& labels, const PageList& pages,
                    const PageRecords& records, const InfoLineCounts& counts);
  void write_file(const std::string& name, const std::vector<std::string>& lines);
  // Adds a line and its CR LF to the text of the file being written.
  void add_line(std::string_view line);
  // Puts the written charts in place of the folder.
  void put_in_place(const Say& say);

  FileSystem& files_;
  TextChannels& channels_;
  std::string temporary_name_;
  // The text of the file being written, kept for the next.
  std::string text_;
};

}  // namespace kinlist

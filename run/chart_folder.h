#pragma once

#include <functional>
#include <optional>
#include <string>

#include "charts/chart_files.h"
#include "run/chart_folder_look.h"

namespace kinlist {

class FileSystem;
struct LabelSet;
class TextChannels;

// The folder "kinlist-charts" of a run with --charts: a chart for every
// person with a page and every event page, the charts' index, their style
// sheet, and the manifest that names every file kinlist wrote there with its
// size and hash. The folder is kinlist's own: it is replaced whole, and
// never while it holds anything that kinlist did not write, or a file
// changed since kinlist wrote it.
class ChartFolder {
 public:
  // Takes a line that the run has to say, such as what it left in place.
  using Say = std::function<void(const std::string& line)>;

  // The charts are written into `temporary_name` (the temporary prefix
  // and a number of this run's own) before it takes the folder's place.
  // `channels` read the pages, from `files`.
  ChartFolder(FileSystem& files, TextChannels& channels, std::string temporary_name,
              ChartOptions options);

  // Nothing when the folder may be replaced: it is missing, or holds
  // nothing but the files its manifest names, as kinlist wrote them.
  // Otherwise the line that says what is in the way and what to do;
  // nothing has been changed.
  std::optional<std::string> refusal();

  // Reads the family from every page of the directory, on the family page
  // channel, which must be free; says which pages could not be read. The
  // run does it while the copy batch runs, which only reads the pages too.
  void read_family(const LabelSet& labels, const Say& say);
  // Whether the family was read from every page whole: none of them could
  // not be read, and the bounds of the people model left nothing out.
  bool family_whole() const { return family_whole_; }

  // Makes the charts of the family (read first where read_family() has not
  // been called), writes them with their manifest into the temporary folder
  // and puts it in place of the folder, then removes the folder it
  // replaced. Returns false, with the folder as it was, when there is a
  // refusal() by then, and says it. A failing host primitive throws
  // RunError. Before the new folder is in place, the folder is then as it
  // was and the temporary folder is removed; after, the new folder stands,
  // and the one it replaced is removed or left under its hidden name for
  // the next run to remove.
  bool replace(const LabelSet& labels, const Say& say);

 private:
  std::optional<std::string> refusal(ChartFolderRole role);
  void write_folder(const std::vector<ChartFile>& charts);
  // Puts the written charts in place of the folder.
  void put_in_place(const Say& say);

  FileSystem& files_;
  TextChannels& channels_;
  ChartFolderLook look_;
  std::string temporary_name_;
  ChartOptions options_;
  std::optional<Family> family_;
  bool family_whole_ = true;
};

// Every run that holds the directory's lock: removes what runs of --charts
// that were killed left, whatever the moment (the hidden folders
// ".kinlist-charts-PID" and ".kinlist-charts-PID-old"), and puts back the
// folder that such a run had put aside where none took its place. A folder
// among them that holds something kinlist did not write is left as it is,
// and said, with what to do. What cannot be read or removed stays.
// `entries` are the directory's, as entries(".") read them.
void remove_chart_leftovers(FileSystem& files, const std::vector<FolderEntry>& entries,
                            const ChartFolder::Say& say);

}  // namespace kinlist

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "charts/chart_files.h"
#include "run/chart_folder_look.h"
#include "run/run_stop.h"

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
  // nothing has been changed. `stop` is looked at before each file.
  std::optional<std::string> refusal(const StopPoint& stop = {});

  // Reads the family from every page of the directory, on the family page
  // channel, which must be free; says which pages could not be read. The
  // run does it while the copy batch runs, which only reads the pages too.
  // `stop` is looked at before each page.
  void read_family(const LabelSet& labels, const Say& say, const StopPoint& stop = {});
  // Whether the family was read from every page whole: none of them could
  // not be read, and the bounds of the people model left nothing out.
  bool family_whole() const { return family_whole_; }

  // What puts the run's other outputs in place once the new folder is, and
  // before the one it replaced goes: the index, so that either both are new
  // or both are as they were.
  using Commit = std::function<void()>;

  // Makes the charts of the family (read first where read_family() has not
  // been called), writes them with their manifest into the temporary folder
  // (`stop` looked at before each file) and puts it in place of the folder,
  // then `commit`s, then removes the folder it replaced. Returns false,
  // with the folder as it was and nothing committed, when there is a
  // refusal() by then, or where the page of
  // ChartOptions::relative_to is no person's, and says it. Anything thrown before the commit has
  // been done (a failing host primitive's RunError, RunStopped, a commit
  // that fails) leaves the folder as it was, the old one put back in its
  // place, and no temporary folder. Once committed, the folder replaced is
  // removed, or, where that fails or something in it changed since the run
  // looked, left under its hidden name and said.
  bool replace(
      const LabelSet& labels, const Say& say, const StopPoint& stop = {},
      const Commit& commit = [] {});

 private:
  static std::string no_root_message(const std::string& page);
  std::optional<std::string> refusal(ChartFolderRole role, const StopPoint& stop);
  // Makes the charts of the family and writes each into the temporary
  // folder as it comes, with their manifest.
  void write_folder(const LabelSet& labels, const StopPoint& stop);
  // Puts the written charts in place of the folder. Returns the name that
  // the old folder has now, empty where there was none.
  std::string swap_in();
  // Undoes swap_in(), which gave `replaced`: the old folder back in place,
  // the new one under the temporary name. False when a step of it failed.
  bool swap_back(const std::string& replaced);
  // Removes the temporary folder, where it holds only kinlist's own files.
  void remove_temporary();
  // Removes the folder replaced, which is under `replaced`.
  void remove_replaced(const std::string& replaced, const Say& say);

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

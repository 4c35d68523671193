#pragma once

namespace kinlist {

class BatchRunner;
class ChartFolder;
class DirectoryLock;
class DrawingSurface;
class FileSystem;
class TextChannels;
class TextOutput;
class WaitHost;

// The host services one run works with.
struct RunHost {
  TextChannels& channels;
  // The file system that the channels' files are on: what the run looks
  // at or removes in the directory beside its text files.
  FileSystem& files;
  BatchRunner& batches;
  WaitHost& waits;
  DrawingSurface& window;
  TextOutput& errors;
  DirectoryLock& lock;
};

// What the command line asks of a run.
struct RunRequest {
  // --charts: also the folder of a chart for every page.
  ChartFolder* charts = nullptr;
  // --replace-index: replace "index.htm" even when kinlist did not write it.
  bool replace_index = false;
};

// One whole run in the current directory: the directory's lock, labels,
// listing, copies, the page pass, "index.htm" and the cleanup, waited for;
// with `request.charts`, also the folder of charts, from the family read
// from the pages themselves while the copy batch runs, written while the
// cleanup batch runs. Every run that holds the lock removes what killed
// runs of --charts left. Returns the exit status: 0, or 1 when the run
// failed or could not do its whole work, which it has said on `errors`.
// Before any batch runs, the run stops, changing nothing, when it has no
// lock, when "index.htm" is a file that kinlist did not write (unless
// `request.replace_index`) and when the charts folder holds files kinlist
// did not write or a chart changed since. An index that would lack what a
// passing cause left out (a short listing, copies not finished) does not
// replace the one that stands; a page that cannot be read is said, and the
// index written. The last line on `errors` says what became of the index,
// and ends the box that ends the run in an X11 window. A failing host
// primitive throws RunError.
int run_kinlist(RunHost& host, const RunRequest& request = {});

}  // namespace kinlist

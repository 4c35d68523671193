#pragma once

#include <ostream>

namespace kinlist {

class BatchRunner;
class ChartFolder;
class DirectoryLock;
class DrawingSurface;
class FileSystem;
class TextChannels;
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
  std::ostream& errors;
  DirectoryLock& lock;
};

// One whole run in the current directory: the directory's lock, labels,
// listing, copies, the page pass, "index.htm" and the cleanup, waited for;
// with `charts`, also the folder of charts, from the family read from the
// pages themselves while the copy batch runs, written while the cleanup
// batch runs. Every run that holds the lock removes what killed runs of
// --charts left. Returns the exit status: 0, or 1 when the run failed or
// could not do its whole work (no lock, no listing, copies not finished, a
// charts folder that holds files kinlist did not write or a chart changed
// since, which stops the run before anything is written), which it has
// said on `errors`. Before the window closes, its end is shown there (a
// message box in an X11 window). A failing host primitive throws RunError.
int run_kinlist(RunHost& host, ChartFolder* charts = nullptr);

}  // namespace kinlist

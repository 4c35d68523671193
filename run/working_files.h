#pragma once

#include <array>

// The text channels of a run and the names of the files it works with, all
// in the current directory. The working copy of each page is named by
// working_copy_name() (pages/working_copies.h): "temp" and its slot.

namespace kinlist {

// Channel 1 carries one file at a time: the settings, the listing, the copy
// and cleanup batches, each working copy.
inline constexpr int settings_channel = 1;
inline constexpr int listing_channel = 1;
inline constexpr int batch_channel = 1;
inline constexpr int working_copy_channel = 1;
// "index.htm" stays open on channel 2 from its head to the end of the run;
// the chart block is written through it too.
inline constexpr int index_channel = 2;
inline constexpr int listing_batch_channel = 3;

inline constexpr const char* settings_file_name = "kinlist.txt";
inline constexpr const char* index_file_name = "index.htm";
inline constexpr const char* listing_batch_name = "dir.bat";
// The files the listing batch lists: the pages and a few more.
inline constexpr const char* page_pattern = "*.htm";
inline constexpr const char* listing_file_name = "temp";
inline constexpr const char* copy_batch_name = "dir2.bat";
inline constexpr const char* cleanup_batch_name = "dir3.bat";

// The run's own files beside the working copies, in the order the cleanup
// batch deletes them: the cleanup batch itself goes last.
inline constexpr std::array<const char*, 4> run_file_names = {listing_file_name, listing_batch_name,
                                                              copy_batch_name, cleanup_batch_name};

// With --charts: the folder of charts, its list of charts, and the file in
// it that names every file kinlist wrote there. The folder is written under
// the temporary prefix and a number, then put in place of the old one.
inline constexpr const char* chart_folder_name = "kinlist-charts";
inline constexpr const char* chart_list_name = "index.htm";
inline constexpr const char* chart_manifest_name = "kinlist-files.txt";
inline constexpr const char* chart_temporary_prefix = ".kinlist-charts-";
// A charts folder's manifest is read on channel 1, before the run starts
// and after the index is complete, when every channel is closed; the
// folder's files are written whole, each at once (FolderSystem).
inline constexpr int chart_channel = 1;

}  // namespace kinlist

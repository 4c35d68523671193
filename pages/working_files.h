#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The text channels of a run and the names of the files it works with, all
// in the current directory: the one place each of these names is written.
// kinlist-cmd takes the prefix of its own temporary files from here too.

namespace kinlist {

// Channel 1 carries one file at a time: the settings, the listing, the copy
// and cleanup batches, each working copy (and the files below that share it).
inline constexpr int settings_channel = 1;
inline constexpr int listing_channel = 1;
inline constexpr int batch_channel = 1;
inline constexpr int working_copy_channel = 1;
// "index.htm" is written on channel 2 from its head to its tail, the chart
// block among it, and takes its name when the channel is closed, before the
// cleanup batch starts; before the run writes it, the first lines of the
// one that stands are read on the same channel.
inline constexpr int index_channel = 2;
inline constexpr int listing_batch_channel = 3;
// The people model reads each page itself, one after the other, on channel
// 1: by --gedcom and --check, which start no batch, and by --charts while
// the copy batch runs, between the copy batch's file and the first working
// copy on that channel.
inline constexpr int family_page_channel = 1;
// kinlist --gedcom writes its file on channel 2 once every page is read,
// and reads the first lines of an old file on channel 1 before.
inline constexpr int gedcom_channel = 2;
inline constexpr int gedcom_header_channel = 1;

// The user's optional settings, line n replacing label n.
inline constexpr const char* settings_file_name = "kinlist.txt";
inline constexpr const char* index_file_name = "index.htm";
// What kinlist --gedcom writes, unless --gedcom=FILE names another file.
inline constexpr const char* gedcom_file_name = "family.ged";
inline constexpr const char* listing_batch_name = "dir.bat";
// The files the listing batch lists: the pages and a few more.
inline constexpr const char* page_pattern = "*.htm";
// How the name of every page ends, in lower case: the ending of the
// pattern. A name is cut after the first of it, and a parent's link is
// read up to the first of it.
inline constexpr std::string_view page_ending = std::string_view(page_pattern).substr(1);
inline constexpr const char* listing_file_name = "temp";
inline constexpr const char* copy_batch_name = "dir2.bat";
inline constexpr const char* cleanup_batch_name = "dir3.bat";

// The run's own files beside the working copies, in the order the cleanup
// batch deletes them: the cleanup batch itself goes last.
inline constexpr std::array<const char*, 4> run_file_names = {listing_file_name, listing_batch_name,
                                                              copy_batch_name, cleanup_batch_name};

// The working copy of the page in a slot: this prefix and the slot number,
// "temp0" to "temp600".
inline constexpr std::string_view working_copy_prefix = "temp";
std::string working_copy_name(int slot);
// The slot whose working copy has this name, as working_copy_name() writes
// it (no leading zero); nothing for any other name.
std::optional<int> working_copy_slot(std::string_view name);
bool is_working_copy_name(std::string_view name);

// True for the name of a working file that a run writes and deletes again:
// a working copy, or one of the run's own files above.
bool is_working_file_name(std::string_view name);

// The beginning of the hidden temporary files ".kinlist-cmd-PID-N" that
// older versions of kinlist-cmd could leave behind when killed while they
// copied; the next listing batch and the next run remove them.
inline constexpr std::string_view interpreter_temporary_prefix = ".kinlist-cmd-";

// With --charts: the folder of charts, the charts' index, and the file in
// it that names every file kinlist wrote there. The folder is written under
// the temporary prefix and a number, then put in place of the old one. Its
// files are read and written through the file system itself.
inline constexpr const char* chart_folder_name = "kinlist-charts";
inline constexpr const char* chart_list_name = "index.htm";
inline constexpr const char* chart_manifest_name = "kinlist-files.txt";
// The style sheet that every page of the folder shares.
inline constexpr const char* chart_style_name = "charts.css";
// The family wall, and its name where a page of the folder is named as it
// is (a name that holds "index.htm" is never a page).
inline constexpr const char* chart_wall_name = "family.htm";
inline constexpr const char* chart_wall_other_name = "family-index.htm";
inline constexpr const char* chart_temporary_prefix = ".kinlist-charts-";
// Where the file system cannot exchange two folders in one step, the old
// folder is put aside under the temporary name and this ending first.
inline constexpr const char* chart_replaced_suffix = "-old";
// A file that is written in pieces (the family wall of a large family) is
// written into the temporary folder under this name, which no page can
// have, and renamed once its line in the manifest is written.
inline constexpr const char* chart_part_name = "kinlist-part.tmp";

}  // namespace kinlist

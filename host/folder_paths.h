#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kinlist {

// The real path of a folder: absolute, with every symbolic link, "." and
// ".." resolved ("/home/ann/family"). Nothing when the folder cannot be
// resolved; the system's number is then in `error`.
std::optional<std::string> real_folder_path(const std::string& folder, int& error);

// The real path of the folder that bytes written at `file` land in: a
// symbolic link at `file`, and each link that it leads to, is followed as
// opening the name for writing follows it (a link that leads nowhere
// leads to the file that writing makes), and the folder of the name at the
// end of the links is resolved as real_folder_path() resolves it. Nothing
// when that folder cannot be resolved or the links loop; the system's
// number is then in `error`.
std::optional<std::string> real_folder_of_file(const std::string& file, int& error);

// The way from the folder `from` to the folder `to`, both real paths as
// real_folder_path() gives them: "" for the same folder, else a relative
// path that ends in "/": "family/" below, "../family/" beside,
// "../../" above.
std::string path_between_folders(std::string_view from, std::string_view to);

}  // namespace kinlist

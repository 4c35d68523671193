#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kinlist {

// The file name of this folder that a link's target (an href, references
// already decoded) names, as a browser follows it from a page of the folder:
// the fragment and query left off, "./" and a "file://.../" prefix reduced
// to the file name, percent escapes decoded. Nothing for a target on the
// web, in another folder, or with no file name ("#top").
std::optional<std::string> linked_file_name(std::string_view target);

}  // namespace kinlist

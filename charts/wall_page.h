#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "pages/language_words.h"
#include "people/family.h"

namespace kinlist {

struct LabelSet;

// The name of the family wall's file in the charts folder: "family.htm",
// or, where a page of the folder has that name (and so its chart),
// "family-index.htm", which no page can have.
std::string wall_file_name(const Family& family);

// The family wall, kinlist-charts/family.htm: every person of the family in
// one chart of boxes joined by lines, in generations (charts/wall_layout.h),
// each box with the name, linked to the person's chart (someone without a
// page to the chart of the relative whose page names them) and the life
// span. The wall is written in tiles that join edge to edge on screen; on
// paper each tile is a page of A4 landscape, with marks at its edges that
// name the tiles that join it there and their pages; its words in
// `language`.
std::string wall_page(const Family& family, const LabelSet& labels, Language language);

// Takes the next piece of the wall's bytes, to keep them or let them go.
using TakeWallPiece = std::function<void(std::string&& piece)>;

// The bytes of wall_page() handed to `take` in pieces, one after the other:
// each but the last ends with a tile and holds `piece_size` bytes or more;
// the last holds the rest, the end of the page among it. A piece is made
// only once the one before it is taken, so that the wall of a large family,
// which grows faster than the family (a line drawn across many tiles is
// drawn in each), never stands in memory whole.
void wall_pieces(const Family& family, const LabelSet& labels, Language language,
                 std::size_t piece_size, const TakeWallPiece& take);

// The link to the wall that the charts' index shows: a paragraph.
void append_wall_link(std::string& html, const Family& family, Language language);

}  // namespace kinlist

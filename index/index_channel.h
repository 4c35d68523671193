#pragma once

namespace kinlist {

// "index.htm" stays open on this text channel from its head to the end of
// the run; the chart block is written through it too.
inline constexpr int index_channel = 2;

}  // namespace kinlist

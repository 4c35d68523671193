#include "charts/wall_style.h"

#include <cstdio>
#include <string_view>

#include "charts/wall_sizes.h"

namespace kinlist {
namespace {

// A number as the style sheet writes it, and a size in em.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}
std::string em(double value) { return number(value) + "em"; }

}  // namespace

std::string wall_style() {
  using namespace wall_sizes;
  const std::string tile_columns = std::to_string(tile_units);
  const std::string unit = em(unit_em);
  std::string css =
      "\r\n"
      "/* The whole family on one wall: tiles side by side, each a grid of\r\n"
      "   columns; the tiles of a band share its rows, a gap for the lines\r\n"
      "   above each row of boxes. */\r\n";
  css += ".wall-key { margin: 0 0 .6em; color: #555; }\r\n";
  css += ".wall-link { margin: .2em 0 .8em; font-weight: bold; }\r\n";
  css +=
      ".wall { display: grid; width: max-content; grid-auto-columns: " + em(tile_units * unit_em) +
      "; grid-auto-rows: " + em(gap_em) + " auto; margin: 0 0 1.5em; font-size: .9em; }\r\n";
  css +=
      ".tile { position: relative; display: grid; grid-template-rows: subgrid;"
      " grid-template-columns: repeat(" +
      tile_columns + ", " + unit + "); }\r\n";
  css += ".tile .wall-people { display: contents; }\r\n";
  css += ".tile .person { position: relative; z-index: 1; grid-column-end: span " +
         std::to_string(box_units) + "; margin: 0 " + em(gutter_em / 2) +
         "; box-sizing: border-box; padding: " + em(padding_em) + " " + em(inset_em) +
         "; border: 1px solid #8c7851; border-radius: .35em; background: #fff;"
         " list-style: none; line-height: " +
         number(line_em) + "; overflow-wrap: anywhere; }\r\n";
  css += ".tile .person .name { display: block; font-weight: bold; text-decoration: none; }\r\n";
  css += ".tile .person a.name:hover { text-decoration: underline; }\r\n";
  css += ".tile .person .years { display: block; color: #555; }\r\n";
  css += ".tile .no-page { border-style: dashed; background: #f3eddf; }\r\n";
  css += ".tile .lines { position: relative; grid-column: 1 / -1; }\r\n";
  css += ".tile .lines svg { position: absolute; inset: 0; width: 100%; height: 100%; }\r\n";
  css += ".tile .lines path { fill: none; stroke: #8c7851; stroke-width: 1.3; }\r\n";
  css += ".tile .mark { display: none; }\r\n";
  css += "@page wall { size: A4 landscape; margin: " + number(page_margin_mm) + "mm; }\r\n";
  css +=
      "@media print {\r\n"
      "  /* Each tile a page, its marks in the margin it keeps around it. */\r\n"
      "  body:has(.wall) > header, .wall-title, .wall-key { display: none; }\r\n"
      "  .wall { display: block; width: auto; margin: 0; font-size: 8pt; page: wall; }\r\n"
      "  .tile { grid-template-rows: none; grid-auto-rows: " +
      em(gap_em) + " auto; width: " + em(tile_units * unit_em) + "; padding: " + em(mark_em) +
      "; break-inside: avoid; break-after: page; }\r\n"
      "  .tile:last-child { break-after: auto; }\r\n"
      "  .tile .mark { display: block; position: absolute; margin: 0; line-height: " +
      em(mark_em) +
      "; color: #000; white-space: nowrap; }\r\n"
      "  .mark.corner { top: 0; left: " +
      em(mark_em) +
      "; font-weight: bold; }\r\n"
      "  .mark.up { top: 0; left: 0; right: 0; text-align: center; }\r\n"
      "  .mark.down { bottom: 0; left: 0; right: 0; text-align: center; }\r\n"
      "  .mark.left, .mark.right { top: 0; bottom: 0; width: " +
      em(mark_em) +
      "; writing-mode: vertical-rl; text-align: center; }\r\n"
      "  .mark.left { left: 0; transform: rotate(180deg); }\r\n"
      "  .mark.right { right: 0; }\r\n"
      "}\r\n";
  return css;
}

}  // namespace kinlist

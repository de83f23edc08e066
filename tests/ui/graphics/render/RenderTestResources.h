#pragma once
// Resources of the rendering tests (RenderTests.rc).

#define IDB_RENDER_STRIP3 1001      // 24-bit bitmap, 48 x 15
#define IDB_RENDER_STRIP4_PNG 1002  // 32-bit PNG, 64 x 15

#define IDR_SVG_RED 1101            // 16 x 16, red square at (2, 2, 14, 14)
// IDR_SVG_BLUE is a named resource: "IDR_SVG_BLUE" (16 x 16, blue circle)
#define IDR_SVG_LIST 1103           // "SVGLIST": IDR_SVG_BLUE, then 1101
#define IDR_SVG_ROW 1104            // three 16 x 16 pictures, written out of order
#define IDB_RENDER_SVG_OR_PNG 1105  // a PNG strip and a green 16 x 15 SVG picture
#define IDR_SVG_LIST_GAP 1106       // "SVGLIST": IDR_SVG_BLUE, a missing 4711, then 1101

#pragma once
// Resources of the rendering tests (RenderTests.rc).

#define IDB_RENDER_STRIP3 1001      // 24-bit bitmap, 48 x 15
#define IDB_RENDER_STRIP4_PNG 1002  // 32-bit PNG, 64 x 15

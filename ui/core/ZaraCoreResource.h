#pragma once
// Resource ids of the UI core's own resources (ZaraCore.rc2, included by
// every program's resource script).

// Menu glyphs: 45 glyphs side by side, black on transparent.
#define IDB_ZARA_MENU_GLYPHS 16129          // 9 x 9 bitmap, magenta background
#define IDB_ZARA_MENU_GLYPHS_PNG 17080      // 9 x 9
#define IDB_ZARA_MENU_GLYPHS_PNG_125 17304  // 11 x 11
#define IDB_ZARA_MENU_GLYPHS_PNG_150 17305  // 13 x 13
#define IDB_ZARA_MENU_GLYPHS_PNG_200 17308  // 18 x 18
#define IDR_ZARA_MENU_GLYPHS_SVG 17322      // SVG list (when the SVG images are linked)

// Split cursors shared by sliders, splitters and the grid's column resize.
#define IDC_ZARA_SPLIT_HORZ 30980  // left-right
#define IDC_ZARA_SPLIT_VERT 30981  // up-down

// The message boxes' standard icons: seven 32 x 32 SVG pictures in a row
// (application, error, hand, exclamation, warning, information, question).
#define IDR_ZARA_STANDARD_ICONS_SVG 17321

// The icon of a user tool that opens a web address (16 x 16).
#define IDI_ZARA_WEB_LINK 17100

#pragma once
// Resource ids of the basic controls' own resources (ZaraControls.rc2,
// included by the program's single resource script).

// The edit's button strip: folder, file, calculator, eye; 16 x 15 each.
#define IDB_ZARA_EDIT_BUTTONS_PNG 17049  // on transparency
#define IDB_ZARA_EDIT_BUTTONS 17032      // on magenta
// The font list's font-type glyphs, 5 x (16 x 15), on white.
#define IDB_ZARA_FONT_TYPES 17000
#define IDB_ZARA_FONT_TYPES_PNG 17294
// The search box's images.
#define IDB_ZARA_EDIT_SEARCH_PNG 17137  // 15 x 15
#define IDB_ZARA_EDIT_SEARCH 17136
#define IDB_ZARA_EDIT_CLEAR_PNG 17139  // 12 x 12
#define IDB_ZARA_EDIT_CLEAR 17138
// Default actions of a check list box item for its next state: unchecked,
// checked, indeterminate.
#define IDS_ZARA_EDIT_BAD_FILENAME 61696
#define IDS_ZARA_CHECKLIST_UNCHECK 62177
#define IDS_ZARA_CHECKLIST_CHECK 62178
#define IDS_ZARA_CHECKLIST_MIXED 62179
// The calendar's Today button.
#define IDS_ZARA_CALENDAR_TODAY 17104
// The calendar's cursor over the week numbers.
#define IDC_ZARA_CALENDAR_WEEK 17066
// The edit list's caption buttons (13 x 12): new, delete, move up, move
// down, as PNG on transparency and as bitmaps on the button face.
#define IDB_ZARA_EDITLIST_NEW_PNG 17053
#define IDB_ZARA_EDITLIST_DELETE_PNG 17054
#define IDB_ZARA_EDITLIST_UP_PNG 17055
#define IDB_ZARA_EDITLIST_DOWN_PNG 17057
#define IDB_ZARA_EDITLIST_NEW 16929
#define IDB_ZARA_EDITLIST_DELETE 16930
#define IDB_ZARA_EDITLIST_UP 16931
#define IDB_ZARA_EDITLIST_DOWN 16932
// Their tooltips.
#define IDS_ZARA_EDITLIST_NEW 16017
#define IDS_ZARA_EDITLIST_DELETE 16020
#define IDS_ZARA_EDITLIST_UP 16021
#define IDS_ZARA_EDITLIST_DOWN 16022
// The calculator's key captions: 36 images of 25 x 20 in black on
// transparency (digits, command keys 1-16, scientific keys 50-59).
#define IDB_ZARA_CALCULATOR_KEYS_PNG 17140

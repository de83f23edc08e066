#pragma once
// Resource ids of the toolbar tests: the fixture layout and its bitmap
// share an id, as a toolbar resource and its images do.
#define IDR_TB_FIXTURE 100
#define IDB_TB_COLD 101
#define IDB_TB_DISABLED 102
#define IDR_TB_EMPTY 110
#define IDR_TB_SHORT7 111
#define IDR_TB_SHORT9 112
#define IDR_TB_ZERO_WIDTH 113
#define IDR_TB_COUNT_BEYOND 114

// Commands of the fixture's three buttons.
#define ID_TB_BACK 1
#define ID_TB_NEXT 2
#define ID_TB_FINISH 3

// Commands whose strings have three parts, an empty label, or no label.
#define ID_TB_THREE_PARTS 4201
#define ID_TB_EMPTY_LABEL 4202
#define ID_TB_NO_LABEL 4203

// A menu whose "&Tools" sub-menu (and its "&More" sub-menu) may be torn off.
#define IDR_TB_TEAROFF_MENU 140
#define ID_TB_TOOL_A 4101
#define ID_TB_TOOL_B 4102
#define ID_TB_TOOL_C 4103

// Context menus.
#define IDR_TB_CONTEXT_EDIT 150
#define IDR_TB_CONTEXT_VIEW 151
#define IDS_TB_CONTEXT_VIEW 152

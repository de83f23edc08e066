#pragma once
// Resource ids of the hosted-control buttons' test program.
#define IDR_CB_CONTEXT 7101
#define ID_CB_FONT 7110
#define ID_CB_SIZE 7111
#define ID_CB_FIND 7112
#define ID_CB_EDIT 7113

// The customisation sheet's frame: its toolbar resource and menu commands.
#define IDR_CB_TOOLBAR 120
#define ID_CB_OPEN 41
#define ID_CB_RECENT1 42
#define ID_CB_COPY 43

// The frame's accelerator resource: Ctrl+O opens, Ctrl+C copies.
#define IDR_CB_ACCEL 7120

// The Menu page's frame: its default menu and two document types.
#define IDR_MP_DEFAULT 7130
#define IDR_MP_DRAWING 7131
#define IDR_MP_SHEET 7132
// Context menus of the Menu page.
#define IDR_MP_CONTEXT_CELL 7133
#define IDR_MP_CONTEXT_EMPTY 7134

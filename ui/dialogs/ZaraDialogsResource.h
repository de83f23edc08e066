#pragma once
// Resource ids of the dialogs library.

#define IDD_ZARA_MESSAGEBOX 17302  // the library's message box
#define IDD_ZARA_POPUP_PARAMS 17058  // a popup dialog that lays itself out
// "Back": a sheet's Back button tooltip. The frames' tasks pane and the
// visual objects' tiles read the same string, which only this library
// defines (both libraries link this one).
#define IDS_ZARA_BACK 17020

// Info-tip icons, seven in a row in the standard icons' order (drawn by
// tools/gen_ui_dialogs_images.py); one strip per display scale.
#define IDB_ZARA_INFOTIP_ICONS_16 17312
#define IDB_ZARA_INFOTIP_ICONS_20 17313
#define IDB_ZARA_INFOTIP_ICONS_24 17314
#define IDB_ZARA_INFOTIP_ICONS_32 17315

// The library's colour dialog and its two pages.
#define IDD_ZARA_COLOR_DIALOG 16961
#define IDD_ZARA_COLOR_PAGE_STANDARD 16962
#define IDD_ZARA_COLOR_PAGE_CUSTOM 16963
#define IDC_ZARA_COLOR_RED 16964
#define IDC_ZARA_COLOR_GREEN 16965
#define IDC_ZARA_COLOR_BLUE 16966
#define IDC_ZARA_COLOR_LUM 16967
#define IDC_ZARA_COLOR_SAT 16968
#define IDC_ZARA_COLOR_HUE 16969
#define IDC_ZARA_COLOR_SHEET_PLACEHOLDER 16970
#define IDC_ZARA_COLOR_GREYS 16972
#define IDC_ZARA_COLOR_LUMINANCE 16973
#define IDC_ZARA_COLOR_HEXAGON 16974
#define IDC_ZARA_COLOR_SPIN_HUE 16976
#define IDC_ZARA_COLOR_SPIN_SAT 16977
#define IDC_ZARA_COLOR_SPIN_LUM 16978
#define IDC_ZARA_COLOR_SPIN_RED 16979
#define IDC_ZARA_COLOR_SPIN_GREEN 16980
#define IDC_ZARA_COLOR_SPIN_BLUE 16981
#define IDC_ZARA_COLOR_PREVIEW 16662  // the dialog's preview; the custom page's plane
#define IDC_ZARA_COLOR_SELECT 17045
// The eyedropper: the "Select..." button's picture (16 x 16 on the button
// face) and the cursor while picking.
#define IDB_ZARA_COLOR_EYEDROPPER 17046
#define IDB_ZARA_PROPSHEET_BACK_LOWCOLOR 17112  // the wizard's back button at 256 colours or in high contrast
#define IDC_ZARA_COLOR_EYEDROPPER 16145

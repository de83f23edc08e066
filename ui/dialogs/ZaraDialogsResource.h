#pragma once
// Resource ids of the dialogs library.

#define IDD_ZARA_MESSAGEBOX 17302  // the library's message box
#define IDD_ZARA_POPUP_PARAMS 17058  // a popup dialog that lays itself out

// Info-tip icons, seven in a row in the standard icons' order (drawn by
// tools/gen_ui_dialogs_images.py); one strip per display scale.
#define IDB_ZARA_INFOTIP_ICONS_16 17312
#define IDB_ZARA_INFOTIP_ICONS_20 17313
#define IDB_ZARA_INFOTIP_ICONS_24 17314
#define IDB_ZARA_INFOTIP_ICONS_32 17315

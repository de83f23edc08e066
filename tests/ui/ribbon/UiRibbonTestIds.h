#pragma once
// Ids of the ribbon test program's own resources.

#define IDS_RT_OPEN 41001      // description and tooltip
#define IDS_RT_NO_TIP 41002    // description only
#define IDS_RT_EMPTY 41003     // an empty string
#define ID_RT_OPEN IDS_RT_OPEN
#define ID_RT_SAVE 41010
#define ID_RT_PLAIN 41011
#define IDD_RT_POPUP 41020     // a dialog dropped down from a button
#define IDC_RT_POPUP_EDIT 41021

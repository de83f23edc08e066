#pragma once
// The library tab window of property sheets. For now: a tab window placed
// in a dialog, whose tab area the looks paint in the dialog's colours.

#include "CZaraTabWnd.h"

class CZaraPropSheetTab : public CZaraTabWnd {
    DECLARE_DYNAMIC(CZaraPropSheetTab)
public:
    CZaraPropSheetTab();
};

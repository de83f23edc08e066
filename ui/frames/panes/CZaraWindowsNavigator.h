#pragma once
// The popup dialog with which Ctrl+Tab switches between an MDI frame's
// docking panes and its MDI children. For now its class record, by which
// the frame implementation has the popup window create it.

#include "CZaraPopupDlg.h"

class CZaraWindowsNavigator : public CZaraPopupDlg {
    DECLARE_DYNCREATE(CZaraWindowsNavigator)
};

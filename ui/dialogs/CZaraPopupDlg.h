#pragma once
// The content dialog of a desktop popup window, and the base of dialogs
// that such a window creates by class record (the frames' windows
// navigator). For now its class record and the two questions the popup
// window asks a derived dialog.

#include "CZaraDialog.h"

class CZaraPopupDlg : public CZaraDialog {
    DECLARE_DYNCREATE(CZaraPopupDlg)
public:
    CZaraPopupDlg() = default;

    // Growth beyond the dialog's template that the popup window adds.
    virtual CSize GetExtraSize() { return CSize(0, 0); }
    // TRUE: the popup window fails its creation after making the dialog.
    virtual BOOL RefuseAfterCreate() { return FALSE; }
};

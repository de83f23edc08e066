#pragma once
// The wait cursor for the duration of a grid's long step (sorting, a
// header drop, opening a list cell), when the grid's option asks for it.

#include "afxwin.h"

class CZaraGridCtrl;

class CZaraGridWaitCursor {
public:
    // Only for a grid with a window whose option is on.
    explicit CZaraGridWaitCursor(const CZaraGridCtrl* pGrid);
    // On as asked, window or not.
    explicit CZaraGridWaitCursor(BOOL bOn);
    ~CZaraGridWaitCursor();
    CZaraGridWaitCursor(const CZaraGridWaitCursor&) = delete;
    CZaraGridWaitCursor& operator=(const CZaraGridWaitCursor&) = delete;

private:
    BOOL m_bOn;
    HCURSOR m_hOld;
};

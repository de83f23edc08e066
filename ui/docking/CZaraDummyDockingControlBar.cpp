/*
 * Creates the dummy pane as a hidden child of zero size under one shared id.
 */
#include "CZaraDummyDockingControlBar.h"

IMPLEMENT_DYNCREATE(CZaraDummyDockingControlBar, CZaraDockingControlBar)

const UINT CZaraDummyDockingControlBar::s_nDummyId = (UINT)-2;

BEGIN_MESSAGE_MAP(CZaraDummyDockingControlBar, CZaraDockingControlBar)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CZaraDummyDockingControlBar::CreateDummy(CWnd* pParent)
{
    return CreateEx(0, L"", pParent, CRect(0, 0, 0, 0), FALSE, s_nDummyId, WS_CHILD, 0x20,
                    DARO_CBRS_FLOAT | DARO_CBRS_AUTOHIDE | DARO_CBRS_RESIZE | DARO_CBRS_CLOSE, nullptr);
}

// FALSE tells Windows the background is still unerased, so the next BeginPaint reports it in
// fErase.
BOOL CZaraDummyDockingControlBar::OnEraseBkgnd(CDC* /*pDC*/) { return FALSE; }

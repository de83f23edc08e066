#pragma once
// The toolbar of the print preview view. While preview is on it is the
// only toolbar of the frame that answers menu mnemonics; it is never listed
// in the frame's menu of bars, offers no context menu of bars, and leaves
// its frame's dock manager when its window goes.

#include "CZaraToolBar.h"

class CZaraPrintPreviewToolBar : public CZaraToolBar {
    DECLARE_DYNAMIC(CZaraPrintPreviewToolBar)
public:
    ~CZaraPrintPreviewToolBar() override;

    BOOL IsShownInBarsMenu() const override { return FALSE; }
    // Tooltip texts come from the library's resources.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

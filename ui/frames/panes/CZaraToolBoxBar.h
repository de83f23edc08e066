#pragma once
// The outlook bar inside a toolbox: its tabs are the toolbox's pages. It
// hands tab switches and its scroll buttons to the toolbox.

#include "CZaraOutlookBar.h"

class CZaraToolBoxBar : public CZaraOutlookBar {
public:
    void OnActiveTabChanged(int nNewTab) override;
    void OnScroll(BOOL bDown) override;

protected:
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()
};

#pragma once
// The frame's left pane: the banner picture, filling the pane.

#include <afxwin.h>
#include "CView.h"

#include "CDlgBaner.h"

class CVSLeftView : public CView {
    DECLARE_DYNCREATE(CVSLeftView)
public:
    CVSLeftView();

    CDlgBaner& GetBanner() { return m_Banner; }
    void OnDraw(CDC* pDC) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CDlgBaner m_Banner;
    BOOL m_bCreated;
};

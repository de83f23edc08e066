#pragma once
// The frame's right pane: it holds the wizard sheet, which fills it.

#include <afxwin.h>
#include "CView.h"

#include "CVSMainSheet.h"

class CVSMainView : public CView {
    DECLARE_DYNCREATE(CVSMainView)
public:
    CVSMainView();

    // Makes the sheet's window (the sheet then shows its first page).
    void CreateSheet();
    CVSMainSheet& GetSheet() { return m_Sheet; }
    BOOL IsSheetCreated() const { return m_bCreated; }
    void OnDraw(CDC* pDC) override;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CVSMainSheet m_Sheet;
    BOOL m_bCreated;
};

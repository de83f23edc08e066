#pragma once
// A property sheet shown as a child control of another window: its tab
// control and pages fill its client area whenever it is resized or the tab
// changes, it takes part in its parent's dialog navigation, translates its
// own accelerators and, by default, deletes itself when its window goes.

#include "CZaraPropertySheet.h"

class CZaraPropertySheetCtrl : public CZaraPropertySheet {
    DECLARE_DYNAMIC(CZaraPropertySheetCtrl)
public:
    explicit CZaraPropertySheetCtrl(LPCTSTR pszCaption = nullptr, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CZaraPropertySheetCtrl() override;

    void SetAutoDelete(BOOL bAutoDelete) { m_bAutoDelete = bAutoDelete; }
    void SetAccelerators(HACCEL hAccel) { m_hAccel = hAccel; }
    CSize GetPageMargins() const { return CSize(m_nPageMarginX, m_nPageMarginY); }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // Stretches the tab control and the pages over the client area.
    void FitPages();

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    DECLARE_MESSAGE_MAP()

    BOOL m_bAutoDelete;
    HACCEL m_hAccel;
    int m_nPageMarginX;
    int m_nPageMarginY;
};

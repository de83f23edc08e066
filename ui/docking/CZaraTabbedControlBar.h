#pragma once
// The default tabbed bar of docking panes: its tab window is a CZaraTabWnd
// with the class-wide tab style, colours and location. It keeps a list of
// every live tabbed bar so that a change of look reaches all of them.

#include "CZaraBaseTabbedBar.h"

#include <afxtempl.h>

class CZaraTabbedControlBar : public CZaraBaseTabbedBar {
    DECLARE_SERIAL(CZaraTabbedControlBar)
public:
    explicit CZaraTabbedControlBar(BOOL bAutoDestroy = FALSE);
    ~CZaraTabbedControlBar() override;

    void OnPressCloseButton() override;
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    BOOL IsTabLocationBottom() const override;
    // The last tab never floats off: it would leave an empty bar behind.
    BOOL FloatTab(CWnd* pBar, int nTabNum, int nMethod, BOOL bHide = FALSE) override;
    BOOL DetachControlBar(CWnd* pBar, BOOL bHide = FALSE) override;

    // Applies the current look's tab settings to every tabbed bar.
    static void ResetTabbedPanes();
    static const CList<HWND, HWND>& GetTabbedBars() { return s_lstTabbedBars; }

    static int s_nTabStyle;
    static BOOL s_bAutoColors;
    static BOOL s_bTabsOnTop;
    static CArray<COLORREF, COLORREF> s_arAutoColors;
    static CRuntimeClass* s_pTabWndRTC;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    static CList<HWND, HWND> s_lstTabbedBars;
};

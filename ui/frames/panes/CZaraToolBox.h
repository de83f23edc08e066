#pragma once
// A docking bar of tool pages: an outlook-style bar shows one page at a
// time as a tab; rows that do not fit are reached with the outlook
// window's scroll buttons, the wheel or a pan. A click on a tool posts
// WM_COMMAND (own id, own window) to the owner.

#include "CZaraDockingControlBar.h"
#include "CZaraToolBoxBar.h"

class CZaraOutlookWnd;
class CZaraToolBoxPage;

class CZaraToolBox : public CZaraDockingControlBar {
    DECLARE_DYNCREATE(CZaraToolBox)
public:
    CZaraToolBox();
    ~CZaraToolBox() override;

    virtual void OnClickTool(int nPage, int nButton);
    virtual void OnActivatePage(int nPage);
    // Hook behind a page's (or the bar's) context menu; FALSE: the
    // standard menu follows.
    virtual BOOL OnShowToolContextMenu(CPoint point, CZaraToolBoxPage* pPage, int nButton);
    // One row of the active page; the callers check the ends.
    virtual void OnScroll(BOOL bDown);

    int GetActivePage() const;
    int GetPageIndex(const CZaraToolBoxPage* pPage) const;
    CZaraToolBoxPage* GetPage(int nTab) const;
    CZaraOutlookWnd* GetOutlookWnd() const;
    CZaraToolBoxBar& GetToolBoxBar() { return m_wndOutlook; }
    // The outlook window's scroll buttons as the page's rows stand.
    void UpdateScrollButtons(const CZaraToolBoxPage* pPage);
    // Makes the page's window (unless it has one) and adds it as a tab
    // under the label; the tab's index, -1 on failure.
    int AddToolsPage(CZaraToolBoxPage* pPage, LPCTSTR lpszLabel);

    void AdjustLayout() override;

    // ---- accessibility: the pages' window objects are the children
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnGetGestureConfig(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CZaraToolBoxBar m_wndOutlook;
};

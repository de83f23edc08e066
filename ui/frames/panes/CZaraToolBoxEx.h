#pragma once
// A toolbox on a tasks pane: every group holds one task, a window task
// whose window is a tool page, sized to its content. An optional search
// box (the pane's header) filters the buttons of all pages by label; only
// one tool of the whole pane stays selected.

#include "CZaraEdit.h"
#include "CZaraTasksPane.h"

class CZaraToolBoxPage;

class CZaraToolBoxEx : public CZaraTasksPane {
    DECLARE_DYNCREATE(CZaraToolBoxEx)
public:
    CZaraToolBoxEx();
    ~CZaraToolBoxEx() override;

    virtual void OnClickTool(int nPage, int nButton);
    // Clears the selection and hot mark of every other page; the page count.
    virtual int DeselectOtherPages(int nPage);
    virtual BOOL OnShowToolContextMenu(CPoint point, CZaraToolBoxPage* pPage, int nButton);

    int GetPageIndex(const CZaraToolBoxPage* pPage) const;
    int GetPageCount(BOOL bVisibleOnly = FALSE) const;
    CZaraToolBoxPage* GetPage(int nIndex, BOOL bVisibleOnly = FALSE) const;
    // NULL clears the filter.
    void SetFilter(LPCTSTR lpszText);
    const CString& GetFilter() const { return m_strFilter; }

    // ---- filling (the toolbox's creator)
    // Makes the page's window in the pane (unless it has one) and gives it
    // a group of its own under the caption; the group's index, -1 on failure.
    int AddToolsPage(CZaraToolBoxPage* pPage, LPCTSTR lpszCaption);
    // The search box above the groups and the text shown when no group
    // keeps a tool; FALSE when the box cannot be made.
    BOOL EnableSearchBox(LPCTSTR lpszNoMatchText);
    CZaraEdit& GetSearchBox() { return m_wndSearch; }
    BOOL IsSearchBoxOn() const { return m_bSearchBox; }

    // ---- overrides
    void AdjustLayout() override;
    void SetTaskWindowOffset(HWND hwnd, int nOffset) override;
    DWORD GetControlBarStyleBits() const override;
    BOOL IsToolBox() const override { return TRUE; }
    void OnFillBackground(CDC* pDC, CRect rectFill) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnSearchChange();
    DECLARE_MESSAGE_MAP()

    // The extra accessible children before the pane's own.
    int AccExtraCount() const;

    CZaraEdit m_wndSearch;
    CFont m_fontSearch;
    CString m_strFilter;
    CString m_strNoMatch;
    BOOL m_bSearchBox;
};

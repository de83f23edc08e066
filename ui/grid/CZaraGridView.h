#pragma once
// A document view whose whole client area is one grid: it makes the grid
// (CreateGrid chooses its class), keeps it sized to the view, passes it the
// focus and runs its printing through the framework's print cycle.

#include "afxwin.h"
#include "CView.h"

#include <memory>

class CZaraAliveCheck;
class CZaraGridCtrl;

class CZaraGridView : public CView {
    DECLARE_DYNCREATE(CZaraGridView)
public:
    CZaraGridView();
    ~CZaraGridView() override;

    // Null once the grid went (with its window, closed by its owner).
    CZaraGridCtrl* GetGridCtrl() const;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // The grid object (a plain grid here); null when it cannot be made.
    virtual CZaraGridCtrl* CreateGrid();

protected:
    void OnDraw(CDC* pDC) override {}
    // Rows 0 .. last of the list shown (0 .. 0 below two rows).
    int GetLastPrintRow() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CZaraGridCtrl* m_pWndGridCtrl = nullptr;

private:
    // Watches the grid's lifeline for as long as the view keeps the grid.
    std::unique_ptr<CZaraAliveCheck> m_pGridStands;
    // Drops the pointer to a grid that went; answers what is left.
    CZaraGridCtrl* ForgetGoneGrid();
};

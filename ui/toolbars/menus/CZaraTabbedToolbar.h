#pragma once
// A toolbar whose only content is a tab window: other bars go into it as
// tabs, one shown at a time, and the bar takes the size of the largest.
// The tabbed bars stay their creators'; removing a tab leaves its window.

#include "CZaraToolBar.h"

class CZaraTabWnd;

class CZaraTabbedToolbar : public CZaraToolBar {
    DECLARE_SERIAL(CZaraTabbedToolbar)
public:
    CZaraTabbedToolbar();
    ~CZaraTabbedToolbar() override;

    using CZaraToolBar::Create;
    // Bit 0 of the control-bar style asks for a gripper.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwControlBarStyle);
    // FALSE without a tab window.
    virtual BOOL AddTab(CWnd* pNewBar, BOOL bVisible = TRUE, BOOL bSetActive = TRUE, BOOL bDetachable = TRUE);
    virtual CZaraTabWnd* GetTabWnd() const { return m_pTabWnd; }

    void AdjustParentLayout() override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnNcDestroy();
    afx_msg LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CZaraTabWnd* m_pTabWnd;
};

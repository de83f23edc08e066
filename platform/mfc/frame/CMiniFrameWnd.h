#pragma once
// Small popup frame (floating bars, popup menus, pickers): a CFrameWnd owned
// by its parent, whose caption can stay in step with the owner's activation
// (MFS_SYNCACTIVE) through WM_FLOATSTATUS.

#include "CFrameWnd.h"

class CMiniFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd();
    ~CMiniFrameWnd() override;

    virtual BOOL Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd = nullptr, UINT nID = 0);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName,
                          DWORD dwStyle, const RECT& rect, CWnd* pParentWnd = nullptr,
                          UINT nID = 0);
    using CWnd::CreateEx;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    BOOL m_bActive;  // caption drawn active
    CString m_strCaption;

protected:
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* pMMI);
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()
};

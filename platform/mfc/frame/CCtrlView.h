#pragma once
// A view that is a Windows control: the view's window is of the control's
// class, so the control paints itself and handles its own input, and the
// view adds the document and command routing of CView.

#include "CView.h"

class CCtrlView : public CView {
    DECLARE_DYNCREATE(CCtrlView)
public:
    // lpszClass: the control's window class; dwStyle: styles every such
    // view is created with.
    explicit CCtrlView(LPCTSTR lpszClass = nullptr, DWORD dwStyle = 0);
    ~CCtrlView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The control draws itself; there is nothing for the view to add.
    void OnDraw(CDC* pDC) override;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CString m_strClass;
    DWORD m_dwDefaultStyle;
};

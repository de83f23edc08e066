#pragma once
// The small popup frame that shows a drop-down toolbar beside or below
// the button that opened it. It owns the bar it shows, not the buttons.

#include <afxwin.h>
#include <afxext.h>

class CZaraDropDownToolBar;
class CZaraDropDownToolbarButton;
class CZaraToolBar;

class CZaraDropDownFrame : public CMiniFrameWnd {
    DECLARE_SERIAL(CZaraDropDownFrame)
public:
    CZaraDropDownFrame();
    ~CZaraDropDownFrame() override;

    // Opens at the screen point (-1, -1: near the parent's client corner).
    using CMiniFrameWnd::Create;
    virtual BOOL Create(CWnd* pWndParent, int x, int y, CZaraToolBar* pOriginBar);
    void RecalcLayout(BOOL bNotify = TRUE) override;

    CZaraDropDownToolBar* GetDropBar() const { return m_pDropBar; }
    CPoint GetDropPoint() const { return m_ptDrop; }

    CZaraDropDownToolbarButton* m_pParentBtn;

protected:
    void PostNcDestroy() override;
    // The opening button's bar is horizontal (TRUE when unknown).
    BOOL IsOpenerHorizontal() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    DECLARE_MESSAGE_MAP()

    CZaraDropDownToolBar* m_pDropBar;
    CZaraToolBar* m_pOriginBar;
    CPoint m_ptDrop;
};

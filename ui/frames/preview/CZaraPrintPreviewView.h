#pragma once
// The library's print preview view: MFC's preview view with the library's
// scroll bars, a library toolbar in place of the plain preview buttons, and
// the page number shown in the library status bar. The printing machinery
// creates it by its class record; the frames recognise it while preview is
// on and lay it over what their docked bars leave.

#include "CZaraInternalScrollBarWrapper.h"
#include "CZaraPrintPreviewToolBar.h"

#include <afxext.h>

class CZaraStatusBar;

class CZaraPrintPreviewView : public TZaraInternalScrollBarWrapperWnd<CPreviewView> {
    DECLARE_DYNCREATE(CZaraPrintPreviewView)
public:
    CZaraPrintPreviewView();
    ~CZaraPrintPreviewView() override;

    void OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) override;
    // Keeps the toolbar as wide as the frame's client area; the frame
    // re-lays out only when the toolbar's size really changed.
    void AdjustToolbarLayout();

    BOOL IsInternalScrollBarThemed() override { return (InternalScrollBarControlMask & 0x20) != 0; }

    CZaraPrintPreviewToolBar m_wndToolBar;
    // The number-of-pages button shows the one-page image while two pages
    // are displayed and the two-page image while one is.
    int m_iOnePageImageIndex;
    int m_iTwoPageImageIndex;
    int m_iPagesBtnIndex;
    CZaraStatusBar* m_pWndStatusBar;
    CSize m_sizeLastToolbar;

protected:
    // The frame the toolbar is measured against and laid out in.
    CFrameWnd* GetLayoutFrame();
    void SetPagesButtonImage(int iImage);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnUpdatePreviewNumPage(CCmdUI* pCmdUI);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

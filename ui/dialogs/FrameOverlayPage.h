#pragma once
// A page laid over a frame's client area inside its cover window, as the
// frame drives it: placed by its alignment, offset and size, its scroll
// bars kept to its natural size, its corner square, and the close the
// frame asks for (a click on the ribbon bar, another frame's activation,
// the frame's own closing).

#include <afxwin.h>

class FrameOverlayCover;

enum OverlayPageAlignment {
    OverlayPageCentered = 0,
    OverlayPageLeft = 1,
    OverlayPageRight = 2,
    OverlayPageTop = 3,
    OverlayPageBottom = 4
};

class FrameOverlayPage : public CWnd {
public:
    FrameOverlayPage();
    ~FrameOverlayPage() override;

    // The page's own close: sets m_bClosed when it really closes and takes
    // care of its window.
    virtual void ClosePage();
    // Asked by the frame's WM_CLOSE; FALSE keeps the frame open.
    virtual BOOL CanClose() { return TRUE; }

    // The frame-requested close (1: a ribbon click or another frame's
    // activation, 0: the frame closes); FALSE when the page stays.
    BOOL Close(int nReason);
    // Whether a click at the screen point hits an element of the ribbon bar
    // that closes the page.
    static BOOL IsRibbonClick(CWnd* pWnd, CPoint ptScreen);
    void UpdateCornerRect();
    // The cover follows the frame, the page its cover; moved to the top.
    void Reposition(BOOL bRedrawCover);

    BOOL m_bInTransition;
    FrameOverlayCover* m_pCover;
    CSize m_sizeNatural;
    CPoint m_ptOffset;
    CSize m_sizeRequested;  // (-1, -1): none
    CSize m_sizeCurrent;
    int m_nAlignment;
    double m_dblTransitionTime;
    BOOL m_bHorzScroll;
    BOOL m_bVertScroll;
    BOOL m_bOwnClose;
    int m_nCornerSize;
    BOOL m_bCornerRect;
    CRect m_rectCorner;
    int m_nCloseReason;
    BOOL m_bClosed;

protected:
    // The cover goes with the page, however the page is closed: left up, it
    // would keep the frame's windows disabled.
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // Set while Close waits for ClosePage: told when the page is deleted.
    bool* m_pbDeleted = nullptr;

    // The page rectangle in the cover's client area C.
    CRect LayoutRect(const CRect& rectCover) const;
    // Keeps one scroll bar to the natural extent; the content's move back.
    int UpdateScrollBar(int nBar, int nNatural, int nExtent);
};

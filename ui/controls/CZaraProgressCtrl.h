#pragma once
// The library's progress bar. With the visual-manager style the current
// look paints it; with PBS_MARQUEE it offers three marquees: the look's own
// (style 0), five gliding dots (1) and a colour band sweeping across (2).

#include "afxcmn.h"
#include "CZaraProgressMarqueeObject.h"
#include "ZaraControlMessages.h"

class CZaraProgressCtrl : public CProgressCtrl {
    DECLARE_DYNAMIC(CZaraProgressCtrl)
public:
    CZaraProgressCtrl();
    ~CZaraProgressCtrl() override;

    virtual void OnAnimationIdle() {}
    virtual void DoPaint(CDC* pDC);

    // The part of the bar that the position fills (from the left, or from
    // the bottom of a vertical bar); with bInfinite a segment that travels
    // across the bar as the position runs through the range. Empty for an
    // empty range or bar.
    static CRect CalcProgressRect(const CRect& rectBar, int nMin, int nMax, int nPos, BOOL bVert, BOOL bInfinite);

    BOOL m_bOnGlass;
    BOOL m_bVisualManagerStyle;
    int m_nMarqueeStyle;  // 0 the look's, 1 dots, 2 band
    BOOL m_bMarqueeStarted;
    COLORREF m_clrMarquee;
    COLORREF m_clrMarquee2;
    int m_nMarqueeStep;  // 0..100
    CZaraProgressMarqueeObject m_Dots[5];

    enum { TIMER_BAND = 1001 };

    // Asks for the dots' next cycle (PBM_SETMARQUEE 1, 0 posted to itself).
    void PostNextCycle();

protected:
    BOOL IsOwnPainted() const;

    // A next cycle posted and not yet arrived.
    BOOL m_bCyclePosted = FALSE;
    void DrawBand(CDC* pDC, const CRect& rect);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetControlVMMode(WPARAM wp, LPARAM);
    afx_msg LRESULT OnSetControlAero(WPARAM wp, LPARAM);
    afx_msg LRESULT OnSetMarquee(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    DECLARE_MESSAGE_MAP()
};

#pragma once
// The library's slider: the system trackbar does the work (range, position,
// ticks, selection, keys, scroll notifications); with the visual-manager
// style the current look paints it. Optional decrease and increase buttons
// in the non-client area at both ends of the channel step the position,
// repeating while held.

#include "afxcmn.h"
#include "ZaraControlMessages.h"

class CZaraSliderCtrl : public CSliderCtrl {
    DECLARE_DYNAMIC(CZaraSliderCtrl)
public:
    CZaraSliderCtrl();
    ~CZaraSliderCtrl() override;

    // Shows the two step buttons; a step of 0 or less steps by the page
    // size; a delay of 0 does not repeat.
    void EnableZoomButtons(BOOL bEnable = TRUE, UINT nAutoRepeatDelay = 200, int nStep = 0);
    BOOL HasZoomButtons() const { return m_bZoomButtons; }
    // The selection range in client coordinates, empty without one.
    CRect GetDrawRects();
    // 0 the decrease button, 1 the increase button, -1 neither.
    int HitTestButton(CPoint ptClient) const;
    const CRect& GetButtonRect(int nIndex) const { return nIndex == 0 ? m_rectDecrease : m_rectIncrease; }
    BOOL IsThumbHot() const { return m_bIsThumbHighligted; }
    BOOL IsThumbPressed() const { return m_bIsThumbPressed; }

    virtual void DoPaint(CDC* pDC);
    virtual void DrawZoomButtons(CDC* pDC);
    virtual void OnDrawChannel(CDC* pDC, BOOL bVert, CRect rect, BOOL bDrawOnGlass);
    virtual void OnDrawThumb(CDC* pDC, CRect rect, BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled,
                             BOOL bVert, BOOL bLeftTop, BOOL bRightBottom, BOOL bDrawOnGlass);
    virtual void OnDrawZoomButton(CDC* pDC, CRect rect, BOOL bIsZoomOut, BOOL bIsPressed, BOOL bIsHighlighted);
    virtual void OnClickZoomButton(BOOL bIsZoomOut);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_bOnGlass;
    BOOL m_bVisualManagerStyle;
    BOOL m_bDrawFocus;
    COLORREF m_clrSelection;

protected:
    enum { TIMER_REPEAT = 1, WM_ZARA_SLIDER_RECALC_FRAME = 2025 };

    void RecalcFrame();
    void RedrawWithFrame();
    CRect GetAxisChannelRect();

    void PreSubclassWindow() override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnCancelMode();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wp, LPARAM);
    afx_msg LRESULT OnSetControlAero(WPARAM wp, LPARAM);
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnPrint(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetTicFreq(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnRecalcFrame(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    BOOL m_bIsThumbHighligted;
    BOOL m_bIsThumbPressed;
    BOOL m_bTracked;
    int m_nTicFreq;
    BOOL m_bZoomButtons;
    CRect m_rectIncrease;
    CRect m_rectDecrease;
    int m_nStep;
    int m_nButtonSize;
    UINT m_nAutoRepeatDelay;
    BOOL m_bRepeatDone;
    int m_nPressedButton;
    int m_nHighlightedButton;
    int m_nCapturedButton;
    BOOL m_bLayoutPending;
};

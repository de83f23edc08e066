#pragma once
// The library's spin control: the system up-down control's behaviour, with
// both arrow buttons drawn through the look (own pressed and hot states per
// half, a border joining a buddy edit, glass) once its dialog switches it
// into the visual-manager look.

#include "afxwin.h"
#include "afxcmn.h"

class CZaraSpinButtonCtrl : public CSpinButtonCtrl {
    DECLARE_DYNAMIC(CZaraSpinButtonCtrl)
public:
    // State bits handed to the look.
    enum { StateUpPressed = 0x1, StateDownPressed = 0x2, StateUpHot = 0x4, StateDownHot = 0x8, StateDisabled = 0x10 };

    CZaraSpinButtonCtrl();
    ~CZaraSpinButtonCtrl() override;

    virtual void OnDraw(CDC* pDC);
    // The ribbon's spin answers TRUE.
    virtual BOOL IsRibbonControl() const { return FALSE; }

    // The halves: up (right of a horizontal control) and down (left).
    void GetHalves(CRect& rectUp, CRect& rectDown) const;
    int GetState() const;

    BOOL m_bOnGlass;
    BOOL m_bVisualManagerStyle;
    BOOL m_bPressedUp;
    BOOL m_bPressedDown;
    BOOL m_bHotUp;
    BOOL m_bHotDown;
    BOOL m_bTrackingMouse;
    BOOL m_bDrawBuddyBorder;
    // Asks the flat looks for the control's own flat faces; the look mode
    // above leaves it clear.
    BOOL m_bOwnStyle;

protected:
    void ClearStates();
    void RedrawNow();

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

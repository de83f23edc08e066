#pragma once
// The library's group box. With the visual-manager style, on glass or with
// an own text colour it paints its frame and caption itself (through the
// current look, or the base look without the style); otherwise the system
// paints it. With the frame hidden (m_bOwnerDrawn) only the background is
// painted: its dialog then draws the frame in its own background through
// DrawFrame.

#include "afxwin.h"
#include "ZaraControlMessages.h"

class CZaraGroup : public CButton {
    DECLARE_DYNAMIC(CZaraGroup)
public:
    CZaraGroup();
    ~CZaraGroup() override;

    // The frame and caption into a DC at a rectangle of that DC.
    virtual void DrawFrame(CDC* pDC, const CRect& rect);
    virtual void DoPaint(CDC* pDC);

    BOOL m_bOwnerDrawn;  // the frame is hidden
    BOOL m_bVisualManagerStyle;
    BOOL m_bOnGlass;
    HFONT m_hFont;
    COLORREF m_clrText;

protected:
    BOOL IsOwnPainted() const;
    void RedrawInParent();
    void DrawFrameAndCaption(CDC* pDC, const CRect& rect);
    void PreSubclassWindow() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSetControlVMMode(WPARAM wp, LPARAM);
    afx_msg LRESULT OnSetControlAero(WPARAM wp, LPARAM);
    afx_msg LRESULT OnUpdateUIState(WPARAM, LPARAM);
    afx_msg LRESULT OnSetText(WPARAM, LPARAM);
    afx_msg LRESULT OnPrintClient(WPARAM wp, LPARAM lp);
    afx_msg LRESULT OnSetFont(WPARAM wp, LPARAM);
    DECLARE_MESSAGE_MAP()
};

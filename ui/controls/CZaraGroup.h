#pragma once
// The library's group box. With m_bOwnerDrawn set it leaves its frame to
// its dialog, which draws it in its own background through DrawFrame.

#include "afxwin.h"
#include "ZaraControlMessages.h"

class CZaraGroup : public CButton {
    DECLARE_DYNAMIC(CZaraGroup)
public:
    CZaraGroup();
    ~CZaraGroup() override;

    // The frame and caption into a DC at a rectangle of that DC.
    virtual void DrawFrame(CDC* pDC, const CRect& rect);

    BOOL m_bOwnerDrawn;
    BOOL m_bVisualManagerStyle;
    BOOL m_bOnGlass;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wp, LPARAM);
    afx_msg LRESULT OnSetControlAero(WPARAM wp, LPARAM);
    DECLARE_MESSAGE_MAP()
};

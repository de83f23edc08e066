#pragma once
// The tree view in the current look: with the visual-manager style on it
// takes the look's fill, text and line colours, paints its selected and
// disabled items in the look's colours, draws its border through the look
// and may have library-drawn scroll bars. Without the style it is the plain
// system tree.

#include "afxcmn.h"
#include "afxwin.h"
#include "CZaraInternalScrollBarWrapper.h"

namespace zara {
// The look's border of a tree or list control with the visual-manager style
// and WS_BORDER or WS_EX_CLIENTEDGE, after the default non-client painting.
void PaintLookNcBorder(CWnd* pWnd, BOOL bVisualManagerStyle);
// WM_PRINT of such a control: the default answer, or 0 after the look drew
// the border for PRF_NONCLIENT.
LRESULT PrintLookBorder(CWnd* pWnd, BOOL bVisualManagerStyle, WPARAM wParam, LPARAM lParam, LRESULT lDefault);
}  // namespace zara

class CZaraTreeCtrl : public TZaraInternalScrollBarWrapperWnd<CTreeCtrl> {
    DECLARE_DYNAMIC(CZaraTreeCtrl)
public:
    CZaraTreeCtrl();
    ~CZaraTreeCtrl() override;

    // The look's colours with the style on, the system colours without it.
    void ApplyColors();

    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    // Before creation; afterwards send ZARA_ONSETCONTROLVMMODE.
    void SetVisualManagerStyle(BOOL bOn) { m_bVisualManagerStyle = bOn; }

    BOOL IsInternalScrollBarThemed() override;
    BOOL OnThumbTrack(BOOL bVert, int nPos) override;
    BOOL IsScrollInfoChangingMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PreSubclassWindow() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnSetControlVMMode(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChangeVisualManager(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bVisualManagerStyle;
};

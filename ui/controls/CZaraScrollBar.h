#pragma once
// The library's scroll-bar control: a standard "ScrollBar" child that keeps
// the SBM_* protocol, is itself a scroll-bar engine and paints itself
// double-buffered. Styles: 0 the plain system bar; 1 (the default), 2 and
// unlisted values drawn through the current look while the look draws
// scroll bars; 3 drawn by the owner through ZARA_ON_DRAW_SCROLLBAR while the
// look draws scroll bars; 4 drawn with the bar's own colour theme, always.

#include "afxwin.h"
#include "CZaraScrollBarImpl.h"

// The 13 values of a bar's own colours; -1 colours are unset.
struct ScrollBarColorTheme {
    COLORREF m_clrChannel = (COLORREF)-1;
    COLORREF m_clrChannelPressed = (COLORREF)-1;
    COLORREF m_clrChannelBorder = (COLORREF)-1;
    COLORREF m_clrThumb = (COLORREF)-1;
    COLORREF m_clrThumbPressed = (COLORREF)-1;
    COLORREF m_clrThumbBorder = (COLORREF)-1;
    COLORREF m_clrThumbPressedBorder = (COLORREF)-1;
    BOOL m_bHotThumb = FALSE;
    BOOL m_bGradient = FALSE;
    COLORREF m_clrThumbHot = (COLORREF)-1;
    COLORREF m_clrThumbGradient = (COLORREF)-1;
    COLORREF m_clrThumbHotGradient = (COLORREF)-1;
    COLORREF m_clrThumbPressedGradient = (COLORREF)-1;

    // Fills the colours that follow from the channel colour and the two
    // switches (the thumb colour only when unset).
    void DeriveColors();
};
using ZaraScrollBarColorTheme = ScrollBarColorTheme;
typedef ScrollBarColorTheme DARO_SCROLLBAR_COLOR_DATA;

class CZaraScrollBar;

// What the owner of a style-3 bar gets, by address, with each part to draw.
struct ZaraScrollBarOwnerDraw {
    enum { PartChannel = 0, PartButton = 1, PartThumb = 2 };
    CDC* pDC;
    CZaraScrollBar* pScrollBar;
    int nPart;
    RECT rect;
    BOOL bFirst;
    BOOL bHorz;
    BOOL bHighlighted;
    BOOL bPressed;
    BOOL bDisabled;
};

class CZaraScrollBar : public CScrollBar, public CZaraScrollBarImpl {
    DECLARE_DYNAMIC(CZaraScrollBar)
public:
    enum { ScrollBarStyleSystem = 0, ScrollBarStyleVisualManager = 1, ScrollBarStyleOwnerDraw = 3,
           ScrollBarStyleCustom = 4 };

    CZaraScrollBar();
    ~CZaraScrollBar() override;

    using CScrollBar::GetScrollInfo;
    using CZaraScrollBarImpl::GetScrollInfo;
    using CScrollBar::GetScrollPos;
    using CZaraScrollBarImpl::GetScrollPos;
    using CScrollBar::SetScrollPos;
    using CZaraScrollBarImpl::SetScrollPos;

    int GetVisualStyle() const { return m_nVisualStyle; }
    // Stores the style; redraws when asked and the window exists.
    void SetVisualStyle(int nStyle, BOOL bRedraw = TRUE);
    // Nothing while the channel colour is unset; else style 4, the 13 values
    // with the derived ones filled in, and a redraw when asked.
    void SetColorTheme(const ScrollBarColorTheme& theme, BOOL bRedraw = TRUE);
    // The same, under the name the grid's colour code uses.
    void ApplyColors(const ScrollBarColorTheme& theme, BOOL bRedraw = TRUE) { SetColorTheme(theme, bRedraw); }
    const ScrollBarColorTheme& GetColorTheme() const { return m_ColorTheme; }

    // The bar draws and handles the mouse itself (else it is the system bar).
    BOOL IsLibraryMode() const;

    virtual void OnDraw(CDC* pDC);
    virtual void SendScrollCommand();
    virtual int HitTest(CPoint ptScreen);

    void DrawThumb(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled) override;
    void DrawButton(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                    BOOL bDisabled) override;
    void FillBackground(CDC* pDC, CRect rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bFirst,
                        BOOL bDisabled) override;
    CZaraScrollBar* GetScrollBar() override { return this; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL m_bAutoDestroy;
    BOOL m_bOnGlass;

protected:
    void PreSubclassWindow() override;
    void RedrawBar();
    // The engine's bar is the client area, its orientation the style's.
    void SyncGeometry();
    void SendOwnerDraw(CDC* pDC, int nPart, const CRect& rect, BOOL bFirst, BOOL bHorz, BOOL bHighlighted,
                       BOOL bPressed, BOOL bDisabled);
    // Fill, second (gradient) and border colours of a thumb or arrow.
    void ThumbColors(BOOL bHighlighted, BOOL bPressed, BOOL bDisabled, COLORREF& clrFill, COLORREF& clrSecond,
                     COLORREF& clrBorder) const;
    void DrawThemedBox(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlighted, BOOL bPressed, BOOL bDisabled,
                       COLORREF& clrFill);
    LRESULT FilterSetMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCancelMode();
    afx_msg LRESULT OnSetControlAero(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nVisualStyle;
    ScrollBarColorTheme m_ColorTheme;
};

// Replays a pan gesture (screen points) as a drag through the bar's
// engine; FALSE when it starts outside the bar.
BOOL DAROScrollByPanGesture(CZaraScrollBar* pScrollBar, CPoint ptStart, CPoint ptEnd);

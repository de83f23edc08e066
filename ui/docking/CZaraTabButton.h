#pragma once
// A scroll, menu or close button of a tab window's button strip: an
// owner-drawn push button showing one glyph, painted by the current look,
// optionally repeating its command while held down.

#include "afxwin.h"

class CZaraTabButton : public CButton {
    DECLARE_DYNAMIC(CZaraTabButton)
public:
    CZaraTabButton();
    ~CZaraTabButton() override;

    // A visible child with an empty title and control id -1.
    BOOL CreateIn(CWnd* pParent);
    // The glyph (MenuGlyphSet index, -1 none), its colour state and the
    // glyph shown while disabled (-1: the normal glyph).
    void SetStdImage(int nGlyph, int nState, int nDisabledGlyph = -1, int nDisabledState = 0);
    void SetAutoRepeatMode(int nTimeDelay);
    void SetTooltip(LPCTSTR lpszToolTip);

    virtual void OnFillBackground(CDC* pDC, const CRect& rectClient);
    virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetGlyph() const { return m_nGlyph; }
    int GetDisabledGlyph() const { return m_nDisabledGlyph; }
    int GetAutoRepeatDelay() const { return m_nAutoRepeatTimeDelay; }
    const CString& GetTooltipText() const { return m_strTooltip; }
    // Paints the button into the device context as the window would.
    void Paint(CDC* pDC, const CRect& rectClient, UINT uiState);

    BOOL m_bPushed;
    BOOL m_bHighlighted;
    int m_nGlyphState;  // set from the tab window before every paint

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    int m_nGlyph;
    int m_nDisabledGlyph;
    int m_nDisabledState;
    int m_nAutoRepeatTimeDelay;
    CString m_strTooltip;
    CToolTipCtrl* m_pToolTip;
};

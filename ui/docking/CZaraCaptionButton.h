#pragma once
// A small glyph button drawn in a non-client caption: close, pin, menu,
// maximise and restore of mini frames and docking panes. Not a window: it
// knows its hit code, state and place, answers its rectangle and glyph and
// draws itself through the current look. The window that owns the buttons
// lays them out, tracks the mouse over them and runs their commands.

#include <afxwin.h>

class CZaraCaptionButton : public CObject {
public:
    CZaraCaptionButton();
    CZaraCaptionButton(UINT nHitCode, BOOL bLeftAlign);
    ~CZaraCaptionButton() override {}

    virtual CRect GetRect() const;
    virtual void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE, BOOL bDisabled = FALSE);
    virtual int GetIconResID(BOOL bHorz, BOOL bMaximized) const;
    virtual BOOL GetCustomToolTip(CString& /*strTipText*/) { return FALSE; }

    UINT GetHitCode() const { return m_nHit; }
    void SetHitCode(UINT nHit) { m_nHit = nHit; }
    void Move(const CPoint& ptTo, BOOL bHide = FALSE)
    {
        m_ptOrg = ptTo;
        m_bHidden = bHide;
    }
    void Hide(BOOL bHide) { m_bHidden = bHide; }
    BOOL IsHidden() const { return m_bHidden; }
    BOOL IsLeftAligned() const { return m_bLeftAlign; }
    void SetMiniFrameButton(BOOL bSet = TRUE) { m_bIsMiniFrameButton = bSet; }
    BOOL IsMiniFrameButton() const { return m_bIsMiniFrameButton; }

    // Glyph size plus the margins and the look's docking-bar extra size.
    static CSize GetSize();

    BOOL m_bPushed;
    BOOL m_bFocused;
    BOOL m_bHidden;
    BOOL m_bEnabled;
    BOOL m_bDroppedDown;
    COLORREF m_clrForeground;

    static int m_nButtonMargin;
    static int m_nButtonMarginVert;

protected:
    UINT m_nHit;
    BOOL m_bLeftAlign;
    CPoint m_ptOrg;
    BOOL m_bIsMiniFrameButton;
    CPoint m_ptLayoutOffset;
};

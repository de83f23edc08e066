#pragma once
// The button that stands for an auto-hidden docking pane on its frame
// edge: it shows the pane's icon and title and, hovered or clicked,
// slides the pane out. Its rectangle is always (0, 0, size) in its
// toolbar's client coordinates.

#include <afxext.h>
#include <afxwin.h>

class CZaraAutoHideToolBar;
class CZaraDockingControlBar;

class CZaraAutoHideButton : public CObject {
    DECLARE_DYNCREATE(CZaraAutoHideButton)
public:
    CZaraAutoHideButton();
    ~CZaraAutoHideButton() override;

    virtual BOOL Create(CZaraAutoHideToolBar* pParentBar, CZaraDockingControlBar* pAutoHideWnd, DWORD dwAlignment);
    virtual void ShowButton(BOOL bShow) { m_bVisible = bShow; }
    virtual BOOL IsVisible() const { return m_bVisible; }
    virtual void HighlightButton(BOOL bHighlight) { m_bHighlighted = bHighlight; }
    virtual BOOL IsHighlighted() const { return m_bHighlighted; }
    virtual void OnDraw(CDC* pDC);
    virtual void OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize);
    virtual void UnSetAutoHideMode(CZaraDockingControlBar* pFirstBarInGroup);
    // The title's extent with the margins, across for vertical buttons.
    virtual CSize GetTextSize() const;

    CSize GetSize(BOOL bIgnoreRow = FALSE) const;
    BOOL IsHorizontal() const { return (m_dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
    // The pane slides out (hidden) or back (shown); the toolbar becomes
    // active in its group or not.
    void ShowAttachedWindow(BOOL bShow);

    CRect GetRect() const { return m_rect; }
    DWORD GetAlignment() const { return m_dwAlignment; }
    CZaraDockingControlBar* GetAutoHideWindow() const { return m_pPane; }
    CZaraAutoHideToolBar* GetParentToolBar() const { return m_pParentToolBar; }
    BOOL IsTop() const { return m_bTop; }

    static int m_nBorderSize;
    static int m_nMarginSize;
    static int m_nTextMarginNoIcon;
    static int m_nTextMargin;
    // Inactive toolbars show only icons (the VS2005 look turns it off).
    static BOOL m_bShowActiveTextOnly;

protected:
    // Flat buttons, or icons only for inactive toolbars: an icon box is
    // always reserved.
    static BOOL IconBoxAlways();
    CSize IconSize(HICON hIcon) const;
    CString Title() const;

    CRect m_rect;
    BOOL m_bTop;
    DWORD m_dwAlignment;
    BOOL m_bVisible;
    BOOL m_bHighlighted;
    CZaraAutoHideToolBar* m_pParentToolBar;
    CZaraDockingControlBar* m_pPane;
};

#pragma once
// A small button that a collapsible outlook window draws itself: the
// toggle in the caption (an arrow, "Minimize" or "Expand") and, while
// collapsed, the tall caption button with the active page's label written
// upwards, which opens the page in a popup.

#include <afxwin.h>

class CZaraOutlookWnd;

class CZaraOutlookPopupButton {
public:
    enum { KindToggle = 0, KindCaption = 1 };

    CZaraOutlookPopupButton(CZaraOutlookWnd* pOwner, int nKind)
        : m_pOwner(pOwner), m_bIsPressed(FALSE), m_bIsHighlighted(FALSE), m_bLookFlag(FALSE), m_nKind(nKind),
          m_rect(0, 0, 0, 0), m_nGlyph(-1)
    {
    }
    virtual ~CZaraOutlookPopupButton() = default;

    void Draw(CDC* pDC);

    CZaraOutlookWnd* m_pOwner;
    BOOL m_bIsPressed;
    BOOL m_bIsHighlighted;
    BOOL m_bLookFlag;  // the toggle while expanded
    int m_nKind;
    CRect m_rect;  // client coordinates of the owner; empty: not shown
    CString m_strText;
    int m_nGlyph;  // -1: none
};

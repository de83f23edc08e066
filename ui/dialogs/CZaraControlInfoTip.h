#pragma once
// One info tip of a dialog: a small icon beside a control with a tooltip
// (text and description) that may be clickable. Copied by value.

#include "afxwin.h"

class CZaraControlInfoTip {
public:
    enum { AlignTop = 0, AlignCenter = 4, AlignBottom = 8 };
    // The owner or the look draws the icon.
    enum { OwnerDrawnImage = 999 };

    CZaraControlInfoTip();
    // lpszText: the tooltip text, then after the first '\n' the description.
    CZaraControlInfoTip(CWnd* pControl, LPCTSTR lpszText, int nVertAlign = AlignTop, int nImage = 0,
                        UINT nClickable = 0, POINT ptOffset = POINT{0, 0});

    HWND m_hwndControl;
    CString m_strText;
    CString m_strDescription;
    int m_nVertAlign;
    RECT m_rect;
    int m_nImage;
    UINT m_nClickable;
    POINT m_ptOffset;
};

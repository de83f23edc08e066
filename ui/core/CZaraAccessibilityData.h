#pragma once
// What an accessible element tells assistive technology about itself or
// one of its children; filled afresh for every query.

#include "afxwin.h"

class CZaraAccessibilityData {
public:
    CZaraAccessibilityData() { Clear(); }

    void Clear()
    {
        m_strName.Empty();
        m_strValue.Empty();
        m_nHit = 0;
        m_strDescription.Empty();
        m_nRole = 0;
        m_dwState = 0;
        m_strKeyboardShortcut.Empty();
        m_strHelp.Empty();
        m_strDefaultAction.Empty();
        ::SetRectEmpty(&m_rectLocation);
        m_nAccHit = 0;
        m_nAccValue = 0;
        m_nAccIndex = 0;
    }

    CString m_strName;
    CString m_strValue;
    int m_nHit;  // non-zero when the last hit test found a child
    CString m_strDescription;
    int m_nRole;      // MSAA role
    DWORD m_dwState;  // MSAA state bits
    CString m_strKeyboardShortcut;
    CString m_strHelp;
    CString m_strDefaultAction;
    RECT m_rectLocation;  // screen coordinates
    // Free for the elements' own bookkeeping.
    int m_nAccHit;
    int m_nAccValue;
    int m_nAccIndex;
};

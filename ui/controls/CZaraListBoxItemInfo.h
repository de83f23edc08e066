#pragma once
// The record an owner-drawn CZaraListBox keeps as each item's data: the
// caller's own item data and the item's image, icon, pin, check, colour,
// indent, description and tooltip.

#include "afxwin.h"

class CZaraListBoxItemInfo {
public:
    CZaraListBoxItemInfo() = default;
    // Destroys the icon and its grey copy.
    ~CZaraListBoxItemInfo();
    CZaraListBoxItemInfo(const CZaraListBoxItemInfo&) = delete;
    CZaraListBoxItemInfo& operator=(const CZaraListBoxItemInfo&) = delete;

    int m_nCheck = 0;  // 0 unchecked, 1 checked, 2 indeterminate
    DWORD_PTR m_dwData = 0;
    CString m_strDescription;
    BOOL m_bIsPinned = FALSE;
    BOOL m_bIsEnabled = TRUE;
    int m_nImage = -1;
    HICON m_hIcon = nullptr;
    HICON m_hIconGray = nullptr;
    CString m_strToolTip;
    CString m_strToolTipDescription;
    COLORREF m_clr = (COLORREF)-1;
    BOOL m_bIsCheckEnabled = TRUE;
    int m_nIndent = 0;
    BOOL m_bIsRadio = FALSE;
};

#pragma once
// One tab of a tab window: its label, image, window, colours, rectangles and
// the states the tab window draws. Owned by the tab window's collection.

#include "afxwin.h"

class CZaraTabInfo : public CObject {
public:
    CZaraTabInfo(const CString& strText, int iImage, CWnd* pWnd, UINT uiID, BOOL bDetachable);
    ~CZaraTabInfo() override;

    // Destroys the icon and its grey copy.
    void DestroyIcons();

    CString m_strText;
    int m_iImage;
    HICON m_hIcon;
    HICON m_hIconGray;
    CRect m_rect;
    BOOL m_bVisible;
    CWnd* m_pWnd;
    BOOL m_bIsListView;
    int m_nFullWidth;
    UINT m_uiID;
    COLORREF m_clrText;
    COLORREF m_clrBack;
    BOOL m_bIconOnly;
    BOOL m_bAlwaysShowToolTip;
    BOOL m_bDetachable;
    BOOL m_bIsNewTab;
    CRect m_rectClose;
    BOOL m_bCloseHighlighted;
    BOOL m_bClosePressed;
    BOOL m_bSelected;
    int m_nAnimationFrame;
};

// A tab's state read from an archive, applied to the tabs later.
struct CZaraRestoredTabInfo {
    CString m_strText;
    BOOL m_bVisible = TRUE;
    int m_nControlBarID = 0;
    BOOL m_bDetachable = TRUE;
    COLORREF m_clrText = (COLORREF)-1;
    COLORREF m_clrBack = (COLORREF)-1;
};

class CZaraBaseTabWnd;

// The one request record handed to the receivers of the tab tooltip message.
struct CZaraTabToolTipInfo {
    CString m_strText;
    CZaraBaseTabWnd* m_pTabWnd = nullptr;
    int m_nTabIndex = -1;
};

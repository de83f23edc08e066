#pragma once
// A task of a tasks pane group: a command link, a label (command 0), a
// separator line or a hosted window.

#include <afxext.h>

#include "CZaraBaseAccessibleObject.h"

class CZaraTasksPaneGroupItem;

class CZaraTasksPaneTaskItem : public CZaraBaseAccessibleObject {
public:
    CZaraTasksPaneTaskItem(LPCTSTR lpszName, int nImage, UINT uiCommandID, DWORD_PTR dwUserData,
                           CZaraTasksPaneGroupItem* pGroup, HWND hwnd = nullptr, int nWindowHeight = 0);

    CZaraTasksPaneGroupItem* m_pGroup;
    CString m_strName;
    int m_nIcon;  // into the pane's image list; negative: none
    UINT m_uiCommandID;
    DWORD_PTR m_dwUserData;
    HWND m_hwndTask;
    CRect m_rect;
    BOOL m_bVisible;
    BOOL m_bEnabled;
    int m_nWindowHeight;
    int m_nWindowWidth;  // 0 or less: full width
    int m_nWindowAlign;  // 0 stretch, 1 left, 2 right, 3 centre
    BOOL m_bIsSeparator;
    COLORREF m_clrText;     // -1: the look's
    COLORREF m_clrTextHot;  // -1: the look's
    BOOL m_bIsBold;
};

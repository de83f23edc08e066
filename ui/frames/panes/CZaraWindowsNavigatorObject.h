#pragma once
// One window the windows navigator lists: a docking pane or an MDI child,
// with its label, icon, description and place in the navigator; a slot of
// a scrolled list shows an arrow instead.

#include <afxwin.h>

class CZaraWindowsNavigatorObject : public CObject {
public:
    CZaraWindowsNavigatorObject(BOOL bIsPane, const CString& strLabel, const CString& strDescription, HICON hIcon,
                                BOOL bDestroyIcon, HWND hwnd);
    ~CZaraWindowsNavigatorObject() override;
    CZaraWindowsNavigatorObject(const CZaraWindowsNavigatorObject&) = delete;
    CZaraWindowsNavigatorObject& operator=(const CZaraWindowsNavigatorObject&) = delete;

    void Draw(CDC* pDC, BOOL bSelected);

    BOOL m_bIsPane;
    CString m_strLabel;
    HICON m_hIcon;
    BOOL m_bDestroyIcon;
    HWND m_hwnd;
    CString m_strDescription;
    // Place in the navigator's client area; empty while not shown.
    CRect m_rect;
    // 0: an item; -1: the slot shows an up arrow (more above); +1: a down
    // arrow (more below).
    int m_nMarker;
};

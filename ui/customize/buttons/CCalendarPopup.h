#pragma once
// The popup of a calendar menu button: a calendar bar in place of menu
// items, never customised, torn off into a dockable calendar bar.

#include "CZaraCalendarBar.h"
#include "CZaraPopupMenu.h"

class CCalendarPopup : public CZaraPopupMenu {
    DECLARE_DYNAMIC(CCalendarPopup)
public:
    CCalendarPopup(const COleDateTime& date, UINT uiCommandID);
    ~CCalendarPopup() override;

    CZaraPopupMenuBar* GetMenuBar() override { return &m_wndCalendarBar; }
    CZaraCalendarBar& GetCalendarBar() { return m_wndCalendarBar; }
    CZaraControlBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCTSTR lpszName) override;
    // Always locked: the bar never takes part in customisation.
    BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE,
                BOOL bOwnMessage = FALSE) override;
    using CZaraPopupMenu::Create;

    // The popup may open while the toolbars are being customised.
    BOOL m_bEnabledInCustomizeMode;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

    CZaraCalendarBar m_wndCalendarBar;
};

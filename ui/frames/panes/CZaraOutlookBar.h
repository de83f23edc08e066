#pragma once
// A docking bar whose tab window is an outlook window: pages are added as
// tabs, outlook pages can be dragged in and out, and it keeps a list of
// custom pages (panes it creates and owns when it loads its state) in the
// registry.

#include <afxext.h>

#include "CZaraBaseTabbedBar.h"

class CZaraOutlookBarPane;
class CZaraOutlookWnd;

class CZaraOutlookBar : public CZaraBaseTabbedBar {
    DECLARE_DYNCREATE(CZaraOutlookBar)
public:
    CZaraOutlookBar();
    ~CZaraOutlookBar() override;

    // ---- its own operations
    // From the outlook window's scroll buttons.
    virtual void OnScroll(BOOL /*bDown*/) {}
    virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle,
                        DWORD dwControlBarStyle = DARO_CBRS_RESIZE, CCreateContext* pContext = nullptr);
    using CZaraBaseTabbedBar::Create;
    virtual BOOL CanAnimatePageSwitch(int /*nPage*/) { return TRUE; }
    virtual void OnAfterAnimation(int /*nPage*/) {}

    // ---- overrides
    BOOL CanAcceptBar(const CZaraBaseControlBar* pBar) const override;
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    int GetDockStatusAtPoint(CPoint point, int nSensitivity) override;
    void GetNavigatorInfo(CString& strLabel, CString& strDescription, HICON& hIcon, BOOL& bDestroyIcon) override;
    // The bars menu names the bar by its title (empty for an untitled
    // bar), never by the page its caption follows.
    void GetBarName(CString& strName) const override;
    BOOL CanLoadTabsState() const override { return !IsModeOn(); }
    BOOL FloatTab(CWnd* pBar, int nTabNum, int nMethod, BOOL bHide = FALSE) override;
    BOOL IsCaptionFollowsTab() const override { return IsModeOn() || CZaraBaseTabbedBar::IsCaptionFollowsTab(); }
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;

    CZaraOutlookWnd* GetOutlookWnd() const;
    const CString& GetTitle() const { return m_strTitle; }
    CFont* GetButtonsFont() const { return m_pFont; }
    BOOL IsModeOn() const { return m_bMode2003 || m_bCompactMode; }
    BOOL IsCompactMode() const { return m_bCompactMode; }
    BOOL IsCaptionShowsActivePage() const { return m_bActiveTabCaption; }
    // The page-toolbar layout (bMode) and its compact variant; the bar's
    // owner chooses before the pages are laid out.
    void SetPageToolbarMode(BOOL bMode, BOOL bCompact = FALSE)
    {
        m_bMode2003 = bMode;
        m_bCompactMode = bCompact;
    }
    int GetCustomPagesCount() const { return static_cast<int>(m_lstCustomPages.GetCount()); }
    // The outlook bar whose window holds the page's window, or NULL.
    static CZaraOutlookBar* HolderOf(CWnd* pPage);
    // The registry key of the bar's custom pages.
    CString CustomPagesKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;

    // Seam: the stored data's version (the workspace's by default).
    using DataVersionFn = int (*)();
    static DataVersionFn s_pfnDataVersion;

protected:
    // The outlook window the bar makes on creation (the bar deletes it when
    // its window ends); a derived bar may supply its own kind.
    virtual CZaraOutlookWnd* NewOutlookWnd();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CList<CZaraOutlookBarPane*, CZaraOutlookBarPane*> m_lstCustomPages;
    BOOL m_bMode2003;
    BOOL m_bCompactMode;
    CFont* m_pFont;
    CString m_strTitle;
    BOOL m_bActiveTabCaption;
};

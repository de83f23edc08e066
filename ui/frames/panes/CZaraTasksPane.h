#pragma once
// A docking bar of task links: pages hold groups, groups hold tasks (command
// links, labels, separators, hosted windows). One page is shown at a time.
// Task clicks go to the owner as WM_COMMAND; the idle update enables and
// renames tasks like menu items.

#include <afxcmn.h>
#include <afxext.h>
#include <afxtempl.h>

#include "CZaraDockingControlBar.h"

class CZaraTasksPanePage;
class CZaraTasksPaneGroupItem;
class CZaraTasksPaneTaskItem;

class CZaraTasksPane : public CZaraDockingControlBar {
    DECLARE_SERIAL(CZaraTasksPane)
public:
    CZaraTasksPane();
    ~CZaraTasksPane() override;

    // ---- pages, groups and tasks
    int AddPage(LPCTSTR lpszName);
    int GetPagesCount() const { return static_cast<int>(m_lstTasksPanes.GetCount()); }
    CZaraTasksPanePage* GetPage(int nPage) const;
    // The new group at the end of the page's groups (kept together in
    // display order); -1 for a page that does not exist.
    int AddGroup(int nPage, LPCTSTR lpszName, BOOL bBottomLocation = FALSE, BOOL bSpecial = FALSE,
                 HICON hIcon = nullptr);
    // A command link (or a label with command 0) at the group's end; -1
    // for a group that does not exist.
    int AddTask(int nGroup, LPCTSTR lpszName, int nImage = -1, UINT uiCommandID = 0, DWORD_PTR dwUserData = 0);
    int AddLabel(int nGroup, LPCTSTR lpszName, int nImage = -1, BOOL bIsBold = FALSE);
    int AddSeparator(int nGroup);
    int AddWindow(int nGroup, HWND hwndTask, int nWindowHeight, int nWindowWidth = 0, int nAlign = 0);
    int GetGroupCount() const { return static_cast<int>(m_lstTaskGroups.GetCount()); }
    CZaraTasksPaneGroupItem* GetGroup(int nGroup) const;
    CZaraTasksPaneTaskItem* GetTask(int nGroup, int nTask) const;
    BOOL FindWindowTask(HWND hwndTask, int& nGroup, int& nTask) const;
    int GetPageGroupCount(const CZaraTasksPanePage* pPage) const;
    int GetGroupIndex(const CZaraTasksPaneGroupItem* pGroup) const;

    // ---- caption and fonts
    void SetCaption(LPCTSTR lpszCaption);
    const CString& GetCaption() const { return m_strCaption; }
    HFONT GetPaneFont() const;
    CFont& GetBoldFont() { return m_fontBold; }
    CFont& GetBoldUnderlineFont() { return m_fontBoldUnderline; }
    CFont& GetUnderlineFont() { return m_fontUnderline; }
    void SelectPaneFont(CDC* pDC) const;

    // ---- task commands
    void ClickTask(CZaraTasksPaneTaskItem* pTask);
    virtual void OnClickTask(int nGroup, int nTask, UINT uiCommandID, DWORD_PTR dwUserData);
    virtual BOOL IsTaskEnabled(int /*nGroup*/, int /*nTask*/, UINT /*uiCommandID*/, DWORD_PTR /*dwUserData*/)
    {
        return TRUE;
    }
    virtual void OnOK();
    virtual void OnCancel();
    virtual void ShowCommandPrompt(UINT nID);
    virtual BOOL IsToolBox() const { return FALSE; }
    virtual BOOL GetRecentFileTitle(CRecentFileList* pList, int nIndex, CString& strName) const;

    // ---- overrides
    // The caption given here names the first page.
    BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                  UINT nID, DWORD dwStyle, DWORD dwTabbedStyle = 0x20,
                  DWORD dwControlBarStyle = DARO_CBRS_FLOAT | DARO_CBRS_RESIZE | DARO_CBRS_CLOSE | DARO_CBRS_AUTOHIDE,
                  CCreateContext* pContext = nullptr) override;
    using CZaraDockingControlBar::CreateEx;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    DWORD GetControlBarStyle() const override;

    // The look metrics; -1 takes the look's value.
    int m_nVertMargin;
    int m_nHorzMargin;
    int m_nGroupVertOffset;
    int m_nGroupCaptionHeight;
    int m_nGroupCaptionHorzOffset;
    int m_nGroupCaptionVertOffset;
    int m_nTasksIconHorzOffset;  // minimum task height
    int m_nTasksIconVertOffset;  // extra offset around tasks
    int m_nTasksHorzOffset;
    int m_nTasksIconTextGap;
    int m_nTasksVertOffset;

    BOOL m_bCanCollapse;
    BOOL m_bHideLoneCaption;
    BOOL m_bWrapTasks;
    BOOL m_bWrapLabels;
    BOOL m_bUseNavigationToolbar;
    BOOL m_bUseScrollButtons;
    BOOL m_bAnimationEnabled;
    BOOL m_bWindowsUseTaskMargins;

protected:
    void CreateFonts();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnOKCommand();
    afx_msg void OnCancelCommand();
    DECLARE_MESSAGE_MAP()

    CList<CZaraTasksPanePage*, CZaraTasksPanePage*> m_lstTasksPanes;
    CArray<int, int> m_arrHistoryStack;
    int m_iActivePage;
    int m_nMaxHistory;
    CList<CZaraTasksPaneGroupItem*, CZaraTasksPaneGroupItem*> m_lstTaskGroups;
    CString m_strCaption;
    CString m_strCreateCaption;  // while the window is made
    HFONT m_hFont;
    CFont m_fontBold;
    CFont m_fontBoldUnderline;
    CFont m_fontUnderline;
    CImageList m_lstIcons;
    CSize m_sizeIcon;

private:
    int AppendTask(int nGroup, CZaraTasksPaneTaskItem* pTask);
};

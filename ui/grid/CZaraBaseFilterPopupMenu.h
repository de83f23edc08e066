#pragma once
// A popup menu with a value list below its items (CZaraGridFilterListDlg):
// the list edits which values pass a filter; accepting it sends the popup's
// command. The popup keeps the choice (all values, or the checked ones)
// itself; a derived popup keeps it elsewhere.

#include "CZaraGridFilterListDlg.h"
#include "CZaraGridFilterPopupMenuBar.h"
#include "CZaraPopupMenu.h"

class CZaraBaseFilterPopupMenu : public CZaraPopupMenu {
    DECLARE_DYNAMIC(CZaraBaseFilterPopupMenu)
public:
    CZaraBaseFilterPopupMenu(UINT nCommand, const CStringList& lstValues);
    ~CZaraBaseFilterPopupMenu() override;

    CZaraPopupMenuBar* GetMenuBar() override { return &m_wndFilterBar; }
    void RecalcLayout(BOOL bNotify = TRUE) override;

    virtual BOOL IsAllSelected() const { return m_bAllSelected; }
    // Sets the flag and empties the checked values.
    virtual void SetAllSelected(BOOL bAll);
    virtual BOOL IsValueChecked(const CString& strValue) const;
    virtual void AddCheckedValue(const CString& strValue);
    // Posts the command to the target when it has a window.
    virtual void SendCommand(CWnd* pTarget, UINT nCommand);

    // Where the accepted command goes: the message window, else the owner.
    CWnd* GetCommandTarget() const;
    CZaraGridFilterListDlg& GetListDialog() { return m_wndDlg; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()

    CZaraGridFilterPopupMenuBar m_wndFilterBar;
    CZaraGridFilterListDlg m_wndDlg;
    BOOL m_bAllSelected = TRUE;
    CStringList m_lstChecked;
};

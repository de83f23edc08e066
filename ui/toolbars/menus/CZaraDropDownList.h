#pragma once
// A popup menu used as a string list under an edit: the strings are items
// of a private menu shown by the popup's bar in list mode with a scroll
// bar; rows are selected by arrows, paging and typed prefixes, and the
// keyboard focus stays in the edit, which gets the keys the list does not
// take. It deletes itself when its window is destroyed.

#include "CZaraPopupMenu.h"

class CZaraToolbarMenuButton;

class CZaraDropDownList : public CZaraPopupMenu {
    DECLARE_DYNAMIC(CZaraDropDownList)
public:
    explicit CZaraDropDownList(CWnd* pEditWnd = nullptr);
    ~CZaraDropDownList() override;

    // The string gets the item id -200 - (its index).
    void AddString(LPCTSTR lpszText);
    int GetItemCount() const;
    // The text of the string at an index; empty outside the list.
    CString GetItemText(int nIndex) const;
    // Shows the list at the screen point for the owner; FALSE when it could
    // not open (the list has then disposed of itself).
    BOOL Track(int x, int y, CWnd* pOwner);
    // The highlighted row among the strings; -1 for none.
    int GetCurSel();
    void SelectItem(int nIndex);
    // The index of an item id.
    static int IndexOfId(UINT uiID) { return -(int)uiID - 200; }

    BOOL IsMenuEnabled() const override { return TRUE; }
    BOOL IsOwnerFocused() const override;
    // The plain list does nothing with a chosen or highlighted row; a list
    // under an edit fills the edit.
    void OnChooseItem(UINT /*uiID*/) override {}
    void OnChangeHot(int /*iHot*/) override {}
    CFont* GetMenuFont() override { return nullptr; }
    // No command of the list has a status prompt.
    void GetMessageString(UINT nID, CString& rMessage) const override;
    // A row of the list: its text, the colour and highlight already set.
    virtual void OnDrawItem(CDC* pDC, CZaraToolbarMenuButton* pItem, BOOL bHighlight);
    // A row's size: the menu row's, widened by the scroll bar.
    virtual CSize OnGetItemSize(CDC* pDC, CZaraToolbarMenuButton* pItem, CSize size);
    // The shown strings are still the wanted ones.
    virtual BOOL IsSameContent(const CStringList& /*lstItems*/) const { return TRUE; }

    CWnd* GetEditWnd() const { return m_pEditWnd; }

protected:
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    // The first row from nStart on whose text starts with the prefix (upper
    // case compared); -1 for none.
    int FindItemByPrefix(int nStart, const CString& strPrefix);
    CString GetRowText(int nIndex);

    CMenu m_Menu;
    int m_nCurSel;
    CWnd* m_pEditWnd;
    CString m_strTypedPrefix;
    long m_lTypedTime;
};

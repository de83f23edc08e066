#pragma once
// The value list of a filter popup: a search edit over a check list of a
// column's distinct texts, headed by a "(Select All)" item, with OK and
// Cancel. OK writes the checks into the popup (all values, or the checked
// ones) and has it send its command.

#include "CZaraButton.h"
#include "CZaraCheckListBox.h"
#include "CZaraDialog.h"
#include "CZaraEdit.h"

class CZaraBaseFilterPopupMenu;

class CZaraGridFilterListDlg : public CZaraDialog {
    DECLARE_DYNAMIC(CZaraGridFilterListDlg)
public:
    CZaraGridFilterListDlg(CZaraBaseFilterPopupMenu* pPopup, UINT nCommand, const CStringList& lstValues);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;

    // Lists the values again for the search text.
    void FillList();
    // Told by the popup whenever it lays itself out.
    void SetNoMenuItems(BOOL bNone) { m_bNoMenuItems = bNone; }

    CZaraEdit& GetSearchEdit() { return m_wndSearch; }
    CZaraCheckListBox& GetList() { return m_wndList; }
    CZaraButton& GetOKButton() { return m_btnOK; }
    const CString& GetSearchText() const { return m_strSearch; }

protected:
    // OK is enabled while anything besides the first item may be checked.
    void UpdateOKButton();

    afx_msg void OnSearchChange();
    afx_msg void OnCheckChange();
    DECLARE_MESSAGE_MAP()

    CZaraBaseFilterPopupMenu* m_pPopup;
    CZaraButton m_btnOK;
    CZaraButton m_btnCancel;
    CZaraEdit m_wndSearch;
    CZaraCheckListBox m_wndList;
    CString m_strSearch;
    UINT m_nCommand;
    CStringList m_lstValues;
    CString m_strSelectAll;
    BOOL m_bNoMenuItems = TRUE;
};

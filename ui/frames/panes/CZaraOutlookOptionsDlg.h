#pragma once
// The outlook bar's options: its pages in order, each checked while shown;
// moved up and down, reset to the bar's first order, applied on OK.

#include "CZaraCheckListBox.h"
#include "CZaraDialog.h"

class CZaraOutlookWnd;

class CZaraOutlookOptionsDlg : public CZaraDialog {
public:
    explicit CZaraOutlookOptionsDlg(CZaraOutlookWnd& parentBar);

    CZaraCheckListBox m_wndList;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnSelChange();
    afx_msg void OnCheckChange();
    afx_msg void OnDblclkList();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnReset();
    DECLARE_MESSAGE_MAP()

    void UpdateButtons();
    void MoveSelected(int nDelta);
    void FillList(const CArray<int, int>& arTabs, BOOL bAllChecked);

    CZaraOutlookWnd& m_parentBar;
};

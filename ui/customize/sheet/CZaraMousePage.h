#pragma once
// The Mouse page of the customisation sheet: for each kind of view the
// application registered with the mouse manager, no double-click command
// or one command of the all-commands list; each change is written into the
// manager at once.

#include "CZaraListBox.h"
#include "CZaraListCtrl.h"
#include "CZaraPropertyPage.h"
#include "CZaraStatic.h"

class CZaraMousePage : public CZaraPropertyPage {
    DECLARE_DYNCREATE(CZaraMousePage)
public:
    CZaraMousePage();
    ~CZaraMousePage() override;

    // Stands in for MessageBeep in tests.
    static void (*s_pfnBeep)();

    afx_msg void OnNoDoubleClick();
    afx_msg void OnAssociateDoubleClick();
    afx_msg void OnCommandSelChange();
    afx_msg void OnViewItemChanged(NMHDR* pNMHDR, LRESULT* pResult);

    int GetCurrentViewId() const { return m_iCurrViewId; }

    CZaraListCtrl m_wndViewsList;
    CZaraListBox m_wndCommandsList;
    CZaraStatic m_wndCommandDescription;
    CString m_strCommandDescription;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

    void EnableCommandList(BOOL bEnable = TRUE);
    BOOL SelectCommand(UINT uiCmd);
    void SetDescription(UINT uiCmd);

    int m_iCurrViewId;
    CImageList m_ViewsImages;
};

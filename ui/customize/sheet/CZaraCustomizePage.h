#pragma once
// The Commands page of the customisation sheet: the sheet's categories on
// the left, the selected category's commands on the right (drawn with
// their images; a row dragged onto a bar adds the command there), and the
// selected command's description below.

#include "CButtonsTextList.h"
#include "CZaraListBox.h"
#include "CZaraPropertyPage.h"

class CZaraToolbarButton;

class CZaraCustomizePage : public CZaraPropertyPage {
    DECLARE_DYNCREATE(CZaraCustomizePage)
public:
    CZaraCustomizePage();
    ~CZaraCustomizePage() override;

    void SetAllCommandsLabel(LPCTSTR lpszLabel) { m_strAllCommandsLabel = lpszLabel != nullptr ? lpszLabel : L""; }
    CZaraToolbarButton* GetSelectedButton() const { return m_pSelButton; }
    const CString& GetDescription() const { return m_strDescription; }
    CZaraListBox& GetCategoryList() { return m_wndCategoryList; }
    CButtonsTextList& GetCommandList() { return m_wndCommandList; }

    afx_msg void OnCategorySelChange();
    afx_msg void OnCommandSelChange();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

    void ShowButtonDescription(CZaraToolbarButton* pButton);

    CZaraListBox m_wndCategoryList;
    CButtonsTextList m_wndCommandList;
    CString m_strDescription;
    CZaraToolbarButton* m_pSelButton;
    CString m_strAllCommandsLabel;
};

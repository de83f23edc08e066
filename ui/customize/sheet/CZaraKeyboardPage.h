#pragma once
// The Keyboard page of the customisation sheet: the keys bound to a
// command in the frame's accelerator table (or a document template's),
// a new key pressed in a capturing edit, assigned or removed; every change
// rebuilds the table at once through the keyboard manager.

#include "CKeyAssign.h"
#include "CZaraButton.h"
#include "CZaraComboBox.h"
#include "CZaraListBox.h"
#include "CZaraPropertyPage.h"
#include "CZaraStatic.h"

class CMultiDocTemplate;
class CZaraToolbarButton;

class CZaraKeyboardPage : public CZaraPropertyPage {
    DECLARE_DYNCREATE(CZaraKeyboardPage)
public:
    explicit CZaraKeyboardPage(CFrameWnd* pParentFrame = nullptr, BOOL bAutoSet = FALSE);
    ~CZaraKeyboardPage() override;

    void SetAllCommandsLabel(LPCTSTR lpszLabel) { m_strAllCommandsLabel = lpszLabel != nullptr ? lpszLabel : L""; }

    afx_msg void OnAssign();
    afx_msg void OnCategorySelChange();
    afx_msg void OnCommandSelChange();
    afx_msg void OnCurrentKeySelChange();
    afx_msg void OnRemove();
    afx_msg void OnResetAll();
    afx_msg void OnAccelTargetChange();
    afx_msg void OnUpdateNewKey();

    CZaraStatic m_wndAssignedToTitle;
    CKeyAssign m_wndNewKey;
    CZaraComboBox m_wndAccelTargetList;
    CZaraStatic m_wndTargetIcon;
    CZaraButton m_btnRemove;
    CZaraListBox m_wndCurrentKeysList;
    CZaraListBox m_wndCommandsList;
    CZaraComboBox m_wndCategoryCombo;
    CZaraButton m_btnAssign;
    CString m_strDescription;
    CString m_strAssignedTo;

    int GetAccelSize() const { return m_nAccelSize; }
    const ACCEL* GetAccel() const { return m_lpAccel; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

    void AddKeyEntry(ACCEL* pEntry);
    // Replaces the working table by a new array; the current-keys rows
    // and the selected entry follow their entries (by index) into it.
    void ReplaceAccel(ACCEL* lpNew, int nNewSize, const ACCEL* pSkipped);
    void ApplyTable();

    HACCEL m_hAccelTable;
    ACCEL* m_lpAccel;
    int m_nAccelSize;
    CMultiDocTemplate* m_pSelTemplate;
    CZaraToolbarButton* m_pSelButton;
    ACCEL* m_pSelEntry;
    CWnd* m_pParentFrame;
    BOOL m_bListTemplates;
    CString m_strAllCommandsLabel;
    BOOL m_bKeyAssigned;
};

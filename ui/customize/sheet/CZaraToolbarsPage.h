#pragma once
// The Toolbars page of the customisation sheet: the frame's toolbars with
// a check mark that shows or hides each, Reset and Reset All, the text
// labels switch and, when user toolbars are on, New, Rename and Delete
// (the frame makes and destroys those bars on request).

#include "CZaraButton.h"
#include "CZaraCheckListBox.h"
#include "CZaraPropertyPage.h"

class CZaraToolBar;

class CZaraToolbarsPage : public CZaraPropertyPage {
    DECLARE_DYNCREATE(CZaraToolbarsPage)
public:
    explicit CZaraToolbarsPage(CFrameWnd* pParentFrame = nullptr);
    ~CZaraToolbarsPage() override;

    // A toolbar was shown or hidden: its row's check mark follows.
    void ShowToolBar(CZaraToolBar* pToolBar, BOOL bShow);
    CZaraToolBar* GetSelectedToolbar() const { return m_pSelectedToolbar; }
    CZaraCheckListBox& GetToolbarList() { return m_wndToolbarList; }
    // Asked through the library's message box (tests replace it).
    int Ask(UINT nPromptID, LPCTSTR lpszArgument);
    // Runs the name dialog (tests replace it); IDOK with the name.
    virtual INT_PTR AskToolbarName(CString& strName);

    CZaraButton m_btnTextLabels;
    CZaraButton m_btnRename;
    CZaraButton m_btnNew;
    CZaraButton m_btnDelete;
    CZaraButton m_btnReset;
    CZaraCheckListBox m_wndToolbarList;
    BOOL m_bShowTextLabels;
    CZaraToolBar* m_pSelectedToolbar;
    BOOL m_bUserDefinedToolbars;
    CFrameWnd* m_pParentFrame;

    afx_msg void OnToolbarSelChange();
    afx_msg void OnToolbarDblClk();
    afx_msg void OnResetToolbar();
    afx_msg void OnResetAllToolbars();
    afx_msg void OnDeleteToolbar();
    afx_msg void OnNewToolbar();
    afx_msg void OnRenameToolbar();
    afx_msg void OnShowTextLabels();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

    // Adds the toolbar's row in its sorted place, checked by visibility,
    // selected and scrolled to the top.
    void AddSelectedRow(const CString& strName, CZaraToolBar* pToolBar, BOOL bChecked);
};

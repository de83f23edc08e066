#pragma once
// The Tools page of the customisation sheet: the user tools in an
// editable list (new, delete, move up and down), and the selected tool's
// command, arguments and initial folder, each edit written straight into
// the tool.

#include "CZaraButton.h"
#include "CZaraEdit.h"
#include "CZaraEditListBox.h"
#include "CZaraMenuButton.h"
#include "CZaraPropertyPage.h"

class CZaraToolbarCustomize;
class CZaraToolsPage;
class CZaraUserTool;

class CToolsList : public CZaraEditListBox {
public:
    explicit CToolsList(CZaraToolsPage* pPage) : m_pPage(pPage) {}

    void OnSelectionChanged() override;
    BOOL OnBeforeRemoveItem(int iItem) override;
    void OnAfterAddItem(int iItem) override;
    void OnAfterRenameItem(int iItem) override;
    void OnAfterMoveItemUp(int iItem) override;
    void OnAfterMoveItemDown(int iItem) override;

    CZaraToolsPage* m_pPage;
};

class CZaraToolsPage : public CZaraPropertyPage {
    DECLARE_DYNCREATE(CZaraToolsPage)
public:
    CZaraToolsPage();
    ~CZaraToolsPage() override;

    // A tool for a new row; NULL (after saying why when the range is full).
    CZaraUserTool* CreateNewTool();
    void OnSelectTool(CZaraUserTool* pTool);
    void OnRemoveTool() { m_pSelTool = nullptr; }
    CZaraUserTool* GetSelectedTool() const { return m_pSelTool; }

    afx_msg void OnBrowseCommand();
    afx_msg void OnUpdateTool();
    afx_msg void OnArgumentsMenu();
    afx_msg void OnInitialDirMenu();

    CZaraMenuButton m_btnInitialDirMenu;
    CZaraMenuButton m_btnArgumentsMenu;
    CZaraEdit m_wndArgumentsEdit;
    CZaraEdit m_wndInitialDirEdit;
    CZaraEdit m_wndCommandEdit;
    CZaraButton m_btnBrowse;
    CToolsList m_wndToolsList;
    CString m_strCommand;
    CString m_strArguments;
    CString m_strInitialDirectory;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnKillActive() override;
    DECLARE_MESSAGE_MAP()

    void EnableControls();
    // Types the menu's chosen string into the edit at its caret.
    void TypeMenuString(CZaraMenuButton& button, CZaraEdit& edit);

    CMenu m_menuArguments;
    CMenu m_menuInitialDir;
    CZaraUserTool* m_pSelTool;
    CZaraToolbarCustomize* m_pParentSheet;
    // The edits are being filled from a tool: their updates are no edits.
    BOOL m_bShowingTool = FALSE;
};

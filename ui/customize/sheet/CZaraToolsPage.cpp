/*
 * Edits the user tools held by the global tools manager: the list adds, removes, renames and
 * reorders them, and the boxes edit the selected tool's command, arguments and initial directory.
 * Each list item's data is the tool's pointer, so list events find their tool without a lookup by
 * name. A selection passes from the list to OnSelectTool, which fills the boxes between two hooks
 * of the sheet. Typing passes back through OnUpdateTool, which writes straight into the tool.
 * m_bShowingTool separates the page's own filling of the boxes from the user's typing.
 */
#include "CZaraToolsPage.h"

#include "CZaraAliveCheck.h"
#include "CZaraLocalResource.h"
#include "CZaraToolbarCustomize.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "ZaraCustomizeResource.h"
#include "ZaraMessageBox.h"

#include <CFileDialog.h>

// ---- the list

void CToolsList::OnSelectionChanged()
{
    // With nothing selected the page gets null, which empties the boxes.
    const int iSel = GetSelItem();
    m_pPage->OnSelectTool(iSel < 0 ? nullptr : reinterpret_cast<CZaraUserTool*>(GetItemData(iSel)));
}

// The tool leaves the manager while the item still holds its pointer. An item can have no tool, as
// when OnAfterAddItem withdraws a row for which none was made, so null is passed over.
BOOL CToolsList::OnBeforeRemoveItem(int iItem)
{
    auto* pTool = reinterpret_cast<CZaraUserTool*>(GetItemData(iItem));
    if (pTool != nullptr && g_pUserToolsManager != nullptr)
        g_pUserToolsManager->RemoveTool(pTool);
    m_pPage->OnRemoveTool();
    return TRUE;
}

// The row already exists when this runs, and a tool is now made for it. If the page returns null,
// because there is no manager or the limit is reached, the row is taken out again.
void CToolsList::OnAfterAddItem(int iItem)
{
    // The page may tell the user there is no room, and the sheet may close
    // with this list while the message shows.
    const CZaraAliveCheck alive(this);
    CZaraUserTool* pTool = m_pPage->CreateNewTool();
    if (alive.IsGone())
        return;
    if (pTool == nullptr) {
        RemoveItem(iItem);
        return;
    }
    // The name and the item data must be set before OnSelectionChanged, which reads the pointer
    // from the item and passes it to the page.
    pTool->m_strName = GetItemText(iItem);
    SetItemData(iItem, reinterpret_cast<DWORD_PTR>(pTool));
    OnSelectionChanged();
}

void CToolsList::OnAfterRenameItem(int iItem)
{
    if (auto* pTool = reinterpret_cast<CZaraUserTool*>(GetItemData(iItem)))
        pTool->m_strName = GetItemText(iItem);
}

void CToolsList::OnAfterMoveItemUp(int iItem)
{
    // The manager keeps its own order, so the move is repeated there. The tool is named by its
    // pointer, not by its row.
    if (g_pUserToolsManager != nullptr)
        g_pUserToolsManager->MoveToolUp(reinterpret_cast<CZaraUserTool*>(GetItemData(iItem)));
}

void CToolsList::OnAfterMoveItemDown(int iItem)
{
    if (g_pUserToolsManager != nullptr)
        g_pUserToolsManager->MoveToolDown(reinterpret_cast<CZaraUserTool*>(GetItemData(iItem)));
}

// ---- the page

IMPLEMENT_DYNCREATE(CZaraToolsPage, CZaraPropertyPage)

BEGIN_MESSAGE_MAP(CZaraToolsPage, CZaraPropertyPage)
ON_BN_CLICKED(IDC_ZARA_TOOL_BROWSE, OnBrowseCommand)
ON_EN_UPDATE(IDC_ZARA_TOOL_ARGUMENTS, OnUpdateTool)
ON_EN_UPDATE(IDC_ZARA_TOOL_COMMAND, OnUpdateTool)
ON_EN_UPDATE(IDC_ZARA_TOOL_INITIAL_DIR, OnUpdateTool)
ON_BN_CLICKED(IDC_ZARA_TOOL_ARGUMENTS_MENU, OnArgumentsMenu)
ON_BN_CLICKED(IDC_ZARA_TOOL_INITIAL_DIR_MENU, OnInitialDirMenu)
END_MESSAGE_MAP()

CZaraToolsPage::CZaraToolsPage()
    : CZaraPropertyPage(IDD_ZARA_CUSTOMIZE_TOOLS), m_wndToolsList(this), m_pSelTool(nullptr), m_pParentSheet(nullptr)
{
}

CZaraToolsPage::~CZaraToolsPage() = default;

// The controls are attached first, then the three texts are exchanged. UpdateData therefore moves
// all three at once, and a caller that changes one member must have the others up to date.
void CZaraToolsPage::DoDataExchange(CDataExchange* pDX)
{
    CZaraPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZARA_TOOL_INITIAL_DIR_MENU, m_btnInitialDirMenu);
    DDX_Control(pDX, IDC_ZARA_TOOL_ARGUMENTS_MENU, m_btnArgumentsMenu);
    DDX_Control(pDX, IDC_ZARA_TOOL_ARGUMENTS, m_wndArgumentsEdit);
    DDX_Control(pDX, IDC_ZARA_TOOL_INITIAL_DIR, m_wndInitialDirEdit);
    DDX_Control(pDX, IDC_ZARA_TOOL_COMMAND, m_wndCommandEdit);
    DDX_Control(pDX, IDC_ZARA_TOOL_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_ZARA_TOOLS_LIST, m_wndToolsList);
    DDX_Text(pDX, IDC_ZARA_TOOL_COMMAND, m_strCommand);
    DDX_Text(pDX, IDC_ZARA_TOOL_ARGUMENTS, m_strArguments);
    DDX_Text(pDX, IDC_ZARA_TOOL_INITIAL_DIR, m_strInitialDirectory);
}

BOOL CZaraToolsPage::OnInitDialog()
{
    CZaraPropertyPage::OnInitDialog();
    // Stays null when the parent is no customisation sheet; the hooks and the validity check are
    // then skipped.
    m_pParentSheet = DYNAMIC_DOWNCAST(CZaraToolbarCustomize, GetParent());
    m_wndToolsList.SetStandardButtons();
    // The hook runs before the tools are read, so tools it adds to the manager appear in the list.
    if (m_pParentSheet != nullptr)
        m_pParentSheet->OnInitToolsPage();
    if (g_pUserToolsManager != nullptr) {
        const CObList& tools = g_pUserToolsManager->GetUserTools();
        for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;) {
            auto* pTool = static_cast<CZaraUserTool*>(tools.GetNext(pos));
            m_wndToolsList.AddItem(pTool->m_strName, reinterpret_cast<DWORD_PTR>(pTool));
        }
        struct MenuButton {
            UINT nMenuID;
            CMenu& menu;
            CZaraMenuButton& button;
        } buttons[] = {{g_pUserToolsManager->GetInitDirMenuID(), m_menuInitialDir, m_btnInitialDirMenu},
                       {g_pUserToolsManager->GetArgsMenuID(), m_menuArguments, m_btnArgumentsMenu}};
        for (MenuButton& b : buttons) {
            // An id of 0 means the application gave no such menu. The button then keeps the state
            // it has in the dialog template, and the same holds when loading fails.
            if (b.nMenuID == 0 || !b.menu.LoadMenu(b.nMenuID))
                continue;
            b.button.ShowWindow(SW_SHOW);
            // The button gets only the handle of the first submenu. The CMenu member owns the
            // whole menu and must stay loaded while the button can open it.
            b.button.m_hPopupMenu = ::GetSubMenu(b.menu.GetSafeHmenu(), 0);
        }
    }
    m_btnInitialDirMenu.m_bMenuToRight = TRUE;
    m_btnArgumentsMenu.m_bMenuToRight = TRUE;
    EnableControls();
    return TRUE;
}

// The boxes and buttons edit the selected tool, so they are enabled only while the list has a
// selection. A control without a window yet is passed over.
void CZaraToolsPage::EnableControls()
{
    const BOOL bEnable = m_wndToolsList.GetSelItem() >= 0;
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_wndCommandEdit), static_cast<CWnd*>(&m_wndArgumentsEdit),
                       static_cast<CWnd*>(&m_wndInitialDirEdit), static_cast<CWnd*>(&m_btnBrowse),
                       static_cast<CWnd*>(&m_btnArgumentsMenu), static_cast<CWnd*>(&m_btnInitialDirMenu)}) {
        if (pWnd->GetSafeHwnd() != nullptr)
            pWnd->EnableWindow(bEnable);
    }
}

// Returns null without a manager or when the limit is reached, and tells the user only in the
// second case. With a limit of 10, a count of 9 still allows the tenth tool, and a count of 10
// brings the message.
CZaraUserTool* CZaraToolsPage::CreateNewTool()
{
    if (g_pUserToolsManager == nullptr)
        return nullptr;
    const int nMax = g_pUserToolsManager->GetMaxTools();
    if (g_pUserToolsManager->GetUserTools().GetCount() >= nMax) {
        CString strFormat, strMessage;
        strFormat = zara::LoadLibraryString(IDS_ZARA_TOOLS_LIMIT);
        strMessage.Format(strFormat, nMax);
        DAROAfxMessageBox(strMessage, MB_OK);
        return nullptr;
    }
    return g_pUserToolsManager->CreateNewTool();
}

// The order matters to the sheet's hooks: the first gets the old tool while m_pSelTool still
// points to it, and the second gets the new one once the boxes show it. Either may be null.
void CZaraToolsPage::OnSelectTool(CZaraUserTool* pTool)
{
    if (pTool != nullptr) {
        m_strCommand = pTool->GetCommand();
        m_strArguments = pTool->m_strArgs;
        m_strInitialDirectory = pTool->m_strInitDir;
    } else {
        m_strCommand.Empty();
        m_strArguments.Empty();
        m_strInitialDirectory.Empty();
    }
    if (m_pParentSheet != nullptr) {
        // The sheet's hook (an application's override) may close the sheet,
        // which deletes this page: nothing of it is read then.
        CZaraAliveCheck alive(this);
        m_pParentSheet->OnBeforeChangeTool(m_pSelTool);
        if (alive.IsGone())
            return;
    }
    m_pSelTool = pTool;
    // While the flag is set OnUpdateTool returns at once, so EN_UPDATE messages from filling the
    // boxes are not taken for typing and do not write into a tool.
    m_bShowingTool = TRUE;
    UpdateData(FALSE);
    m_bShowingTool = FALSE;
    EnableControls();
    if (m_pParentSheet != nullptr)
        m_pParentSheet->OnAfterChangeTool(m_pSelTool);
}

// Stores the boxes in the tool at each change, so no separate save is needed. The tool comes from
// the list's current item. Without one the typed text has nowhere to go, and the boxes are emptied
// under the flag.
void CZaraToolsPage::OnUpdateTool()
{
    if (m_bShowingTool)
        return;
    UpdateData(TRUE);
    const int iSel = m_wndToolsList.GetSelItem();
    auto* pTool = iSel < 0 ? nullptr : reinterpret_cast<CZaraUserTool*>(m_wndToolsList.GetItemData(iSel));
    if (pTool != nullptr) {
        pTool->SetCommand(m_strCommand);
        pTool->m_strArgs = m_strArguments;
        pTool->m_strInitDir = m_strInitialDirectory;
    } else {
        m_strCommand.Empty();
        m_strArguments.Empty();
        m_strInitialDirectory.Empty();
        m_bShowingTool = TRUE;
        UpdateData(FALSE);
        m_bShowingTool = FALSE;
    }
    EnableControls();
}

void CZaraToolsPage::OnBrowseCommand()
{
    if (g_pUserToolsManager == nullptr)
        return;
    CFileDialog dlg(TRUE, g_pUserToolsManager->GetDefExt(), nullptr, 0, g_pUserToolsManager->GetFilter(), this);
    // The dialog's loop may close the sheet with this page.
    CZaraAliveCheck alive(this);
    if (dlg.DoModal() != IDOK || alive.IsGone())
        return;
    // The path must be in the box before OnUpdateTool runs, because that begins by reading the
    // boxes back into the members and would otherwise overwrite it with the old command.
    m_strCommand = dlg.GetPathName();
    UpdateData(FALSE);
    OnUpdateTool();
}

// The chosen command's id is also the id of the string to insert. It is sent as single characters,
// so it goes in at the caret and replaces a selection, just as typing would. A string of three
// characters sends three WM_CHAR messages. An id of 0 or a missing string inserts nothing.
void CZaraToolsPage::TypeMenuString(CZaraMenuButton& button, CZaraEdit& edit)
{
    if (button.m_nChosenCommand == 0)
        return;
    CString str;
    if (!str.LoadString(button.m_nChosenCommand))
        return;
    for (int i = 0; i < str.GetLength(); i++)
        edit.SendMessage(WM_CHAR, static_cast<WPARAM>(str[i]), 0);
}

void CZaraToolsPage::OnArgumentsMenu()
{
    TypeMenuString(m_btnArgumentsMenu, m_wndArgumentsEdit);
}

void CZaraToolsPage::OnInitialDirMenu()
{
    TypeMenuString(m_btnInitialDirMenu, m_wndInitialDirEdit);
}

// Stores the boxes' texts once more before the base class closes the page.
void CZaraToolsPage::OnOK()
{
    OnUpdateTool();
    CZaraPropertyPage::OnOK();
}

// The sheet may refuse the set of tools; FALSE then keeps this page active. Without a sheet or a
// manager there is nothing to check.
BOOL CZaraToolsPage::OnKillActive()
{
    if (m_pParentSheet != nullptr && g_pUserToolsManager != nullptr &&
        !m_pParentSheet->CheckToolsValidity(g_pUserToolsManager->GetUserTools()))
        return FALSE;
    return CZaraPropertyPage::OnKillActive();
}

/*
 * Collects an application's commands into named categories, offers them to the pages of a modeless
 * sheet, and keeps the frame in customise mode while the sheet's window exists. The constructor
 * makes the pages and, on request, walks the menus through SetupFromMenus, AddMenuCommands and
 * AddButton, which files one copy under the named category and another under the all-commands
 * category. Create makes the window and switches the mode on; PostNcDestroy switches it off and
 * deletes the object, so a sheet given a window must come from new. The frame or application may
 * close the sheet while being called, hence the alive checks.
 */
#include "CZaraToolbarCustomize.h"

#include "CZaraAliveCheck.h"
#include "CZaraBaseToolBar.h"
#include "CZaraCustomizePage.h"
#include "CZaraDockManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraKeyboardManager.h"
#include "CZaraKeyboardPage.h"
#include "CZaraLocalResource.h"
#include "CZaraMenuBar.h"
#include "CZaraMenuPage.h"
#include "CZaraMouseManager.h"
#include "CZaraMousePage.h"
#include "CZaraOptionsPage.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraToolbarsPage.h"
#include "CZaraToolsPage.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "CZaraVisualManager.h"
#include "TearOffManager.h"
#include "CZaraWorkspace.h"
#include "ZaraCustomizeResource.h"
#include "ZaraDockingResource.h"
#include "ZaraToolbarCustomizeTable.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarMessages.h"
#include "ZaraDebugOutput.h"

// The frame's floating panes, and what the frames library tells the sheet.
#include "CZaraMiniFrameWnd.h"
#include "ZaraCustomizeFrameLink.h"

#include "ZaraToolbarFrameTable.h"

#include <afxpriv.h>

// The sheet whose window is open, or null. OnCreate and Create set it and PostNcDestroy clears it;
// a sheet built just to look up a name leaves it alone, so CommandNameFromSheet can run while the
// visible sheet is open.
CZaraToolbarCustomize* g_pCustomizeSheet = nullptr;

namespace {

void OnToolbarShown(CZaraToolBar* pBar, BOOL bShow)
{
    if (g_pCustomizeSheet != nullptr)
        g_pCustomizeSheet->ShowToolBar(pBar, bShow);
}

// The frame names commands as the sheet would list them: through a sheet
// of its own that is never shown.
BOOL CommandNameFromSheet(CWnd* pFrame, UINT uiCmd, CString& strName)
{
    auto* pFrameWnd = DYNAMIC_DOWNCAST(CFrameWnd, pFrame);
    if (pFrameWnd == nullptr)
        return FALSE;
    // The menus have to be read (TRUE), because the lookup finds just what they put into the
    // lists. No window is made, so this object ends with the function and PostNcDestroy does not
    // delete it.
    CZaraToolbarCustomize sheet(pFrameWnd, TRUE, CZaraToolbarCustomize::kKeepAmpersands);
    const LPCTSTR lpszName = sheet.GetCommandName(uiCmd);
    if (lpszName == nullptr)
        return FALSE;
    // The name points into a button the local sheet owns, so it is copied before that sheet is
    // destroyed.
    strName = lpszName;
    return TRUE;
}

// The one static instance runs this constructor during static initialisation, which puts the two
// callbacks above in place without any explicit start-up call.
struct Registration {
    Registration()
    {
        zara::ToolbarCustomizeTable table;
        table.pfnToolbarShown = OnToolbarShown;
        zara::SetToolbarCustomizeTable(table);

        // Keeps what the other libraries registered; they keep this entry in turn.
        static zara::ToolbarFrameTable s_frameTable;
        // The table is static because its address is handed over and has to outlive this
        // constructor. The current entries are copied first and one is then replaced; the other
        // way round the copy would overwrite the new entry.
        s_frameTable = zara::ToolbarFrames();
        s_frameTable.pfnGetCommandName = &CommandNameFromSheet;
        zara::SetToolbarFrameTable(&s_frameTable);
    }
} s_registration;

// Bars keep working while the sheet is open; every other window of the
// frame is disabled.
BOOL StaysEnabled(CWnd* pWnd)
{
    return pWnd->IsKindOf(RUNTIME_CLASS(CZaraToolBar)) || zara::IsKindOfClassName(pWnd, "CDockBar") ||
           zara::IsKindOfClassName(pWnd, "CZaraDockBar") || zara::IsKindOfClassName(pWnd, "CZaraOutlookBar") ||
           zara::IsKindOfClassName(pWnd, "CZaraReBar");
}

// Tells the developer why something handed to the sheet was refused.
void ReportRefusedClass(LPCWSTR lpszWhat, const CRuntimeClass* pClass)
{
    CString strText;
    // In this wide format %S takes a narrow string, which is what m_lpszClassName is.
    strText.Format(L"CZaraToolbarCustomize: %s %S is refused: it is not created at run time as one.\n", lpszWhat,
                   pClass != nullptr ? pClass->m_lpszClassName : "(none)");
    zara::DebugOutput(strText);
}

}  // namespace

// The run-time class lets the options page recognise its parent as this sheet and read the flags.
// There is no dynamic creation, since the constructor needs a frame.
IMPLEMENT_DYNAMIC(CZaraToolbarCustomize, CZaraPropertySheet)

BEGIN_MESSAGE_MAP(CZaraToolbarCustomize, CZaraPropertySheet)
ON_WM_CREATE()
ON_WM_HELPINFO()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CZaraToolbarCustomize::CZaraToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags,
                                             CList<CRuntimeClass*, CRuntimeClass*>* plistCustomPages)
    : CZaraPropertySheet(L"", pWndParentFrame), m_CategoryNames(10), m_CustomPages(10), m_pFrame(pWndParentFrame),
      m_bFromMenus(bAutoSetFromMenus), m_nFlags(uiFlags), m_nReservedCmd(0)
{
    // A hash table can be sized just while the map is empty, so this stands before anything that
    // leads to AddButton.
    m_CategoryButtons.InitHashTable(17);
    EnableVisualManagerStyle(g_globalData.m_bLookInLibraryDialogs);
    // AddButton and AddMenuCommands read this, so it is settled before the menus are walked.
    m_bKeepAmpersands = (m_nFlags & kKeepAmpersands) != 0;
    if (plistCustomPages != nullptr) {
        for (POSITION pos = plistCustomPages->GetHeadPosition(); pos != nullptr;) {
            CRuntimeClass* pClass = plistCustomPages->GetNext(pos);
            // Only a page class is made: anything else would be made to be lost.
            CObject* pObject = pClass != nullptr && pClass->IsDerivedFrom(RUNTIME_CLASS(CPropertyPage))
                                   ? pClass->CreateObject()
                                   : nullptr;
            if (pObject == nullptr) {
                ReportRefusedClass(L"the page class", pClass);
                continue;
            }
            m_CustomPages.AddTail(static_cast<CPropertyPage*>(pObject));
        }
    }
    // Without a themed property sheet the look flag is dropped, and the options page then hides
    // its look box.
    if (!CZaraVisualManager::GetInstance()->IsPropertySheetThemed())
        m_nFlags &= ~kLook2000;
    m_nFlags &= ~0x40u;

    CZaraLocalResource localResource;
    m_strAllCommandsCategory = zara::LoadLibraryString(IDS_ZARA_ALL_COMMANDS);
    // The built-in pages are made even when their tab is not added below, except the tools page
    // under kNoTools. The sheet owns them either way and the destructor deletes them, so a
    // condition on AddPage must not be taken for a condition on the object.
    m_pPageCommands = new CZaraCustomizePage;
    m_pPageCommands->SetAllCommandsLabel(m_strAllCommandsCategory);
    m_pPageToolbars = new CZaraToolbarsPage(m_pFrame);
    m_pPageKeyboard = new CZaraKeyboardPage(m_pFrame, m_bFromMenus);
    m_pPageKeyboard->SetAllCommandsLabel(m_strAllCommandsCategory);
    AddPage(m_pPageCommands);
    AddPage(m_pPageToolbars);
    m_pPageTools = (m_nFlags & kNoTools) ? nullptr : new CZaraToolsPage;
    if (m_pPageTools != nullptr && g_pUserToolsManager != nullptr)
        AddPage(m_pPageTools);
    // The keyboard tab needs a keyboard manager and a frame that has loaded an accelerator table;
    // without either, the page exists but is not shown.
    if (g_pKeyboardManager != nullptr && m_pFrame != nullptr && m_pFrame->m_hAccelTable != nullptr)
        AddPage(m_pPageKeyboard);
    m_pPageMenu = new CZaraMenuPage(m_pFrame, m_bFromMenus);
    m_pPageMouse = new CZaraMousePage;
    if (CZaraWorkspace::GetServices().HasContextMenuManager() || FindMenuBar(m_pFrame) != nullptr)
        AddPage(m_pPageMenu);
    if (g_pMouseManager != nullptr)
        AddPage(m_pPageMouse);
    for (POSITION pos = m_CustomPages.GetHeadPosition(); pos != nullptr;)
        AddPage(m_CustomPages.GetNext(pos));
    // The frame may keep a command for itself: it is never listed.
    if (auto pfnReservedCommand = zara::GetCustomizeFrameLink().pfnReservedCommand)
        m_nReservedCmd = m_pFrame != nullptr ? pfnReservedCommand(m_pFrame) : 0;
    m_pPageOptions = new CZaraOptionsPage(FindMenuBar(m_pFrame) != nullptr);
    // The options page is added after the application's own pages, which makes it the last tab.
    AddPage(m_pPageOptions);

    SetTitle(zara::LoadLibraryString(IDS_ZARA_CUSTOMIZE));
    // AddButton filters on the reserved command and the ampersand setting, so the menus are read
    // after both are known. Read earlier, the reserved command would be listed.
    if (m_bFromMenus)
        SetupFromMenus();
    // This button has id 0 and forms a category of its own. HasCommands finds no usable id in it,
    // so the category is left out when a list is filled with bAllCategories FALSE.
    AddButton(zara::LoadLibraryString(IDS_ZARA_NEW_MENU),
              CZaraToolbarMenuButton(0, nullptr, -1, zara::LoadLibraryString(IDS_ZARA_NEW_MENU)));
}

CZaraToolbarCustomize::~CZaraToolbarCustomize()
{
    // Each list, the all-commands list included, holds copies of its own, so deleting the buttons
    // list by list frees none of them twice.
    for (POSITION pos = m_CategoryButtons.GetStartPosition(); pos != nullptr;) {
        CString strCategory;
        CObList* pList = nullptr;
        m_CategoryButtons.GetNextAssoc(pos, strCategory, pList);
        while (!pList->IsEmpty())
            delete pList->RemoveHead();
        delete pList;
    }
    m_CategoryButtons.RemoveAll();
    // The pages go here, before the base sheet's destructor would look at
    // each one: it must find none.
    m_pages.RemoveAll();
    // Pages that never became tabs are freed here as well. m_pPageTools may be null, which delete
    // accepts.
    delete m_pPageCommands;
    delete m_pPageToolbars;
    delete m_pPageKeyboard;
    delete m_pPageMenu;
    delete m_pPageMouse;
    delete m_pPageTools;
    delete m_pPageOptions;
    while (!m_CustomPages.IsEmpty())
        delete m_CustomPages.RemoveHead();
}

// Returns the first menu bar whose top-level frame is that of pFrame, so an inner frame also finds
// the bar of its main window. Bars in the global list without a live window are passed over, and
// null means there is none.
CZaraToolBar* CZaraToolbarCustomize::FindMenuBar(CFrameWnd* pFrame)
{
    if (pFrame == nullptr)
        return nullptr;
    CWnd* pTop = pFrame->GetTopLevelFrame();
    CObList& bars = CZaraToolBar::GetAllToolbars();
    for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraMenuBar, bars.GetNext(pos));
        if (pBar != nullptr && ::IsWindow(pBar->GetSafeHwnd()) && pBar->GetTopLevelFrame() == pTop)
            return pBar;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// The commands

const CObList* CZaraToolbarCustomize::GetCategoryButtons(LPCTSTR lpszCategory) const
{
    // Null means the category does not exist. The returned list and its buttons still belong to
    // the sheet.
    CObList* pList = nullptr;
    return m_CategoryButtons.Lookup(lpszCategory, pList) ? pList : nullptr;
}

// Files a copy of the button under lpszCategory and, on its first entry there, another under the
// all-commands category. The reserved command, buttons that are not editable and locked commands
// are dropped silently, as is a button for which no name can be found. The caller keeps its own
// button and may pass a temporary. A category comes into being with its first accepted button, so
// a category whose commands are all refused is not listed.
void CZaraToolbarCustomize::AddButton(LPCTSTR lpszCategory, const CZaraToolbarButton& button, int iInsertBefore)
{
    if ((m_nReservedCmd != 0 && button.m_nID == m_nReservedCmd) || !button.IsEditable() ||
        CZaraToolbarButton::m_lstLockedCommands.Find(button.m_nID) != nullptr)
        return;
    CString strName = button.m_strText;
    strName.Trim();
    // A user tool's command takes the tool's name; one without a tool is left out.
    const CZaraUserTool* pTool = nullptr;
    if (g_pUserToolsManager != nullptr && g_pUserToolsManager->IsUserToolCmd(button.m_nID)) {
        pTool = g_pUserToolsManager->FindTool(button.m_nID);
        if (pTool == nullptr)
            return;
        strName = pTool->m_strName;
    }
    // "&Save\tCtrl+S" becomes "Save": the ampersand goes unless it is to be kept, and the shortcut
    // after the tab is cut off. A button without text takes a part of its command's string
    // instead.
    if (!strName.IsEmpty()) {
        if (!m_bKeepAmpersands)
            strName.Remove(L'&');
        const int iTab = strName.Find(L'\t');
        if (iTab >= 0)
            strName = strName.Left(iTab);
    } else {
        strName = CZaraToolbarButton::GetCommandStringPart(button.m_nID, 1);
    }
    if (strName.IsEmpty())
        return;
    // The sheet keeps a copy made through the button's class.
    CRuntimeClass* pClass = button.GetRuntimeClass();
    // CreateObject below relies on this test: the class must be creatable at run time, and its
    // objects must be toolbar buttons for the cast to hold.
    if (pClass->m_pfnCreateObject == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CZaraToolbarButton))) {
        ReportRefusedClass(L"the button class", pClass);
        return;
    }

    CObList* pList = nullptr;
    if (m_CategoryButtons.Lookup(lpszCategory, pList)) {
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
            auto* pListed = static_cast<CZaraToolbarButton*>(pList->GetNext(pos));
            // An ordinary id identifies a command by itself, so the same command met in a second
            // menu is not listed twice even if its text differs. Sub-menus share the id -1 and are
            // told apart by name as well. A duplicate returns at once, as its first entry has
            // already been filed under all commands.
            const BOOL bSame = button.m_nID != static_cast<UINT>(-1)
                                   ? pListed->m_nID == button.m_nID
                                   : pListed->m_nID == button.m_nID && pListed->m_strText == strName;
            if (bSame) {
                if (pListed->m_strText.IsEmpty())
                    pListed->m_strText = strName;
                return;
            }
        }
    } else {
        pList = new CObList(10);
        m_CategoryButtons.SetAt(lpszCategory, pList);
        // The all-commands category stays out of the names list; FillCategories adds it separately
        // after the named ones.
        if (m_strAllCommandsCategory != lpszCategory)
            m_CategoryNames.AddTail(lpszCategory);
    }

    auto* pNew = static_cast<CZaraToolbarButton*>(pClass->CreateObject());
    pNew->CopyFrom(button);
    pNew->m_strText = strName;
    if (pTool != nullptr)
        pNew->SetImage(0);
    // FindIndex gives null for an index past the end, so such a button is appended, just as with a
    // negative index.
    POSITION posBefore = iInsertBefore >= 0 ? pList->FindIndex(iInsertBefore) : nullptr;
    if (posBefore != nullptr)
        pList->InsertBefore(posBefore, pNew);
    else
        pList->AddTail(pNew);
    // The recursion goes one level deep, since the inner call has the all-commands category as its
    // target. It receives the caller's button, not the new copy, and no position, so the entry
    // there goes to the end.
    if (m_strAllCommandsCategory != lpszCategory)
        AddButton(m_strAllCommandsCategory, button);
    pNew->OnAddToCustomizePage();
}

// Walks a menu and its sub-menus and passes the commands to AddButton. With a null category and
// m_bFromMenus set, each sub-menu's text names the category for everything below it; deeper levels
// inherit that name. Without m_bFromMenus the sub-menus are walked with neither category nor path,
// so their commands land in the all-commands category. The sub-menu itself becomes a button just
// when bListSubMenus is set.
void CZaraToolbarCustomize::AddMenuCommands(const CMenu* pMenu, BOOL bListSubMenus, LPCTSTR lpszCategory,
                                            LPCTSTR lpszMenuPath)
{
    if (pMenu == nullptr || pMenu->GetSafeHmenu() == nullptr)
        return;
    BOOL bWindowMenu = FALSE;
    const int nCount = pMenu->GetMenuItemCount();
    for (int i = 0; i < nCount; i++) {
        const UINT uiID = pMenu->GetMenuItemID(i);
        CString strText;
        pMenu->GetMenuString(i, strText, MF_BYPOSITION);
        if (strText.GetLength() > 1024)
            strText = strText.Left(1024);
        if (!m_bKeepAmpersands)
            strText.Remove(L'&');
        // GetMenuItemID gives 0 for a separator and -1 for an item that opens a sub-menu.
        if (uiID == 0)
            continue;
        if (uiID == static_cast<UINT>(-1)) {
            // A tear-off sub-menu's text carries its bar id as a tag.
            const UINT uiTearOffID = TearOffManager::GetMenuID(strText);
            // A category the caller names is taken as it stands.
            CString strCategory = lpszCategory != nullptr ? CString(lpszCategory) : strText;
            if (lpszCategory == nullptr)
                strCategory.Remove(L'&');
            CMenu* pSubMenu = pMenu->GetSubMenu(i);
            if (m_bFromMenus) {
                if (bListSubMenus) {
                    CZaraToolbarMenuButton button(uiID, pSubMenu->GetSafeHmenu(), -1, strText);
                    if (g_pTearOffMenuManager != nullptr)
                        button.SetTearOffBarID(uiTearOffID);
                    AddButton(strCategory, button);
                }
                CString strPath = lpszMenuPath != nullptr ? CString(lpszMenuPath) : CString();
                // The path grows by one menu text per level with nothing between them. For Mail in
                // the Send To sub-menu of File, the category stays "File", the path is "FileSend
                // To", and the loop further down turns the whole into "FileSendToMail".
                strPath += strText;
                AddMenuCommands(pSubMenu, bListSubMenus, strCategory, strPath);
            } else {
                AddMenuCommands(pSubMenu, bListSubMenus);
            }
            continue;
        }
        if (bListSubMenus && uiID >= 0xE130 && uiID <= 0xE13F)
            bWindowMenu = TRUE;
        // The tools entry is a placeholder: the user's tools are listed in its place and the entry
        // itself is not. This happens just where a category was passed down.
        if (lpszCategory != nullptr && g_pUserToolsManager != nullptr &&
            uiID == g_pUserToolsManager->GetToolsEntryCmd()) {
            AddUserTools(lpszCategory);
            continue;
        }
        CZaraToolbarButton button(uiID, -1, strText);
        if (lpszMenuPath != nullptr) {
            // "File" + "Save As..." gives "FileSaveAs...".
            CString strPath = CString(lpszMenuPath) + strText;
            CString strCustomize;
            BOOL bAfterBlank = FALSE;
            for (int c = 0; c < strPath.GetLength(); c++) {
                wchar_t ch = strPath[c];
                if (ch == L' ') {
                    bAfterBlank = TRUE;
                    continue;
                }
                // CharUpperW converts a single character when it is passed in place of the string
                // pointer, and returns the result the same way. Just the first letter after a run
                // of blanks is raised; the blanks themselves are dropped.
                if (bAfterBlank)
                    ch = static_cast<wchar_t>(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(ch)))));
                bAfterBlank = FALSE;
                strCustomize += ch;
            }
            const int iTab = strCustomize.Find(L'\t');
            button.m_strCustomizeText = iTab >= 0 ? strCustomize.Left(iTab) : strCustomize;
        }
        // Items lying directly in a menu that was passed without a category have no category name
        // and go straight to the all-commands list.
        AddButton(lpszCategory != nullptr ? lpszCategory : static_cast<LPCTSTR>(m_strAllCommandsCategory), button);
    }
    // A Window menu of an MDI frame lists the frame's windows dialog too.
    UINT uiDialogCmd = 0;
    CString strDialogText;
    // This runs after the loop so that the dialog command follows the menu's own items. The id
    // test is needed because the frame's function may report success and still leave the id at 0.
    if (bWindowMenu && lpszCategory != nullptr) {
        auto pfnWindowsDialog = zara::GetCustomizeFrameLink().pfnWindowsDialog;
        if (pfnWindowsDialog != nullptr && pfnWindowsDialog(m_pFrame, uiDialogCmd, strDialogText) &&
            uiDialogCmd != 0)
            AddButton(lpszCategory, CZaraToolbarButton(uiDialogCmd, -1, strDialogText));
    }
}

// Reads the shared menus of the MDI document templates first and the frame's default menu last.
// Since AddButton keeps the first entry of a command in a category, the templates' wording wins
// where both menus have it.
BOOL CZaraToolbarCustomize::SetupFromMenus()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pDocManager != nullptr) {
        for (POSITION pos = pApp->m_pDocManager->GetFirstDocTemplatePosition(); pos != nullptr;) {
            auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->m_pDocManager->GetNextDocTemplate(pos));
            if (pTemplate != nullptr && pTemplate->m_hMenuShared != nullptr)
                AddMenuCommands(CMenu::FromHandle(pTemplate->m_hMenuShared), FALSE);
        }
    }
    HMENU hMenu = m_pFrame != nullptr ? m_pFrame->m_hMenuDefault : nullptr;
    // A frame that holds no default menu may have its menu in a menu bar control, so that bar's
    // default menu is read instead.
    if (hMenu == nullptr) {
        if (auto* pMenuBar = DYNAMIC_DOWNCAST(CZaraMenuBar, FindMenuBar(m_pFrame)))
            hMenu = pMenuBar->GetDefaultMenu();
    }
    if (hMenu != nullptr)
        AddMenuCommands(CMenu::FromHandle(hMenu), FALSE);
    return TRUE;
}

// Looks in the all-commands list, which has an entry for every command filed under a category. The
// pointer belongs to the button found and is good just as long as the sheet; null means the
// command is not listed.
LPCTSTR CZaraToolbarCustomize::GetCommandName(UINT uiCmd) const
{
    const CObList* pList = GetCategoryButtons(m_strAllCommandsCategory);
    if (pList == nullptr)
        return nullptr;
    for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(pList->GetNext(pos));
        if (pButton->m_nID == uiCmd)
            return pButton->m_strText;
    }
    return nullptr;
}

// Counts exact, case-sensitive matches of the displayed name, so 0 means the name is free in that
// list.
int CZaraToolbarCustomize::GetCountInCategory(LPCTSTR lpszItemName, const CObList& lstButtons) const
{
    int nCount = 0;
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;) {
        if (static_cast<CZaraToolbarButton*>(lstButtons.GetNext(pos))->m_strText == lpszItemName)
            nCount++;
    }
    return nCount;
}

namespace {

// A category holds a command that keys or mice can be given.
BOOL HasCommands(const CObList& lstButtons)
{
    for (POSITION pos = lstButtons.GetHeadPosition(); pos != nullptr;) {
        const UINT uiID = static_cast<CZaraToolbarButton*>(lstButtons.GetNext(pos))->m_nID;
        if (uiID != 0 && uiID != static_cast<UINT>(-1))
            return TRUE;
    }
    return FALSE;
}

// One body serves both the list box and the combo box, which share the calls used here but no
// common base that has them. The item data is the address of the sheet's own list, so the control
// must not free it or use it after the sheet is gone.
template <class TList>
void FillCategories(const CZaraToolbarCustomize& sheet, TList& wnd, BOOL bAllCategories)
{
    wnd.ResetContent();
    const CStringList& names = sheet.GetCategoryNames();
    for (POSITION pos = names.GetHeadPosition(); pos != nullptr;) {
        const CString& strName = names.GetNext(pos);
        const CObList* pList = sheet.GetCategoryButtons(strName);
        if (pList == nullptr || (!bAllCategories && !HasCommands(*pList)))
            continue;
        // The data is set at the index AddString returns, because a sorted control may not put the
        // new item at the end.
        const int iItem = wnd.AddString(strName);
        wnd.SetItemDataPtr(iItem, const_cast<CObList*>(pList));
    }
    if (const CObList* pAll = sheet.GetCategoryButtons(sheet.GetAllCommandsCategory())) {
        const int iItem = wnd.AddString(sheet.GetAllCommandsCategory());
        wnd.SetItemDataPtr(iItem, const_cast<CObList*>(pAll));
    }
}

}  // namespace

void CZaraToolbarCustomize::FillCategoriesList(CListBox& wndCategory, BOOL bAllCategories) const
{
    FillCategories(*this, wndCategory, bAllCategories);
}

void CZaraToolbarCustomize::FillCategoriesComboBox(CComboBox& wndCategory, BOOL bAllCategories) const
{
    FillCategories(*this, wndCategory, bAllCategories);
}

void CZaraToolbarCustomize::FillAllCommandsList(CListBox& wndListOfCommands) const
{
    wndListOfCommands.ResetContent();
    const CObList* pAll = GetCategoryButtons(m_strAllCommandsCategory);
    if (pAll == nullptr)
        return;
    for (POSITION pos = pAll->GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(pAll->GetNext(pos));
        // The text built from the menu path is preferred, as it tells apart commands that have the
        // same name in different menus. Buttons added without a path, such as user tools, show
        // their plain name. The item data is the command id.
        const CString& strText = pButton->m_strCustomizeText.IsEmpty() ? pButton->m_strText
                                                                       : pButton->m_strCustomizeText;
        const int iItem = wndListOfCommands.AddString(strText);
        wndListOfCommands.SetItemData(iItem, pButton->m_nID);
    }
}

// ---------------------------------------------------------------------------
// The window

BOOL CZaraToolbarCustomize::Create()
{
    // Makes the modeless window and then enters customise mode. A FALSE result can also mean that
    // the frame closed the sheet during the notice; the object has then deleted itself, and the
    // caller must not touch it again.
    CZaraLocalResource localResource;
    DWORD dwExStyle = 0;
    if (m_pFrame != nullptr && (m_pFrame->GetExStyle() & WS_EX_LAYOUTRTL))
        dwExStyle |= WS_EX_LAYOUTRTL;
    // The window reaches this object only after its creation: the context
    // help style goes with the template.
    if (m_nFlags & kContextHelp)
        dwExStyle |= WS_EX_CONTEXTHELP;
    // The sheet enables its Help button only on pages that have help.
    if (!(m_nFlags & kNoHelp)) {
        m_psh.dwFlags |= PSH_HASHELP;
        for (int i = 0; i < GetPageCount(); i++)
            GetPage(i)->m_psp.dwFlags |= PSP_HASHELP;
    }
    if (!CZaraPropertySheet::Create(m_pFrame, static_cast<DWORD>(-1), dwExStyle))
        return FALSE;
    // The window may be made before its messages reach this object.
    g_pCustomizeSheet = this;
    // The frame's answer to the notice may close the sheet.
    CZaraAliveCheck alive(this);
    SwitchCustomizeMode(TRUE);
    return alive.IsAlive();
}

int CZaraToolbarCustomize::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraPropertySheet::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_nFlags & kContextHelp)
        ModifyStyleEx(0, WS_EX_CONTEXTHELP);
    // Set already while the window is being created, so that toolbar notices sent before Create
    // returns reach the sheet.
    g_pCustomizeSheet = this;
    return 0;
}

void CZaraToolbarCustomize::PostNcDestroy()
{
    // The pointer is cleared before customise mode ends, so toolbar changes made on the way out no
    // longer reach a sheet whose window is gone. The members are still needed by
    // SwitchCustomizeMode, which is why the object is deleted last.
    g_pCustomizeSheet = nullptr;
    SwitchCustomizeMode(FALSE);
    CZaraPropertySheet::PostNcDestroy();
    delete this;
}

// Disables the frame's other windows on entry and enables them again on exit, switches the
// toolbars, and tells the frame. Without a live frame just the toolbars are switched.
void CZaraToolbarCustomize::SwitchCustomizeMode(BOOL bOn)
{
    CWaitCursor wait;
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd())) {
        for (CWnd* pChild = m_pFrame->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow()) {
            if (!StaysEnabled(pChild))
                pChild->EnableWindow(!bOn);
        }
        // Floating panes other than toolbars go with the frame.
        if (CZaraDockManager* pDockManager = g_globalUtils.DockManagerOfFrame(m_pFrame)) {
            const CObList& miniFrames = pDockManager->GetMiniFrames();
            for (POSITION pos = miniFrames.GetHeadPosition(); pos != nullptr;) {
                auto* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, miniFrames.GetNext(pos));
                if (pMiniFrame == nullptr || pMiniFrame->GetSafeHwnd() == nullptr)
                    continue;
                // A floating frame with no bar in it is treated like one holding another kind of
                // pane and is disabled as well.
                CWnd* pBar = pMiniFrame->GetControlBar();
                if (pBar == nullptr || !pBar->IsKindOf(RUNTIME_CLASS(CZaraBaseToolBar)))
                    pMiniFrame->EnableWindow(!bOn);
            }
        }
        // Drawing in the frame is held back until the toolbars have switched and the frame has
        // answered, so the steps in between are not seen one by one.
        m_pFrame->LockWindowUpdate();
    }
    CZaraToolBar::SetCustomizeMode(bOn);
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->GetSafeHwnd())) {
        // A frame that closes the sheet on the notice ran this again, with
        // customise mode off, from the sheet's last message.
        CZaraAliveCheck alive(this);
        m_pFrame->SendMessage(ZARATOOLBAR_CUSTOMIZE, bOn);
        // The nested run has already unlocked the window and enabled the children, and m_pFrame
        // can no longer be read, so nothing is left to do here.
        if (alive.IsGone())
            return;
        m_pFrame->UnlockWindowUpdate();
        // With the sheet gone, the active frame is told to take the focus back. The message is
        // posted, so it is handled after the current destruction has finished.
        if (!bOn) {
            if (CFrameWnd* pActive = m_pFrame->GetActiveFrame())
                pActive->PostMessage(WM_SETFOCUS);
        }
    }
}

BOOL CZaraToolbarCustomize::OnInitDialog()
{
    const BOOL bResult = CZaraPropertySheet::OnInitDialog();
    // Cancel becomes the one button, "Close", at the bottom right; the sheet
    // is modeless and shows none of the other standard buttons.
    for (UINT nId : {static_cast<UINT>(IDOK), static_cast<UINT>(ID_APPLY_NOW)}) {
        if (CWnd* pButton = GetDlgItem(nId)) {
            // The default style is taken from the hidden buttons, as it is given to Close further
            // down and a dialog should have one default button.
            pButton->ModifyStyle(BS_DEFPUSHBUTTON, 0);
            pButton->ShowWindow(SW_HIDE);
        }
    }
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    if (pCancel != nullptr) {
        pCancel->ShowWindow(SW_SHOW);
        pCancel->EnableWindow(TRUE);
        CRect rectButton;
        pCancel->GetWindowRect(rectButton);
        ScreenToClient(rectButton);
        CRect rectClient;
        GetClientRect(rectClient);
        // The window grows by a row for the button, 4 pixels lower than
        // before, unless it kept the standard buttons' row.
        int yButton = rectButton.top;
        // Take a client area 400 wide and 310 high, with a button 75 by 23 whose top is at 300.
        // Its bottom, 323, lies below the client area, so the button moves to 304 and the window
        // grows by 23 + 16 = 39. The client area is then read again, and the button's left edge
        // becomes 400 - 75 - 8 = 317.
        if (rectButton.bottom > rectClient.bottom) {
            yButton += 4;
            CRect rectWindow;
            GetWindowRect(rectWindow);
            rectWindow.bottom += rectButton.Height() + 16;
            // A caption the look draws itself is already taller.
            if (g_globalData.m_bLookInLibraryDialogs && CZaraVisualManager::GetInstance()->IsOwnerDrawFrameCaption())
                rectWindow.bottom -= ::GetSystemMetrics(SM_CYSMCAPTION);
            SetWindowPos(nullptr, 0, 0, rectWindow.Width(), rectWindow.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            GetClientRect(rectClient);
        }
        pCancel->SetWindowPos(nullptr, rectClient.right - rectButton.Width() - 8, yButton, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pCancel->ModifyStyle(0, BS_DEFPUSHBUTTON);
        pCancel->SetWindowText(zara::LoadLibraryString(IDS_ZARA_CLOSEBAR));
    }
    if (CWnd* pHelp = GetDlgItem(IDHELP)) {
        // Stays an empty rectangle if there is no Cancel button; otherwise it holds the place
        // Close has just been given, so this has to follow the move above.
        CRect rectClose;
        if (pCancel != nullptr) {
            pCancel->GetWindowRect(rectClose);
            ScreenToClient(rectClose);
        }
        SetUpHelpButton(pHelp, rectClose);
    }
    return bResult;
}

BOOL CZaraToolbarCustomize::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDCANCEL: {
        // The tools page keeps the sheet open until its tools are valid.
        // The check is an application's, which may ask the user: the sheet
        // may be closed by then.
        CZaraAliveCheck alive(this);
        // The check is skipped when there is no tools manager or the sheet was made without a
        // tools page. When it fails, the command still counts as handled, the sheet stays open,
        // and the tools page is brought to the front.
        if (g_pUserToolsManager != nullptr && m_pPageTools != nullptr &&
            !CheckToolsValidity(g_pUserToolsManager->GetUserTools())) {
            if (alive.IsGone())
                return TRUE;
            if (GetActivePage() != m_pPageTools)
                SetActivePage(m_pPageTools);
            return TRUE;
        }
        if (alive.IsGone())
            return TRUE;
        // Destroying the window leads to PostNcDestroy and so to the deletion of this object. No
        // member may be used after this call.
        DestroyWindow();
        return TRUE;
    }
    case IDHELP:
        SendHelpToFrame();
        return TRUE;
    default:
        return CZaraPropertySheet::OnCommand(wParam, lParam);
    }
}

// Reached through OnToolbarShown when a toolbar is shown or hidden elsewhere, so that the toolbars
// page can follow the change.
void CZaraToolbarCustomize::ShowToolBar(CZaraToolBar* pToolBar, BOOL bShow)
{
    if (m_pPageToolbars != nullptr)
        m_pPageToolbars->ShowToolBar(pToolBar, bShow);
}

// Lists the user's tools under the category in the manager's order. AddButton looks each tool up
// again by its command id and takes the name from there; a tool that is already listed is left as
// it is.
void CZaraToolbarCustomize::AddUserTools(LPCTSTR lpszCategory)
{
    if (g_pUserToolsManager == nullptr)
        return;
    CZaraLocalResource localResource;
    const CObList& tools = g_pUserToolsManager->GetUserTools();
    for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;) {
        const auto* pTool = static_cast<const CZaraUserTool*>(tools.GetNext(pos));
        AddButton(lpszCategory, CZaraToolbarButton(pTool->m_nCmdId, 0, pTool->m_strName));
    }
}

/*
 * Edits the shortcuts of one accelerator table at a time, either the frame's or a document
 * template's. Choosing a target copies its table into an array owned by the page; choosing a
 * command lists the entries with its id; Assign and Remove change the array and hand it to the
 * keyboard manager. The rows of the current keys and the selected entry point into that array, so
 * replacing it has to move those pointers first. Choosing a target, a category or a command
 * refreshes what depends on it, in that order.
 */
#include "CZaraKeyboardPage.h"
#include "ZaraCustomizeMessageBox.h"

#include "CZaraAliveCheck.h"
#include "CZaraKeyHelper.h"
#include "CZaraKeyboardManager.h"
#include "CZaraLocalResource.h"
#include "CZaraToolbarButton.h"
#include "CZaraToolbarCustomize.h"
#include "ZaraCustomizeResource.h"
#include "ZaraMessageBox.h"
#include "ZaraToolbarMessages.h"

#include <CMultiDocTemplate.h>

#include <algorithm>
#include <functional>

namespace {

// Two keys are one when the key and the flags that tell keys apart match.
BOOL SameKey(const ACCEL& a, const ACCEL& b)
{
    // The mask 0x1D is FVIRTKEY (1), FSHIFT (4), FCONTROL (8) and FALT (0x10). FNOINVERT (2) is
    // ignored, so flags 0x09 and 0x0B with the same key are one shortcut.
    return a.key == b.key && (a.fVirt & 0x1D) == (b.fVirt & 0x1D);
}

// The index of an entry in the table, -1 when it is not one of its entries.
int IndexIn(const ACCEL* pEntry, const ACCEL* pTable, int nSize)
{
    // std::less orders unrelated pointers too, which the built-in comparison does not promise. The
    // address just past the table is outside, and a table of size 0 has no entries.
    const std::less<const ACCEL*> before;
    if (pEntry == nullptr || pTable == nullptr || before(pEntry, pTable) || !before(pEntry, pTable + nSize))
        return -1;
    return static_cast<int>(pEntry - pTable);
}

}  // namespace

IMPLEMENT_DYNCREATE(CZaraKeyboardPage, CZaraPropertyPage)

BEGIN_MESSAGE_MAP(CZaraKeyboardPage, CZaraPropertyPage)
ON_BN_CLICKED(IDC_ZARA_ASSIGN_KEY, OnAssign)
ON_CBN_SELCHANGE(IDC_ZARA_CATEGORIES, OnCategorySelChange)
ON_LBN_SELCHANGE(IDC_ZARA_KEY_COMMANDS, OnCommandSelChange)
ON_LBN_SELCHANGE(IDC_ZARA_CURRENT_KEYS, OnCurrentKeySelChange)
ON_BN_CLICKED(IDC_ZARA_REMOVE_KEY, OnRemove)
ON_BN_CLICKED(IDC_ZARA_RESET_KEYS, OnResetAll)
ON_CBN_SELCHANGE(IDC_ZARA_ACCEL_TARGET, OnAccelTargetChange)
ON_EN_UPDATE(IDC_ZARA_NEW_KEY, OnUpdateNewKey)
END_MESSAGE_MAP()

CZaraKeyboardPage::CZaraKeyboardPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CZaraPropertyPage(IDD_ZARA_CUSTOMIZE_KEYBOARD),
      m_hAccelTable(nullptr),
      m_lpAccel(nullptr),
      m_nAccelSize(0),
      m_pSelTemplate(nullptr),
      m_pSelButton(nullptr),
      m_pSelEntry(nullptr),
      m_pParentFrame(pParentFrame),
      m_bListTemplates(bAutoSet),
      m_bKeyAssigned(FALSE)
{
}

CZaraKeyboardPage::~CZaraKeyboardPage()
{
    // Only the array is owned here; buttons, templates and the frame are borrowed.
    delete[] m_lpAccel;
}

void CZaraKeyboardPage::DoDataExchange(CDataExchange* pDX)
{
    CZaraPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZARA_ASSIGNED_TO_TITLE, m_wndAssignedToTitle);
    DDX_Control(pDX, IDC_ZARA_NEW_KEY, m_wndNewKey);
    DDX_Control(pDX, IDC_ZARA_ACCEL_TARGET, m_wndAccelTargetList);
    DDX_Control(pDX, IDC_ZARA_TARGET_ICON, m_wndTargetIcon);
    DDX_Control(pDX, IDC_ZARA_REMOVE_KEY, m_btnRemove);
    DDX_Control(pDX, IDC_ZARA_CURRENT_KEYS, m_wndCurrentKeysList);
    DDX_Control(pDX, IDC_ZARA_KEY_COMMANDS, m_wndCommandsList);
    DDX_Control(pDX, IDC_ZARA_CATEGORIES, m_wndCategoryCombo);
    DDX_Control(pDX, IDC_ZARA_ASSIGN_KEY, m_btnAssign);
    DDX_Text(pDX, IDC_ZARA_KEY_DESCRIPTION, m_strDescription);
    DDX_Text(pDX, IDC_ZARA_ASSIGNED_TO, m_strAssignedTo);
}

BOOL CZaraKeyboardPage::OnInitDialog()
{
    CZaraPropertyPage::OnInitDialog();
    if (auto* pSheet = DYNAMIC_DOWNCAST(CZaraToolbarCustomize, GetParent()))
        pSheet->FillCategoriesComboBox(m_wndCategoryCombo, FALSE);
    m_wndCategoryCombo.SetCurSel(0);

    CWinApp* pApp = AfxGetApp();
    if (m_bListTemplates && pApp != nullptr) {
        for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != nullptr;) {
            auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
            // Only a multi-document template with an accelerator table has keys to edit.
            if (pTemplate == nullptr || pTemplate->m_hAccelTable == nullptr)
                continue;
            BOOL bListed = FALSE;
            for (int i = 0; i < m_wndAccelTargetList.GetCount() && !bListed; i++) {
                auto* pListed = static_cast<CMultiDocTemplate*>(m_wndAccelTargetList.GetItemDataPtr(i));
                // Templates with the same resource id are taken as one target, and the first one
                // met gets the row.
                bListed = pListed != nullptr && pListed->m_nIDResource == pTemplate->m_nIDResource;
            }
            if (bListed)
                continue;
            CString strName;
            pTemplate->GetDocString(strName, CDocTemplate::fileNewName);
            // A sorting list may place the text anywhere, so the data goes to the index that
            // AddString returns.
            m_wndAccelTargetList.SetItemDataPtr(m_wndAccelTargetList.AddString(strName), pTemplate);
        }
    }
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pParentFrame);
    if (pFrame != nullptr && pFrame->m_hAccelTable != nullptr) {
        const int iRow = m_wndAccelTargetList.AddString(zara::LoadLibraryString(IDS_ZARA_DEFAULT_ACCEL));
        // Null item data marks the frame's own table; OnAccelTargetChange and ApplyTable read a
        // null template that way.
        m_wndAccelTargetList.SetItemDataPtr(iRow, nullptr);
        m_wndAccelTargetList.SetCurSel(iRow);
        OnAccelTargetChange();
    }
    // Without a frame table the first template is taken; with no target at all the page works on
    // an empty table.
    if (m_wndAccelTargetList.GetCurSel() < 0) {
        m_wndAccelTargetList.SetCurSel(0);
        OnAccelTargetChange();
    }
    // Comes after the target is chosen, because listing a command's keys needs the working table.
    OnCategorySelChange();
    return TRUE;
}

void CZaraKeyboardPage::OnAccelTargetChange()
{
    m_hAccelTable = nullptr;
    m_pSelTemplate = nullptr;
    delete[] m_lpAccel;
    m_lpAccel = nullptr;
    m_nAccelSize = 0;
    // The selected entry points into the array just freed, so it must go with it.
    m_pSelEntry = nullptr;
    const int iRow = m_wndAccelTargetList.GetCurSel();
    if (iRow < 0) {
        m_wndTargetIcon.SendMessage(STM_SETICON, 0);
        return;
    }
    auto* pTemplate = static_cast<CMultiDocTemplate*>(m_wndAccelTargetList.GetItemDataPtr(iRow));
    HICON hIcon = nullptr;
    if (pTemplate != nullptr) {
        hIcon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(pTemplate->m_nIDResource));
        m_hAccelTable = pTemplate->m_hAccelTable;
    } else if (auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pParentFrame)) {
        // The frame's icon is read from its window class; when neither source gives an icon, the
        // system's application icon stands in.
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtrW(pFrame->GetSafeHwnd(), GCLP_HICON));
        m_hAccelTable = pFrame->m_hAccelTable;
    }
    if (hIcon == nullptr)
        hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    m_wndTargetIcon.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon));

    if (m_hAccelTable != nullptr) {
        // The first call, without a buffer, only asks for the number of keys, and a negative
        // answer counts as none. The second fills the copy, which the target does not see change
        // until ApplyTable.
        m_nAccelSize = std::max(0, CZaraKeyboardManager::CopyTableKeys(m_hAccelTable, nullptr, 0));
        if (m_nAccelSize > 0) {
            m_lpAccel = new ACCEL[static_cast<size_t>(m_nAccelSize)];
            CZaraKeyboardManager::CopyTableKeys(m_hAccelTable, m_lpAccel, m_nAccelSize);
        }
    }
    m_pSelTemplate = pTemplate;
    // The keys listed for the selected command must come from the new table.
    OnCommandSelChange();
}

void CZaraKeyboardPage::OnCategorySelChange()
{
    UpdateData(TRUE);
    const int iCategory = m_wndCategoryCombo.GetCurSel();
    if (iCategory < 0)
        return;
    m_wndCommandsList.ResetContent();
    m_wndCurrentKeysList.ResetContent();
    auto* pButtons = static_cast<CObList*>(m_wndCategoryCombo.GetItemDataPtr(iCategory));
    CString strCategory;
    m_wndCategoryCombo.GetLBText(iCategory, strCategory);
    const BOOL bAllCommands = strCategory == m_strAllCommandsLabel;
    auto* pSheet = DYNAMIC_DOWNCAST(CZaraToolbarCustomize, GetParent());

    int nWidest = 0;
    if (pButtons != nullptr) {
        CClientDC dc(&m_wndCommandsList);
        // Text has to be measured in the list's own font for the horizontal extent to fit the
        // widest row; the old font goes back before the DC is released.
        CFont* pOldFont = dc.SelectObject(m_wndCommandsList.GetFont());
        for (POSITION pos = pButtons->GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CZaraToolbarButton*>(pButtons->GetNext(pos));
            // A shortcut needs a command to send, so buttons with id 0 or -1 are left out.
            if (pButton->m_nID == 0 || pButton->m_nID == static_cast<UINT>(-1))
                continue;
            CString strText = pButton->m_strText;
            // The same choice of text as on the Commands page: the customise text where the plain
            // one would not tell commands apart.
            if (!pButton->m_strCustomizeText.IsEmpty() &&
                (bAllCommands || (pSheet != nullptr && pSheet->GetCountInCategory(strText, *pButtons) > 1)))
                strText = pButton->m_strCustomizeText;
            m_wndCommandsList.SetItemDataPtr(m_wndCommandsList.AddString(strText), pButton);
            nWidest = std::max(nWidest, static_cast<int>(dc.GetTextExtent(strText).cx));
        }
        dc.SelectObject(pOldFont);
    }
    m_wndCommandsList.SetHorizontalExtent(nWidest + ::GetSystemMetrics(SM_CXHSCROLL));
    // Stays disabled for a category without commands; OnCommandSelChange enables it again when a
    // row is selected.
    m_wndNewKey.EnableWindow(FALSE);
    m_wndCommandsList.SetCurSel(0);
    OnCommandSelChange();
}

// The row keeps the entry's address, not a copy, so the entry must lie in the working array and be
// moved by ReplaceAccel when that array is replaced.
void CZaraKeyboardPage::AddKeyEntry(ACCEL* pEntry)
{
    CString str;
    CZaraKeyHelper(pEntry).Format(str);
    m_wndCurrentKeysList.SetItemDataPtr(m_wndCurrentKeysList.AddString(str), pEntry);
}

void CZaraKeyboardPage::OnCommandSelChange()
{
    m_strDescription.Empty();
    m_wndCurrentKeysList.ResetContent();
    // The list has just been emptied, so this clears the selected entry and disables Remove.
    OnCurrentKeySelChange();
    const int iRow = m_wndCommandsList.GetCurSel();
    if (iRow < 0) {
        m_pSelButton = nullptr;
        m_wndNewKey.EnableWindow(FALSE);
    } else {
        m_pSelButton = static_cast<CZaraToolbarButton*>(m_wndCommandsList.GetItemDataPtr(iRow));
        auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pParentFrame);
        if (pFrame != nullptr && m_pSelButton->m_nID != 0)
            pFrame->GetMessageString(m_pSelButton->m_nID, m_strDescription);
        // One command may have several keys, so the whole table is searched.
        for (int i = 0; i < m_nAccelSize; i++) {
            if (m_lpAccel[i].cmd == m_pSelButton->m_nID)
                AddKeyEntry(&m_lpAccel[i]);
        }
        m_wndNewKey.EnableWindow(TRUE);
    }
    UpdateData(FALSE);
}

void CZaraKeyboardPage::OnCurrentKeySelChange()
{
    const int iRow = m_wndCurrentKeysList.GetCurSel();
    m_pSelEntry = iRow < 0 ? nullptr : static_cast<ACCEL*>(m_wndCurrentKeysList.GetItemDataPtr(iRow));
    m_btnRemove.EnableWindow(m_pSelEntry != nullptr);
}

void CZaraKeyboardPage::OnUpdateNewKey()
{
    m_strAssignedTo.Empty();
    m_wndAssignedToTitle.ShowWindow(SW_HIDE);
    m_btnAssign.EnableWindow(FALSE);
    // OnAssign reads this flag to choose between changing an existing entry and appending one, so
    // it must match the key now in the edit.
    m_bKeyAssigned = FALSE;
    if (m_wndNewKey.IsKeyDefined()) {
        const ACCEL& accel = m_wndNewKey.GetAccel();
        BOOL bOwnKey = FALSE;
        for (int i = 0; i < m_nAccelSize; i++) {
            if (!SameKey(m_lpAccel[i], accel))
                continue;
            auto* pSheet = DYNAMIC_DOWNCAST(CZaraToolbarCustomize, GetParent());
            LPCTSTR lpszName = pSheet != nullptr ? pSheet->GetCommandName(m_lpAccel[i].cmd) : nullptr;
            m_strAssignedTo = lpszName != nullptr ? lpszName : L"????";
            m_bKeyAssigned = TRUE;
            // A key that already belongs to the selected command has nothing to assign, while one
            // held by another command may be taken over.
            bOwnKey = m_pSelButton != nullptr && m_pSelButton->m_nID == m_lpAccel[i].cmd;
            break;
        }
        if (!m_bKeyAssigned) {
            m_strAssignedTo = zara::LoadLibraryString(IDS_ZARA_UNASSIGNED);
            m_btnAssign.EnableWindow(TRUE);
        } else
            m_btnAssign.EnableWindow(!bOwnKey && g_pKeyboardManager != nullptr);
        m_wndAssignedToTitle.ShowWindow(SW_SHOW);
    }
    UpdateData(FALSE);
}

// Takes ownership of the new array and frees the old one. Entries after the skipped one move down
// by one: with four entries and index 1 skipped, 0 stays 0, 2 becomes 1, 3 becomes 2, and a row of
// the skipped entry gets null. With nothing skipped each entry keeps its index.
void CZaraKeyboardPage::ReplaceAccel(ACCEL* lpNew, int nNewSize, const ACCEL* pSkipped)
{
    // An entry of the old array to its place in the new one; the skipped
    // entry (and anything outside the old array) has none.
    const int iSkipped = IndexIn(pSkipped, m_lpAccel, m_nAccelSize);
    auto moved = [&](const ACCEL* pOld) -> ACCEL* {
        const int iOld = IndexIn(pOld, m_lpAccel, m_nAccelSize);
        if (iOld < 0 || iOld == iSkipped)
            return nullptr;
        const int iNew = iSkipped >= 0 && iOld > iSkipped ? iOld - 1 : iOld;
        return iNew < nNewSize ? &lpNew[iNew] : nullptr;
    };
    // Must run while the old array still exists and is still the member, since each place is
    // worked out from its address.
    for (int iRow = 0; iRow < m_wndCurrentKeysList.GetCount(); iRow++)
        m_wndCurrentKeysList.SetItemDataPtr(
            iRow, moved(static_cast<ACCEL*>(m_wndCurrentKeysList.GetItemDataPtr(iRow))));
    // The selected row's entry moves with the rows: Remove must find it.
    m_pSelEntry = moved(m_pSelEntry);
    delete[] m_lpAccel;
    m_lpAccel = lpNew;
    m_nAccelSize = nNewSize;
}

void CZaraKeyboardPage::ApplyTable()
{
    if (g_pKeyboardManager == nullptr)
        return;
    // The template and the frame both go to the manager; a null template stands for the frame's
    // default table.
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pParentFrame);
    // The last key removed: the target keeps a table with no keys, so the
    // removed key stops working and the target stays listed here.
    if (m_nAccelSize == 0)
        g_pKeyboardManager->ClearAcceleratorTable(m_pSelTemplate, pFrame);
    else
        g_pKeyboardManager->UpdateAcceleratorTable(m_pSelTemplate, m_lpAccel, m_nAccelSize, pFrame);
}

void CZaraKeyboardPage::OnAssign()
{
    if (m_pSelButton == nullptr || !m_wndNewKey.IsKeyDefined())
        return;
    // A copy, because the command is filled in here and the edit's own accelerator is cleared
    // further down.
    ACCEL accelNew = m_wndNewKey.GetAccel();
    accelNew.cmd = static_cast<WORD>(m_pSelButton->m_nID & 0xFFFF);
    auto* pSheet = DYNAMIC_DOWNCAST(CZaraToolbarCustomize, GetParent());
    // The sheet's hook is an application's, which may ask the user: the
    // sheet may close with this page meanwhile.
    CZaraAliveCheck alive(this);
    // The hook can refuse the key. The page's members may be used again only after the check that
    // it still exists.
    if (pSheet != nullptr && (!pSheet->OnAssignKey(&accelNew) || alive.IsGone()))
        return;

    ACCEL* pAppended = nullptr;
    // A key in use is handed to the new command in its existing entry, so the table keeps its size
    // and no key appears twice.
    if (m_bKeyAssigned) {
        for (int i = 0; i < m_nAccelSize; i++) {
            if (SameKey(m_lpAccel[i], accelNew)) {
                m_lpAccel[i].cmd = accelNew.cmd;
                AddKeyEntry(&m_lpAccel[i]);
                break;
            }
        }
    } else {
        auto* lpNew = new ACCEL[static_cast<size_t>(m_nAccelSize) + 1];
        // The working array is null when the table is empty; copying the empty range is then
        // harmless and the new key becomes entry 0.
        std::copy(m_lpAccel, m_lpAccel + m_nAccelSize, lpNew);
        lpNew[m_nAccelSize] = accelNew;
        ReplaceAccel(lpNew, m_nAccelSize + 1, nullptr);
        // ReplaceAccel has already raised the size: growing from 3 to 4 entries, the appended one
        // is at index 3.
        pAppended = &m_lpAccel[m_nAccelSize - 1];
    }
    ApplyTable();
    if (pAppended != nullptr)
        AddKeyEntry(pAppended);
    m_wndNewKey.ResetKey();
    // With no key defined this hides the assigned-to title, empties its text and disables Assign.
    OnUpdateNewKey();
    m_wndCommandsList.SetFocus();
    m_bKeyAssigned = FALSE;
}

void CZaraKeyboardPage::OnRemove()
{
    // Only an entry of the working table is removed, and the new array is
    // never written past its end.
    if (IndexIn(m_pSelEntry, m_lpAccel, m_nAccelSize) < 0)
        return;
    const int nNewSize = m_nAccelSize - 1;
    // Removing the last key gives a new size of 0; the array still gets one element, and the
    // stored size says that none is used.
    auto* lpNew = new ACCEL[static_cast<size_t>(std::max(nNewSize, 1))];
    int n = 0;
    for (int i = 0; i < m_nAccelSize && n < nNewSize; i++) {
        if (&m_lpAccel[i] != m_pSelEntry)
            lpNew[n++] = m_lpAccel[i];
    }
    // The removed entry is passed so that later ones shift down; its own row holds null until the
    // list is rebuilt below.
    ReplaceAccel(lpNew, nNewSize, m_pSelEntry);
    m_pSelEntry = nullptr;
    ApplyTable();
    // Lists the command's remaining keys again from the new array and disables Remove.
    OnCommandSelChange();
    m_wndCommandsList.SetFocus();
}

void CZaraKeyboardPage::OnResetAll()
{
    // The question and the frame's answer may close the sheet with this page.
    CZaraAliveCheck alive(this);
    if (zara::CustomizeMessageBox(this, zara::LoadLibraryString(IDS_ZARA_RESET_KEYBOARD_PROMPT),
                                  MB_YESNO | MB_ICONQUESTION) != IDYES ||
        alive.IsGone())
        return;
    if (g_pKeyboardManager != nullptr)
        g_pKeyboardManager->ResetAll(DYNAMIC_DOWNCAST(CFrameWnd, m_pParentFrame));
    // Tells the frame after the manager's reset, so that it can react before the page reads the
    // tables again.
    if (m_pParentFrame != nullptr)
        m_pParentFrame->SendMessage(ZARATOOLBAR_RESETKEYBAORD);
    if (alive.IsGone())
        return;
    // The reset may have replaced the target's table, so the handle and the working copy are
    // fetched anew; keeping the old copy would bring the dropped shortcuts back at the next
    // Assign.
    OnAccelTargetChange();
    OnCommandSelChange();
}

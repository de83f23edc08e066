// A toolbar's saved state: its archive image, the registry keys that hold
// it, the original and reset lists beside it, the reset to the resource
// and the options every toolbar and menu shares.
//
// Saved state is outside input: anything can write the registry. What an
// image holds before a damaged field stays loaded; a damaged button list
// leaves the bar empty, or puts a bar made from a resource back to it.

#include "CZaraToolBar.h"

#include "CCmdUsageCount.h"
#include "CZaraAliveCheck.h"
#include "CZaraDockBar.h"
#include "CZaraGlobalData.h"
#include "CZaraLocalResource.h"
#include "CZaraDockBarRow.h"
#include "CZaraMenuBar.h"
#include "CZaraMenuHash.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "RegistryAccessor.h"
#include "ZaraToolbarsResource.h"

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

const LPCTSTR kKeyFormat = L"%sDIZToolBar-%d";
const LPCTSTR kParametersFormat = L"%sDIZToolbarParameters";
const int kFloatingWidthVersion = 0x60200;
// The most buttons a stored bar may hold: a bar takes no more (kMaxButtons).
const DWORD_PTR kMaxStoredButtons = static_cast<DWORD_PTR>(CZaraToolBar::kMaxButtons);

void Refuse()
{
    AfxThrowArchiveException(CArchiveException::genericException);
}

BOOL MergesResourceChanges()
{
    CZaraWorkspace* pWorkspace = GetWorkspace();
    return pWorkspace != nullptr && pWorkspace->m_bKeepResourceBars;
}

// Adds the button and every sub-item below it to the set of objects the
// image has made; an object met twice (one object in two places, deleted
// twice with the bar) damages the list.
void Claim(std::set<const CObject*>& owned, const CZaraToolbarButton* pButton, int nDepth)
{
    if (!owned.insert(pButton).second || nDepth > CZaraToolbarMenuButton::kMaxArchiveDepth)
        Refuse();
    if (const auto* pMenu = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, const_cast<CZaraToolbarButton*>(pButton)))
        for (POSITION pos = pMenu->GetCommands().GetHeadPosition(); pos != nullptr;)
            Claim(owned, static_cast<const CZaraToolbarButton*>(pMenu->GetCommands().GetNext(pos)), nDepth + 1);
}

}  // namespace

// ---------------------------------------------------------------------------
// The archive image

void CZaraToolBar::Serialize(CArchive& ar)
{
    CZaraBaseToolBar::Serialize(ar);
    if (m_bLocked)
        return;
    if (ar.IsLoading()) {
        m_bImageRefused = FALSE;
        // Whatever was read before a damaged field stays.
        try {
            LoadButtonImage(ar);
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
        return;
    }
    CObList lstStored;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        CObject* pButton = m_Buttons.GetNext(pos);
        if (static_cast<CZaraToolbarButton*>(pButton)->CanBeStored())
            lstStored.AddTail(pButton);
    }
    lstStored.Serialize(ar);
    ar << m_bTextLabels;
    CString strName;
    if (GetSafeHwnd() != nullptr)
        GetWindowText(strName);
    ar << strName;
    ar << GetMRUWidth();
}

void CZaraToolBar::LoadButtonImage(CArchive& ar)
{
    CZaraToolbarButton* pCustomize = m_pCustomizeBtn != nullptr ? CopyButton(*m_pCustomizeBtn) : nullptr;
    RemoveAllButtons();
    if (!LoadButtonList(ar)) {
        RemoveAllButtons();
        AppendCustomizeButton(pCustomize);
        RecoverFromDamagedImage();
        return;
    }
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        pButton->m_nStyle &= ~(TBBS_CHECKED | TBBS_PRESSED);
        pButton->AttachToParent(this);
    }

    // A damaged field after the list ends the reading; the bar still gets
    // its customise button back and loses the forbidden commands.
    BOOL bForbiddenRemoved = FALSE;
    auto finish = [&]() {
        AppendCustomizeButton(pCustomize);
        pCustomize = nullptr;
        RecalcButtonLocations();
        if (!bForbiddenRemoved)
            RemoveForbiddenCommands();
        bForbiddenRemoved = TRUE;
    };
    try {
        BOOL bTextLabels = FALSE;
        ar >> bTextLabels;
        if (AllowChangeTextLabels())
            m_bTextLabels = bTextLabels;
        AppendCustomizeButton(pCustomize);
        pCustomize = nullptr;
        RecalcButtonLocations();
        CString strName;
        ar >> strName;
        if (GetSafeHwnd() != nullptr)
            SetWindowText(strName);
        RemoveForbiddenCommands();
        bForbiddenRemoved = TRUE;
        CZaraWorkspace* pWorkspace = GetWorkspace();
        if (g_menuHash.IsSerializing() ||
            (pWorkspace != nullptr && pWorkspace->GetDataVersion() >= kFloatingWidthVersion)) {
            int nFloatingWidth = 0;
            ar >> nFloatingWidth;
            SetMRUWidth(nFloatingWidth);
        }
    } catch (...) {
        finish();
        RebuildAccelerationKeys();
        throw;
    }
    RebuildAccelerationKeys();
}

BOOL CZaraToolBar::LoadButtonList(CArchive& ar)
{
    std::set<const CObject*> owned;
    try {
        const DWORD_PTR nCount = ar.ReadCount();
        if (nCount > kMaxStoredButtons)
            return FALSE;
        for (DWORD_PTR i = 0; i < nCount; ++i) {
            CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CZaraToolbarButton));
            // A reference back to an object already placed is refused before it is listed.
            if (pObject == nullptr || owned.count(pObject) != 0)
                return FALSE;
            auto* pButton = static_cast<CZaraToolbarButton*>(pObject);
            m_Buttons.AddTail(pButton);
            Claim(owned, pButton, 0);
        }
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    } catch (...) {
        return FALSE;
    }
    return TRUE;
}

void CZaraToolBar::AppendCustomizeButton(CZaraToolbarButton* pCustomize)
{
    if (pCustomize == nullptr)
        return;
    if (InsertButton(pCustomize) < 0) {
        delete pCustomize;
        return;
    }
    m_pCustomizeBtn = pCustomize;
}

void CZaraToolBar::RemoveForbiddenCommands()
{
    for (POSITION pos = m_lstForbiddenCommands.GetHeadPosition(); pos != nullptr;) {
        const int iIndex = CommandToIndex(m_lstForbiddenCommands.GetNext(pos));
        if (iIndex >= 0)
            RemoveButton(iIndex);
    }
}

void CZaraToolBar::RecoverFromDamagedImage()
{
    m_bImageRefused = TRUE;
    // The customise button belongs to the bar, not to the image.
    CZaraToolbarButton* pCustomize = m_pCustomizeBtn != nullptr ? CopyButton(*m_pCustomizeBtn) : nullptr;
    RemoveAllButtons();
    AppendCustomizeButton(pCustomize);
    OnImageRefused();
}

void CZaraToolBar::OnImageRefused()
{
    // The reset lays the frame out, which an application may override and
    // which can take the bar with it; the load that called here takes its
    // own check on the bar.
    CZaraAliveCheck alive(this);
    if (CanBeRestored() && !ResetToolbar() && alive.IsGone())
        return;
    RecalcButtonLocations();
}

// ---------------------------------------------------------------------------
// The registry

CString CZaraToolBar::GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    return StateKey(m_strToolbarSection, kKeyFormat, lpszProfileName, nIndex, uiID);
}

BOOL CZaraToolBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    try {
        CMemFile file(1024);
        {
            CArchive ar(&file, CArchive::store, 4096);
            Serialize(ar);
            ar.Close();
        }
        const UINT nBytes = static_cast<UINT>(file.GetLength());
        BYTE* pData = file.Detach();
        if (pData != nullptr && nBytes > 0) {
            RegistryAccessor accessor;
            CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
            if (reg.CreateKey(GetStateKey(lpszProfileName, nIndex, uiID))) {
                if (GetSafeHwnd() != nullptr) {
                    CString strName;
                    GetWindowText(strName);
                    reg.Write(L"Name", strName);
                }
                if (reg.Write(L"Buttons", pData, nBytes) && MergesResourceChanges())
                    SaveOriginalState(reg);
                SaveResetOriginalState(reg);
            }
        }
        free(pData);
    } catch (CException* e) {
        e->Delete();
    }
    // The control bar's part is saved whatever became of the toolbar's,
    // and its answer is the answer.
    return CZaraBaseToolBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CZaraToolBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    // A damaged image resets the bar, and the frame's layout, which an
    // application may override, can take the bar with it: "gone" answers
    // FALSE, and nothing of the bar is read.
    CZaraAliveCheck alive(this);
    BOOL bLoaded = FALSE;
    m_bImageRefused = FALSE;
    {
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
        if (!reg.Open(GetStateKey(lpszProfileName, nIndex, uiID)))
            return FALSE;
        BYTE* pData = nullptr;
        UINT nBytes = 0;
        if (!reg.Read(L"Buttons", &pData, &nBytes))
            return FALSE;
        // An empty value is an image cut before the control bar's part: it
        // is damaged like any other.
        try {
            CMemFile file(pData, nBytes);
            CArchive ar(&file, CArchive::load, 4096);
            Serialize(ar);
            ar.Close();
            // A damaged button list still counts: Serialize dealt with it.
            bLoaded = TRUE;
        } catch (CArchiveException* e) {
            // Raised outside the button image (the control bar's part).
            e->Delete();
            RecoverFromDamagedImage();
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
        delete[] pData;
        if (alive.IsGone())
            return FALSE;
        LoadResetOriginalState(reg);
        if (bLoaded && MergesResourceChanges())
            LoadOriginalState(reg);
    }
    const BOOL bBase = CZaraBaseToolBar::LoadState(lpszProfileName, nIndex, uiID);
    AdjustLayout();
    if (alive.IsGone())
        return FALSE;
    CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, GetParentDockBar());
    CZaraDockBarRow* pRow = GetDockBarRow();
    if (pDockBar != nullptr && pRow != nullptr) {
        const CSize size = CalcFixedLayout(TRUE, IsHorizontal());
        pDockBar->ResizeRow(pRow, (IsHorizontal() ? size.cy : size.cx) - pRow->GetThickness());
    }
    return bBase;
}

BOOL CZaraToolBar::RemoveStateFromRegistry(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    RegistryAccessor accessor;
    return accessor.Acquire(FALSE, FALSE).DeleteKey(GetStateKey(lpszProfileName, nIndex, uiID));
}

// ---------------------------------------------------------------------------
// Original and reset lists

BOOL CZaraToolBar::SaveOriginalState(CZaraRegistry& reg)
{
    if (!m_OrigButtons.IsEmpty())
        reg.Write(L"OriginalItems", m_OrigButtons);
    return TRUE;
}

BOOL CZaraToolBar::SaveResetOriginalState(CZaraRegistry& reg)
{
    if (!m_OrigResetButtons.IsEmpty())
        reg.Write(L"OrigResetItems", m_OrigResetButtons);
    return TRUE;
}

namespace {

// Takes the buttons out of a list read from the registry; null elements
// (an archive's null tag) and other objects stay behind.
void MoveButtons(CObList& from, CObList& to)
{
    while (!from.IsEmpty()) {
        CObject* pObject = from.RemoveHead();
        if (pObject != nullptr && pObject->IsKindOf(RUNTIME_CLASS(CZaraToolbarButton)))
            to.AddTail(pObject);
        else
            delete pObject;
    }
}

}  // namespace

BOOL CZaraToolBar::LoadOriginalState(CZaraRegistry& reg)
{
    CObList lstRead;
    CObList lstStored;
    BOOL bResult = FALSE;
    // Held as the bar's own list is: a longer one is not taken, whole.
    if (reg.Read(L"OriginalItems", lstRead, RUNTIME_CLASS(CZaraToolbarButton)) &&
        static_cast<DWORD_PTR>(lstRead.GetCount()) <= kMaxStoredButtons) {
        MoveButtons(lstRead, lstStored);
        bResult = RestoreOriginalState(lstStored);
    }
    DeleteButtons(lstRead);
    DeleteButtons(lstStored);
    return bResult;
}

BOOL CZaraToolBar::LoadResetOriginalState(CZaraRegistry& reg)
{
    CObList lstStored;
    // A reset lays this list out as the bar: it is held as the bar's own list is.
    if (reg.Read(L"OrigResetItems", lstStored, RUNTIME_CLASS(CZaraToolbarButton)) && !lstStored.IsEmpty() &&
        static_cast<DWORD_PTR>(lstStored.GetCount()) <= kMaxStoredButtons) {
        DeleteButtons(m_OrigResetButtons);
        MoveButtons(lstStored, m_OrigResetButtons);
    }
    DeleteButtons(lstStored);
    return TRUE;
}

BOOL CZaraToolBar::RestoreOriginalState(const CObList& lstOriginals)
{
    auto matches = [](const CObList& list, const CZaraToolbarButton& button) {
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            const auto* pButton = static_cast<const CZaraToolbarButton*>(list.GetNext(pos));
            if (pButton != nullptr && pButton->CompareWith(button))
                return TRUE;
        }
        return FALSE;
    };
    m_bResourceWasChanged = FALSE;
    for (POSITION pos = lstOriginals.GetHeadPosition(); pos != nullptr;) {
        const auto* pStored = static_cast<const CZaraToolbarButton*>(lstOriginals.GetNext(pos));
        if (pStored == nullptr || matches(m_OrigButtons, *pStored))
            continue;
        m_bResourceWasChanged = TRUE;
        const int iIndex = CommandToIndex(pStored->m_nID);
        if (iIndex >= 0)
            RemoveButton(iIndex);
        if (m_bQuickCustomize)
            RemoveResetStateButton(pStored->m_nID);
    }
    int i = 0;
    for (POSITION pos = m_OrigButtons.GetHeadPosition(); pos != nullptr; ++i) {
        const auto* pCurrent = static_cast<const CZaraToolbarButton*>(m_OrigButtons.GetNext(pos));
        if (matches(lstOriginals, *pCurrent))
            continue;
        m_bResourceWasChanged = TRUE;
        const int iAt = std::min(i, GetCount());
        if (pCurrent->m_nID == 0) {
            InsertSeparator(iAt);
            continue;
        }
        int iImage = -1;
        if (!m_CommandImages.Lookup(pCurrent->m_nID, iImage))
            iImage = -1;
        CZaraToolbarButton button(pCurrent->m_nID, iImage, nullptr, FALSE, m_bLocked);
        InsertButtonCopy(button, iAt);
        if (m_bQuickCustomize)
            InsertResetStateButton(button, iAt);
    }
    if (lstOriginals.GetCount() != m_OrigButtons.GetCount()) {
        m_bResourceWasChanged = TRUE;
    } else {
        for (POSITION p1 = lstOriginals.GetHeadPosition(), p2 = m_OrigButtons.GetHeadPosition(); p1 != nullptr;) {
            const auto* pA = static_cast<const CZaraToolbarButton*>(lstOriginals.GetNext(p1));
            const auto* pB = static_cast<const CZaraToolbarButton*>(m_OrigButtons.GetNext(p2));
            if (pA == nullptr || pB == nullptr || !pA->CompareWith(*pB))
                m_bResourceWasChanged = TRUE;
        }
    }
    return m_bResourceWasChanged;
}

BOOL CZaraToolBar::RemoveResetStateButton(UINT uiCmdId)
{
    for (POSITION pos = m_OrigResetButtons.GetHeadPosition(); pos != nullptr;) {
        POSITION posThis = pos;
        auto* pButton = static_cast<CZaraToolbarButton*>(m_OrigResetButtons.GetNext(pos));
        if (pButton != nullptr && pButton->m_nID == uiCmdId) {
            m_OrigResetButtons.RemoveAt(posThis);
            delete pButton;
            return TRUE;
        }
    }
    return FALSE;
}

int CZaraToolBar::InsertResetStateButton(const CZaraToolbarButton& button, int iInsertAt)
{
    const int nCount = static_cast<int>(m_OrigResetButtons.GetCount());
    if (iInsertAt != -1 && (iInsertAt < 0 || iInsertAt > nCount))
        return -1;
    CZaraToolbarButton* pCopy = CopyButton(button);
    if (pCopy == nullptr)
        return -1;
    if (iInsertAt == -1 || iInsertAt == nCount) {
        m_OrigResetButtons.AddTail(pCopy);
        return nCount;
    }
    m_OrigResetButtons.InsertBefore(m_OrigResetButtons.FindIndex(iInsertAt), pCopy);
    return iInsertAt;
}

BOOL CZaraToolBar::ResetToolbar()
{
    // A locked bar loads locked again: the shared sizes and command images
    // are not its own.
    // The frame's layout, which an application may override, can take the
    // bar with it: "gone" answers FALSE, and nothing of the bar is read.
    CZaraAliveCheck alive(this);
    if (m_uiOriginalResID == 0 || !LoadToolBar(m_uiOriginalResID, 0, 0, m_bLocked))
        return FALSE;
    AdjustLayout();
    if (alive.IsGone())
        return FALSE;
    if (IsFloating()) {
        AdjustParentLayout();
    } else if (GetSafeHwnd() != nullptr) {
        const CSize size = CalcFixedLayout(FALSE, IsHorizontal());
        CRect rectWnd;
        GetWindowRect(rectWnd);
        if (size != rectWnd.Size()) {
            SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            UpdateWindowRect();
        }
        if (CZaraDockBarRow* pRow = GetDockBarRow())
            pRow->ArrangeBars(this);
        if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParentFrameWindow(this)))
            pFrame->RecalcLayout();
    }
    if (alive.IsGone())
        return FALSE;
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

BOOL CZaraToolBar::LoadButtonText(CZaraToolbarButton* pButton)
{
    if (pButton == nullptr || pButton->m_nID == 0 || pButton->m_nID == static_cast<UINT>(-1))
        return FALSE;
    std::optional<CZaraLocalResource> localResource;
    if (m_bLocalResources)
        localResource.emplace();
    CString strText;
    if (!GetCommandLabel(pButton->m_nID, strText))
        return FALSE;
    pButton->m_strText = strText;
    return TRUE;
}

BOOL CZaraToolBar::GetCommandLabel(UINT uiCmd, CString& strLabel)
{
    // The library's resources live in the program's module.
    CString strString;
    return strString.LoadString(uiCmd) && AfxExtractSubString(strLabel, strString, 1, L'\n');
}

CZaraToolBar::PFN_LIBRARYMESSAGEBOX CZaraToolBar::s_pfnLibraryMessageBox = nullptr;

LRESULT CZaraToolBar::OnPromptReset(WPARAM, LPARAM)
{
    CString strName;
    GetWindowText(strName);
    strName.Trim();
    if (strName.IsEmpty())
        strName.LoadString(IDS_ZARA_UNTITLED_TOOLBAR);
    CString strFormat;
    strFormat.LoadString(IDS_ZARA_RESET_TOOLBAR_PROMPT);
    CString strPrompt;
    strPrompt.Format(strFormat, strName.GetString());
    const UINT nType = MB_OKCANCEL | MB_ICONWARNING;
    // The bar may be closed while the question shows.
    CZaraAliveCheck alive(this);
    const int nAnswer = g_globalData.m_bLookInLibraryDialogs && s_pfnLibraryMessageBox != nullptr
                            ? s_pfnLibraryMessageBox(GetSafeHwnd(), strPrompt, nullptr, nType)
                            : MessageBox(strPrompt, nullptr, nType);
    if (nAnswer == IDOK && alive.IsAlive())
        ResetToolbar();
    return 0;
}

// ---------------------------------------------------------------------------
// Options shared by every toolbar and menu

namespace {

CString ParametersKey(LPCTSTR lpszProfileName)
{
    CString strKey;
    strKey.Format(kParametersFormat, GetRegistrySectionPath(CZaraToolBar::m_strToolbarSection, lpszProfileName).GetString());
    return strKey;
}

}  // namespace

BOOL CZaraToolBar::SaveParameters(LPCTSTR lpszProfileName)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    if (!reg.CreateKey(ParametersKey(lpszProfileName)))
        return FALSE;
    return reg.Write(L"Tooltips", m_bShowTooltips) && reg.Write(L"ShortcutKeys", m_bShowShortcutKeys) &&
           reg.Write(L"LargeIcons", m_bLargeIcons) && reg.Write(L"MenuAnimation", CZaraPopupMenu::m_AnimationType) &&
           reg.Write(L"RecentlyUsedMenus", CZaraMenuBar::m_bRecentlyUsedMenus) &&
           reg.Write(L"MenuShadows", CZaraMenuBar::m_bMenuShadows) &&
           reg.Write(L"ShowAllMenusAfterDelay", CZaraMenuBar::m_bShowAllMenusAfterDelay) &&
           reg.Write(L"Look2000", CZaraVisualManager::GetInstance()->IsLook2000()) &&
           reg.Write(L"CommandsUsage", g_CmdUsageCount);
}

BOOL CZaraToolBar::LoadParameters(LPCTSTR lpszProfileName)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
    if (!reg.Open(ParametersKey(lpszProfileName)))
        return FALSE;
    // A saved BOOL is TRUE or FALSE whatever number was stored.
    auto readBool = [&reg](LPCTSTR lpszName, BOOL& bField) {
        int nValue = 0;
        if (!reg.Read(lpszName, nValue))
            return FALSE;
        bField = nValue != 0;
        return TRUE;
    };
    int nAnimation = 0;
    BOOL bLook2000 = FALSE;
    // The saved pairs join the global statistic, and only when read whole.
    auto readUsage = [&reg]() {
        CCmdUsageCount usage;
        usage.CopyFrom(g_CmdUsageCount);
        if (!reg.Read(L"CommandsUsage", usage))
            return FALSE;
        g_CmdUsageCount.CopyFrom(usage);
        return TRUE;
    };
    const BOOL bAll = readBool(L"Tooltips", m_bShowTooltips) && readBool(L"ShortcutKeys", m_bShowShortcutKeys) &&
                      readBool(L"LargeIcons", m_bLargeIcons) && reg.Read(L"MenuAnimation", nAnimation) &&
                      readBool(L"RecentlyUsedMenus", CZaraMenuBar::m_bRecentlyUsedMenus) &&
                      readBool(L"MenuShadows", CZaraMenuBar::m_bMenuShadows) &&
                      readBool(L"ShowAllMenusAfterDelay", CZaraMenuBar::m_bShowAllMenusAfterDelay) &&
                      readBool(L"Look2000", bLook2000) && readUsage();
    CZaraPopupMenu::m_AnimationType = nAnimation;
    SetLargeIcons(m_bLargeIcons);
    CZaraVisualManager::GetInstance()->SetLook2000(bLook2000);
    return bAll;
}

BOOL CZaraToolBar::LoadLargeIconsState(LPCTSTR lpszProfileName)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
    int nValue = 0;
    if (!reg.Open(ParametersKey(lpszProfileName)) || !reg.Read(L"LargeIcons", nValue))
        return FALSE;
    m_bLargeIcons = nValue != 0;
    return TRUE;
}

void CZaraToolBar::SetLargeIcons(BOOL bLargeIcons)
{
    auto scaled = [](const CSize& size) {
        return CSize(static_cast<int>(size.cx * m_dblLargeImageRatio + 0.5),
                     static_cast<int>(size.cy * m_dblLargeImageRatio + 0.5));
    };
    m_bLargeIcons = bLargeIcons;
    m_sizeLargeButton = bLargeIcons ? scaled(m_sizeButton) : m_sizeButton;
    m_sizeLargeImage = bLargeIcons ? scaled(m_sizeImage) : m_sizeImage;
    // A bar's layout reaches the frame's, which an application may override
    // and which can delete bars: each bar is watched, and one gone is passed
    // over.
    std::vector<std::pair<CZaraToolBar*, std::unique_ptr<CZaraAliveCheck>>> bars;
    for (POSITION pos = m_lstAllToolbars.GetHeadPosition(); pos != nullptr;) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, m_lstAllToolbars.GetNext(pos));
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
            bars.emplace_back(pBar, std::make_unique<CZaraAliveCheck>(pBar));
    }
    for (const auto& bar : bars) {
        CZaraToolBar* pBar = bar.first;
        if (bar.second->IsGone())
            continue;
        if (pBar->m_bLocked) {
            const CSize sizeButton = bLargeIcons ? scaled(pBar->m_sizeButtonLocked) : pBar->m_sizeButtonLocked;
            const CSize sizeImage = bLargeIcons ? scaled(pBar->m_sizeImageLocked) : pBar->m_sizeImageLocked;
            if (sizeButton == pBar->m_sizeLargeButtonLocked && sizeImage == pBar->m_sizeLargeImageLocked)
                continue;
            pBar->m_sizeLargeButtonLocked = sizeButton;
            pBar->m_sizeLargeImageLocked = sizeImage;
        }
        pBar->AdjustLayout();
        if (bar.second->IsGone())
            continue;
        pBar->OnLargeIconsChanged();
        if (bar.second->IsGone())
            continue;
        if (pBar->m_bLocked)
            if (auto* pParent = DYNAMIC_DOWNCAST(CZaraBaseControlBar, pBar->GetParent()))
                pParent->AdjustLayout();
    }
}

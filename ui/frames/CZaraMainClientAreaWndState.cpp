// The client area's stored arrangement: mode, tab settings, groups with
// their tabs and sizes, or the plain children with their placements.

#include "CZaraMainClientAreaWnd.h"

#include "CZaraBaseTabbedBar.h"
#include "CZaraDockingControlBar.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraWorkspace.h"
#include "RegistryAccessor.h"
#include "ZaraArchiveObjects.h"
#include "ZaraWindowPlacing.h"
#include "ZaraWindowHandles.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

const UINT kFileGrowth = 1024;
const UINT kArchiveBuffer = 4096;
const LPCTSTR kSection = L"MDIClientArea";
const LPCTSTR kValueState = L"MDITabsState";
const LPCTSTR kValueFrameRect = L"MDIFrameRect";
const LPCTSTR kValueFrameFlags = L"MDIFrameFlags";
const LPCTSTR kValueFrameShowCmd = L"MDIFrameShowCmd";
// The first library version whose records carry hosted bar ids.
const int kVersionBarIds = 0x90200;

// Raw bytes of a fixed size; fewer end the load.
// A stored group no larger than every screen together, and placed within
// that distance of the client area: a damaged rectangle millions of
// pixels tall had the group made and painted that size before the layout
// shared the area out again.
void BoundByScreens(CRect& rect)
{
    const LONGLONG cxMax = std::max(1, ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const LONGLONG cyMax = std::max(1, ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    const LONGLONG cx = std::min(std::max(static_cast<LONGLONG>(rect.right) - rect.left, 0LL), cxMax);
    const LONGLONG cy = std::min(std::max(static_cast<LONGLONG>(rect.bottom) - rect.top, 0LL), cyMax);
    rect.left = static_cast<LONG>(std::min(std::max(static_cast<LONGLONG>(rect.left), -cxMax), cxMax));
    rect.top = static_cast<LONG>(std::min(std::max(static_cast<LONGLONG>(rect.top), -cyMax), cyMax));
    rect.right = static_cast<LONG>(rect.left + cx);
    rect.bottom = static_cast<LONG>(rect.top + cy);
}

void ReadRaw(CArchive& ar, void* pData, UINT nBytes)
{
    if (ar.Read(pData, nBytes) != nBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

CPoint WorkAreaOrigin()
{
    CRect rectWork(0, 0, 0, 0);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    return rectWork.TopLeft();
}

// A stored frame rectangle is taken only when it has a size and reaches
// into the work area of a monitor: anything else would put the frame, and
// every document in it, where the user cannot see it. Sides so far apart
// that the width leaves an int, or longer than any window's, are no frame's
// either (taken in 64 bits, as damaged sides may be any ints).
BOOL IsReachableFrameRect(const CRect& rect)
{
    const long long cx = static_cast<long long>(rect.right) - rect.left;
    const long long cy = static_cast<long long>(rect.bottom) - rect.top;
    if (cx < 1 || cy < 1 || cx > CZaraWorkspace::kMaxPlacementSide || cy > CZaraWorkspace::kMaxPlacementSide)
        return FALSE;
    MONITORINFO mi = {sizeof(MONITORINFO)};
    HMONITOR hMonitor = ::MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST);
    CRect rectWork;
    if (hMonitor != nullptr && ::GetMonitorInfoW(hMonitor, &mi))
        rectWork = mi.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    CRect rectCommon;
    return rectCommon.IntersectRect(rect, rectWork);
}

// The two states a frame is stored in; any other command (a damaged 0
// hides the frame) comes back as a normal window.
UINT SoundFrameShowCmd(int nShowCmd)
{
    return nShowCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
}

// A document window comes back normal, minimised or maximised: a hidden
// one would be out of reach, as the Window list leaves hidden windows out.
UINT SoundChildShowCmd(int nShowCmd)
{
    switch (nShowCmd) {
    case SW_SHOWMINIMIZED:
    case SW_SHOWMAXIMIZED:
        return static_cast<UINT>(nShowCmd);
    default:
        return SW_SHOWNORMAL;
    }
}

// Only the placement flags a stored placement can mean.
UINT SoundPlacementFlags(int nFlags)
{
    return static_cast<UINT>(nFlags) & (WPF_SETMINPOSITION | WPF_RESTORETOMAXIMIZED);
}

}  // namespace

CString CZaraMainClientAreaWnd::GetStateKey(LPCTSTR lpszProfileName, int nIndex)
{
    CString strKey;
    strKey.Format(L"%sMDIClientArea-%d", GetRegistrySectionPath(kSection, lpszProfileName).GetString(), nIndex);
    return strKey;
}

BOOL CZaraMainClientAreaWnd::ReadsBarIds()
{
    // Without a workspace the record can only be this library's own, which
    // always writes the bar ids.
    CZaraWorkspace* pWorkspace = GetWorkspace();
    return pWorkspace == nullptr || pWorkspace->GetDataVersion() >= kVersionBarIds;
}

BOOL CZaraMainClientAreaWnd::SaveState(LPCTSTR lpszProfileName, int nIndex, BOOL bSaveFramePlacement)
{
    std::vector<BYTE> image;
    try {
        CMemFile file(kFileGrowth);
        {
            CArchive ar(&file, CArchive::store, kArchiveBuffer);
            Serialize(ar);
            ar.Flush();
            ar.Close();
        }
        image.resize(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        if (!image.empty() && file.Read(image.data(), static_cast<UINT>(image.size())) != image.size())
            return FALSE;
    } catch (CException* pException) {
        pException->Delete();
        return FALSE;
    } catch (...) {
        return FALSE;
    }

    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    if (!reg.CreateKey(GetStateKey(lpszProfileName, nIndex)) ||
        !reg.Write(kValueState, image.empty() ? nullptr : image.data(), static_cast<UINT>(image.size())))
        return FALSE;

    CWnd* pFrame = GetParent();
    if (bSaveFramePlacement && pFrame != nullptr) {
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof(wp);
        if (pFrame->GetWindowPlacement(&wp)) {
            if (wp.showCmd != SW_SHOWMAXIMIZED)
                wp.showCmd = SW_SHOWNORMAL;
            CRect rect(wp.rcNormalPosition);
            rect.OffsetRect(WorkAreaOrigin());
            reg.Write(kValueFrameRect, rect);
            reg.Write(kValueFrameFlags, static_cast<int>(wp.flags));
            reg.Write(kValueFrameShowCmd, static_cast<int>(wp.showCmd));
        }
    }
    return TRUE;
}

BOOL CZaraMainClientAreaWnd::LoadState(LPCTSTR lpszProfileName, int nIndex, BOOL bLoadFramePlacement)
{
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    CRect rectFrame;
    int nFlags = 0;
    int nShowCmd = 0;
    BOOL bPlacement = FALSE;
    {
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
        if (!reg.Open(GetStateKey(lpszProfileName, nIndex)) || !reg.Read(kValueState, &pData, &nBytes))
            return FALSE;
        bPlacement = bLoadFramePlacement && reg.Read(kValueFrameRect, rectFrame) && reg.Read(kValueFrameFlags, nFlags) &&
                     reg.Read(kValueFrameShowCmd, nShowCmd);
    }
    std::unique_ptr<BYTE[]> data(pData);

    CWnd* pFrame = GetParent();
    if (bPlacement && pFrame != nullptr) {
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof(wp);
        pFrame->GetWindowPlacement(&wp);
        if (IsReachableFrameRect(rectFrame)) {
            rectFrame.OffsetRect(-WorkAreaOrigin());
            wp.rcNormalPosition = rectFrame;
        }
        wp.flags = SoundPlacementFlags(nFlags);
        wp.showCmd = SoundFrameShowCmd(nShowCmd);
        pFrame->SetWindowPlacement(&wp);
    }

    BOOL bLoaded = FALSE;
    try {
        CMemFile file(kFileGrowth);
        if (nBytes != 0)
            file.Write(data.get(), nBytes);
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        Serialize(ar);
        bLoaded = TRUE;
    } catch (CException* pException) {
        pException->Delete();
    } catch (...) {
    }
    if (!bLoaded) {
        // A damaged record leaves no half-restored arrangement: no group
        // left made but never switched on, no child, and no tab read for a
        // window that never came.
        m_bLocked = FALSE;
        if (m_bGroupedMode)
            EnableGroupedMode(FALSE, m_settings);
        CloseChildren(nullptr);
        if (m_wndTabs.GetSafeHwnd() != nullptr) {
            for (int i = m_wndTabs.GetTabsNum() - 1; i >= 0; --i) {
                CWnd* pWnd = m_wndTabs.GetTabWnd(i);
                if (pWnd == nullptr || !::IsWindow(pWnd->GetSafeHwnd()))
                    m_wndTabs.RemoveTab(i, FALSE);
            }
        }
    }
    return bLoaded;
}

void CZaraMainClientAreaWnd::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The children's state objects live until the whole record is written.
        struct SavedStates {
            CList<CObject*, CObject*>& list;
            ~SavedStates()
            {
                while (!list.IsEmpty())
                    delete list.RemoveHead();
            }
        } saved{m_lstSavedStates};
        ar << m_settings.nLocation << m_settings.nStyle << m_settings.bAreaCloseButton << m_settings.bTabIcons
           << m_settings.bAutoColor << m_settings.bDocumentsMenu << m_settings.bTabSwap << m_settings.nBorderSize;
        ar << m_bTabbedMode << m_bGroupedMode << m_bTabsVisible << m_nGroupOrientation << m_nMinGroupSize
           << m_nNewGroupZone;
        if (m_bTabbedMode) {
            SerializeGroup(ar, &m_wndTabs, FALSE);
        } else if (m_bGroupedMode) {
            ar << static_cast<int>(m_lstGroups.GetCount());
            for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != nullptr;)
                SerializeGroup(ar, m_lstGroups.GetNext(pos), FALSE);
        } else {
            SerializeChildren(ar);
        }
        return;
    }

    ar >> m_settings.nLocation >> m_settings.nStyle >> m_settings.bAreaCloseButton >> m_settings.bTabIcons >>
        m_settings.bAutoColor >> m_settings.bDocumentsMenu >> m_settings.bTabSwap >> m_settings.nBorderSize;
    // The layout adds these to window edges: a damaged value must not
    // overflow it. No size beyond every screen, no orientation unknown, no
    // tab border below the look's own (-1); the settings' border goes on to
    // the groups made with them, here or in another frame.
    const int nExtent = std::max(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    m_settings.nBorderSize = std::clamp(m_settings.nBorderSize, -1, std::max(nExtent, 0));
    CloseChildren(nullptr);
    m_lstRestoredDocuments.RemoveAll();
    m_bLocked = TRUE;
    BOOL bTabbed = FALSE;
    BOOL bGrouped = FALSE;
    BOOL bTabsVisible = FALSE;
    int nOrientation = 0;
    int nMinGroupSize = 0;
    int nNewGroupZone = 0;
    ar >> bTabbed >> bGrouped >> bTabsVisible >> nOrientation >> nMinGroupSize >> nNewGroupZone;
    m_nGroupOrientation = nOrientation >= 0 && nOrientation <= 2 ? nOrientation : 0;
    m_nMinGroupSize = std::clamp(nMinGroupSize, 0, std::max(nExtent, 0));
    m_nNewGroupZone = std::clamp(nNewGroupZone, 0, std::max(nExtent, 0));
    // The mode in force goes first; the stored one comes on once its tabs are back.
    if (m_bTabbedMode)
        EnableTabbedMode(FALSE, m_settings);
    if (m_bGroupedMode)
        EnableGroupedMode(FALSE, m_settings);
    m_bLocked = TRUE;
    m_bTabsVisible = bTabsVisible;
    if (bTabbed) {
        SerializeGroup(ar, &m_wndTabs, FALSE);
        EnableTabbedMode(TRUE, m_settings);
    } else if (bGrouped) {
        int nGroups = 0;
        ar >> nGroups;
        // A group not kept goes with the image list made for it (it stayed,
        // under the handle of a window that was gone, load after load).
        auto discard = [this](CZaraTabWnd* pGroup) {
            // Children read into it so far must not keep pointing at it.
            for (int i = 0; i < pGroup->GetTabsNum(); ++i) {
                CZaraMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pGroup->GetTabWnd(i));
                if (pChild != nullptr && pChild->m_pGroup == pGroup)
                    pChild->m_pGroup = nullptr;
            }
            if (CImageList* pImages = GroupImages(pGroup)) {
                delete pImages;
                m_mapGroupImages.RemoveKey(pGroup->GetSafeHwnd());
            }
            pGroup->DestroyWindow();
            delete pGroup;
        };
        // Group windows are made as they are in grouped mode.
        m_bGroupedMode = TRUE;
        for (int n = 0; n < nGroups; ++n) {
            CZaraTabWnd* pGroup = CreateGroupTabWnd(nullptr);
            if (pGroup == nullptr)
                AfxThrowArchiveException(CArchiveException::genericException);
            try {
                SerializeGroup(ar, pGroup, TRUE);
            } catch (...) {
                discard(pGroup);
                throw;
            }
            if (pGroup->GetTabsNum() > 0)
                m_lstGroups.AddTail(pGroup);
            else
                discard(pGroup);
        }
        if (!m_lstGroups.IsEmpty())
            m_lstGroups.GetTail()->SetResizeMode(0);
        m_bGroupedMode = FALSE;
        EnableGroupedMode(TRUE, m_settings);
    } else {
        SerializeChildren(ar);
    }
    m_bLocked = FALSE;

    if (m_bGroupedMode) {
        RefreshGroups(TRUE);
        for (POSITION pos = m_lstGroups.GetHeadPosition(); pos != nullptr;) {
            CZaraTabWnd* pGroup = m_lstGroups.GetNext(pos);
            pGroup->RecalcLayout();
            CWnd* pActive = pGroup->GetActiveWnd();
            if (pGroup->IsGroupFocused() && pActive != nullptr)
                PostMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pActive->GetSafeHwnd()));
        }
    } else if (m_bTabbedMode) {
        RefreshTabs(TRUE);
        m_wndTabs.RecalcLayout();
    }
    RecalcFrameLayout();
}

CZaraMDIChildWnd* CZaraMainClientAreaWnd::ReopenChild(const CString& strName, CObject* pState)
{
    CZaraMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr)
        return nullptr;
    if (m_lstRestoredDocuments.Find(strName) == nullptr) {
        m_lstRestoredDocuments.AddTail(strName);
        return pFrame->OpenDocumentWindow(strName, pState);
    }
    return pFrame->OpenAnotherView(strName, pState);
}

void CZaraMainClientAreaWnd::WriteRestoreName(CArchive& ar, CZaraMDIChildWnd* pChild)
{
    CObject* pState = nullptr;
    const CString strName = pChild != nullptr ? pChild->GetRestoreName(&pState) : CString();
    if (pState != nullptr)
        m_lstSavedStates.AddTail(pState);
    ar << strName << (pState != nullptr ? 1 : 0);
    if (pState != nullptr)
        ar << pState;
}

int CZaraMainClientAreaWnd::HostedBarId(CZaraMDIChildWnd* pChild)
{
    if (pChild == nullptr || pChild->m_pHostedBar == nullptr || pChild->m_pHostedBar->GetSafeHwnd() == nullptr)
        return -1;
    return pChild->m_pHostedBar->GetDlgCtrlID();
}

CZaraMDIChildWnd* CZaraMainClientAreaWnd::RestoreHostedBar(int nBarId)
{
    CZaraMDIFrameWnd* pFrame = GetMDIFrame();
    if (nBarId == -1 || pFrame == nullptr)
        return nullptr;
    auto* pBar = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pFrame->GetControlBar(static_cast<UINT>(nBarId)));
    if (pBar == nullptr)
        return nullptr;
    // A tab of a tabbed bar remembers its place there and leaves it.
    auto* pTabbedBar = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pBar->GetParentTabbedBar());
    if (pTabbedBar != nullptr)
        pBar->StoreRecentTabRelatedInfo();
    CZaraMDIChildWnd* pChild = pFrame->BarToTabbedDocument(pBar);
    if (pTabbedBar != nullptr)
        pTabbedBar->RemoveControlBar(pBar);
    return pChild;
}

void CZaraMainClientAreaWnd::SerializeGroup(CArchive& ar, CZaraTabWnd* pTabWnd, BOOL bBindChildren)
{
    if (ar.IsStoring()) {
        int nTabs = pTabWnd->GetTabsNum();
        if (nTabs > 0 && pTabWnd->IsNewTabPlaceholder(nTabs - 1))
            --nTabs;
        ar << nTabs << pTabWnd->GetActiveTab() << pTabWnd->IsGroupFocused();
        for (int i = 0; i < nTabs; ++i) {
            CZaraMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, pTabWnd->GetTabWnd(i));
            CString strLabel;
            pTabWnd->GetTabLabel(i, strLabel);
            WriteRestoreName(ar, pChild);
            ar << strLabel << pTabWnd->GetResizeMode() << static_cast<int>(pTabWnd->GetTabBkColor(i))
               << HostedBarId(pChild);
        }
        const CArray<COLORREF, COLORREF>& colors = pTabWnd->GetAutoColors();
        ar << pTabWnd->IsAutoColor() << static_cast<int>(colors.GetSize());
        for (INT_PTR n = 0; n < colors.GetSize(); ++n)
            ar << static_cast<int>(colors[n]);
        ar << pTabWnd->IsTabDocumentsMenu() << pTabWnd->m_bEnableTabSwap << pTabWnd->GetTabBorderSize();
        CRect rectWindow;
        pTabWnd->GetWindowRect(rectWindow);
        ar.Write(static_cast<LPCRECT>(rectWindow), sizeof(RECT));
        return;
    }

    int nTabs = 0;
    int nActive = -1;
    BOOL bFocused = FALSE;
    ar >> nTabs >> nActive >> bFocused;
    if (bFocused) {
        if (CZaraTabWnd* pFocused = GetFocusedGroup()) {
            pFocused->SetGroupFocused(FALSE);
            pFocused->InvalidateTab(pFocused->GetActiveTab());
        }
        pTabWnd->SetGroupFocused(TRUE);
    }
    const BOOL bBarIds = ReadsBarIds();
    // Tab index and stored colour of every restored tab with a colour.
    std::vector<std::pair<int, COLORREF>> storedColors;
    for (int i = 0; i < nTabs; ++i) {
        CString strName, strLabel;
        int bHasState = 0;
        ar >> strName >> bHasState;
        std::unique_ptr<CObject> pState(bHasState != 0 ? zara::ReadOwnedObject(ar, RUNTIME_CLASS(CObject)) : nullptr);
        int nResizeSide = 0;
        int nColor = -1;
        int nBarId = -1;
        ar >> strLabel >> nResizeSide;
        pTabWnd->SetResizeMode(nResizeSide);
        ar >> nColor;
        if (bBarIds)
            ar >> nBarId;
        CZaraMDIChildWnd* pChild = !strName.IsEmpty() ? ReopenChild(strName, pState.get()) : RestoreHostedBar(nBarId);
        if (pChild == nullptr)
            continue;
        pTabWnd->AddTab(pChild, strLabel, static_cast<UINT>(-1), TRUE);
        pTabWnd->SetTabBkColor(pTabWnd->GetTabsNum() - 1, static_cast<COLORREF>(nColor));
        if (static_cast<COLORREF>(nColor) != static_cast<COLORREF>(-1))
            storedColors.emplace_back(pTabWnd->GetTabsNum() - 1, static_cast<COLORREF>(nColor));
        if (bBindChildren)
            pChild->m_pGroup = pTabWnd;
    }

    BOOL bAutoColor = FALSE;
    int nColors = 0;
    ar >> bAutoColor >> nColors;
    CArray<COLORREF, COLORREF> colors;
    for (int n = 0; n < nColors; ++n) {
        int nColor = 0;
        ar >> nColor;
        colors.Add(static_cast<COLORREF>(nColor));
    }
    pTabWnd->EnableAutoColor(bAutoColor);
    pTabWnd->SetAutoColors(colors);
    // Setting the automatic colours clears every tab's own colour, so the
    // stored ones go back on after them.
    for (const auto& stored : storedColors)
        pTabWnd->SetTabBkColor(stored.first, stored.second);
    m_settings.bAutoColor = bAutoColor;

    BOOL bDocumentsMenu = FALSE;
    BOOL bTabSwap = FALSE;
    int nBorderSize = 1;
    ar >> bDocumentsMenu >> bTabSwap >> nBorderSize;
    pTabWnd->EnableTabDocumentsMenu(bDocumentsMenu, 0);
    m_settings.bDocumentsMenu = bDocumentsMenu;
    pTabWnd->EnableTabSwap(bTabSwap);
    m_settings.bTabSwap = bTabSwap;
    // The tab layout deflates the group by the border and adds it to edges:
    // none below the look's own (-1) and none wider than every screen.
    const int nExtent = std::max(::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    nBorderSize = std::clamp(nBorderSize, -1, std::max(nExtent, 0));
    pTabWnd->SetTabBorderSize(nBorderSize, TRUE);
    m_settings.nBorderSize = nBorderSize;

    CRect rectWindow;
    ReadRaw(ar, static_cast<LPRECT>(rectWindow), sizeof(RECT));
    if (CWnd* pParent = pTabWnd->GetParent())
        pParent->ScreenToClient(rectWindow);
    BoundByScreens(rectWindow);
    zara::MoveWindowUnlessPlaced(pTabWnd->GetSafeHwnd(), nullptr, rectWindow, SWP_NOZORDER | SWP_NOACTIVATE);
    if (pTabWnd->GetTabsNum() > 0)
        pTabWnd->SetActiveTab(std::min(std::max(nActive, 0), pTabWnd->GetTabsNum() - 1));
}

void CZaraMainClientAreaWnd::SerializeChildren(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Bottom of the z-order first, so that a load stacks them again.
        CList<CZaraMDIChildWnd*, CZaraMDIChildWnd*> children;
        for (HWND hwnd = ::GetWindow(m_hWnd, GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
            CZaraMDIChildWnd* pChild = DYNAMIC_DOWNCAST(CZaraMDIChildWnd, CWnd::FromHandlePermanent(hwnd));
            if (pChild != nullptr && !pChild->GetRestoreName(nullptr).IsEmpty())
                children.AddHead(pChild);
        }
        const HWND hwndActive = zara::SignificantHwnd(reinterpret_cast<HWND>(SendMessage(WM_MDIGETACTIVE)));
        ar << static_cast<int>(children.GetCount());
        for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
            CZaraMDIChildWnd* pChild = children.GetNext(pos);
            WINDOWPLACEMENT wp = {};
            wp.length = sizeof(wp);
            pChild->GetWindowPlacement(&wp);
            WriteRestoreName(ar, pChild);
            ar << static_cast<int>(wp.flags) << 44;
            ar.Write(&wp.ptMaxPosition, sizeof(POINT));
            ar.Write(&wp.ptMinPosition, sizeof(POINT));
            ar.Write(&wp.rcNormalPosition, sizeof(RECT));
            ar << static_cast<int>(wp.showCmd) << (pChild->GetSafeHwnd() == hwndActive ? 1 : 0) << HostedBarId(pChild);
        }
        return;
    }

    const BOOL bBarIds = ReadsBarIds();
    int nChildren = 0;
    ar >> nChildren;
    BOOL bMaximized = FALSE;
    HWND hwndActive = nullptr;
    for (int n = 0; n < nChildren; ++n) {
        CString strName;
        int bHasState = 0;
        ar >> strName >> bHasState;
        std::unique_ptr<CObject> pState(bHasState != 0 ? zara::ReadOwnedObject(ar, RUNTIME_CLASS(CObject)) : nullptr);
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof(wp);
        int nFlags = 0;
        int nLength = 0;
        ar >> nFlags >> nLength;
        ReadRaw(ar, &wp.ptMaxPosition, sizeof(POINT));
        ReadRaw(ar, &wp.ptMinPosition, sizeof(POINT));
        ReadRaw(ar, &wp.rcNormalPosition, sizeof(RECT));
        int nShowCmd = 0;
        int bActive = 0;
        int nBarId = -1;
        ar >> nShowCmd >> bActive;
        if (bBarIds)
            ar >> nBarId;
        // Only a window that came back maximised maximises the ones after it.
        if (bMaximized)
            nShowCmd = SW_SHOWMAXIMIZED;
        CZaraMDIFrameWnd* pFrame = GetMDIFrame();
        CZaraMDIChildWnd* pChild = nullptr;
        if (nBarId != -1)
            pChild = RestoreHostedBar(nBarId);
        else if (!strName.IsEmpty() && pFrame != nullptr)
            pChild = pFrame->OpenAnotherView(strName, pState.get());
        if (pChild == nullptr)
            continue;
        wp.flags = SoundPlacementFlags(nFlags);
        wp.showCmd = SoundChildShowCmd(nShowCmd);
        pChild->SetWindowPlacement(&wp);
        if (nShowCmd == SW_SHOWMAXIMIZED) {
            pChild->ShowWindow(SW_SHOWMAXIMIZED);
            bMaximized = TRUE;
        }
        if (bActive != 0)
            hwndActive = pChild->GetSafeHwnd();
    }
    if (hwndActive != nullptr)
        SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwndActive));
}

// The saved docking layout: every bar's own registry values and one binary
// image of the arrangement ("DockingCBAndSliders"). The image in the
// registry is outside input: every count is checked against the bytes left
// before anything is looped, and anything wrong fails the load as a whole,
// so that nothing of a partly read image is ever applied.
//
// The image, five sections one after another: tabbed bars (count, then id
// and tab window record each), docking panes and sliders (count, then kind
// 1 with an id, and the first tab's id for id -1, or kind 0 with a slider
// record), mini frames (count, then objects), auto-hide records (count,
// then records) and closed tabbed-document panes (count, then ids).

#include "CZaraDockManager.h"
#include "CZaraAliveCheck.h"
#include "CZaraBarContainerManager.h"
#include "CZaraBarContainer.h"
#include "CZaraBaseTabWnd.h"
#include "CZaraBaseTabbedBar.h"

#include "CZaraAutoHideToolBar.h"
#include "CZaraControlBar.h"
#include "CZaraDockBar.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraDockingControlBar.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraSlider.h"
#include "CZaraTabWnd.h"
#include "CZaraWorkspace.h"

#include <CFrameWnd.h>
#include "RegistryAccessor.h"

#include <memory>
#include <utility>
#include <vector>

namespace dock_state_impl {

const LPCTSTR kSection = L"DARODockManagers";
const LPCTSTR kKeyFormat = L"%sDARODockManager-%d";
const LPCTSTR kValueName = L"DockingCBAndSliders";
const int kArchiveBuffer = 4096;
const UINT kFileGrowth = 1024;
// Tabbed documents are saved from this data version on.
const int kHiddenDocsVersion = 0x90200;

// The smallest record of each section, for checking counts.
const UINT kMinTabbedBar = 4;
const UINT kMinBarOrSlider = 8;
const UINT kMinMiniFrame = 2;
const UINT kMinAutoHideRecord = 4 * 4 + sizeof(RECT) + 3 * 4;
const UINT kMinId = 4;

// The size a loaded rectangle gives a window: its extents taken without
// overflow, within what a window can be (an inside-out side counts 0).
CSize WindowExtent(const CRect& rect)
{
    const auto extent = [](LONG nFrom, LONG nTo) {
        const long long n = static_cast<long long>(nTo) - static_cast<long long>(nFrom);
        return static_cast<int>(n < 0 ? 0 : (n > 0x7FFF ? 0x7FFF : n));
    };
    return CSize(extent(rect.left, rect.right), extent(rect.top, rect.bottom));
}

BOOL IsA(const CObject* pObject, LPCSTR lpszClassName)
{
    return zara::IsKindOfClassName(pObject, lpszClassName);
}

// Docking panes that can float and sliders whose group has one are kept in
// the image's second section.
BOOL IsSavedPaneOrSlider(CObject* pObject)
{
    if (CZaraSlider* pSlider = DYNAMIC_DOWNCAST(CZaraSlider, pObject))
        return pSlider->CanFloatBars();
    return IsA(pObject, "CZaraDockingControlBar") && static_cast<CZaraBaseControlBar*>(pObject)->CanFloat();
}

// The id a tabbed bar without one of its own is saved by: its first tab's
// (0 without a first tab).
int FirstTabID(CObject* pObject)
{
    CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pObject);
    CWnd* pFirst = pTabbed != nullptr ? pTabbed->GetTabPane(0) : nullptr;
    return pFirst != nullptr && pFirst->GetSafeHwnd() != nullptr ? pFirst->GetDlgCtrlID() : 0;
}

// The loaded tabbed bar of a slider's group that saved the tab id.
CZaraDockingControlBar* TabbedBarOf(CZaraSlider* pSlider, int nTabID)
{
    return pSlider != nullptr
               ? DYNAMIC_DOWNCAST(CZaraDockingControlBar, pSlider->FindTabbedBar(static_cast<UINT>(nTabID)))
               : nullptr;
}

[[noreturn]] void ThrowBadImage()
{
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// The bytes not yet read: what the archive holds in its buffer and what
// the file holds beyond it.
class ArchiveBytes : public CArchive {
public:
    static ULONGLONG Left(CArchive& ar)
    {
        BYTE* CArchive::*pCur = &ArchiveBytes::m_lpBufCur;
        BYTE* CArchive::*pMax = &ArchiveBytes::m_lpBufMax;
        CFile* pFile = ar.GetFile();
        const ULONGLONG nInFile = pFile != nullptr ? pFile->GetLength() - pFile->GetPosition() : 0;
        return static_cast<ULONGLONG>(ar.*pMax - ar.*pCur) + nInFile;
    }
};

// A count of records of at least nMinRecord bytes each that the image can
// hold; anything else throws.
int ReadCount(CArchive& ar, UINT nMinRecord)
{
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) * nMinRecord > ArchiveBytes::Left(ar))
        ThrowBadImage();
    return nCount;
}

BOOL SavesOwnState(const CZaraBaseControlBar* pBar)
{
    // Toolbars are saved by the workspace.
    return IsA(pBar, "CZaraDockingControlBar") ||
           (pBar->IsKindOf(RUNTIME_CLASS(CZaraControlBar)) && !IsA(pBar, "CZaraToolBar"));
}

CString StateKey(LPCTSTR lpszProfileName, UINT uiID)
{
    CString strKey;
    strKey.Format(kKeyFormat, GetRegistrySectionPath(kSection, lpszProfileName).GetString(),
                  static_cast<int>(uiID));
    return strKey;
}

}  // namespace dock_state_impl

// ---------------------------------------------------------------------------
// The auto-hide record

void DARO_AUTOHIDEBAR_SAVE_INFO::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nBarID << m_dwBarAlignment << m_bIsVisible;
        ar << static_cast<int>(m_lstSiblingBars.GetCount());
        for (POSITION pos = m_lstSiblingBars.GetHeadPosition(); pos != nullptr;)
            ar << m_lstSiblingBars.GetNext(pos);
        RECT rect = m_rectBar;
        ar.Write(&rect, sizeof(rect));
        ar << m_bFirstInGroup << m_bLastInGroup << m_bActiveInGroup;
        return;
    }
    ar >> m_nBarID >> m_dwBarAlignment >> m_bIsVisible;
    const int nSiblings = dock_state_impl::ReadCount(ar, dock_state_impl::kMinId);
    m_lstSiblingBars.RemoveAll();
    for (int i = 0; i < nSiblings; ++i) {
        UINT uiID = 0;
        ar >> uiID;
        if (uiID != static_cast<UINT>(-1))
            m_lstSiblingBars.AddTail(uiID);
    }
    RECT rect = {};
    if (ar.Read(&rect, sizeof(rect)) != static_cast<UINT>(sizeof(rect)))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_rectBar = rect;
    ar >> m_bFirstInGroup >> m_bLastInGroup >> m_bActiveInGroup;
}

// ---------------------------------------------------------------------------
// Saving

namespace dock_state_impl {

// Panes off the bar list keep their own state too: the first pane of each
// auto-hidden group and the panes of every floating frame.
void SaveOrLoadDetachedPanes(const CZaraDockManager& manager, LPCTSTR lpszProfileName, BOOL bSave)
{
    const CObList& autoHide = manager.GetAutoHideBars();
    for (POSITION pos = autoHide.GetHeadPosition(); pos != nullptr;) {
        CZaraSlider* pSlider = DYNAMIC_DOWNCAST(CZaraSlider, autoHide.GetNext(pos));
        // Saving takes the default sliders' panes, loading every docking pane.
        CZaraBaseControlBar* pFirst =
            pSlider != nullptr && (pSlider->IsDefault() || !bSave) ? pSlider->GetFirstBar() : nullptr;
        if (pFirst == nullptr || pFirst->GetSafeHwnd() == nullptr)
            continue;
        if (bSave)
            pFirst->SaveState(lpszProfileName, -1, static_cast<UINT>(-1));
        else if (pFirst->IsKindOf(RUNTIME_CLASS(CZaraDockingControlBar)))
            pFirst->LoadState(lpszProfileName, -1, static_cast<UINT>(-1));
    }
    const CObList& miniFrames = manager.GetMiniFrames();
    for (POSITION pos = miniFrames.GetHeadPosition(); pos != nullptr;) {
        CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, miniFrames.GetNext(pos));
        if (pMiniFrame == nullptr || pMiniFrame->GetSafeHwnd() == nullptr)
            continue;
        if (bSave)
            pMiniFrame->SaveState(lpszProfileName);
        else
            pMiniFrame->LoadState(lpszProfileName);
    }
}

}  // namespace dock_state_impl

BOOL CZaraDockManager::SaveState(LPCTSTR lpszProfileName, UINT uiID)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, m_lstControlBars.GetNext(pos));
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && dock_state_impl::SavesOwnState(pBar))
            pBar->SaveState(lpszProfileName, -1, static_cast<UINT>(-1));
    }
    dock_state_impl::SaveOrLoadDetachedPanes(*this, lpszProfileName, TRUE);

    // The image is made whole before anything is written.
    std::vector<BYTE> image;
    try {
        CMemFile file(dock_state_impl::kFileGrowth);
        {
            CArchive ar(&file, CArchive::store, dock_state_impl::kArchiveBuffer);
            Serialize(ar);
            ar.Flush();
            ar.Close();
        }
        image.resize(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        if (!image.empty() && file.Read(image.data(), static_cast<UINT>(image.size())) != static_cast<UINT>(image.size()))
            return FALSE;
    } catch (CException* pException) {
        pException->Delete();
        return FALSE;
    } catch (...) {
        return FALSE;
    }

    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    if (!reg.CreateKey(dock_state_impl::StateKey(lpszProfileName, uiID)))
        return FALSE;
    return reg.Write(dock_state_impl::kValueName, image.empty() ? nullptr : image.data(), static_cast<UINT>(image.size()));
}

void CZaraDockManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        SerializeStore(ar);
    else
        SerializeLoad(ar);
}

void CZaraDockManager::SerializeStore(CArchive& ar)
{
    // A tabbed bar left without tabs has nothing to save: it undocks, which
    // takes it out of the bar list. Its emptied slider may go with it, so
    // an entry is touched only while the bar list still holds it.
    CObList lstBars;
    lstBars.AddTail(&m_lstControlBars);
    for (POSITION pos = lstBars.GetHeadPosition(); pos != nullptr;) {
        CObject* pObject = lstBars.GetNext(pos);
        if (m_lstControlBars.Find(pObject) == nullptr)
            continue;
        CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pObject);
        if (pTabbed != nullptr && pTabbed->GetTabsNum() == 0 && pTabbed->CanFloat())
            pTabbed->UndockControlBar(TRUE);
    }
    // Mini frames forget bars that are gone or have no id.
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;)
        if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_lstMiniFrames.GetNext(pos)))
            pMiniFrame->RemoveNonValidBars();

    // Tabbed bars that cannot float write their tab windows, floating
    // panes and sliders their records, with their classes.
    std::vector<CZaraBaseTabbedBar*> tabbedBars;
    int nPanesAndSliders = 0;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CObject* pBar = m_lstControlBars.GetNext(pos);
        if (dock_state_impl::IsA(pBar, "CZaraBaseTabbedBar") && !static_cast<CZaraBaseControlBar*>(pBar)->CanFloat())
            tabbedBars.push_back(static_cast<CZaraBaseTabbedBar*>(pBar));
        else if (dock_state_impl::IsSavedPaneOrSlider(pBar))
            ++nPanesAndSliders;
    }
    // Each counted tabbed bar's id and record follow its count, or the
    // reader would take the next section for them.
    ar << static_cast<int>(tabbedBars.size());
    for (CZaraBaseTabbedBar* pTabbed : tabbedBars) {
        ar << pTabbed->GetDlgCtrlID();
        pTabbed->SerializeTabWindow(ar);
    }
    ar << nPanesAndSliders;
    // Section 2 runs from the tail to the head; a slider's record carries
    // its group's tree.
    for (POSITION pos = m_lstControlBars.GetTailPosition(); pos != nullptr;) {
        CObject* pObject = m_lstControlBars.GetPrev(pos);
        if (!dock_state_impl::IsSavedPaneOrSlider(pObject))
            continue;
        if (CZaraSlider* pSlider = DYNAMIC_DOWNCAST(CZaraSlider, pObject)) {
            ar << 0;
            pSlider->Serialize(ar);
            continue;
        }
        // A tabbed bar without an id of its own is named by its first tab.
        const int nID = static_cast<CZaraBaseControlBar*>(pObject)->GetDlgCtrlID();
        ar << 1 << nID;
        if (nID == -1)
            ar << dock_state_impl::FirstTabID(pObject);
    }

    CObList lstFrames;
    const zara::GlobalUtilsServices& services = zara::GetGlobalUtilsServices();
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        CWnd* pMiniFrame = DYNAMIC_DOWNCAST(CWnd, m_lstMiniFrames.GetNext(pos));
        if (pMiniFrame != nullptr && services.pfnMiniFrameControlBar != nullptr &&
            services.pfnMiniFrameControlBar(pMiniFrame) != nullptr)
            lstFrames.AddTail(pMiniFrame);
    }
    ar << static_cast<int>(lstFrames.GetCount());
    for (POSITION pos = lstFrames.GetHeadPosition(); pos != nullptr;)
        ar.WriteObject(lstFrames.GetNext(pos));

    // One record per auto-hidden pane; the count is that of the records,
    // so that a slider without a pane cannot put the reader out of step.
    CList<DARO_AUTOHIDEBAR_SAVE_INFO, DARO_AUTOHIDEBAR_SAVE_INFO&> lstAutoHide;
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != nullptr;) {
        CZaraSlider* pSlider = DYNAMIC_DOWNCAST(CZaraSlider, m_lstAutoHideBars.GetNext(pos));
        CZaraDockingControlBar* pPane =
            DYNAMIC_DOWNCAST(CZaraDockingControlBar, pSlider != nullptr ? pSlider->GetFirstBar() : nullptr);
        if (pPane == nullptr || pPane->GetSafeHwnd() == nullptr)
            continue;
        DARO_AUTOHIDEBAR_SAVE_INFO info;
        info.m_nBarID = pPane->GetDlgCtrlID();
        info.m_dwBarAlignment = pPane->GetCurrentAlignment();
        info.m_bIsVisible = TRUE;
        pPane->GetWindowRect(info.m_rectBar);
        if (info.m_rectBar.IsRectEmpty())
            info.m_rectBar = pPane->GetFullRect();
        else if (m_pFrame != nullptr)
            m_pFrame->ScreenToClient(info.m_rectBar);
        if (CZaraAutoHideToolBar* pToolBar = pPane->GetAutoHideToolBar()) {
            info.m_bFirstInGroup = pToolBar->IsFirstInGroup();
            info.m_bLastInGroup = pToolBar->IsLastInGroup();
            info.m_bActiveInGroup = pToolBar->IsActiveInGroup();
        }
        lstAutoHide.AddTail(info);
    }
    ar << static_cast<int>(lstAutoHide.GetCount());
    for (POSITION pos = lstAutoHide.GetHeadPosition(); pos != nullptr;)
        lstAutoHide.GetNext(pos).Serialize(ar);

    ar << static_cast<int>(m_lstHiddenTabbedDocs.GetCount());
    for (POSITION pos = m_lstHiddenTabbedDocs.GetHeadPosition(); pos != nullptr;) {
        const HWND hWnd = m_lstHiddenTabbedDocs.GetNext(pos);
        CWnd* pWnd = ::IsWindow(hWnd) ? CWnd::FromHandlePermanent(hWnd) : nullptr;
        ar << (dock_state_impl::IsA(pWnd, "CZaraDockingControlBar") ? pWnd->GetDlgCtrlID() : -1);
    }
}

// ---------------------------------------------------------------------------
// Loading

BOOL CZaraDockManager::LoadState(LPCTSTR lpszProfileName, UINT uiID)
{
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, m_lstControlBars.GetNext(pos));
        if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && dock_state_impl::SavesOwnState(pBar))
            pBar->LoadState(lpszProfileName, -1, static_cast<UINT>(-1));
    }
    dock_state_impl::SaveOrLoadDetachedPanes(*this, lpszProfileName, FALSE);

    BYTE* pData = nullptr;
    UINT nBytes = 0;
    {
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
        if (!reg.Open(dock_state_impl::StateKey(lpszProfileName, uiID)) || !reg.Read(dock_state_impl::kValueName, &pData, &nBytes))
            return FALSE;
    }
    std::unique_ptr<BYTE[]> data(pData);

    BOOL bLoaded = FALSE;
    BOOL bKeepRestored = FALSE;
    try {
        // A copy: the file frees its own buffer, the registry's is new[]'d.
        CMemFile file(dock_state_impl::kFileGrowth);
        if (nBytes != 0)
            file.Write(data.get(), nBytes);
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load, dock_state_impl::kArchiveBuffer);
        Serialize(ar);
        bLoaded = TRUE;
    } catch (CMemoryException* pException) {
        // Nothing read is wrong, only unfinished: the bars keep the values
        // they restored.
        pException->Delete();
        bKeepRestored = TRUE;
    } catch (CException* pException) {
        pException->Delete();
    } catch (...) {
    }
    if (!bLoaded)
        UndoLoad(bKeepRestored);
    m_bLoadFailed = !bLoaded;
    return bLoaded;
}

void CZaraDockManager::UndoLoad(BOOL bKeepRestored)
{
    // The groups go after the list is read: a group's tabbed bars, which
    // the list may hold too, go with it.
    std::vector<HWND> sliders;
    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != nullptr;) {
        CZaraBaseControlBar* pBar = DYNAMIC_DOWNCAST(CZaraBaseControlBar, m_lstLoadedBars.GetNext(pos));
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
            continue;
        if (dock_state_impl::IsA(pBar, "CZaraSlider")) {
            sliders.push_back(pBar->GetSafeHwnd());
            continue;
        }
        if (CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, pBar))
            pPane->SetSliderToRestore(nullptr);
        if (!bKeepRestored)
            pBar->SetRestoredFromRegistry(FALSE);
    }
    m_lstLoadedBars.RemoveAll();
    for (HWND hSlider : sliders) {
        CZaraSlider* pSlider =
            ::IsWindow(hSlider) ? DYNAMIC_DOWNCAST(CZaraSlider, CWnd::FromHandlePermanent(hSlider)) : nullptr;
        if (pSlider == nullptr)
            continue;
        if (CZaraBarContainerManager* pManager = pSlider->IsDefault() ? pSlider->GetContainerManager() : nullptr)
            pManager->DestroyLoadedTabbedBars(TRUE);
        pSlider->DestroyWindow();
    }
    m_lstLoadedTabbedBars.RemoveAll();
    // A failed load leaves none of the frames it created.
    while (!m_lstLoadedMiniFrames.IsEmpty()) {
        CWnd* pMiniFrame = DYNAMIC_DOWNCAST(CWnd, m_lstLoadedMiniFrames.RemoveHead());
        if (pMiniFrame != nullptr && pMiniFrame->GetSafeHwnd() != nullptr)
            pMiniFrame->DestroyWindow();
    }
    m_lstLoadedAutoHideInfo.RemoveAll();
}

void CZaraDockManager::CloseTabbedDocument(CZaraDockingControlBar* pPane)
{
    // Out of wherever it is: it waits hidden as a frame child until it is
    // shown again as a tabbed document.
    if (pPane->IsAutoHideMode())
        pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
    if (LeaveTabbedBar(pPane)) {
    } else if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pPane->GetParentMiniFrame())) {
        pMiniFrame->RemoveControlBar(pPane, FALSE, FALSE);
        pPane->SetParent(m_pFrame);
    } else {
        pPane->UndockControlBar(TRUE);
    }
    if (pPane->GetParent() != m_pFrame)
        pPane->SetParent(m_pFrame);
    pPane->ShowWindow(SW_HIDE);
    AddHiddenTabbedDocument(pPane);
    pPane->SetMDITabbed(TRUE);
}

BOOL CZaraDockManager::LeaveTabbedBar(CZaraDockingControlBar* pPane)
{
    CZaraBaseTabbedBar* pOld = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pPane->GetParentTabbedBar());
    if (pOld == nullptr)
        return FALSE;
    // Out of its tabbed bar first: an emptied one must not take the pane
    // with it.
    pPane->SetParent(m_pFrame);
    pOld->RemoveControlBar(pPane);
    return TRUE;
}

BOOL CZaraDockManager::RestoreTabs(CZaraBaseTabbedBar* pTabbed)
{
    CZaraSlider* pSlider = pTabbed->GetDefaultSlider();
    BOOL bLeft = FALSE;
    CZaraBarContainer* pContainer = pSlider != nullptr ? pSlider->FindContainer(pTabbed, bLeft) : nullptr;
    if (pContainer == nullptr)
        return TRUE;
    const CList<UINT, UINT>& lstIDs = pContainer->GetTabIds(bLeft);
    for (POSITION pos = lstIDs.GetHeadPosition(); pos != nullptr;) {
        CZaraDockingControlBar* pPane =
            DYNAMIC_DOWNCAST(CZaraDockingControlBar, FindBarByID(lstIDs.GetNext(pos), TRUE));
        if (pPane == nullptr || pPane == pTabbed || pPane->GetParentTabbedBar() == pTabbed)
            continue;
        if (pPane->IsAutoHideMode())
            pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
        if (LeaveTabbedBar(pPane)) {
        } else if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pPane->GetParentMiniFrame())) {
            pMiniFrame->RemoveControlBar(pPane, FALSE, FALSE);
            pPane->SetParent(m_pFrame);
        } else {
            pPane->UndockControlBar(TRUE);
        }
        pPane->AttachToTabWnd(pTabbed, 0, FALSE);
    }
    // The owners hear of the active tab and may delete the bar.
    CZaraAliveCheck alive(pTabbed);
    if (pTabbed->GetTabsNum() > 0 && pTabbed->GetTabWindow() != nullptr) {
        if (!pTabbed->GetTabWindow()->SetActiveTab(0) && alive.IsGone())
            return FALSE;
        pTabbed->GetTabWindow()->RecalcLayout();
    }
    // The labels, visibility, order and active tab the tab window's record
    // keeps: a bar a group's record made is in no other list that applies
    // them, and would lose its hidden and active tabs.
    return pTabbed->ApplyRestoredTabInfo(TRUE);
}

void CZaraDockManager::SerializeLoad(CArchive& ar)
{
    // A load not applied yet gives way: its sliders and frames go, the
    // bars keep the values they restored.
    UndoLoad(TRUE);
    // Ids of panes not found yet (a tabbed bar's by its first tab); a
    // later slider's group may hold them among a tabbed bar's tabs.
    std::vector<int> unresolved;
    const auto takeLoadedPane = [this](CZaraDockingControlBar* pPane, CZaraSlider* pSlider) {
        if (pPane->IsAutoHideMode())
            pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
        if (pSlider != nullptr) {
            pPane->SetSliderToRestore(pSlider->GetSafeHwnd());
            pPane->SetBarAlignment(pSlider->GetCurrentAlignment());
        }
        m_lstLoadedBars.AddHead(pPane);
    };

    // A tab window record has no length: an id without its tabbed bar
    // leaves the rest unreadable.
    const int nTabbedBars = dock_state_impl::ReadCount(ar, dock_state_impl::kMinTabbedBar);
    for (int i = 0; i < nTabbedBars; ++i) {
        int nID = 0;
        ar >> nID;
        if (nID == -1) {
            // Written by earlier versions for a tabbed bar made from its
            // group's record, which holds its tabs too: no bar is named,
            // its tab window's record is read past.
            CZaraTabWnd scratch;
            scratch.Serialize(ar);
            continue;
        }
        CZaraBaseControlBar* pBar = FindBarByID(static_cast<UINT>(nID), TRUE);
        if (!dock_state_impl::IsA(pBar, "CZaraBaseTabbedBar"))
            dock_state_impl::ThrowBadImage();
        static_cast<CZaraBaseTabbedBar*>(pBar)->SerializeTabWindow(ar);
        m_lstLoadedTabbedBars.AddTail(pBar);
    }

    // A slider entry makes a default slider of the frame from its record
    // (its group's tree included); the panes read after it dock with it.
    // Tabbed bars named by their first tab are found with the tabbed bars.
    const int nBarsAndSliders = dock_state_impl::ReadCount(ar, dock_state_impl::kMinBarOrSlider);
    CZaraSlider* pCurrentSlider = nullptr;
    for (int i = 0; i < nBarsAndSliders; ++i) {
        int nKind = 0;
        ar >> nKind;
        if (nKind == 0) {
            CZaraSlider* pSlider = CZaraSlider::CreateFromArchive(ar, TRUE, m_pFrame);
            if (pSlider == nullptr)
                dock_state_impl::ThrowBadImage();
            pCurrentSlider = pSlider;
            m_lstLoadedBars.AddHead(pSlider);
            for (auto it = unresolved.begin(); it != unresolved.end();) {
                if (CZaraDockingControlBar* pTabbed = dock_state_impl::TabbedBarOf(pSlider, *it)) {
                    takeLoadedPane(pTabbed, pSlider);
                    it = unresolved.erase(it);
                } else {
                    ++it;
                }
            }
            continue;
        }
        if (nKind != 1)
            dock_state_impl::ThrowBadImage();
        int nID = 0;
        ar >> nID;
        CZaraDockingControlBar* pPane = nullptr;
        if (nID == -1) {
            // A tabbed bar, read with its slider's group, named by its
            // first tab.
            ar >> nID;
            pPane = dock_state_impl::TabbedBarOf(pCurrentSlider, nID);
        } else {
            pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, FindBarByID(static_cast<UINT>(nID), TRUE));
        }
        if (pPane == nullptr) {
            unresolved.push_back(nID);
            continue;
        }
        takeLoadedPane(pPane, pCurrentSlider);
    }
    // Ids that no slider resolved are dropped.

    const int nMiniFrames = dock_state_impl::ReadCount(ar, dock_state_impl::kMinMiniFrame);
    // The frames read are created for this frame.
    struct LoadingSite {
        explicit LoadingSite(CWnd* pFrame) { CZaraMiniFrameWnd::SetLoadingDockSite(pFrame); }
        ~LoadingSite() { CZaraMiniFrameWnd::SetLoadingDockSite(nullptr); }
    } loadingSite(m_pFrame);
    for (int i = 0; i < nMiniFrames; ++i) {
        // The class record is checked before any object is made.
        CRuntimeClass* pMiniFrameClass = g_globalUtils.RuntimeClassFromName(L"CZaraMiniFrameWnd");
        if (pMiniFrameClass == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass);
        m_lstLoadedMiniFrames.AddTail(ar.ReadObject(pMiniFrameClass));
    }

    const int nAutoHide = dock_state_impl::ReadCount(ar, dock_state_impl::kMinAutoHideRecord);
    for (int i = 0; i < nAutoHide; ++i) {
        DARO_AUTOHIDEBAR_SAVE_INFO info;
        info.Serialize(ar);
        m_lstLoadedAutoHideInfo.AddTail(info);
    }

    // Older data has no closed tabbed documents.
    CZaraWorkspace* pWorkspace = GetWorkspace();
    if (pWorkspace == nullptr || pWorkspace->GetDataVersion() < dock_state_impl::kHiddenDocsVersion)
        return;
    const int nHiddenDocs = dock_state_impl::ReadCount(ar, dock_state_impl::kMinId);
    for (int i = 0; i < nHiddenDocs; ++i) {
        int nID = 0;
        ar >> nID;
        CZaraDockingControlBar* pPane =
            nID != -1 ? DYNAMIC_DOWNCAST(CZaraDockingControlBar, FindBarByID(static_cast<UINT>(nID), TRUE)) : nullptr;
        if (pPane != nullptr && pPane->GetSafeHwnd() != nullptr)
            CloseTabbedDocument(pPane);
    }
}

// ---------------------------------------------------------------------------
// Applying a load

void CZaraDockManager::SetDockState()
{
    if (m_bLoadFailed || m_bStateFrozen)
        return;
    if (m_lstLoadedBars.IsEmpty() && m_lstLoadedMiniFrames.IsEmpty() && m_lstLoadedTabbedBars.IsEmpty() &&
        m_lstLoadedAutoHideInfo.IsEmpty() && m_lstControlBars.IsEmpty())
        return;
    CZaraBaseControlBar::s_bRestoringDockState = TRUE;
    s_bLayoutSuspended = TRUE;
    // Panes auto-hidden now dock first; the records say which go back.
    // The first pane of a group takes the whole group with it, whose other
    // sliders destroy themselves: they are kept by handle and looked up.
    std::vector<HWND> autoHideNow;
    for (POSITION pos = m_lstAutoHideBars.GetHeadPosition(); pos != nullptr;)
        if (CWnd* pSlider = DYNAMIC_DOWNCAST(CWnd, m_lstAutoHideBars.GetNext(pos)))
            autoHideNow.push_back(pSlider->GetSafeHwnd());
    for (HWND hSlider : autoHideNow) {
        CZaraSlider* pSlider =
            ::IsWindow(hSlider) ? DYNAMIC_DOWNCAST(CZaraSlider, CWnd::FromHandlePermanent(hSlider)) : nullptr;
        CZaraDockingControlBar* pPane =
            DYNAMIC_DOWNCAST(CZaraDockingControlBar, pSlider != nullptr ? pSlider->GetFirstBar() : nullptr);
        // The pane leading its toolbar's group; the others go with it.
        CZaraAutoHideToolBar* pToolBar = pPane != nullptr ? pPane->GetAutoHideToolBar() : nullptr;
        if (pToolBar != nullptr && pToolBar->IsFirstInGroup())
            pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
    }
    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != nullptr;) {
        if (CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, m_lstLoadedBars.GetNext(pos));
            pPane != nullptr && pPane->GetSliderToRestore() != nullptr)
            pPane->SetDefaultSlider(pPane->GetSliderToRestore());
    }

    // Auto-hidden panes, loaded panes and mini frames take their places
    // with their classes. Bars that cannot float go back to their stored
    // place and visibility; the others float and dock back.
    for (POSITION pos = m_lstLoadedMiniFrames.GetHeadPosition(); pos != nullptr;) {
        CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_lstLoadedMiniFrames.GetNext(pos));
        if (pMiniFrame == nullptr || pMiniFrame->GetSafeHwnd() == nullptr)
            continue;
        pMiniFrame->SetWindowPos(nullptr, 0, 0, 0, 0,
                                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        pMiniFrame->SetDockState(this);
    }
    CObList lstWorking;
    for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos != nullptr;) {
        if (CZaraDockBar* pDockBar = DYNAMIC_DOWNCAST(CZaraDockBar, m_lstControlBars.GetAt(pos))) {
            for (CZaraBaseControlBar* pDocked : pDockBar->GetBars())
                lstWorking.AddTail(pDocked);
        }
        CZaraControlBar* pBar = DYNAMIC_DOWNCAST(CZaraControlBar, m_lstControlBars.GetNext(pos));
        if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
            continue;
        if (pBar->CanFloat()) {
            lstWorking.AddTail(pBar);
            continue;
        }
        if (!pBar->IsRestoredFromRegistry())
            continue;
        const CRect& rect = pBar->GetStoredRect();
        pBar->CWnd::SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        pBar->ShowControlBar(pBar->GetRecentVisibleState(), TRUE, FALSE);
    }
    // Floating toolbars restore their places as well.
    for (POSITION pos = m_lstMiniFrames.GetHeadPosition(); pos != nullptr;) {
        CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, m_lstMiniFrames.GetNext(pos));
        CZaraControlBar* pBar =
            pMiniFrame != nullptr ? DYNAMIC_DOWNCAST(CZaraControlBar, pMiniFrame->GetControlBar()) : nullptr;
        if (pBar != nullptr && dock_state_impl::IsA(pBar, "CZaraBaseToolBar") && lstWorking.Find(pBar) == nullptr)
            lstWorking.AddTail(pBar);
    }
    for (POSITION pos = lstWorking.GetHeadPosition(); pos != nullptr;) {
        const POSITION posBar = pos;
        CZaraControlBar* pBar = static_cast<CZaraControlBar*>(lstWorking.GetNext(pos));
        if (!pBar->IsRestoredFromRegistry() || dock_state_impl::IsA(pBar, "CZaraBaseTabbedBar"))
            continue;
        // A bar's own floating may delete it: the list forgets it then.
        CZaraAliveCheck alive(pBar);
        pBar->FloatControlBar(pBar->RecentDockInfo().m_rectRecentFloatingRect, 3, FALSE);
        if (alive.IsGone())
            lstWorking.RemoveAt(posBar);
    }
    for (POSITION pos = lstWorking.GetHeadPosition(); pos != nullptr;) {
        CZaraControlBar* pBar = static_cast<CZaraControlBar*>(lstWorking.GetNext(pos));
        if (pBar->GetSafeHwnd() != nullptr && pBar->IsRestoredFromRegistry() &&
            !dock_state_impl::IsA(pBar, "CZaraDockingControlBar")) {
            pBar->RestoreDockState(this);
            pBar->UpdateWindowRect();
        }
    }
    // Loaded panes come back into the frame and join their sliders' groups.
    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != nullptr;) {
        CZaraDockingControlBar* pPane = DYNAMIC_DOWNCAST(CZaraDockingControlBar, m_lstLoadedBars.GetNext(pos));
        if (pPane == nullptr || pPane->GetSafeHwnd() == nullptr)
            continue;
        // A tab leaves its tabbed bar (a floating one included) with its
        // tab and gets its caption back; a floating pane leaves its mini
        // frame.
        if (LeaveTabbedBar(pPane)) {
            pPane->EnableGripper(TRUE);
            pPane->ShowWindow(SW_SHOW);
        } else if (CZaraMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CZaraMiniFrameWnd, pPane->GetParentMiniFrame())) {
            pMiniFrame->RemoveControlBar(pPane, FALSE, FALSE);
        }
        if (pPane->GetParent() != m_pFrame)
            pPane->SetParent(m_pFrame);
        const CRect& rectStored = pPane->GetStoredRect();
        pPane->CWnd::SetWindowPos(nullptr, rectStored.left, rectStored.top, rectStored.Width(), rectStored.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE);
        const BOOL bVisible = pPane->GetRecentVisibleState();
        pPane->ShowWindow(bVisible ? SW_SHOW : SW_HIDE);
        if (CZaraSlider* pSlider = pPane->GetDefaultSlider()) {
            pPane->SetBarAlignment(pSlider->GetCurrentAlignment());
            // The group places the pane afresh, not as a restored layout.
            const BOOL bRestoring = pPane->IsRestoringLayout();
            pPane->SetRestoringLayout(FALSE);
            pSlider->OnShowControlBar(pPane, bVisible);
            pPane->SetRestoringLayout(bRestoring);
        }
        pPane->SetSliderToRestore(nullptr);
        if (CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pPane); pTabbed != nullptr &&
                                                                                        !RestoreTabs(pTabbed)) {
            // Deleted: the loaded lists forget it.
            if (POSITION posGone = m_lstLoadedBars.Find(pTabbed))
                m_lstLoadedBars.RemoveAt(posGone);
            if (POSITION posGone = m_lstLoadedTabbedBars.Find(pTabbed))
                m_lstLoadedTabbedBars.RemoveAt(posGone);
        }
    }
    for (POSITION pos = m_lstLoadedBars.GetHeadPosition(); pos != nullptr;) {
        CObject* pBar = m_lstLoadedBars.GetNext(pos);
        if (m_lstControlBars.Find(pBar) == nullptr)
            m_lstControlBars.AddTail(pBar);
    }
    s_bLayoutSuspended = FALSE;
    AdjustDockingLayout();
    for (POSITION pos = m_lstLoadedAutoHideInfo.GetHeadPosition(); pos != nullptr;) {
        DARO_AUTOHIDEBAR_SAVE_INFO& info = m_lstLoadedAutoHideInfo.GetNext(pos);
        CZaraDockingControlBar* pPane =
            DYNAMIC_DOWNCAST(CZaraDockingControlBar, FindBarByID(static_cast<UINT>(info.m_nBarID), TRUE));
        if (pPane == nullptr || pPane->GetSafeHwnd() == nullptr)
            continue;
        if (pPane->IsAutoHideMode())
            pPane->SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, TRUE);
        else if (LeaveTabbedBar(pPane))
            pPane->EnableGripper(TRUE);
        pPane->DockToFrameWindow(info.m_dwBarAlignment, nullptr, 1, nullptr, -1, FALSE);
        const CSize size = dock_state_impl::WindowExtent(info.m_rectBar);
        pPane->CWnd::SetWindowPos(nullptr, info.m_rectBar.left, info.m_rectBar.top, size.cx, size.cy,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
        if (CZaraAutoHideToolBar* pToolBar = pPane->SetAutoHideMode(TRUE, info.m_dwBarAlignment, nullptr, FALSE)) {
            pToolBar->SetGroupFlags(info.m_bFirstInGroup, info.m_bLastInGroup, info.m_bActiveInGroup);
            pToolBar->SetRecentVisibleState(info.m_bIsVisible);
        }
        info.m_pSavedBar = pPane;
    }
    // The loaded tabbed bars are kept by handle and looked up again: an
    // owner that hears of one's restored active tab may delete it or
    // another one; a deleted one leaves the loaded lists.
    std::vector<std::pair<HWND, CObject*>> loadedTabbed;
    for (POSITION pos = m_lstLoadedTabbedBars.GetHeadPosition(); pos != nullptr;)
        if (CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, m_lstLoadedTabbedBars.GetNext(pos)))
            loadedTabbed.emplace_back(pTabbed->GetSafeHwnd(), pTabbed);
    m_lstLoadedTabbedBars.RemoveAll();
    for (const auto& [hTabbed, pKept] : loadedTabbed) {
        CZaraBaseTabbedBar* pTabbed =
            ::IsWindow(hTabbed) ? DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, CWnd::FromHandlePermanent(hTabbed)) : nullptr;
        if (pTabbed != pKept)
            pTabbed = nullptr;  // gone, or the handle now belongs to another bar
        if (pTabbed != nullptr && pTabbed->ApplyRestoredTabInfo(TRUE)) {
            m_lstLoadedTabbedBars.AddTail(pTabbed);
        } else if (POSITION posGone = m_lstLoadedBars.Find(pKept)) {
            m_lstLoadedBars.RemoveAt(posGone);  // compared, never read
        }
    }
    // Every slider checks its group: an empty one goes; so does a tabbed
    // bar left without tabs. Undocking such a bar may take its emptied
    // slider with it, so an entry is touched only while the bar list still
    // holds it.
    CObList lstBars;
    lstBars.AddTail(&m_lstControlBars);
    for (POSITION pos = lstBars.GetTailPosition(); pos != nullptr;) {
        CObject* pObject = lstBars.GetPrev(pos);
        if (m_lstControlBars.Find(pObject) == nullptr)
            continue;
        if (CZaraSlider* pSlider = DYNAMIC_DOWNCAST(CZaraSlider, pObject); pSlider != nullptr && pSlider->IsDefault()) {
            pSlider->CheckVisibility();
            pSlider->OnContainerEmpty();
        } else if (CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, pObject);
                   pTabbed != nullptr && pTabbed->GetTabsNum() == 0 && pTabbed->CanFloat()) {
            pTabbed->UndockControlBar(TRUE);
            pTabbed->DestroyWindow();
        }
    }
    // Auto-hide records, tabbed bars and sliders finish with their classes.
    RecalcLayout();
    m_lstLoadedBars.RemoveAll();
    m_lstLoadedMiniFrames.RemoveAll();
    m_lstLoadedTabbedBars.RemoveAll();
    CZaraBaseControlBar::s_bRestoringDockState = FALSE;
}

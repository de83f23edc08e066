/*
 * Saves and restores an application's interface state in the registry under one base section: data
 * version, pinned paths, input mode, window placement, bars and manager settings.
 * GetRegSectionPath builds the key paths and two templates do the guarded reads and writes, while
 * work on bars, docking, menus and user tools goes through a replaceable services object.
 * LoadState and SaveState run these steps in a set order, and a section name given to either stays
 * in force for later calls. The free recent-file functions ask a CZaraWinApp first, then MFC's own
 * list.
 */
#include "CZaraWorkspace.h"

#include <afxext.h>

#include "CCommandLineInfo.h"
#include "CDockState.h"
#include "CRecentFileList.h"
#include "CZaraCommandManager.h"
#include "CZaraFolderBrowser.h"
#include "CZaraGlobalUtils.h"
#include "CZaraKeyboardManager.h"
#include "CZaraMouseManager.h"
#include "CZaraWinApp.h"
#include "RegistryAccessor.h"
#include "ZaraDebugOutput.h"
#include "ZaraRebarState.h"

const UINT ZARAM_ON_AFTER_SHELL_COMMAND = ::RegisterWindowMessageW(L"ZARAM_ON_AFTER_SHELL_COMMAND");

namespace {

const LPCTSTR kWorkspaceVersionKey = L"DIZControlBarVersion";
const LPCTSTR kWorkspacePinnedKey = L"Pinned";
const LPCTSTR kWorkspacePlacementKey = L"WindowPlacement";

CZaraWorkspace* g_pWorkspace = NULL;
// Stands in until SetServices is called, so users of GetServices get a valid object and need no
// null test.
CZaraWorkspaceServices g_noServices;
CZaraWorkspaceServices* g_pWorkspaceServices = &g_noServices;

BOOL WorkspaceSystemWorkArea(RECT* pRect)
{
    // Reports the primary monitor's area without the taskbar.
    return ::SystemParametersInfoW(SPI_GETWORKAREA, 0, pRect, 0);
}

void WorkspaceSystemBeep()
{
    ::MessageBeep((UINT)-1);
}

// These two pointers are never null: their setters put the system version back when given NULL.
// Callers therefore use them without a test.
CZaraWorkspace::WorkAreaFn g_pfnWorkspaceWorkArea = &WorkspaceSystemWorkArea;
CZaraWorkspace::BeepFn g_pfnWorkspaceBeep = &WorkspaceSystemBeep;

// Runs fnRead on the key at strPath opened read-only; an empty path or a
// missing key reads nothing.
template <class Fn> BOOL ReadWorkspaceKey(const CString& strPath, Fn fnRead)
{
    if (strPath.IsEmpty())
        return FALSE;
    RegistryAccessor access;
    CZaraRegistry& reg = access.Acquire(FALSE, TRUE);
    if (!reg.Open(strPath))
        return FALSE;
    // The callback's result becomes the function's, so FALSE may mean a missing key or a value
    // that could not be read.
    return fnRead(reg);
}

// Runs fnWrite on the key at strPath, created when missing.
template <class Fn> BOOL WriteWorkspaceKey(const CString& strPath, Fn fnWrite)
{
    if (strPath.IsEmpty())
        return FALSE;
    RegistryAccessor access;
    CZaraRegistry& reg = access.Acquire(FALSE, FALSE);
    if (!reg.CreateKey(strPath))
        return FALSE;
    return fnWrite(reg);
}

}  // namespace

CZaraWorkspace* GetWorkspace()
{
    return g_pWorkspace;
}

CZaraWorkspace::CZaraWorkspace(BOOL bKeepResourceBars)
    : m_bRestoreUserBars(TRUE), m_bPlacementFromWindowRect(FALSE), m_strBaseSection(L"DIZWorkspace"),
      m_bKeyboardManagerOwned(FALSE), m_bContextMenuManagerOwned(FALSE), m_bMouseManagerOwned(FALSE),
      m_bUserToolsManagerOwned(FALSE), m_bTearOffManagerOwned(FALSE), m_bSpareManagerOwned(FALSE),
      m_bShellManagerOwned(FALSE), m_pFolderBrowser(NULL), m_bTooltipManagerOwned(FALSE), m_nStoredMajor(-1),
      m_nStoredMinor(-1),
      m_bApplyDockStateAlways(FALSE), m_bOwnFrameBarsOnly(FALSE), m_bStateSavingOn(TRUE),
      m_bKeepFrameworkDockState(TRUE), m_bKeepResourceBars(bKeepResourceBars), m_bResetBarImagesAfterLoad(FALSE),
      m_bPlacementAfterBars(TRUE), m_bPlacementBeforeBars(FALSE), m_bTaskbarPreviews(TRUE),
      m_bWheelUnderCursor(FALSE), m_bMakeMenuBar(FALSE),
      m_bBarsConsumeMouseWheel(FALSE)
{
    // The newest workspace takes the global pointer. The destructor clears it only while it still
    // names the object being destroyed, so an earlier workspace going away does not unhook a later
    // one.
    g_pWorkspace = this;
}

CZaraWorkspace::~CZaraWorkspace()
{
    // The manager pointers are globals tested against NULL elsewhere, as in OnViewDoubleClick, so
    // they are reset after the delete. A manager not marked as owned is left to its owner.
    if (m_bKeyboardManagerOwned) {
        delete g_pKeyboardManager;
        g_pKeyboardManager = NULL;
    }
    if (m_bMouseManagerOwned) {
        delete g_pMouseManager;
        g_pMouseManager = NULL;
    }
    DeleteOwnedToolbarManagers();
    if (m_bShellManagerOwned) {
        delete m_pFolderBrowser;
        m_pFolderBrowser = NULL;
    }
    if (g_pWorkspace == this)
        g_pWorkspace = NULL;
}

void CZaraWorkspace::SetServices(CZaraWorkspaceServices* pServices)
{
    g_pWorkspaceServices = pServices != NULL ? pServices : &g_noServices;
}

CZaraWorkspaceServices& CZaraWorkspace::GetServices()
{
    if (g_pWorkspaceServices == &g_noServices)
        zara::NoteUnregisteredHook(L"CZaraWorkspace::SetServices");
    return *g_pWorkspaceServices;
}

CZaraWorkspace::WorkAreaFn CZaraWorkspace::SetWorkAreaFn(WorkAreaFn pfn)
{
    // The old function is returned so that a caller can put it back later.
    WorkAreaFn pfnOld = g_pfnWorkspaceWorkArea;
    g_pfnWorkspaceWorkArea = pfn != NULL ? pfn : &WorkspaceSystemWorkArea;
    return pfnOld;
}

CZaraWorkspace::BeepFn CZaraWorkspace::SetBeepFn(BeepFn pfn)
{
    BeepFn pfnOld = g_pfnWorkspaceBeep;
    g_pfnWorkspaceBeep = pfn != NULL ? pfn : &WorkspaceSystemBeep;
    return pfnOld;
}

void CZaraWorkspace::SetRegistryBase(LPCTSTR lpszSectionName)
{
    m_strBaseSection = lpszSectionName != NULL ? lpszSectionName : L"";
}

CString CZaraWorkspace::GetRegSectionPath(LPCTSTR szSectionAdd)
{
    CString strPath = GetRegistrySectionPath(m_strBaseSection);
    // Without an application there is no base key; a bare sub-section would
    // name a key at the root of the hive.
    if (strPath.IsEmpty())
        return strPath;
    if (szSectionAdd != NULL && szSectionAdd[0] != L'\0') {
        strPath += szSectionAdd;
        strPath += L'\\';
    }
    return strPath;
}

CString CZaraWorkspace::GetDockStateSection() const
{
    // This is a section name within the application's profile, the form that CDockState takes, and
    // not a full registry path. With the default base it is DIZWorkspace\ControlBars.
    return m_strBaseSection + L"\\ControlBars";
}

BOOL CZaraWorkspace::LoadState(LPCTSTR lpszSectionName, CZaraFrameImpl* pFrameImpl)
{
    // This must come before any path is built, because GetRegSectionPath and GetDockStateSection
    // both start from m_strBaseSection.
    if (lpszSectionName != NULL)
        m_strBaseSection = lpszSectionName;
    const CString strPath = GetRegSectionPath(L"");
    CZaraWorkspaceServices& services = GetServices();
    CFrameWnd* pFrame = pFrameImpl != NULL ? services.GetFrame(pFrameImpl) : NULL;

    OnBeforeLoadState();
    // The placement can be applied here, after the bars, or at both points, depending on two
    // separate switches.
    if (m_bPlacementBeforeBars && pFrameImpl != NULL)
        ReloadWindowPlacement(pFrame);

    if (!strPath.IsEmpty()) {
        ReadWorkspaceKey(strPath + kWorkspaceVersionKey, [this](CZaraRegistry& reg) {
            // The data version puts the major in the high word and each digit
            // of a two-digit minor in a nibble: a number outside its field
            // is no version (and would overflow the int).
            int nValue = 0;
            // A missing value leaves the member as it was, which is -1 after construction. 0x7FFF
            // is the highest major that still fits a positive int once GetDataVersion shifts it
            // left by 16 bits.
            if (reg.Read(L"Major", nValue))
                m_nStoredMajor = nValue >= 0 && nValue <= 0x7FFF ? nValue : -1;
            if (reg.Read(L"Minor", nValue))
                m_nStoredMinor = nValue >= 0 && nValue <= 99 ? nValue : -1;
            return TRUE;
        });
        ReadWorkspaceKey(strPath + kWorkspacePinnedKey, [this](CZaraRegistry& reg) {
            // A damaged value leaves the list as it was.
            CStringArray arPaths;
            if (reg.Read(L"PinnedFiles", arPaths))
                m_aPinnedFiles.Copy(arPaths);
            arPaths.RemoveAll();
            if (reg.Read(L"PinnedFolders", arPaths))
                m_aPinnedFolders.Copy(arPaths);
            return TRUE;
        });
    }

    services.LoadToolbarParameters(strPath);
    CZaraCommandManager::GetInstance()->LoadState(strPath);

    // Loading must not change the images recorded for commands.
    if (m_bKeepResourceBars)
        services.SetCommandImageRecording(FALSE);

    BOOL bUpdatedFromResource = FALSE;
    BOOL bDockAccepted = TRUE;
    if (pFrameImpl != NULL) {
        if (m_bMakeMenuBar)
            services.CreateDefaultMenuBar(pFrameImpl);
        services.SetInputMode(pFrameImpl, GetInt(L"InputMode", 0));
        if (pFrame != NULL)
            LoadRebarState(strPath, pFrame);

        // The previous setting is put back after the bars are loaded, so a load running inside
        // another does not end the outer one's loading state.
        const BOOL bWasLoading = services.SetDockLoading(TRUE);
        bUpdatedFromResource = services.LoadToolbarStates(strPath, m_bOwnFrameBarsOnly ? pFrame : NULL);
        // The id-range bars are made anew; a reload that keeps them clears the switch.
        if (m_bRestoreUserBars)
            services.LoadBarsOfIdRange(pFrameImpl);
        services.LoadTearOffBars(pFrameImpl);
        services.SetDockLoading(bWasLoading);

        // Stays empty when the framework's dock state is not kept. The same object is used for the
        // validity test and for SetDockState.
        CDockState dockState;
        if (m_bKeepFrameworkDockState)
            dockState.LoadState(GetDockStateSection());
        // A layout stored by no known version is not applied.
        if ((m_bApplyDockStateAlways || services.IsDockStateValid(pFrameImpl, dockState)) && m_nStoredMajor != -1 &&
            m_nStoredMinor != -1) {
            // A refused image leaves the layout as it is; the rest still loads.
            bDockAccepted = services.LoadDockState(pFrameImpl, strPath);
            services.SetDockState(pFrameImpl, dockState);
        }

        if (m_bPlacementAfterBars)
            ReloadWindowPlacement(pFrame);
    }

    // From here on no frame is needed, and a manager that does not exist is skipped.
    if (g_pMouseManager != NULL)
        g_pMouseManager->LoadState(strPath);
    if (services.HasContextMenuManager())
        services.LoadContextMenuState(strPath);
    if (g_pKeyboardManager != NULL)
        g_pKeyboardManager->LoadState(strPath, pFrame);
    if (services.HasUserToolsManager()) {
        // The tools are loaded before the menu bar is rebuilt, so that the rebuild can take them
        // into account.
        services.LoadUserTools(strPath);
        if (pFrameImpl != NULL)
            services.RebuildMenuBar(pFrameImpl);
    }

    // Tests the same member as the switch-off above. The two must stay paired, or image recording
    // would remain off after the load.
    if (m_bKeepResourceBars)
        services.SetCommandImageRecording(TRUE);

    // The images are reset on request, or when a bar was updated from its resource while recording
    // was off. The layout is then recalculated with the new images.
    if (m_bResetBarImagesAfterLoad || (m_bKeepResourceBars && bUpdatedFromResource)) {
        services.ResetToolbarImages();
        if (pFrame != NULL)
            pFrame->RecalcLayout();
    }

    // This is the last point at which GetDataVersion still reports the stored version; the lines
    // below replace it with the program's own.
    OnAfterLoadState();

    m_nStoredMajor = kVersionMajor;
    m_nStoredMinor = kVersionMinor;

    // RDW_UPDATENOW makes a maximised frame and its children repaint before this method returns.
    if (pFrame != NULL && pFrame->GetSafeHwnd() != NULL && pFrame->IsZoomed())
        pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // Tells only whether the docking layout was refused. It is TRUE as well when nothing was
    // stored or the layout was skipped.
    return bDockAccepted;
}

BOOL CZaraWorkspace::SaveState(LPCTSTR lpszSectionName, CZaraFrameImpl* pFrameImpl)
{
    // With saving turned off nothing is written, and OnBeforeSaveState and OnAfterSaveState are
    // not called either.
    if (!m_bStateSavingOn)
        return FALSE;
    if (lpszSectionName != NULL)
        m_strBaseSection = lpszSectionName;
    const CString strPath = GetRegSectionPath(L"");
    CZaraWorkspaceServices& services = GetServices();
    CFrameWnd* pFrame = pFrameImpl != NULL ? services.GetFrame(pFrameImpl) : NULL;

    OnBeforeSaveState();

    // The rest is saved even when the workspace's own keys fail, but the
    // caller learns that the state is not whole.
    BOOL bResult = !strPath.IsEmpty();
    if (bResult) {
        // The two results are held separately so that the pinned lists are still written when the
        // version key fails. Joining the calls with && would skip the second one.
        const BOOL bVersionSaved = WriteWorkspaceKey(strPath + kWorkspaceVersionKey, [](CZaraRegistry& reg) {
            return reg.Write(L"Major", (int)kVersionMajor) && reg.Write(L"Minor", (int)kVersionMinor);
        });
        const BOOL bPinnedSaved = WriteWorkspaceKey(strPath + kWorkspacePinnedKey, [this](CZaraRegistry& reg) {
            return reg.Write(L"PinnedFiles", m_aPinnedFiles) && reg.Write(L"PinnedFolders", m_aPinnedFolders);
        });
        bResult = bVersionSaved && bPinnedSaved;
    }

    services.SaveToolbarParameters(strPath);
    CZaraCommandManager::GetInstance()->SaveState(strPath);

    if (pFrameImpl != NULL) {
        // Follows the same switch and section as the loading side, so LoadState reads back what is
        // written here.
        if (m_bKeepFrameworkDockState && pFrame != NULL) {
            CDockState dockState;
            pFrame->GetDockState(dockState);
            dockState.SaveState(GetDockStateSection());
        }
        WriteInt(L"InputMode", services.GetInputMode(pFrameImpl));
        services.SaveDockState(pFrameImpl, strPath);
        services.SaveToolbarStates(strPath, m_bOwnFrameBarsOnly ? pFrame : NULL);
        services.SaveBarsOfIdRange(pFrameImpl, m_bOwnFrameBarsOnly);
        services.SaveTearOffBars(pFrameImpl, m_bOwnFrameBarsOnly);
        if (pFrame != NULL)
            SaveRebarState(strPath, pFrame);
        services.StoreWindowPlacement(pFrameImpl);
    }

    services.SaveUserImages();

    if (g_pMouseManager != NULL)
        g_pMouseManager->SaveState(strPath);
    if (services.HasContextMenuManager())
        services.SaveContextMenuState(strPath);
    if (g_pKeyboardManager != NULL)
        g_pKeyboardManager->SaveState(strPath, pFrame);
    if (services.HasUserToolsManager())
        services.SaveUserTools(strPath);

    OnAfterSaveState();
    // Covers the version and pinned keys alone; the results of the other save steps are not part
    // of it.
    return bResult;
}

BOOL CZaraWorkspace::CleanState(LPCTSTR lpszSectionName)
{
    // Removes the stored state but not the values in memory: the pinned lists stay loaded, and a
    // later SaveState writes them again.
    if (lpszSectionName != NULL)
        m_strBaseSection = lpszSectionName;
    RegistryAccessor access;
    CZaraRegistry& reg = access.Acquire(FALSE, FALSE);
    return reg.DeleteKey(GetRegSectionPath(L""), FALSE);
}

BOOL CZaraWorkspace::LoadMDIFrameState(CFrameWnd* pFrame, LPCTSTR lpszSectionName, CZaraFrameImpl* pFrameImpl)
{
    // LoadState comes first because it may change the base section, and the MDI layout path below
    // is built from that section.
    const BOOL bResult = LoadState(lpszSectionName, pFrameImpl);
    if (pFrame != NULL)
        GetServices().LoadMDILayout(pFrame, GetRegSectionPath(L""));
    return bResult;
}

BOOL CZaraWorkspace::LoadFrameState(CFrameWnd*, LPCTSTR lpszSectionName, CZaraFrameImpl* pFrameImpl)
{
    return LoadState(lpszSectionName, pFrameImpl);
}

BOOL CZaraWorkspace::SaveMDIFrameState(CFrameWnd* pFrame, LPCTSTR lpszSectionName, CZaraFrameImpl* pFrameImpl)
{
    const BOOL bResult = SaveState(lpszSectionName, pFrameImpl);
    // The saving switch is tested again because FALSE from SaveState may also mean that a key
    // failed, and in that case the MDI layout is still saved.
    if (pFrame != NULL && m_bStateSavingOn)
        GetServices().SaveMDILayout(pFrame, GetRegSectionPath(L""));
    return bResult;
}

BOOL CZaraWorkspace::SaveFrameState(CFrameWnd*, LPCTSTR lpszSectionName, CZaraFrameImpl* pFrameImpl)
{
    return SaveState(lpszSectionName, pFrameImpl);
}

BOOL CZaraWorkspace::OnClosingMainFrame(CZaraFrameImpl* pFrameImpl)
{
    // NULL keeps the section name already in use.
    return SaveState(NULL, pFrameImpl);
}

BOOL CZaraWorkspace::LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd)
{
    // Everything is read into locals and copied out only after the checks, so the caller's
    // variables are unchanged on failure.
    CRect rect;
    int nReadFlags = 0, nReadShowCmd = 0;
    if (!ReadWorkspaceKey(GetRegSectionPath(kWorkspacePlacementKey), [&](CZaraRegistry& reg) -> BOOL {
            // All three values are required; the first one that cannot be read ends the attempt.
            return reg.Read(L"MainWindowRect", rect) && reg.Read(L"Flags", nReadFlags) &&
                   reg.Read(L"ShowCmd", nReadShowCmd);
        }))
        return FALSE;
    // A window's sides: a rectangle of no size, upside down, or so wide that
    // its width leaves an int, is no placement (taken in 64 bits, as the
    // damaged value may hold any sides).
    const long long cx = static_cast<long long>(rect.right) - rect.left;
    // For example, sides of -2000000000 and 2000000000 are 4000000000 apart, which 64 bits hold
    // but an int, ending at 2147483647, does not.
    const long long cy = static_cast<long long>(rect.bottom) - rect.top;
    if (cx < 1 || cy < 1 || cx > kMaxPlacementSide || cy > kMaxPlacementSide)
        return FALSE;
    rectNormalPosition = rect;
    nFlags = nReadFlags;
    nShowCmd = nReadShowCmd;
    return TRUE;
}

BOOL CZaraWorkspace::StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags, int nShowCmd)
{
    return WriteWorkspaceKey(GetRegSectionPath(kWorkspacePlacementKey), [&](CZaraRegistry& reg) -> BOOL {
        // The value names must match those that LoadWindowPlacement reads.
        return reg.Write(L"MainWindowRect", rectNormalPosition) && reg.Write(L"Flags", nFlags) &&
               reg.Write(L"ShowCmd", nShowCmd);
    });
}

BOOL CZaraWorkspace::ReloadWindowPlacement(CFrameWnd* pFrame)
{
    CCommandLineInfo cmdInfo;
    if (CWinApp* pApp = AfxGetApp())
        pApp->ParseCommandLine(cmdInfo);
    // A program started by a COM client for embedding or automation should not have its frame
    // placed, because setting the placement also shows the window.
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated)
        return FALSE;
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return FALSE;

    CRect rectNormal;
    int nFlags = 0;
    int nShowCmd = SW_SHOWNORMAL;
    if (!LoadWindowPlacement(rectNormal, nFlags, nShowCmd))
        return FALSE;

    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    // The current placement is fetched first so that the fields not set below, such as the
    // minimised and maximised positions, keep the window's own values.
    if (!pFrame->GetWindowPlacement(&wp))
        return FALSE;

    // Stored in screen terms; the placement is in work-area terms.
    RECT rectWork = {0, 0, 0, 0};
    // If the work area is unknown, an empty rectangle makes the offset zero and the stored
    // position is used as it is.
    if (!g_pfnWorkspaceWorkArea(&rectWork))
        ::SetRectEmpty(&rectWork);
    // With a taskbar 60 pixels wide on the left, the work area starts at x = 60, so a stored left
    // side of 160 becomes 100. The size does not change.
    rectNormal.OffsetRect(-rectWork.left, -rectWork.top);
    wp.rcNormalPosition = rectNormal;
    // A stored command that would hide, minimise or is no command (a damaged
    // value) opens the frame as the frame's own creation does: normal.
    wp.showCmd = nShowCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // This moves the frame and also applies the show command, so a hidden frame becomes visible
    // here.
    pFrame->SetWindowPlacement(&wp);
    return TRUE;
}

int CZaraWorkspace::GetInt(LPCTSTR lpszEntry, int nDefault)
{
    // An empty sub-section addresses the base key itself.
    return GetSectionInt(L"", lpszEntry, nDefault);
}

BOOL CZaraWorkspace::WriteInt(LPCTSTR lpszEntry, int nValue)
{
    return WriteSectionInt(L"", lpszEntry, nValue);
}

int CZaraWorkspace::GetSectionInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nDefault)
{
    int nValue = nDefault;
    if (ReadWorkspaceKey(GetRegSectionPath(lpszSubSection),
                         [&](CZaraRegistry& reg) { return reg.Read(lpszEntry, nValue); }))
        return nValue;
    // Returns the default and not nValue, so the answer does not depend on what a failed read left
    // in the variable.
    return nDefault;
}

BOOL CZaraWorkspace::WriteSectionInt(LPCTSTR lpszSubSection, LPCTSTR lpszEntry, int nValue)
{
    return WriteWorkspaceKey(GetRegSectionPath(lpszSubSection),
                             [&](CZaraRegistry& reg) { return reg.Write(lpszEntry, nValue); });
}

int CZaraWorkspace::GetDataVersion() const
{
    // Until both halves are known there is no version at all, and -1 cannot be confused with a
    // real result, which is never negative.
    if (m_nStoredMajor == -1 || m_nStoredMinor == -1)
        return -1;
    const int t = m_nStoredMinor / 10;
    const int u = m_nStoredMinor % 10;
    // A two-digit minor puts its tens in bits 8 and up and its units in bits 4 to 7. Major 3 with
    // minor 15 gives 0x30000 + 0x100 + 0x50 = 0x30150.
    if (t * 256 > 0)
        return (m_nStoredMajor << 16) + t * 256 + (u << 4);
    // A single digit takes the place of the tens, as in a decimal fraction: major 3 with minor 5
    // gives 0x30500, the same as minor 50.
    return (m_nStoredMajor << 16) + u * 256;
}

BOOL CZaraWorkspace::IsPathPinned(BOOL bFiles, LPCTSTR lpszPath)
{
    // Both sides are lowered before comparing, so case does not matter. The paths are compared as
    // text, so two spellings of one location count as different.
    CString strPath(lpszPath);
    strPath.MakeLower();
    const CStringArray& arPaths = GetPinnedPaths(bFiles);
    for (INT_PTR i = 0; i < arPaths.GetSize(); ++i) {
        CString strEntry = arPaths[i];
        strEntry.MakeLower();
        if (strEntry == strPath)
            return TRUE;
    }
    return FALSE;
}

void CZaraWorkspace::PinPath(BOOL bFiles, LPCTSTR lpszPath, BOOL bPin)
{
    if (lpszPath == NULL || lpszPath[0] == L'\0')
        return;
    CStringArray& arPaths = GetPinnedPaths(bFiles);
    if (bPin) {
        // Keeps a path from being added twice, even in another case. The change stays in memory
        // until the next SaveState.
        if (!IsPathPinned(bFiles, lpszPath))
            arPaths.Add(lpszPath);
        return;
    }
    for (INT_PTR i = 0; i < arPaths.GetSize(); ++i) {
        if (arPaths[i].CompareNoCase(lpszPath) == 0) {
            // Removal shifts the later entries down, so the loop ends here instead of going on
            // with a stale index. Only the first match is removed.
            arPaths.RemoveAt(i);
            return;
        }
    }
}

BOOL CZaraWorkspace::OnViewDoubleClick(CWnd* pWnd, int iViewId)
{
    if (g_pMouseManager == NULL)
        return FALSE;
    const UINT uiCmd = g_pMouseManager->GetViewCommand(iViewId);
    // Both 0 and -1 count as no command assigned to the view, and the user hears a beep.
    if (uiCmd == 0 || uiCmd == (UINT)-1) {
        g_pfnWorkspaceBeep();
        return FALSE;
    }

    CZaraWorkspaceServices& services = GetServices();
    // User tools get the command first; one that handles it keeps it from being sent to a window
    // as well.
    if (services.HasUserToolsManager() && services.InvokeUserTool(uiCmd))
        return TRUE;

    CWnd* pTarget = NULL;
    if (pWnd != NULL) {
        // An override from the services wins over the window's own top-level frame. Without a
        // window, the application's main window is the target.
        pTarget = services.GetTopLevelFrameOverride();
        if (pTarget == NULL)
            pTarget = pWnd->GetTopLevelFrame();
    } else {
        pTarget = AfxGetMainWnd();
    }
    // SendMessage returns after the command has been handled. The zero high word and zero lParam
    // make it look like a menu choice.
    if (pTarget != NULL && pTarget->GetSafeHwnd() != NULL)
        pTarget->SendMessage(WM_COMMAND, uiCmd, 0);
    return TRUE;
}

BOOL CZaraWorkspace::ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWnd)
{
    CZaraWorkspaceServices& services = GetServices();
    if (!services.HasContextMenuManager())
        return FALSE;
    return services.ShowPopupMenu(uiMenuResId, point, pWnd);
}

BOOL CZaraWorkspace::OnWinHelp(CWnd* pWnd, const DWORD* pHelpIdTable)
{
    CWinApp* pApp = AfxGetApp();
    LPCTSTR lpszHelp = pApp != NULL ? pApp->m_pszHelpFilePath : NULL;
    // With HELP_CONTEXTMENU, WinHelp expects the table as pairs of control id and help topic id,
    // ended by a pair of zeros.
    return ::WinHelpW(pWnd != NULL ? pWnd->GetSafeHwnd() : NULL, lpszHelp, HELP_CONTEXTMENU,
                      (ULONG_PTR)pHelpIdTable);
}

BOOL CZaraWorkspace::CreateWindowSnapshot(CBitmap& bitmap, CWnd* pWnd)
{
    return g_globalUtils.CreateWndSnapshot(bitmap, pWnd);
}

int GetRecentFileCount()
{
    CWinApp* pApp = AfxGetApp();
    // DYNAMIC_DOWNCAST gives NULL for a null pointer as well as for another class, so a missing
    // application falls through to the test below. The call is virtual, so a derived application
    // can answer from a list of its own.
    if (CZaraWinApp* pZaraApp = DYNAMIC_DOWNCAST(CZaraWinApp, pApp))
        return pZaraApp->GetRecentFileCount();
    if (pApp == NULL || pApp->m_pRecentFileList == NULL)
        return 0;
    return pApp->m_pRecentFileList->GetSize();
}

CString GetRecentFileName(int nIndex)
{
    CWinApp* pApp = AfxGetApp();
    if (CZaraWinApp* pZaraApp = DYNAMIC_DOWNCAST(CZaraWinApp, pApp))
        return pZaraApp->GetRecentFileName(nIndex);
    // Makes the same range check as CZaraWinApp::GetRecentFileName, for applications that are not
    // of that class.
    if (pApp == NULL || pApp->m_pRecentFileList == NULL || nIndex < 0 ||
        nIndex >= pApp->m_pRecentFileList->GetSize())
        return CString();
    return (*pApp->m_pRecentFileList)[nIndex];
}

BOOL GetRecentFileDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir, BOOL bAtLeastName)
{
    CWinApp* pApp = AfxGetApp();
    if (CZaraWinApp* pZaraApp = DYNAMIC_DOWNCAST(CZaraWinApp, pApp))
        return pZaraApp->GetRecentFileDisplayName(strName, nIndex, lpszCurDir, nCurDir, bAtLeastName);
    // Returning here leaves strName as the caller passed it.
    if (pApp == NULL || pApp->m_pRecentFileList == NULL)
        return FALSE;
    return pApp->m_pRecentFileList->GetDisplayName(strName, nIndex, lpszCurDir, nCurDir, bAtLeastName);
}

// The main window's stored layout, read back as a workspace reads it at
// start-up: the dock manager's image, every bar's state (toolbar buttons,
// docked, tabbed and floating panes, the tasks pane's pages, the outlook
// bar's custom pages), a rebar's bands and the frame's placement.
//
// A frame with those bars saves a valid state once. An input names one of
// the values that saving wrote, gives it a type and new bytes; the frame
// then loads the whole state with that one value changed, lays itself out
// and loads the saved state again. Every input starts from the same layout,
// so a failing input fails again on its own.

#include "FuzzTarget.h"
#include "MemoryRegistry.h"
#include "RegistryValues.h"

#include "CZaraDockingControlBar.h"
#include "CZaraFrameWnd.h"
#include "CZaraOutlookBar.h"
#include "CZaraOutlookBarPane.h"
#include "CZaraReBar.h"
#include "CZaraStatusBar.h"
#include "CZaraTasksPane.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarButton.h"
#include "CZaraWorkspace.h"

#include <afxext.h>
#include <commctrl.h>

namespace fuzz {

namespace {

const UINT kToolbarId = AFX_IDW_TOOLBAR;
const UINT kFilesId = 0xE901, kOutputId = 0xE902, kFindId = 0xE903, kTasksId = 0xE904, kOutlookId = 0xE905;
const UINT kRebarId = 0xE920, kFirstBandId = 0xE921;

class CLayoutFrame : public CZaraFrameWnd {
public:
    BOOL Make()
    {
        if (!Create(nullptr, L"ard_fuzz layout", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)))
            return FALSE;
        EnableDocking(CBRS_ALIGN_ANY);
        if (!m_toolbar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, kToolbarId))
            return FALSE;
        m_toolbar.SetWindowText(L"Standard");
        for (UINT i = 0; i < 4; ++i)
            m_toolbar.InsertButtonCopy(CZaraToolbarButton(32800 + i, static_cast<int>(i), L"Button"));
        m_toolbar.InsertSeparator();
        m_toolbar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_toolbar);

        if (!MakePane(m_files, L"Files", kFilesId, CBRS_LEFT) || !MakePane(m_output, L"Output", kOutputId, CBRS_BOTTOM) ||
            !MakePane(m_find, L"Find", kFindId, CBRS_LEFT))
            return FALSE;
        m_files.DockToFrameWindow(CBRS_ALIGN_LEFT);
        m_output.DockToFrameWindow(CBRS_ALIGN_BOTTOM);
        CZaraDockingControlBar* pTabbed = nullptr;
        m_find.AttachToTabWnd(&m_files, 0, TRUE, &pTabbed);
        m_output.FloatControlBar(CRect(300, 200, 500, 320));

        m_tasks.EnableDocking(CBRS_ALIGN_ANY);
        if (!m_tasks.Create(L"Tasks", this, CRect(0, 0, 200, 300), TRUE, kTasksId, WS_CHILD | WS_VISIBLE | CBRS_RIGHT))
            return FALSE;
        m_tasks.AddPage(L"Second");
        m_tasks.SetActivePage(1);
        m_tasks.DockToFrameWindow(CBRS_ALIGN_RIGHT);

        if (!m_outlook.Create(L"Shortcuts", this, CRect(0, 0, 160, 300), kOutlookId,
                              WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0) ||
            !m_outlookPage.Create(&m_outlook, WS_CHILD | WS_VISIBLE | CBRS_TOP, kOutlookId + 1, 0))
            return FALSE;
        m_outlookPage.SetWindowText(L"Mail");
        m_outlook.AddTab(&m_outlookPage, TRUE, TRUE, TRUE);
        m_outlook.EnableDocking(CBRS_ALIGN_ANY);
        m_outlook.DockToFrameWindow(CBRS_ALIGN_LEFT);
        if (!MakeRebar())
            return FALSE;
        // As the program's frame: a toolbar's idle prompt finds its status
        // bar at once, where a frame without one is searched through.
        static const UINT kIndicators[] = {ID_SEPARATOR};
        if (!m_status.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
            !m_status.SetIndicators(kIndicators, 1))
            return FALSE;
        RecalcLayout();
        return TRUE;
    }

    CZaraFrameImpl& Impl() { return m_frameImpl; }
    // Pages the outlook bar made from a stored list: each load adds its own
    // to those already there, so a load that made pages leaves them behind.
    int CustomPages() const { return m_outlook.GetCustomPagesCount(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The rebar's object is only attached: it lets go before the window goes.
        if (message == WM_DESTROY && m_rebar.GetSafeHwnd() != nullptr)
            m_rebar.Detach();
        return CZaraFrameWnd::WindowProc(message, wParam, lParam);
    }

private:
    // A common-controls rebar of three bands, found by its class record.
    BOOL MakeRebar()
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&icc);
        HWND hRebar = ::CreateWindowExW(0, REBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 30, GetSafeHwnd(),
                                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kRebarId)), nullptr, nullptr);
        if (hRebar == nullptr)
            return FALSE;
        for (UINT i = 0; i < 3; ++i) {
            HWND hChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, hRebar,
                                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstBandId + i)), nullptr,
                                            nullptr);
            REBARBANDINFOW band = {};
            band.cbSize = REBARBANDINFOW_V6_SIZE;
            band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_ID | RBBIM_SIZE | RBBIM_STYLE;
            band.fStyle = i == 2 ? RBBS_BREAK : 0;
            band.hwndChild = hChild;
            band.cxMinChild = 50;
            band.cyMinChild = 20;
            band.cx = 100 + 20 * static_cast<int>(i);
            band.wID = i + 1;
            ::SendMessageW(hRebar, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
        }
        return m_rebar.Attach(hRebar);
    }

    BOOL MakePane(CZaraDockingControlBar& pane, LPCTSTR lpszCaption, UINT nID, DWORD dwSide)
    {
        pane.SetMinSize(CSize(40, 40));
        pane.EnableDocking(CBRS_ALIGN_ANY);
        return pane.Create(lpszCaption, this, CRect(0, 0, 160, 140), TRUE, nID, WS_CHILD | WS_VISIBLE | dwSide);
    }

    CZaraToolBar m_toolbar;
    CZaraDockingControlBar m_files, m_output, m_find;
    CZaraTasksPane m_tasks;
    CZaraOutlookBar m_outlook;
    CZaraOutlookBarPane m_outlookPage;
    CZaraReBar m_rebar;
    CZaraStatusBar m_status;
};


CString g_strBase;                        // "Software\ArdmoorFuzz\layout-N"
std::vector<StoredValue> g_values;

const LPCTSTR kSection = L"Layout";

CLayoutFrame* g_pFrame = nullptr;         // deletes itself with its window
int g_nCustomPages = 0;                   // the outlook bar's, after the save

BOOL MakeFrame()
{
    g_pFrame = new CLayoutFrame;
    if (g_pFrame->Make())
        return TRUE;
    if (g_pFrame->GetSafeHwnd() != nullptr)
        g_pFrame->DestroyWindow();
    else
        delete g_pFrame;
    g_pFrame = nullptr;
    return FALSE;
}

// Saves or loads the whole state as the program does at its end and start,
// then lays the frame out.
BOOL Workspace(bool bSave)
{
    CZaraWorkspace workspace;
    workspace.SetRegistryBase(kSection);
    const BOOL bDone = bSave ? workspace.SaveState(nullptr, &g_pFrame->Impl())
                             : workspace.LoadState(nullptr, &g_pFrame->Impl());
    g_pFrame->RecalcLayout();
    CWnd::DeleteTempMap();
    return bDone;
}

void SetUp()
{
    std::string why;
    if (!UseMemoryRegistry(why))
        std::printf("layout: the system's registry is used (%s)\n", why.c_str());
    g_strBase.Format(L"Software\\ArdmoorFuzz\\layout-%lu", ::GetCurrentProcessId());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, g_strBase);
    AfxGetApp()->SetRegistryKey(g_strBase.Mid(static_cast<int>(wcslen(L"Software\\"))));
    g_values.clear();
    if (!MakeFrame() || !Workspace(true)) {
        std::printf("layout: the frame saved nothing\n");
        return;
    }
    g_nCustomPages = g_pFrame->CustomPages();
    ListStoredValues(g_strBase, 0, g_values);
}

void TearDown()
{
    if (g_pFrame != nullptr)
        g_pFrame->DestroyWindow();
    g_pFrame = nullptr;
    CWnd::DeleteTempMap();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, g_strBase);
    UseSystemRegistry();
}

Outcome Run(const Bytes& input)
{
    if (g_pFrame == nullptr)
        return Outcome::Refused;
    const StoredValue* pValue = ApplyStoredValueInput(g_values, input);
    if (pValue == nullptr)
        return Outcome::Refused;
    const BOOL bLoaded = Workspace(false);
    // Back to the saved layout, so that the next input starts where this one did.
    RestoreStoredValue(*pValue);
    Workspace(false);
    if (g_pFrame->CustomPages() != g_nCustomPages) {
        // Pages no load takes away: a new frame, loaded as every other input finds it.
        g_pFrame->DestroyWindow();
        CWnd::DeleteTempMap();
        if (!MakeFrame())
            return Outcome::Refused;
        Workspace(false);
    }
    return bLoaded ? Outcome::Accepted : Outcome::Refused;
}

}  // namespace

void AddLayoutTargets(std::vector<Target>& targets)
{
    // Two loads of a frame with six bars for each input.
    targets.push_back(StoredValueTarget("layout", &g_values, SetUp, TearDown, Run, 10));
}

}  // namespace fuzz

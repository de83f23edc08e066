// The main window's stored layout, read back as a workspace reads it at
// start-up: the dock manager's image, every bar's state (toolbar buttons,
// docked, tabbed and floating panes, the tasks pane's pages, the outlook
// bar's custom pages), a rebar's bands and the frame's placement.
//
// A frame with those bars saves a valid state once. Its docking nests:
// three panes share one group at the left edge with their sliders, one of
// them the tabbed bar of two panes, and two panes float in one frame, so
// that the image holds a group's tree of nodes, inner sliders, a tabbed
// bar's record and a floating frame's tree. An input names one of the
// values that saving wrote, gives it a type and new bytes; the frame then
// loads the whole state with that one value changed; a state it takes is
// used (UseLoaded.h), saved and loaded again; then the frame loads the
// saved state again, each load followed by the messages it
// posted, as the program's message loop takes them. Every input starts
// from the same layout, so a failing input fails again on its own; the
// frame then has the windows it had after the saved state's first load
// (a load that leaves windows behind fails the input).

#include "FuzzTarget.h"
#include "MemoryRegistry.h"
#include "RegistryValues.h"
#include "UseLoaded.h"

#include "CZaraDockingControlBar.h"
#include "CZaraFrameWnd.h"
#include "CZaraMultiMiniFrameWnd.h"
#include "CZaraOutlookBar.h"
#include "CZaraOutlookBarPane.h"
#include "CZaraReBar.h"
#include "CZaraStatusBar.h"
#include "CZaraTasksPane.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarButton.h"
#include "CZaraWorkspace.h"
#include "ScopedRestore.h"
#include "ZaraDockingCursor.h"

#include <afxext.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

namespace fuzz {

namespace {

const UINT kToolbarId = AFX_IDW_TOOLBAR;
const UINT kFilesId = 0xE901, kOutputId = 0xE902, kFindId = 0xE903, kTasksId = 0xE904, kOutlookId = 0xE905;
// Past the outlook bar's page (kOutlookId + 1): a pane of the same id
// would be taken for it.
const UINT kClassesId = 0xE90A, kPropertiesId = 0xE90B, kWatchId = 0xE90C;
const UINT kRebarId = 0xE920, kFirstBandId = 0xE921;
const CSize kFrameSize(640, 480);

// Where the docking code finds the cursor while the frame is made: a pane
// dropped into a floating frame lands beside the pane under it.
CPoint g_ptCursor;

class CLayoutFrame : public CZaraFrameWnd {
public:
    BOOL Make()
    {
        if (!Create(nullptr, L"ard_fuzz layout", WS_OVERLAPPEDWINDOW, CRect(CPoint(0, 0), kFrameSize)))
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

        if (!MakePane(m_files, L"Files", kFilesId, CBRS_LEFT) || !MakePane(m_find, L"Find", kFindId, CBRS_LEFT) ||
            !MakePane(m_classes, L"Classes", kClassesId, CBRS_LEFT) ||
            !MakePane(m_properties, L"Properties", kPropertiesId, CBRS_LEFT) ||
            !MakePane(m_output, L"Output", kOutputId, CBRS_BOTTOM) || !MakePane(m_watch, L"Watch", kWatchId, CBRS_BOTTOM))
            return FALSE;
        // One group at the left edge: files above classes and properties
        // side by side, find a tab beside files.
        if (!m_files.DockToFrameWindow(CBRS_ALIGN_LEFT) || !m_classes.DockToWindow(&m_files, CBRS_ALIGN_BOTTOM) ||
            !m_properties.DockToWindow(&m_classes, CBRS_ALIGN_RIGHT) ||
            m_find.AttachToTabWnd(&m_files, 0, TRUE) == nullptr)
            return FALSE;
        // One floating frame: output with watch beside it.
        m_output.DockToFrameWindow(CBRS_ALIGN_BOTTOM);
        if (!m_output.FloatControlBar(CRect(300, 200, 560, 320)) || !DropBeside(m_watch, m_output))
            return FALSE;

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

    // Panes float with others in one frame.
    BOOL MakePane(CZaraDockingControlBar& pane, LPCTSTR lpszCaption, UINT nID, DWORD dwSide)
    {
        pane.SetMinSize(CSize(40, 40));
        pane.EnableDocking(CBRS_ALIGN_ANY);
        return pane.Create(lpszCaption, this, CRect(0, 0, 160, 140), TRUE, nID,
                           WS_CHILD | WS_VISIBLE | dwSide | CBRS_FLOAT_MULTI);
    }

    // The pane dropped at the right edge of the floating target, as the
    // user drops it there.
    static BOOL DropBeside(CZaraDockingControlBar& pane, CZaraDockingControlBar& target)
    {
        CZaraMultiMiniFrameWnd* pFrame = DYNAMIC_DOWNCAST(CZaraMultiMiniFrameWnd, target.GetParentMiniFrame());
        if (pFrame == nullptr)
            return FALSE;
        zara::DockingCursorSeam seam;
        seam.pfnGetCursorPos = [](POINT* pPoint) -> BOOL {
            *pPoint = g_ptCursor;
            return TRUE;
        };
        seam.pfnSetCursorPos = [](int x, int y) -> BOOL {
            g_ptCursor = CPoint(x, y);
            return TRUE;
        };
        const ScopedRestore restore([] { zara::SetDockingCursorSeam(zara::DockingCursorSeam()); });
        zara::SetDockingCursorSeam(seam);
        CRect rect;
        target.GetWindowRect(rect);
        g_ptCursor = CPoint(rect.right - 5, rect.CenterPoint().y);
        pFrame->DockBarAtTarget(&pane);
        return pane.GetParentMiniFrame() == pFrame;
    }

    CZaraToolBar m_toolbar;
    CZaraDockingControlBar m_files, m_find, m_classes, m_properties, m_output, m_watch;
    CZaraTasksPane m_tasks;
    CZaraOutlookBar m_outlook;
    CZaraOutlookBarPane m_outlookPage;
    CZaraReBar m_rebar;
    CZaraStatusBar m_status;
};


CString g_strBase;                        // "Software\ArdmoorFuzz\layout-N"
std::vector<StoredValue> g_values;

const LPCTSTR kSection = L"Layout";
// More than a load posts; a message that posts itself again ends there.
const int kPostedMessages = 1000;

CLayoutFrame* g_pFrame = nullptr;         // deletes itself with its window
int g_nCustomPages = 0;                   // the outlook bar's, after the save
int g_nWindows = 0;                       // the thread's, after the first load
CRect g_rectFrame;                        // the frame's, after the first load

BOOL CALLBACK CountChild(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hWnd, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    ::EnumChildWindows(hWnd, &CountChild, lParam);
    return TRUE;
}

// The windows of this thread, children included.
int CountWindows()
{
    int nCount = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountTopLevel, reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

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
    // The messages the load posted, as the program's loop takes them: a
    // floating frame a pane left goes when its posted check arrives.
    MSG msg;
    for (int i = 0; i < kPostedMessages && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE); ++i)
        ::DispatchMessageW(&msg);
    CWnd::DeleteTempMap();
    return bDone;
}

// The saved state loaded, the frame hidden again: the load shows it (the
// stored placement's show command), and the next input's load, made into a
// shown frame, would paint every window once more before its uses do.
void Restore()
{
    RestoreStoredValues(g_strBase, g_values);
    Workspace(false);
    g_pFrame->ShowWindow(SW_HIDE);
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
    // What every input comes back to: the saved state loaded. The frame is
    // shown only while it is used: a load into a shown one repaints every
    // window at once (the look's redraw of all), the uses paint it anyway,
    // and the paints of the restoring load would show the same state each time.
    Restore();
    g_nWindows = CountWindows();
    g_pFrame->GetWindowRect(g_rectFrame);
}

// After an input: the frame has the windows and the place the saved state
// gave it.
std::string CheckWindows(bool /*bFailed*/)
{
    if (g_pFrame == nullptr || g_values.empty())
        return std::string();
    const int nWindows = CountWindows();
    char why[128];
    if (nWindows != g_nWindows) {
        std::snprintf(why, sizeof(why), "the frame's windows went from %d to %d", g_nWindows, nWindows);
        return why;
    }
    CRect rect;
    g_pFrame->GetWindowRect(rect);
    if (rect == g_rectFrame)
        return std::string();
    std::snprintf(why, sizeof(why), "the frame went from (%ld,%ld)-(%ld,%ld) to (%ld,%ld)-(%ld,%ld)", g_rectFrame.left,
                  g_rectFrame.top, g_rectFrame.right, g_rectFrame.bottom, rect.left, rect.top, rect.right, rect.bottom);
    return why;
}

void TearDown()
{
    if (g_pFrame != nullptr)
        g_pFrame->DestroyWindow();
    g_pFrame = nullptr;
    CWnd::DeleteTempMap();
    DropWindowPrint();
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
    if (bLoaded) {
        // Used as the program's user does, saved and loaded again.
        Loaded loaded = WindowUse(*g_pFrame);
        loaded.save = [] { return Workspace(true) != FALSE; };
        // Loaded again as at the next start, into the frame before it shows.
        loaded.load = [] {
            g_pFrame->ShowWindow(SW_HIDE);
            return Workspace(false) != FALSE;
        };
        UseLoaded(loaded);
        g_pFrame->ShowWindow(SW_HIDE);
    }
    // Back to the saved layout, so that the next input starts where this one
    // did (its placement too: the uses' sizes go).
    Restore();
    if (g_pFrame->CustomPages() != g_nCustomPages) {
        // Pages no load takes away: a new frame, loaded as every other input finds it.
        g_pFrame->DestroyWindow();
        CWnd::DeleteTempMap();
        if (!MakeFrame())
            return Outcome::Refused;
        Restore();
    }
    return bLoaded ? Outcome::Accepted : Outcome::Refused;
}

}  // namespace

void AddLayoutTargets(std::vector<Target>& targets)
{
    // Two loads of a frame with six bars for each input.
    targets.push_back(StoredValueTarget("layout", &g_values, SetUp, TearDown, Run, 10));
    targets.back().check = CheckWindows;
}

}  // namespace fuzz

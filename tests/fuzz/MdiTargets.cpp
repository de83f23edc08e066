// The MDI client area's stored arrangement (plain, tabbed and grouped
// documents, the groups' sizes and tab settings), read back as the program
// reopens its documents at start-up.
//
// A frame with four documents saves each arrangement once under an index
// of its own; an input changes one of the values saved and the frame's
// client area loads that index, reopening documents through the frame.
// Each index keeps the frame's placement too, which the load applies to
// the frame. Making a frame costs more than the load itself, so one frame
// serves every input: after each load its documents are closed, tabs and
// groups switched off, the frame put back where it was made and what those
// leave (spare groups, the orientation, the restored-document list, the
// group sizes) undone. A snapshot of all the
// load can change proves the reset: the reset frame must read the same as
// a fresh one after the first inputs, every kCheckEvery-th and any failing
// input, or the run fails. --fresh-frames makes a frame for each input.

#include "FuzzTarget.h"
#include "MdiSnapshot.h"
#include "MemoryRegistry.h"
#include "RegistryValues.h"
#include "ScopedRestore.h"
#include "UseLoaded.h"

#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraTabWnd.h"

#include <string>

namespace fuzz {

namespace {

// A child standing for a document of a given name.
class CDocChild : public CZaraMDIChildWnd {
public:
    CString GetRestoreName(CObject** ppState) override
    {
        if (ppState != nullptr)
            *ppState = nullptr;
        return m_strName;
    }
    CString m_strName;
};

class CMdiFrame : public CZaraMDIFrameWnd {
public:
    BOOL Make() { return Create(nullptr, L"ard_fuzz mdi", WS_OVERLAPPEDWINDOW, CRect(20, 20, 620, 470)); }

    CDocChild* Open(LPCTSTR lpszName)
    {
        auto* pChild = new CDocChild;  // deletes itself with its window
        pChild->m_strName = lpszName;
        if (!pChild->Create(nullptr, lpszName, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 160),
                            this))
            return nullptr;
        return pChild;
    }
    // Stored names are the input's: any of them opens a document.
    CZaraMDIChildWnd* OpenDocumentWindow(LPCTSTR lpcszDocName, CObject*) override { return Open(lpcszDocName); }
    CZaraMDIChildWnd* OpenAnotherView(LPCTSTR lpcszDocName, CObject*) override { return Open(lpcszDocName); }
    CZaraMainClientAreaWnd& Client() { return m_clientArea; }
};

enum Arrangement { kPlain, kTabbed, kGrouped, kArrangements };

CString g_strProfile;                     // "Software\ArdmoorFuzz\mdi-N\"
CMdiFrame* g_pFrame = nullptr;            // deletes itself with its window
std::vector<StoredValue> g_values;

// The reuse check: every load among the first kCheckFirst, then one in
// kCheckEvery (a fresh frame for the comparison costs about two loads).
const unsigned long long kCheckFirst = 20;
const unsigned long long kCheckEvery = 200;
unsigned long long g_nLoads = 0;          // loads into the reused frame
unsigned long long g_nChecked = 0;        // of them compared with a fresh frame
unsigned long long g_nLastChecked = 0;
bool g_bResetDue = false;                 // a load ran since the last reset
MdiFreshValues g_fresh;                   // what the reset brings back
WINDOWPLACEMENT g_freshPlacement = {};    // the frame's, as it was made

void OpenDocuments()
{
    for (LPCTSTR psz : {L"a.txt", L"b.txt", L"a.txt", L"c.txt"})
        g_pFrame->Open(psz);
}

// Every document window closed and the client area in plain mode, so that
// each arrangement saved at set-up starts from none.
void CloseAll()
{
    CZaraMainClientAreaWnd& client = g_pFrame->Client();
    client.CloseChildren(nullptr);
    client.EnableGroupedMode(FALSE, CZaraMDITabSettings());
    client.EnableTabbedMode(FALSE, CZaraMDITabSettings());
    std::vector<HWND> children;
    for (HWND hwnd = ::GetWindow(client.GetSafeHwnd(), GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT))
        if (DYNAMIC_DOWNCAST(CZaraMDIChildWnd, CWnd::FromHandlePermanent(hwnd)) != nullptr)
            children.push_back(hwnd);
    for (HWND hwnd : children)
        ::SendMessageW(client.GetSafeHwnd(), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
}

void Arrange(int nArrangement)
{
    CloseAll();
    CZaraMainClientAreaWnd& client = g_pFrame->Client();
    OpenDocuments();
    if (nArrangement == kTabbed) {
        client.EnableTabbedMode(TRUE, CZaraMDITabSettings());
        client.GetTabWnd().SetActiveTab(2);
    } else if (nArrangement == kGrouped) {
        CZaraMDITabSettings settings;
        settings.nLocation = 0;
        client.EnableGroupedMode(TRUE, settings);
        CZaraTabWnd* pFirst = client.GetGroups().IsEmpty() ? nullptr : client.GetGroups().GetHead();
        if (pFirst != nullptr) {
            CRect rect;
            pFirst->GetWindowRect(rect);
            rect.left = rect.right - rect.Width() / 3;
            if (CZaraTabWnd* pSecond = client.CreateGroupAfter(pFirst, rect, TRUE))
                client.MoveChildToGroup(pFirst, pSecond, -1);
        }
    }
}

CMdiFrame* NewFrame()
{
    auto* pFrame = new CMdiFrame;
    if (pFrame->Make()) {
        pFrame->ShowWindow(SW_SHOWNA);
        return pFrame;
    }
    delete pFrame;
    return nullptr;
}

BOOL MakeFrame()
{
    g_pFrame = NewFrame();
    if (g_pFrame == nullptr)
        return FALSE;
    g_fresh = ReadMdiFreshValues(g_pFrame->Client());
    g_freshPlacement.length = sizeof(g_freshPlacement);
    g_pFrame->GetWindowPlacement(&g_freshPlacement);
    return TRUE;
}

// The used frame as a fresh one: what the program does when it closes
// every document and resets the layout, then the leftovers no public
// operation undoes. Messages the load posted go unhandled, as they did
// when the frame was destroyed after each input.
void ResetFrame()
{
    MSG msg;
    while (::PeekMessageW(&msg, g_pFrame->GetSafeHwnd(), 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) {
    }
    CloseAll();
    // The stored placement may have moved, sized or maximised the frame;
    // a fresh one is shown without activation.
    WINDOWPLACEMENT wp = g_freshPlacement;
    wp.showCmd = SW_SHOWNOACTIVATE;
    g_pFrame->SetWindowPlacement(&wp);
    CZaraMainClientAreaWnd& client = g_pFrame->Client();
    // Tabs or groups switched off with no document open leave the client
    // area without its edge: it may change only while a document with a
    // caption is active, and a fresh client area has it.
    if (g_fresh.bClientEdge && (client.GetExStyle() & WS_EX_CLIENTEDGE) == 0) {
        if (CDocChild* pChild = g_pFrame->Open(L"")) {
            client.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
            client.SendMessage(WM_MDIDESTROY, reinterpret_cast<WPARAM>(pChild->GetSafeHwnd()));
        }
    }
    ResetMdiLeftovers(client, g_fresh);
    // A fresh frame is shown without activation: the focus a load gave a
    // document went with the frame when it was destroyed after each input.
    const HWND hwndFocus = ::GetFocus();
    if (hwndFocus != nullptr && (hwndFocus == g_pFrame->GetSafeHwnd() || ::IsChild(g_pFrame->GetSafeHwnd(), hwndFocus)))
        ::SetFocus(nullptr);
    // Left unpainted: a fresh frame meets its load unpainted too.
    g_pFrame->RecalcLayout();
    g_bResetDue = false;
}

// After an input: the reused frame compared with a fresh one when due.
std::string CheckReuse(bool bFailed)
{
    if (g_bFreshFrames || g_pFrame == nullptr || g_nLoads == g_nLastChecked)
        return std::string();
    if (g_bResetDue)
        ResetFrame();  // the load stopped part way
    if (!bFailed && g_nLoads > kCheckFirst && g_nLoads % kCheckEvery != 0)
        return std::string();
    g_nLastChecked = g_nLoads;
    ++g_nChecked;
    const MdiFields reset = SnapshotMdi(*g_pFrame, g_pFrame->Client());
    CMdiFrame* pFresh = NewFrame();
    if (pFresh == nullptr)
        return "no fresh frame to compare the reused one with";
    const MdiFields fresh = SnapshotMdi(*pFresh, pFresh->Client());
    pFresh->DestroyWindow();
    CWnd::DeleteTempMap();
    return CompareMdi(fresh, reset);
}

void DestroyFrame()
{
    if (g_pFrame != nullptr)
        g_pFrame->DestroyWindow();
    g_pFrame = nullptr;
    CWnd::DeleteTempMap();
}

void SetUp()
{
    std::string why;
    if (!UseMemoryRegistry(why))
        std::printf("mdi: the system's registry is used (%s)\n", why.c_str());
    g_strProfile.Format(L"Software\\ArdmoorFuzz\\mdi-%lu\\", ::GetCurrentProcessId());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, g_strProfile.Left(g_strProfile.GetLength() - 1));
    g_values.clear();
    if (!MakeFrame()) {
        std::printf("mdi: no frame\n");
        return;
    }
    for (int n = 0; n < kArrangements; ++n) {
        Arrange(n);
        g_pFrame->Client().SaveState(g_strProfile, n, TRUE);
    }
    DestroyFrame();
    for (int n = 0; n < kArrangements; ++n) {
        CString strKey;
        strKey.Format(L"%sMDIClientArea-%d", static_cast<LPCTSTR>(g_strProfile), n);
        ListStoredValues(strKey, static_cast<size_t>(n), g_values);
    }
    RestoreStoredValues(g_strProfile.Left(g_strProfile.GetLength() - 1), g_values);
    if (g_values.empty())
        std::printf("mdi: the client area saved nothing\n");
}

void TearDown()
{
    if (!g_bFreshFrames && g_nLoads != 0)
        std::printf("mdi: one frame served %llu loads; %llu of them compared with a fresh frame (the first %llu, "
                    "every %llu-th, every failing one)\n",
                    g_nLoads, g_nChecked, kCheckFirst, kCheckEvery);
    g_nLoads = g_nChecked = g_nLastChecked = 0;
    DestroyFrame();
    DropWindowPrint();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, g_strProfile.Left(g_strProfile.GetLength() - 1));
    UseSystemRegistry();
}

Outcome Run(const Bytes& input)
{
    const StoredValue* pValue = ApplyStoredValueInput(g_values, input);
    if (pValue == nullptr)
        return Outcome::Refused;
    BOOL bLoaded = FALSE;
    if (g_pFrame != nullptr || MakeFrame()) {
        g_bResetDue = true;
        if (!g_bFreshFrames)
            ++g_nLoads;
        bLoaded = g_pFrame->Client().LoadState(g_strProfile, static_cast<int>(pValue->reader), TRUE);
        g_pFrame->RecalcLayout();
        // What the program's message loop would paint next: every window
        // the load left with an area to repaint.
        g_pFrame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        if (bLoaded) {
            // The documents' layout used, saved and loaded again.
            const int nArrangement = static_cast<int>(pValue->reader);
            Loaded loaded = WindowUse(*g_pFrame);
            loaded.save = [nArrangement] { return g_pFrame->Client().SaveState(g_strProfile, nArrangement, TRUE) != FALSE; };
            loaded.load = [nArrangement] {
                const BOOL bAgain = g_pFrame->Client().LoadState(g_strProfile, nArrangement, TRUE);
                g_pFrame->RecalcLayout();
                return bAgain != FALSE;
            };
            const ScopedRestore restore([] { RestoreStoredValues(g_strProfile.Left(g_strProfile.GetLength() - 1), g_values); });
            UseLoaded(loaded);
        }
        if (g_bFreshFrames) {
            DestroyFrame();
        } else {
            ResetFrame();
        }
    }
    RestoreStoredValue(*pValue);
    return bLoaded ? Outcome::Accepted : Outcome::Refused;
}

}  // namespace

void AddMdiTargets(std::vector<Target>& targets)
{
    // One frame loaded and reset for every input (--fresh-frames: one each).
    targets.push_back(StoredValueTarget("mdi", &g_values, SetUp, TearDown, Run, 10));
    targets.back().check = CheckReuse;
}

}  // namespace fuzz

// The MDI client area's stored arrangement (plain, tabbed and grouped
// documents, the groups' sizes and tab settings), read back as the program
// reopens its documents at start-up.
//
// A frame with four documents saves each arrangement once under an index
// of its own; an input changes one of the values saved and a new frame's
// client area loads that index, reopening documents through the frame.
// (One frame loading arrangement after arrangement would keep the groups it
// removed as spares, so each input has a frame of its own.)

#include "FuzzTarget.h"
#include "MemoryRegistry.h"
#include "RegistryValues.h"

#include "CZaraMDIChildWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraTabWnd.h"

namespace fuzz {

namespace {

// A child standing for a document of a given name.
class CDocChild : public CZaraMDIChildWnd {
public:
    CString GetRestoreName() override { return m_strName; }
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

BOOL MakeFrame()
{
    g_pFrame = new CMdiFrame;
    if (g_pFrame->Make()) {
        g_pFrame->ShowWindow(SW_SHOWNA);
        return TRUE;
    }
    delete g_pFrame;
    g_pFrame = nullptr;
    return FALSE;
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
        g_pFrame->Client().SaveState(g_strProfile, n, FALSE);
    }
    DestroyFrame();
    for (int n = 0; n < kArrangements; ++n) {
        CString strKey;
        strKey.Format(L"%sMDIClientArea-%d", static_cast<LPCTSTR>(g_strProfile), n);
        ListStoredValues(strKey, static_cast<size_t>(n), g_values);
    }
    if (g_values.empty())
        std::printf("mdi: the client area saved nothing\n");
}

void TearDown()
{
    DestroyFrame();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, g_strProfile.Left(g_strProfile.GetLength() - 1));
    UseSystemRegistry();
}

Outcome Run(const Bytes& input)
{
    const StoredValue* pValue = ApplyStoredValueInput(g_values, input);
    if (pValue == nullptr)
        return Outcome::Refused;
    BOOL bLoaded = FALSE;
    if (MakeFrame()) {
        bLoaded = g_pFrame->Client().LoadState(g_strProfile, static_cast<int>(pValue->reader), FALSE);
        g_pFrame->RecalcLayout();
        // What the program's message loop would paint next: every window
        // the load left with an area to repaint.
        g_pFrame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        DestroyFrame();
    }
    RestoreStoredValue(*pValue);
    return bLoaded ? Outcome::Accepted : Outcome::Refused;
}

}  // namespace

void AddMdiTargets(std::vector<Target>& targets)
{
    // A frame made, loaded and destroyed for each input.
    targets.push_back(StoredValueTarget("mdi", &g_values, SetUp, TearDown, Run, 10));
}

}  // namespace fuzz

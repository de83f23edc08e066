// Registry values read through the registry seam (RegistryAccessor and
// CZaraRegistry): every typed read of the registry object, and the state
// the library's parts load: toolbar parameters, the mouse, command and
// keyboard managers, a grid's columns, an application bar's side and sizes;
// and, as a target of its own (a bar window is made for each input), an
// outlook bar's state and custom pages.
//
// Each reader first saves a valid state; an input names one of the values
// that saving wrote, gives it a type and new bytes, and the reader loads
// with that one value changed. The value is put back afterwards.

#include "FuzzTarget.h"

#include "CZaraAppBarWnd.h"
#include "CZaraCommandManager.h"
#include "CZaraKeyboardManager.h"
#include "CZaraMouseManager.h"
#include "CZaraOutlookBar.h"
#include "CZaraRegistry.h"
#include "CZaraStatusBar.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarButton.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "GridHost.h"
#include "MemoryRegistry.h"
#include "RegistryAccessor.h"
#include "RegistryValues.h"
#include "ScopedRestore.h"
#include "UseLoaded.h"

#include <afxtempl.h>

#include <functional>

namespace fuzz {

namespace {

struct Reader {
    const wchar_t* root;                 // below the process's key
    std::function<void(const CString&)> save;
    std::function<BOOL(const CString&)> load;
    // Where the values are when the reader keeps them elsewhere (below the
    // application's key); empty: below the root.
    std::function<CString()> where;
    // The key its values were listed from, and they (SetUp's).
    CString listed;
    std::vector<StoredValue> values;
};


CString g_strBase;                        // "Software\ArdmoorFuzz\process-N"
std::vector<Reader> g_readers;
std::vector<StoredValue> g_values;

const wchar_t* const kPlainNames[] = {L"Object",     L"List",       L"Bytes",      L"Rect",       L"Point",
                                      L"ByteArray",  L"WordArray",  L"DWordArray", L"StringArray",
                                      L"StringList", L"String",     L"Double",     L"DWord",      L"Int"};

void SavePlain(const CString& strKey)
{
    CZaraRegistry reg;
    if (!reg.CreateKey(strKey))
        return;
    CZaraToolbarButton button(7, 2, L"Seven");
    reg.Write(L"Object", &button);
    CZaraToolbarButton other(8, 3, L"Eight");
    CObList list;
    list.AddTail(&button);
    list.AddTail(&other);
    reg.Write(L"List", list);
    const BYTE raw[] = {1, 2, 3, 4, 5};
    reg.Write(L"Bytes", raw, sizeof(raw));
    reg.Write(L"Rect", CRect(1, 2, 300, 400));
    reg.Write(L"Point", CPoint(-5, 7));
    CByteArray bytes;
    bytes.Add(9);
    reg.Write(L"ByteArray", bytes);
    CWordArray words;
    words.Add(1);
    words.Add(65535);
    reg.Write(L"WordArray", words);
    CDWordArray dwords;
    dwords.Add(0x12345678);
    reg.Write(L"DWordArray", dwords);
    CStringArray strings;
    strings.Add(L"one");
    strings.Add(L"");
    reg.Write(L"StringArray", strings);
    CStringList stringList;
    stringList.AddTail(L"first");
    reg.Write(L"StringList", stringList);
    reg.Write(L"String", L"text");
    reg.Write(L"Double", 2.5);
    reg.Write(L"DWord", static_cast<DWORD>(17));
    reg.Write(L"Int", -3);
}

BOOL LoadPlain(const CString& strKey)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    BOOL bAll = TRUE;
    CObject* pObject = nullptr;
    bAll &= reg.Read(L"Object", pObject, RUNTIME_CLASS(CZaraToolbarButton));
    delete pObject;
    CObList list;
    bAll &= reg.Read(L"List", list, RUNTIME_CLASS(CZaraToolbarButton));
    while (!list.IsEmpty())
        delete list.RemoveHead();
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    bAll &= reg.Read(L"Bytes", &pData, &nBytes);
    delete[] pData;
    CRect rect;
    bAll &= reg.Read(L"Rect", rect);
    CPoint point;
    bAll &= reg.Read(L"Point", point);
    CByteArray bytes;
    bAll &= reg.Read(L"ByteArray", bytes);
    CWordArray words;
    bAll &= reg.Read(L"WordArray", words);
    CDWordArray dwords;
    bAll &= reg.Read(L"DWordArray", dwords);
    CStringArray strings;
    bAll &= reg.Read(L"StringArray", strings);
    CStringList stringList;
    bAll &= reg.Read(L"StringList", stringList);
    CString str;
    bAll &= reg.Read(L"String", str);
    double dbl = 0;
    bAll &= reg.Read(L"Double", dbl);
    DWORD dw = 0;
    bAll &= reg.Read(L"DWord", dw);
    int n = 0;
    bAll &= reg.Read(L"Int", n);
    return bAll;
}

void SaveMouse(const CString& strKey)
{
    CZaraMouseManager* pOld = g_pMouseManager;
    {
        CZaraMouseManager manager;
        manager.AddView(1, L"Grid");
        manager.SetViewCommand(1, 32800);
        manager.SaveState(strKey);
    }
    g_pMouseManager = pOld;
}

BOOL LoadMouse(const CString& strKey)
{
    CZaraMouseManager* pOld = g_pMouseManager;
    BOOL bLoaded;
    {
        CZaraMouseManager manager;
        manager.AddView(1, L"Grid");
        bLoaded = manager.LoadState(strKey);
    }
    g_pMouseManager = pOld;
    return bLoaded;
}

void SaveCommands(const CString& strKey)
{
    CZaraCommandManager& manager = *CZaraCommandManager::GetInstance();
    manager.EnableMenuItemImage(32800, FALSE);
    manager.EnableMenuItemImage(32801, TRUE, 3);
    manager.SaveState(strKey);
    manager.ResetAll();
}

BOOL LoadCommands(const CString& strKey)
{
    // The one manager of the process: what a load merged is dropped again.
    CZaraCommandManager& manager = *CZaraCommandManager::GetInstance();
    const BOOL bLoaded = manager.LoadState(strKey);
    manager.ResetAll();
    return bLoaded;
}

void SaveGrid(const CString&)
{
    CZaraGridCtrl& grid = GridHost::Get().Grid();
    grid.SetSortColumn(2, FALSE);
    grid.InsertGroupColumn(0, 1);
    grid.GetColumnsInfo().SetColumnWidth(0, 120);
    grid.SaveState(L"Fuzz", 1);
}

BOOL LoadGrid(const CString&)
{
    CZaraGridCtrl& grid = GridHost::Get().Grid();
    if (!grid.LoadState(L"Fuzz", 1))
        return FALSE;
    // The columns it took, used, saved and loaded again.
    Loaded loaded = WindowUse(grid);
    loaded.save = [&grid] { return grid.SaveState(L"Fuzz", 1) != FALSE; };
    loaded.load = [&grid] { return grid.LoadState(L"Fuzz", 1) != FALSE; };
    UseLoaded(loaded);
    return TRUE;
}

// ---- user tools: the list of tools with their commands and arguments

void SaveTools(const CString& strKey)
{
    CZaraUserToolsManager manager(32899, 32900, 32909);
    const wchar_t* const labels[] = {L"Notepad", L"Folder"};
    for (const wchar_t* label : labels) {
        CZaraUserTool* pTool = manager.CreateNewTool();
        if (pTool == nullptr)
            return;
        pTool->m_strName = label;
        pTool->SetCommand(L"notepad.exe");
        pTool->m_strArgs = L"$(FilePath)";
        pTool->m_strInitDir = L"$(FileDir)";
    }
    manager.SaveState(strKey);
}

BOOL LoadTools(const CString& strKey)
{
    CZaraUserToolsManager manager(32899, 32900, 32909);
    return manager.LoadState(strKey);
}

// ---- keyboard: a frame's accelerator table, shortcut texts shown from it

const ACCEL kAccels[] = {{FVIRTKEY | FCONTROL, 'S', 32810}, {FVIRTKEY | FCONTROL | FSHIFT, 'K', 32811},
                         {FVIRTKEY | FALT, VK_F4, 32812}};
CFrameWnd* g_pKeyFrame = nullptr;        // never created: only its table is used
CZaraKeyboardManager* g_pKeyboard = nullptr;

void ResetKeyFrame()
{
    if (g_pKeyFrame->m_hAccelTable != nullptr)
        ::DestroyAcceleratorTable(g_pKeyFrame->m_hAccelTable);
    g_pKeyFrame->m_hAccelTable = ::CreateAcceleratorTableW(const_cast<ACCEL*>(kAccels), _countof(kAccels));
}

void SaveKeyboard(const CString& strKey)
{
    g_pKeyFrame = new CFrameWnd;
    g_pKeyboard = new CZaraKeyboardManager;
    ResetKeyFrame();
    g_pKeyboard->SaveState(strKey, g_pKeyFrame);
}

BOOL LoadKeyboard(const CString& strKey)
{
    ResetKeyFrame();
    g_pKeyboard->LoadState(strKey, g_pKeyFrame);
    CZaraKeyboardManager::CacheAccelTable(TRUE, g_pKeyFrame->m_hAccelTable);
    BOOL bAny = FALSE;
    for (const ACCEL& accel : kAccels) {
        CString str;
        bAny |= CZaraKeyboardManager::GetKeysText(accel.cmd, str, g_pKeyFrame, TRUE);
    }
    CZaraKeyboardManager::CleanUp();
    return bAny;
}

void ReleaseKeyboard()
{
    if (g_pKeyFrame != nullptr && g_pKeyFrame->m_hAccelTable != nullptr)
        ::DestroyAcceleratorTable(g_pKeyFrame->m_hAccelTable);
    delete g_pKeyFrame;
    g_pKeyFrame = nullptr;
    delete g_pKeyboard;
    g_pKeyboard = nullptr;
}

void SaveAppBar(const CString& strKey)
{
    CZaraAppBarWnd bar;
    bar.m_nSide = ABE_LEFT;
    bar.m_rectFloat.SetRect(40, 50, 240, 200);
    bar.SaveState(strKey, 0);
}

BOOL LoadAppBar(const CString& strKey)
{
    // A bar of the side edges: a stored top or bottom is not its to take.
    CZaraAppBarWnd bar;
    bar.m_dwAllowedOptions = CZaraAppBarWnd::AllowDockLeftRight | CZaraAppBarWnd::AllowFloat;
    return bar.LoadState(strKey, 0);
}

// ---- the outlook bar (a target of its own)

CString g_strOutlookKey;                  // "Software\ArdmoorFuzz\outlook-N\"
// As the program's frame, with a status bar: a bar's prompt finds it at
// once, where a frame without one is searched through, window by window.
class COutlookFrame : public CFrameWnd {
public:
    BOOL Make()
    {
        static const UINT kIndicators[] = {ID_SEPARATOR};
        return Create(nullptr, L"ard_fuzz outlook", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 500)) &&
               m_status.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) &&
               m_status.SetIndicators(kIndicators, 1);
    }

private:
    CZaraStatusBar m_status;
};

COutlookFrame* g_pOutlookFrame = nullptr; // deletes itself with its window
std::vector<StoredValue> g_outlookValues;
CZaraOutlookBar::DataVersionFn g_pfnOutlookVersion = nullptr;

// Data of a version that stores the large-button count.
int OutlookDataVersion()
{
    return 0x70001;
}

// An outlook bar in the target's frame, made for each load: every stored
// custom page becomes a window of the bar, and the bar keeps them.
class OutlookHost {
public:
    OutlookHost()
    {
        // The id as a UINT: an int there picks the docking pane's overload,
        // whose fourth parameter is the gripper flag, and the bar is made
        // with no window style at all.
        const UINT nID = 0xE800;
        if (g_pOutlookFrame != nullptr &&
            !m_bar.Create(L"Shortcuts", g_pOutlookFrame, CRect(0, 0, 200, 400), nID,
                          WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0))
            std::printf("outlook-state: no outlook bar\n");
    }
    ~OutlookHost()
    {
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    OutlookHost(const OutlookHost&) = delete;
    OutlookHost& operator=(const OutlookHost&) = delete;
    CZaraOutlookBar* Bar() { return m_bar.GetSafeHwnd() != nullptr ? &m_bar : nullptr; }

private:
    CZaraOutlookBar m_bar;
};

// The frame shown and the bar with all its windows painted, as the first
// paint after a load does with the pages.
void ShowAndPaint(CZaraOutlookBar& bar)
{
    g_pOutlookFrame->ShowWindow(SW_SHOWNA);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void SetUpOutlook()
{
    // Each load reads the bar's and every page's values: from memory, not
    // through the Wine server.
    std::string why;
    if (!UseMemoryRegistry(why))
        std::printf("outlook-state: the system's registry is used (%s)\n", why.c_str());
    g_pfnOutlookVersion = CZaraOutlookBar::s_pfnDataVersion;
    CZaraOutlookBar::s_pfnDataVersion = OutlookDataVersion;
    g_strOutlookKey.Format(L"Software\\ArdmoorFuzz\\outlook-%lu\\", ::GetCurrentProcessId());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, g_strOutlookKey.Left(g_strOutlookKey.GetLength() - 1));
    g_outlookValues.clear();
    g_pOutlookFrame = new COutlookFrame;
    if (!g_pOutlookFrame->Make()) {
        if (g_pOutlookFrame->GetSafeHwnd() != nullptr)
            g_pOutlookFrame->DestroyWindow();
        else
            delete g_pOutlookFrame;
        g_pOutlookFrame = nullptr;
        std::printf("outlook-state: no frame\n");
        return;
    }
    // Hidden while a bar is made and loaded, as the program makes and loads
    // its bars before it shows the frame: the paint after the load then
    // paints them once, where a shown frame painted each window as it came
    // and again for each change the load made.
    // Two custom pages, as a user adds them, taken in and saved by the bar
    // with the bar's own state and each page's.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << 2 << 301 << CString(L"Notes") << 302 << CString(L"Mail") << 1;
    }
    const UINT nBytes = static_cast<UINT>(file.GetLength());
    BYTE* pData = file.Detach();
    {
        CZaraRegistry reg;
        if (reg.CreateKey(g_strOutlookKey + L"DAROOutlookBar-0"))
            reg.Write(L"DAROOutlookCustomPages", pData, nBytes);
    }
    free(pData);
    {
        OutlookHost host;
        CZaraOutlookBar* pBar = host.Bar();
        if (pBar == nullptr)
            return;
        if (!pBar->LoadState(g_strOutlookKey, 0) || pBar->GetCustomPagesCount() != 2)
            std::printf("outlook-state: the bar took no custom pages\n");
        pBar->SaveState(g_strOutlookKey, 0);
    }
    ListStoredValues(g_strOutlookKey.Left(g_strOutlookKey.GetLength() - 1), 0, g_outlookValues);
    RestoreStoredValues(g_strOutlookKey.Left(g_strOutlookKey.GetLength() - 1), g_outlookValues);
    if (g_outlookValues.empty())
        std::printf("outlook-state: nothing saved\n");
}

void TearDownOutlook()
{
    if (g_pOutlookFrame != nullptr)
        g_pOutlookFrame->DestroyWindow();
    g_pOutlookFrame = nullptr;
    CWnd::DeleteTempMap();
    DropWindowPrint();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, g_strOutlookKey.Left(g_strOutlookKey.GetLength() - 1));
    UseSystemRegistry();
    CZaraOutlookBar::s_pfnDataVersion = g_pfnOutlookVersion;
}

Outcome RunOutlook(const Bytes& input)
{
    const StoredValue* pValue = ApplyStoredValueInput(g_outlookValues, input);
    if (pValue == nullptr)
        return Outcome::Refused;
    BOOL bLoaded = FALSE;
    {
        // What the save wrote goes, whatever the uses did.
        const ScopedRestore restore([] {
            RestoreStoredValues(g_strOutlookKey.Left(g_strOutlookKey.GetLength() - 1), g_outlookValues);
        });
        OutlookHost host;
        if (CZaraOutlookBar* pBar = host.Bar()) {
            bLoaded = pBar->LoadState(g_strOutlookKey, 0);
            ShowAndPaint(*pBar);
            if (bLoaded) {
                // Used, saved, and loaded again by the bar of the next start.
                Loaded loaded = WindowUse(*pBar);
                loaded.save = [pBar] { return pBar->SaveState(g_strOutlookKey, 0) != FALSE; };
                loaded.load = [] {
                    g_pOutlookFrame->ShowWindow(SW_HIDE);
                    OutlookHost next;
                    CZaraOutlookBar* pNext = next.Bar();
                    const bool bAgain = pNext != nullptr && pNext->LoadState(g_strOutlookKey, 0);
                    if (pNext != nullptr)
                        ShowAndPaint(*pNext);
                    return bAgain;
                };
                UseLoaded(loaded);
            }
        }
    }
    if (g_pOutlookFrame != nullptr)
        g_pOutlookFrame->ShowWindow(SW_HIDE);
    return bLoaded ? Outcome::Accepted : Outcome::Refused;
}

// ---- the registry target

void SetUp()
{
    g_strBase.Format(L"Software\\ArdmoorFuzz\\process-%lu", ::GetCurrentProcessId());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, g_strBase);
    AfxGetApp()->SetRegistryKey(g_strBase.Mid(static_cast<int>(wcslen(L"Software\\"))));
    g_readers = {
        {L"Plain", SavePlain, LoadPlain},
        {L"Toolbars\\", [](const CString& k) { CZaraToolBar::SaveParameters(k); },
         [](const CString& k) { return CZaraToolBar::LoadParameters(k); }},
        {L"Mouse\\", SaveMouse, LoadMouse},
        {L"Commands\\", SaveCommands, LoadCommands},
        {L"", SaveGrid, LoadGrid, [] { return GridHost::Get().Grid().GetRegistryPath(L"Fuzz", 1); }},
        {L"Keyboard\\", SaveKeyboard, LoadKeyboard},
        {L"Tools\\", SaveTools, LoadTools},
        {L"AppBar\\", SaveAppBar, LoadAppBar},
    };
    g_values.clear();
    for (size_t r = 0; r < g_readers.size(); ++r) {
        const size_t nBefore = g_values.size();
        const CString strKey = g_strBase + L"\\" + g_readers[r].root;
        g_readers[r].save(strKey);
        CString strList = g_readers[r].where ? g_readers[r].where() : strKey;
        g_readers[r].listed = strList.TrimRight(L'\\');
        ListStoredValues(g_readers[r].listed, r, g_values);
        g_readers[r].values.assign(g_values.begin() + static_cast<std::ptrdiff_t>(nBefore), g_values.end());
        RestoreStoredValues(g_readers[r].listed, g_readers[r].values);
        if (g_values.size() == nBefore)
            std::printf("registry: reader %u saved nothing\n", static_cast<unsigned>(r));
    }
}

void TearDown()
{
    ::RegDeleteTreeW(HKEY_CURRENT_USER, g_strBase);
    GridHost::Release();
    ReleaseKeyboard();
}

Outcome Run(const Bytes& input)
{
    const StoredValue* pValue = ApplyStoredValueInput(g_values, input);
    if (pValue == nullptr)
        return Outcome::Refused;
    const Reader& reader = g_readers[pValue->reader];
    // Back to the saved values, whatever a reader's own save wrote after its load.
    const ScopedRestore restore([&reader] { RestoreStoredValues(reader.listed, reader.values); });
    const BOOL bLoaded = reader.load(g_strBase + L"\\" + reader.root);
    return bLoaded ? Outcome::Accepted : Outcome::Refused;
}

}  // namespace

void AddRegistryTargets(std::vector<Target>& targets)
{
    targets.push_back(StoredValueTarget("registry", &g_values, SetUp, TearDown, Run));
    // Two bars made and loaded, and the uses, for each input.
    targets.push_back(
        StoredValueTarget("outlook-state", &g_outlookValues, SetUpOutlook, TearDownOutlook, RunOutlook, 5));
}

}  // namespace fuzz

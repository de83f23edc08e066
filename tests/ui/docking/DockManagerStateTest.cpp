// The main window's saved docking layout under a scratch key: the image,
// a round trip of the status bar's visibility, damaged images that must
// leave the current layout, and docking's registrations.

#include "DockingTestSupport.h"
#include "HeapCheck.h"
#include "MainWindowFixture.h"
#include "ScopedRestore.h"

#include "CZaraBarContainer.h"
#include "CZaraBarContainerManager.h"
#include "CZaraBaseTabbedBar.h"
#include "CZaraBaseTabWnd.h"
#include "CZaraTabbedControlBar.h"
#include "CZaraTabWnd.h"
#include "CZaraDockingWorkspaceServices.h"
#include "CZaraGlobalUtils.h"
#include "CZaraWorkspace.h"
#include "CZaraSlider.h"
#include "RegistryScratchKey.h"
#include "SizedPane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

namespace {

const LPCTSTR kImageValue = L"DockingCBAndSliders";
const LPCTSTR kManagerKey = L"DARODockManager-0";

std::vector<BYTE> Ints(std::initializer_list<int> values)
{
    std::vector<BYTE> bytes;
    for (int n : values) {
        const BYTE* p = reinterpret_cast<const BYTE*>(&n);
        bytes.insert(bytes.end(), p, p + sizeof(n));
    }
    return bytes;
}

std::vector<BYTE> operator+(std::vector<BYTE> a, const std::vector<BYTE>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A new-class record naming lpszName.
std::vector<BYTE> ClassRecord(const char* pszName)
{
    const WORD wLen = static_cast<WORD>(std::strlen(pszName));
    std::vector<BYTE> bytes = {0xFF, 0xFF, 0, 0, static_cast<BYTE>(wLen & 0xFF), static_cast<BYTE>(wLen >> 8)};
    for (WORD i = 0; i < wLen; ++i)
        bytes.push_back(static_cast<BYTE>(pszName[i]));
    return bytes;
}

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
int CountThreadWindows()
{
    int nCount = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountTopLevel, reinterpret_cast<LPARAM>(&nCount));
    return nCount;
}

BOOL CALLBACK NoteChild(HWND hWnd, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    return TRUE;
}

BOOL CALLBACK NoteTopLevel(HWND hWnd, LPARAM lParam)
{
    NoteChild(hWnd, lParam);
    ::EnumChildWindows(hWnd, &NoteChild, lParam);
    return TRUE;
}

// The windows of this thread, children included, in order.
std::vector<HWND> ThreadWindows()
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), &NoteTopLevel, reinterpret_cast<LPARAM>(&windows));
    std::sort(windows.begin(), windows.end());
    return windows;
}

// The windows of after that before does not hold.
std::vector<HWND> NewWindows(const std::vector<HWND>& before, const std::vector<HWND>& after)
{
    std::vector<HWND> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    return added;
}

class DockStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.Make(CRect(0, 0, 400, 300)));
        ASSERT_TRUE(m_bars.Make(m_frame));
        Manager().AdjustDockingLayout();
    }
    CString Profile() const { return m_key.Path() + L"\\"; }
    CZaraDockManager& Manager() { return m_frame.m_dockManager; }
    std::vector<CRect> BarRects()
    {
        return {m_frame.RectOf(m_bars.status), m_frame.RectOf(m_bars.menu), m_frame.RectOf(m_bars.toolbar)};
    }

    RegistryScratchKey m_key;
    CTestMainFrame m_frame;
    MainWindowBars m_bars;
};

TEST_F(DockStateTest, MainWindowImageIsFiveZeroCounts)
{
    ASSERT_TRUE(Manager().SaveState(Profile(), 0));
    std::vector<BYTE> bytes;
    DWORD dwType = 0;
    ASSERT_TRUE(m_key.GetRaw(kImageValue, bytes, &dwType, kManagerKey));
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), dwType);
    EXPECT_EQ(std::vector<BYTE>(20, 0), bytes);
}

// A docking pane that can float is written by its id, 0 included.
TEST_F(DockStateTest, APaneWithIdZeroIsWrittenByIt)
{
    CSizedPane pane;
    ASSERT_TRUE(pane.Make(&m_frame, CRect(0, 0, 100, 100), CSize(1, 1), 0));
    ASSERT_TRUE(pane.CanFloat());
    Manager().AddControlBar(&pane);
    ASSERT_TRUE(Manager().SaveState(Profile(), 0));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(m_key.GetRaw(kImageValue, bytes, nullptr, kManagerKey));
    EXPECT_EQ(Ints({0, 1, 1, 0, 0, 0, 0}), bytes);
    Manager().RemoveControlBar(&pane);
}

TEST_F(DockStateTest, HiddenStatusBarComesBackHidden)
{
    m_bars.status.ShowWindow(SW_HIDE);
    ASSERT_TRUE(Manager().SaveState(Profile(), 0));
    m_bars.status.ShowWindow(SW_SHOW);
    Manager().AdjustDockingLayout();
    ASSERT_TRUE(Manager().LoadState(Profile(), 0));
    EXPECT_FALSE(Manager().IsLoadFailed());
    Manager().SetDockState();
    EXPECT_FALSE(m_bars.status.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(m_bars.menu.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(CZaraDockManager::s_bLayoutSuspended);
    EXPECT_FALSE(CZaraDockManager::IsRestoringDockState());
    CRect client;
    m_frame.GetClientRect(client);
    EXPECT_EQ(client.bottom, Manager().GetClientAreaBounds().bottom) << "the hidden status bar takes no space";
}

// A bar that cannot float goes back to its own full-size rectangle when the
// layout is applied; hidden, it stays there, as the layout passes it by.
TEST_F(DockStateTest, ARestoredBarThatCannotFloatIsPutAtItsStoredRectangle)
{
    ASSERT_FALSE(m_bars.status.CanFloat());
    m_bars.status.ShowWindow(SW_HIDE);
    ASSERT_TRUE(Manager().SaveState(Profile(), 0));
    m_bars.status.SetWindowPos(nullptr, 30, 60, 170, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bars.status.SetStoredSize(140, 24);
    const CRect rectStored = m_bars.status.GetStoredRect();
    ASSERT_EQ(CRect(30, 60, 170, 84), rectStored);
    m_bars.status.SetWindowPos(nullptr, 5, 5, 90, 16, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(Manager().LoadState(Profile(), 0));
    ASSERT_TRUE(m_bars.status.IsRestoredFromRegistry());
    Manager().SetDockState();
    EXPECT_FALSE(m_bars.status.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(rectStored, m_frame.RectOf(m_bars.status));
}

// An empty stored rectangle is one as well: the hidden bar takes it, and
// the layout sizes the bar when it shows again.
TEST_F(DockStateTest, ARestoredBarThatCannotFloatTakesAnEmptyStoredRectangleToo)
{
    ASSERT_FALSE(m_bars.status.CanFloat());
    m_bars.status.ShowWindow(SW_HIDE);
    ASSERT_TRUE(Manager().SaveState(Profile(), 0));
    m_bars.status.SetWindowPos(nullptr, 30, 60, 170, 20, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bars.status.SetStoredSize(0, 0);
    const CRect rectStored = m_bars.status.GetStoredRect();
    ASSERT_EQ(CRect(30, 60, 30, 60), rectStored);
    ASSERT_TRUE(Manager().LoadState(Profile(), 0));
    ASSERT_TRUE(m_bars.status.IsRestoredFromRegistry());
    Manager().SetDockState();
    EXPECT_FALSE(m_bars.status.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(rectStored, m_frame.RectOf(m_bars.status));
}

// A load not applied yet is replaced by the next one: the windows the first
// made (a slider for a docked pane, a frame for a floating one) go.
TEST_F(DockStateTest, ASecondLoadBeforeTheLayoutIsAppliedLeavesNothingOfTheFirst)
{
    struct Row {
        const char* name;
        BOOL bFloating;
    };
    const Row rows[] = {
        {"docked pane: its slider", FALSE},
        {"floating pane: its frame", TRUE},
    };
    Manager().EnableDocking(CBRS_ALIGN_ANY);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CAnySidePane pane;
        ASSERT_TRUE(pane.Make(&m_frame, 4300, L"Pane"));
        ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
        if (row.bFloating)
            ASSERT_TRUE(pane.FloatControlBar(CRect(300, 150, 450, 350), 0, TRUE));
        ASSERT_TRUE(Manager().SaveState(Profile(), 0));
        const std::vector<HWND> before = ThreadWindows();
        ASSERT_TRUE(Manager().LoadState(Profile(), 0));
        const std::vector<HWND> first = NewWindows(before, ThreadWindows());
        ASSERT_FALSE(first.empty()) << "the load makes windows";
        ASSERT_TRUE(Manager().LoadState(Profile(), 0));
        for (HWND hWnd : first)
            EXPECT_FALSE(::IsWindow(hWnd)) << "the first load's window stays";
        Manager().SetDockState();
        if (row.bFloating)
            EXPECT_TRUE(pane.IsFloating());
        else
            EXPECT_TRUE(pane.IsDocked());
        pane.DestroyWindow();
        PumpMessages();
    }
}

TEST_F(DockStateTest, MissingKeyLoadsNothing)
{
    EXPECT_FALSE(Manager().LoadState(Profile(), 5));
}

TEST_F(DockStateTest, DamagedImagesLeaveTheLayout)
{
    // The closed tabbed documents are read for this data version.
    CZaraWorkspace workspace;
    workspace.m_nStoredMajor = CZaraWorkspace::kVersionMajor;
    workspace.m_nStoredMinor = CZaraWorkspace::kVersionMinor;
    ASSERT_GE(workspace.GetDataVersion(), 0x90200);

    const int kHuge = 0x7FFFFFFF;
    std::vector<BYTE> noise(64);
    std::mt19937 rng(1234);
    for (BYTE& b : noise)
        b = static_cast<BYTE>(rng());
    const struct {
        const char* pszCase;
        std::vector<BYTE> image;
    } kCases[] = {
        {"empty value", {}},
        {"cut after 3 bytes", std::vector<BYTE>(3, 0)},
        {"cut after 19 bytes", std::vector<BYTE>(19, 0)},
        {"huge tabbed-bar count", Ints({kHuge, 0, 0, 0, 0})},
        {"huge bar-and-slider count", Ints({0, kHuge, 0, 0, 0})},
        {"huge mini-frame count", Ints({0, 0, kHuge, 0, 0})},
        {"huge auto-hide count", Ints({0, 0, 0, kHuge, 0})},
        {"huge tabbed-document count", Ints({0, 0, 0, 0, kHuge})},
        {"negative count", Ints({0, -1, 0, 0, 0})},
        {"tabbed-bar id with no tabbed bar", Ints({1, AFX_IDW_STATUS_BAR, 0, 0, 0, 0})},
        {"kind 7", Ints({0, 1, 7, 0, 0, 0, 0})},
        {"unknown mini-frame class", Ints({0, 0, 1}) + ClassRecord("CZaraNoSuchFrame") + Ints({0, 0, 0, 0})},
        {"CObject as a mini frame", Ints({0, 0, 1}) + ClassRecord("CObject") + Ints({0, 0, 0, 0})},
        {"huge sibling count", Ints({0, 0, 0, 1, 100, CBRS_ALIGN_LEFT, 1, kHuge, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0})},
        {"auto-hide record with a short rectangle", Ints({0, 0, 0, 1, 100, CBRS_ALIGN_LEFT, 1, 0, 0, 0})},
        {"random bytes", noise},
    };

    // The bars' own values say the status bar is hidden; a damaged image
    // must not let them apply.
    m_bars.status.ShowWindow(SW_HIDE);
    ASSERT_TRUE(Manager().SaveState(Profile(), 0));
    m_bars.status.ShowWindow(SW_SHOW);
    Manager().AdjustDockingLayout();
    const std::vector<CRect> rectsBefore = BarRects();
    const int nWindowsBefore = CountThreadWindows();

    for (const auto& c : kCases) {
        m_key.SetRaw(kImageValue, REG_BINARY, c.image, kManagerKey);
        EXPECT_FALSE(Manager().LoadState(Profile(), 0)) << c.pszCase;
        EXPECT_TRUE(Manager().IsLoadFailed()) << c.pszCase;
        Manager().SetDockState();
        EXPECT_EQ(rectsBefore, BarRects()) << c.pszCase;
        EXPECT_TRUE(m_bars.status.GetStyle() & WS_VISIBLE) << c.pszCase;
        EXPECT_EQ(nWindowsBefore, CountThreadWindows()) << c.pszCase;
        EXPECT_FALSE(CZaraDockManager::s_bLayoutSuspended) << c.pszCase;
    }
}

TEST_F(DockStateTest, ClosedTabbedDocumentsOnlyFromNewerData)
{
    const std::vector<BYTE> image = Ints({0, 0, 0, 0, 0x7FFFFFFF});
    m_key.SetRaw(kImageValue, REG_BINARY, image, kManagerKey);
    ASSERT_EQ(nullptr, GetWorkspace());
    EXPECT_TRUE(Manager().LoadState(Profile(), 0)) << "no workspace: section 5 is not read";

    CZaraWorkspace workspace;
    EXPECT_TRUE(Manager().LoadState(Profile(), 0)) << "no data version";
    workspace.m_nStoredMajor = 9;
    workspace.m_nStoredMinor = 10;
    ASSERT_LT(workspace.GetDataVersion(), 0x90200);
    EXPECT_TRUE(Manager().LoadState(Profile(), 0));
    EXPECT_TRUE(Manager().LoadState(Profile(), 0)) << "a successful load clears the failure";
    workspace.m_nStoredMinor = 20;
    ASSERT_EQ(0x90200, workspace.GetDataVersion());
    EXPECT_FALSE(Manager().LoadState(Profile(), 0));
}

TEST_F(DockStateTest, UnknownPaneIdsAreSkipped)
{
    CZaraWorkspace workspace;
    workspace.m_nStoredMajor = CZaraWorkspace::kVersionMajor;
    workspace.m_nStoredMinor = CZaraWorkspace::kVersionMinor;
    // A pane with no bar, a tabbed bar found by its first tab, an
    // auto-hide record and a closed tabbed document naming nothing.
    const std::vector<BYTE> image = Ints({0, 2, 1, 4242, 1, -1, 4343, 0, 1, 4444, CBRS_ALIGN_LEFT, 1, 2, -1, 7,
                                          0, 0, 100, 200, 1, 0, 1, 1, 4545});
    m_key.SetRaw(kImageValue, REG_BINARY, image, kManagerKey);
    const std::vector<CRect> rectsBefore = BarRects();
    EXPECT_TRUE(Manager().LoadState(Profile(), 0));
    Manager().SetDockState();
    EXPECT_EQ(rectsBefore, BarRects());
    EXPECT_EQ(3, Manager().GetControlBars().GetCount());
}

// A manager whose image cannot be made.
class ThrowingManager : public CZaraDockManager {
public:
    int m_nKind = 0;
    void Serialize(CArchive& ar) override
    {
        if (m_nKind == 0)
            AfxThrowArchiveException(CArchiveException::genericException);
        if (m_nKind == 1)
            AfxThrowMemoryException();
        ar << 1;
        throw 42;
    }
};

TEST_F(DockStateTest, SaveFailsWholeOnAnyException)
{
    for (int nKind = 0; nKind < 3; ++nKind) {
        ThrowingManager manager;
        manager.m_nKind = nKind;
        ASSERT_TRUE(manager.Create(&m_frame));
        manager.AddControlBar(&m_bars.status);
        EXPECT_FALSE(manager.SaveState(Profile(), 0)) << "kind " << nKind;
        std::vector<BYTE> bytes;
        EXPECT_FALSE(m_key.GetRaw(kImageValue, bytes, nullptr, kManagerKey)) << "kind " << nKind;
    }
}

// A manager that reads the image and then fails with the exception its
// kind names.
class FailingLoadManager : public CZaraDockManager {
public:
    int m_nKind = 0;
    void Serialize(CArchive& ar) override
    {
        CZaraDockManager::Serialize(ar);
        if (!ar.IsLoading())
            return;
        if (m_nKind == 0)
            AfxThrowMemoryException();
        if (m_nKind == 1)
            AfxThrowArchiveException(CArchiveException::genericException);
        throw 42;
    }
};

// Out of memory while loading only fails the load: the panes it read keep
// their restored values. Any other failure takes those back.
TEST_F(DockStateTest, OnlyOutOfMemoryKeepsTheRestoredValues)
{
    const struct {
        const char* pszCase;
        int nKind;
        BOOL bRestored;
    } kCases[] = {
        {"out of memory", 0, TRUE},
        {"archive", 1, FALSE},
        {"other", 2, FALSE},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        FailingLoadManager manager;
        manager.m_nKind = c.nKind;
        ASSERT_TRUE(manager.Create(&m_frame));
        CSizedPane pane;
        ASSERT_TRUE(pane.Make(&m_frame, CRect(0, 0, 100, 100), CSize(1, 1), 4242));
        manager.AddControlBar(&pane);
        ASSERT_TRUE(manager.SaveState(Profile(), 0));
        std::vector<BYTE> bytes;
        ASSERT_TRUE(m_key.GetRaw(kImageValue, bytes, nullptr, kManagerKey));
        ASSERT_EQ(Ints({0, 1, 1, 4242, 0, 0, 0}), bytes) << "the image names the pane";

        pane.SetRestoredFromRegistry(FALSE);
        EXPECT_FALSE(manager.LoadState(Profile(), 0));
        EXPECT_TRUE(manager.IsLoadFailed());
        EXPECT_EQ(c.bRestored, pane.IsRestoredFromRegistry());
        manager.RemoveControlBar(&pane);
    }
}

TEST(DockAutoHideRecordTest, RoundTripAndCopy)
{
    DARO_AUTOHIDEBAR_SAVE_INFO info;
    EXPECT_EQ(-1, info.m_nBarID);
    EXPECT_TRUE(info.m_bFirstInGroup && info.m_bLastInGroup && info.m_bActiveInGroup);
    info.m_nBarID = 77;
    info.m_dwBarAlignment = CBRS_ALIGN_RIGHT;
    info.m_bIsVisible = TRUE;
    info.m_rectBar = CRect(1, 2, 30, 40);
    info.m_lstSiblingBars.AddTail(5);
    info.m_bLastInGroup = FALSE;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        info.Serialize(ar);
    }
    EXPECT_EQ(static_cast<ULONGLONG>(4 * 4 + 4 + 16 + 12), file.GetLength());
    file.SeekToBegin();
    DARO_AUTOHIDEBAR_SAVE_INFO loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(77, loaded.m_nBarID);
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_RIGHT), loaded.m_dwBarAlignment);
    EXPECT_EQ(CRect(1, 2, 30, 40), loaded.m_rectBar);
    ASSERT_EQ(1, loaded.m_lstSiblingBars.GetCount());
    EXPECT_EQ(5u, loaded.m_lstSiblingBars.GetHead());
    EXPECT_FALSE(loaded.m_bLastInGroup);

    CZaraBaseControlBar bar;
    loaded.m_pSavedBar = &bar;
    DARO_AUTOHIDEBAR_SAVE_INFO copy(loaded);
    EXPECT_EQ(nullptr, copy.m_pSavedBar) << "the saved bar is not copied";
    EXPECT_EQ(77, copy.m_nBarID);
    EXPECT_EQ(1, copy.m_lstSiblingBars.GetCount());
}

// The rectangle of an auto-hide record is taken as it was written, inside
// out or wider than a window can be; the whole load does not fail on it.
TEST(DockAutoHideRecordTest, TheRectangleIsReadAsItIs)
{
    const struct {
        const char* pszCase;
        CRect rect;
    } kCases[] = {
        {"inside out", CRect(50, 50, 10, 10)},
        {"wider than a window", CRect(0, 0, 0x10000, 20)},
        {"the whole int range", CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        const RECT rect = c.rect;
        std::vector<BYTE> image = Ints({100, CBRS_ALIGN_LEFT, 1, 0});
        const BYTE* p = reinterpret_cast<const BYTE*>(&rect);
        image.insert(image.end(), p, p + sizeof(rect));
        image = image + Ints({1, 0, 1});
        CMemFile file(image.data(), static_cast<UINT>(image.size()));
        DARO_AUTOHIDEBAR_SAVE_INFO loaded;
        {
            CArchive ar(&file, CArchive::load);
            EXPECT_NO_THROW(loaded.Serialize(ar));
        }
        EXPECT_EQ(c.rect, loaded.m_rectBar);
        EXPECT_FALSE(loaded.m_bLastInGroup);
    }
}

}  // namespace

namespace dock_state_impl {
CSize WindowExtent(const CRect& rect);
}  // namespace dock_state_impl

namespace {

// A loaded rectangle sizes its pane without overflow and within what a
// window can be.
TEST(DockAutoHideRecordTest, ALoadedRectangleGivesAWindowSize)
{
    const struct {
        const char* pszCase;
        CRect rect;
        CSize size;
    } kCases[] = {
        {"plain", CRect(10, 20, 110, 70), CSize(100, 50)},
        {"inside out", CRect(50, 50, 10, 10), CSize(0, 0)},
        {"wider than a window", CRect(0, 0, 0x10000, 20), CSize(0x7FFF, 20)},
        {"the whole int range", CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), CSize(0x7FFF, 0x7FFF)},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.size, dock_state_impl::WindowExtent(c.rect)) << c.pszCase;
}

// ---------------------------------------------------------------------------
// Nested records: a group's slider, its tree of nodes and their sliders

// A slider's record: the bar's alignment and visibility, then its own.
std::vector<BYTE> SliderRecord(BOOL bDefault, DWORD dwAlignment, int nID, const CRect& rect, DWORD dwStyle)
{
    // Taken modulo 2^32, as the stored sides may lie further apart than an int.
    const int nWidth = static_cast<int>((dwStyle & DARO_SS_VERT)
                                            ? static_cast<unsigned>(rect.right) - static_cast<unsigned>(rect.left)
                                            : static_cast<unsigned>(rect.bottom) - static_cast<unsigned>(rect.top));
    return Ints({static_cast<int>(dwAlignment), 1, nID, -1, rect.left, rect.top, rect.right, rect.bottom, 1,
                 static_cast<int>(dwStyle), nWidth, bDefault, 0, 0});
}

// A chain of nodes, each the left child of the one before, the innermost
// holding the bar nBarID on its left (none for 0): nLevels records, one
// inside another.
std::vector<BYTE> NodeChain(int nLevels, int nBarID = 0)
{
    const std::vector<BYTE> open = Ints({0, 0, 0, 1});
    const std::vector<BYTE> innermost = Ints({nBarID, 0, 0, 0, 0});
    std::vector<BYTE> bytes;
    for (int i = 1; i < nLevels; ++i)
        bytes.insert(bytes.end(), open.begin(), open.end());
    bytes.insert(bytes.end(), innermost.begin(), innermost.end());
    // Every outer node's right child absent.
    bytes.resize(bytes.size() + 4 * static_cast<size_t>(nLevels - 1), 0);
    return bytes;
}

const int kPaneID = 401;

// An image of one group at the left edge whose tree is the given root
// record, whose bar list names the ids listed (the pane by default) and
// after which the pane comes, and nothing else.
std::vector<BYTE> GroupImage(const std::vector<BYTE>& slider, const std::vector<BYTE>& tree,
                             std::initializer_list<int> listed = {kPaneID})
{
    return Ints({0, 2, 0}) + slider + tree + Ints({static_cast<int>(listed.size())}) + Ints(listed) +
           Ints({1, kPaneID}) + Ints({0, 0, 0});
}

// Records that read but could not be used: a slider of the other kind
// than its place wants, and nodes nested deeper than any layout, up to a
// depth that would take the stack. They fail the load whole; records nested
// up to the limit load, lay out and save.
TEST(DockNestedRecordTest, RecordsTheLayoutCannotUseFailTheLoadWhole)
{
    const int kLimit = CZaraBarContainer::kMaxLoadDepth;
    const std::vector<BYTE> groupSlider =
        SliderRecord(TRUE, CBRS_ALIGN_LEFT, 100, CRect(150, 0, 156, 300), DARO_SS_VERT);
    // The inner slider carries a manager record of its own, as a default
    // slider's record would.
    const std::vector<BYTE> innerDefault =
        Ints({kPaneID, 0, 7}) + SliderRecord(TRUE, 0, 7, CRect(0, 100, 150, 106), DARO_SS_HORZ) + NodeChain(1) +
        Ints({0}) + Ints({0, 0});
    const std::vector<BYTE> innerPlain =
        Ints({kPaneID, 0, 7}) + SliderRecord(FALSE, 0, 7, CRect(0, 100, 150, 106), DARO_SS_HORZ) + Ints({0, 0});
    const struct {
        const char* pszCase;
        std::vector<BYTE> image;
        bool bLoads;
    } kCases[] = {
        {"an inner slider", GroupImage(groupSlider, innerPlain), true},
        {"an inner slider with the default flag", GroupImage(groupSlider, innerDefault), false},
        {"a group's slider without the default flag",
         Ints({0, 1, 0}) + SliderRecord(FALSE, CBRS_ALIGN_LEFT, 100, CRect(150, 0, 156, 300), DARO_SS_VERT) +
             Ints({0, 0, 0}),
         false},
        // A group's tree and bar list name the same panes, each once: a
        // pane only the tree names leaves the group empty, and the pane
        // handed to it by the entry after it ends in no group; one only
        // the list names, or named twice, has no place in the layout.
        {"a group whose bar list leaves out the pane its tree holds",
         GroupImage(groupSlider, NodeChain(1, kPaneID), {kPaneID + 100}), false},
        {"a group whose tree leaves out the pane its bar list names",
         GroupImage(groupSlider, NodeChain(1, kPaneID + 100), {kPaneID}), false},
        {"a group whose bar list names the pane twice", GroupImage(groupSlider, NodeChain(1, kPaneID), {kPaneID, kPaneID}),
         false},
        {"a group whose tree holds the pane on two sides",
         GroupImage(groupSlider, Ints({kPaneID, kPaneID, 0, 0, 0})), false},
        {"nodes nested to the limit", GroupImage(groupSlider, NodeChain(kLimit, kPaneID)), true},
        {"nodes nested one past the limit", GroupImage(groupSlider, NodeChain(kLimit + 1, kPaneID)), false},
        {"nodes nested a megabyte deep", GroupImage(groupSlider, NodeChain(0x100000 / 16, kPaneID)), false},
        // The frame's window is made before its tree is read.
        {"a floating frame's tree nested past the limit",
         Ints({0, 0, 1}) + ClassRecord("CZaraMultiMiniFrameWnd") + Ints({0, 100, 100, 300, 250, 0, 0, 0, 0}) +
             NodeChain(kLimit + 1, kPaneID) + Ints({1, kPaneID}) + Ints({0, 0}),
         false},
        // A slider's thickness is its rectangle's extent across it, which
        // the layout adds to the group's edges: no slider rectangle beyond
        // a window's range, or upside down.
        {"a group's slider whose width leaves an int",
         GroupImage(SliderRecord(TRUE, CBRS_ALIGN_LEFT, 100, CRect(INT_MIN + 10, 0, INT_MAX - 10, 300), DARO_SS_VERT),
                    innerPlain),
         false},
        {"a group's slider wider than any window",
         GroupImage(SliderRecord(TRUE, CBRS_ALIGN_LEFT, 100, CRect(150, 0, 150 + 0x10000, 300), DARO_SS_VERT),
                    innerPlain),
         false},
        {"a group's slider upside down",
         GroupImage(SliderRecord(TRUE, CBRS_ALIGN_LEFT, 100, CRect(156, 0, 150, 300), DARO_SS_VERT), innerPlain),
         false},
        {"an inner slider whose height leaves an int",
         GroupImage(groupSlider, Ints({kPaneID, 0, 7}) +
                                     SliderRecord(FALSE, 0, 7, CRect(0, INT_MIN + 10, 150, INT_MAX - 10), DARO_SS_HORZ) +
                                     Ints({0, 0})),
         false},
        {"an inner slider longer than any window",
         GroupImage(groupSlider, Ints({kPaneID, 0, 7}) +
                                     SliderRecord(FALSE, 0, 7, CRect(0, 100, 0x20000, 106), DARO_SS_HORZ) + Ints({0, 0})),
         false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        RegistryScratchKey key;
        const CString strProfile = key.Path() + L"\\";
        {
            CTestMainFrame frame;
            ASSERT_TRUE(frame.Make(CRect(0, 0, 500, 400)));
            CSizedPane pane;
            ASSERT_TRUE(pane.Make(&frame, CRect(0, 0, 150, 300), CSize(20, 20), kPaneID));
            frame.m_dockManager.AddControlBar(&pane);
            pane.SetRecentVisibleState(TRUE);
            frame.m_dockManager.AdjustDockingLayout();
            const int nWindowsBefore = CountThreadWindows();
            key.SetRaw(kImageValue, REG_BINARY, c.image, kManagerKey);
            EXPECT_EQ(c.bLoads, static_cast<bool>(frame.m_dockManager.LoadState(strProfile, 0)));
            EXPECT_EQ(!c.bLoads, static_cast<bool>(frame.m_dockManager.IsLoadFailed()));
            if (!c.bLoads) {
                EXPECT_EQ(nWindowsBefore, CountThreadWindows()) << "nothing of the load is left";
                ASSERT_EQ(0, frame.m_dockManager.GetMiniFrames().GetCount()) << "no floating frame is listed";
            }
            frame.m_dockManager.SetDockState();
            frame.RecalcLayout();
            CZaraSlider* pSlider = pane.GetDefaultSlider();
            EXPECT_EQ(c.bLoads, pSlider != nullptr) << "the pane is docked in the loaded group";
            if (pSlider != nullptr)
                EXPECT_EQ(frame.RectOf(*pSlider).left, frame.RectOf(pane).right);
            EXPECT_TRUE(frame.m_dockManager.SaveState(strProfile, 1));
            EXPECT_TRUE(test_heap::EveryHeapIsSound());
            frame.m_dockManager.RemoveControlBar(&pane);
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound()) << "after the frame and its groups went";
    }
}

// A visible tabbed bar of the frame without a tab, if any.
BOOL CALLBACK FindEmptyTabbedBar(HWND hWnd, LPARAM lParam)
{
    CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, CWnd::FromHandlePermanent(hWnd));
    if (pTabbed != nullptr && pTabbed->GetTabsNum() == 0 && ::IsWindowVisible(hWnd)) {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

HWND EmptyTabbedBarOf(CWnd& frame)
{
    HWND hFound = nullptr;
    ::EnumChildWindows(frame.GetSafeHwnd(), &FindEmptyTabbedBar, reinterpret_cast<LPARAM>(&hFound));
    return hFound;
}

// A node's tabbed bar whose tabs no entry of the image names: the load
// that made it, failed or finished, leaves no window of it, and a second
// load adds none.
TEST(DockNestedRecordTest, ATabbedBarNoEntryNamesGoesWithItsLoad)
{
    const struct {
        const char* pszCase;
        bool bTruncated;
    } kCases[] = {
        {"a finished load", false},
        {"a load that fails after the group", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        RegistryScratchKey key;
        const CString strProfile = key.Path() + L"\\";
        {
            CTestMainFrame frame;
            ASSERT_TRUE(frame.Make(CRect(0, 0, 600, 400)));
            frame.EnableDocking(CBRS_ALIGN_ANY);
            CAnySidePane first, second, third;
            ASSERT_TRUE(first.Make(&frame, kPaneID, L"First"));
            ASSERT_TRUE(second.Make(&frame, kPaneID + 1, L"Second"));
            ASSERT_TRUE(third.Make(&frame, kPaneID + 2, L"Third"));
            ASSERT_TRUE(first.DockToFrameWindow(CBRS_ALIGN_LEFT));
            ASSERT_TRUE(second.DockToWindow(&first, CBRS_ALIGN_BOTTOM));
            ASSERT_NE(nullptr, third.AttachToTabWnd(&second, 0, TRUE));
            frame.RecalcLayout();
            ASSERT_TRUE(frame.m_dockManager.SaveState(strProfile, 0));
            std::vector<BYTE> image;
            ASSERT_TRUE(key.GetRaw(kImageValue, image, nullptr, kManagerKey));
            // The node's record of the tabbed bar: its two tabs' ids, which
            // the group's entry and the frame's entry name it by.
            const std::vector<BYTE> tabs = Ints({-1, 2, kPaneID + 1, kPaneID + 2});
            auto it = std::search(image.begin(), image.end(), tabs.begin(), tabs.end());
            ASSERT_NE(image.end(), it) << "the tabbed bar's record";
            const std::vector<BYTE> others = Ints({-1, 2, kPaneID + 50, kPaneID + 51});
            std::copy(others.begin(), others.end(), it);
            // Without the three counts after the bar list (floating frames,
            // auto-hide records, closed documents) the load fails there.
            if (c.bTruncated)
                image.resize(image.size() - 3 * sizeof(int));
            key.SetRaw(kImageValue, REG_BINARY, image, kManagerKey);
            const int nWindowsBefore = CountThreadWindows();
            EXPECT_EQ(!c.bTruncated, static_cast<bool>(frame.m_dockManager.LoadState(strProfile, 0)));
            frame.m_dockManager.SetDockState();
            frame.RecalcLayout();
            EXPECT_EQ(nullptr, EmptyTabbedBarOf(frame)) << "no tabbed bar without tabs shows";
            const int nWindowsLoaded = CountThreadWindows();
            if (c.bTruncated)
                EXPECT_EQ(nWindowsBefore, nWindowsLoaded) << "nothing of the failed load is left";
            frame.m_dockManager.LoadState(strProfile, 0);
            frame.m_dockManager.SetDockState();
            frame.RecalcLayout();
            EXPECT_EQ(nWindowsLoaded, CountThreadWindows()) << "a second load adds no window";
            EXPECT_TRUE(test_heap::EveryHeapIsSound());
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound()) << "after the frame and its groups went";
    }
}

// A tabbed bar that counts its living objects.
class CCountedTabbedBar : public CZaraTabbedControlBar {
    DECLARE_SERIAL(CCountedTabbedBar)
public:
    CCountedTabbedBar() { ++s_nLiving; }
    ~CCountedTabbedBar() override { --s_nLiving; }
    static int s_nLiving;
};
int CCountedTabbedBar::s_nLiving = 0;
IMPLEMENT_SERIAL(CCountedTabbedBar, CZaraTabbedControlBar, VERSIONABLE_SCHEMA | 2)

// A load that ends anywhere in a node's tabbed bar record, its tab window's
// included, fails and leaves no window of it, nor an object: the bar made
// for the record goes with the load wherever its record is cut short, its
// style or its tab window's record.
TEST(DockNestedRecordTest, ALoadEndingInsideATabbedBarRecordLeavesNothingOfIt)
{
    RegistryScratchKey key;
    const CString strProfile = key.Path() + L"\\";
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 600, 400)));
    frame.EnableDocking(CBRS_ALIGN_ANY);
    CAnySidePane first, second, third;
    ASSERT_TRUE(first.Make(&frame, kPaneID, L"First"));
    ASSERT_TRUE(second.Make(&frame, kPaneID + 1, L"Second"));
    ASSERT_TRUE(third.Make(&frame, kPaneID + 2, L"Third"));
    ASSERT_TRUE(first.DockToFrameWindow(CBRS_ALIGN_LEFT));
    ASSERT_TRUE(second.DockToWindow(&first, CBRS_ALIGN_BOTTOM));
    second.SetTabbedControlBarRTC(RUNTIME_CLASS(CCountedTabbedBar));
    third.SetTabbedControlBarRTC(RUNTIME_CLASS(CCountedTabbedBar));
    ASSERT_NE(nullptr, third.AttachToTabWnd(&second, 0, TRUE));
    ASSERT_EQ(1, CCountedTabbedBar::s_nLiving) << "the tabs are on a counted bar";
    frame.RecalcLayout();
    ASSERT_TRUE(frame.m_dockManager.SaveState(strProfile, 0));
    std::vector<BYTE> image;
    ASSERT_TRUE(key.GetRaw(kImageValue, image, nullptr, kManagerKey));
    const std::vector<BYTE> tabs = Ints({-1, 2, kPaneID + 1, kPaneID + 2});
    const auto it = std::search(image.begin(), image.end(), tabs.begin(), tabs.end());
    ASSERT_NE(image.end(), it) << "the tabbed bar's record";
    const size_t nStart = static_cast<size_t>(it - image.begin());
    // Every length from the record's start to the three counts after the
    // bar list (floating frames, auto-hide records, closed documents), which
    // a load needs.
    ASSERT_LT(nStart, image.size() - 3 * sizeof(int));
    const size_t nEnd = image.size() - 3 * sizeof(int);
    const int nWindowsBefore = CountThreadWindows();
    for (size_t nLength = nStart; nLength < nEnd; ++nLength) {
        SCOPED_TRACE(testing::Message() << "cut at byte " << nLength);
        const std::vector<BYTE> cut(image.begin(), image.begin() + nLength);
        key.SetRaw(kImageValue, REG_BINARY, cut, kManagerKey);
        EXPECT_FALSE(frame.m_dockManager.LoadState(strProfile, 0));
        frame.m_dockManager.SetDockState();
        EXPECT_EQ(nWindowsBefore, CountThreadWindows()) << "nothing of the failed load is left";
        EXPECT_EQ(1, CCountedTabbedBar::s_nLiving) << "no tabbed bar object of the failed load is left";
    }
}

// A node whose second side names the first side's tabbed bar again (a
// reference back in the archive) is damaged: the load fails there, and the
// bar read for the first side is deleted once, with nothing left of it.
TEST(DockNestedRecordTest, ATabbedBarNamedAgainByALaterSideIsRefused)
{
    CCountedTabbedBar written;
    CZaraTabWnd noTabs;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << -1 << 1 << static_cast<int>(kPaneID);
        ar.WriteObject(&written);
        ar << static_cast<DWORD>(0);
        noTabs.Serialize(ar);
        ar << -1 << 0;
        ar.WriteObject(&written);
        ar << static_cast<DWORD>(0);
        noTabs.Serialize(ar);
        ar << 0 << 0 << 0;
        ar.Close();
    }
    const int nLivingBefore = CCountedTabbedBar::s_nLiving;
    file.SeekToBegin();
    UINT nCause = 0;
    {
        CZaraBarContainer container;
        CArchive ar(&file, CArchive::load);
        try {
            container.Serialize(ar);
        } catch (CArchiveException* e) {
            nCause = static_cast<UINT>(e->m_cause) + 1;
            e->Delete();
        }
        ar.Abort();
    }
    EXPECT_EQ(static_cast<UINT>(CArchiveException::badIndex) + 1, nCause);
    EXPECT_EQ(nLivingBefore, CCountedTabbedBar::s_nLiving);
    EXPECT_TRUE(test_heap::EveryHeapIsSound());
}

// A tabbed bar whose making, as an application may override it, fails
// with an exception once its window stands.
class CThrowingTabbedBar : public CZaraTabbedControlBar {
    DECLARE_SERIAL(CThrowingTabbedBar)
public:
    CThrowingTabbedBar() { ++s_nLiving; }
    ~CThrowingTabbedBar() override { --s_nLiving; }
    BOOL CreateEx(DWORD dwStyleEx, LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                  UINT nID, DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle,
                  CCreateContext* pContext) override
    {
        if (!CZaraTabbedControlBar::CreateEx(dwStyleEx, lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle,
                                             dwTabbedStyle, dwControlBarStyle, pContext))
            return FALSE;
        s_hMade = GetSafeHwnd();
        AfxThrowMemoryException();
    }
    static int s_nLiving;
    static HWND s_hMade;
};
int CThrowingTabbedBar::s_nLiving = 0;
HWND CThrowingTabbedBar::s_hMade = nullptr;
IMPLEMENT_SERIAL(CThrowingTabbedBar, CZaraTabbedControlBar, VERSIONABLE_SCHEMA | 2)

// A node's tabbed bar whose making throws after its window stands: the
// window goes as a bar's window goes (its tabbed bar list forgets it), the
// object is deleted once, whether its record has it delete itself with its
// window or not, and the exception reaches the load.
TEST(DockNestedRecordTest, ATabbedBarWhoseMakingThrowsAfterItsWindowGoesWhole)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 600, 400)));
    CZaraBarContainerManager manager;
    ASSERT_TRUE(manager.Create(&frame, nullptr));
    CZaraTabWnd noTabs;
    for (const BOOL bAutoDestroy : {FALSE, TRUE}) {
        SCOPED_TRACE(bAutoDestroy ? "deletes itself with its window" : "deleted by its owner");
        CMemFile file;
        {
            CThrowingTabbedBar written;
            written.SetAutoDestroy(bAutoDestroy);
            CArchive ar(&file, CArchive::store);
            ar << -1 << 1 << static_cast<int>(kPaneID);
            ar.WriteObject(&written);
            ar << static_cast<DWORD>(WS_CHILD | CBRS_LEFT);
            noTabs.Serialize(ar);
            ar << 0 << 0 << 0 << 0;
            ar.Close();
        }
        const int nLivingBefore = CThrowingTabbedBar::s_nLiving;
        const INT_PTR nTabbedBarsBefore = CZaraTabbedControlBar::GetTabbedBars().GetCount();
        CThrowingTabbedBar::s_hMade = nullptr;
        file.SeekToBegin();
        BOOL bThrown = FALSE;
        {
            CZaraBarContainer container(&manager);
            CArchive ar(&file, CArchive::load);
            try {
                container.Serialize(ar);
            } catch (CMemoryException* e) {
                bThrown = TRUE;
                e->Delete();
            }
            ar.Abort();
            EXPECT_EQ(nullptr, container.GetLeftBar());
        }
        EXPECT_TRUE(bThrown);
        ASSERT_NE(nullptr, CThrowingTabbedBar::s_hMade) << "the window stood";
        EXPECT_FALSE(::IsWindow(CThrowingTabbedBar::s_hMade));
        EXPECT_EQ(nullptr, CZaraTabbedControlBar::GetTabbedBars().Find(CThrowingTabbedBar::s_hMade))
            << "the bar's own end ran";
        EXPECT_EQ(nTabbedBarsBefore, CZaraTabbedControlBar::GetTabbedBars().GetCount());
        EXPECT_EQ(nLivingBefore, CThrowingTabbedBar::s_nLiving);
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// A tabbed bar a load made from its group's record is one as the user made
// it: it can float, auto-hide, be resized and closed, so the layout saved
// after the load names it through its group and loads again, tabs and all.
TEST(DockNestedRecordTest, TheLayoutSavedAfterALoadLoadsAgain)
{
    RegistryScratchKey key;
    const CString strProfile = key.Path() + L"\\";
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 600, 400)));
    frame.EnableDocking(CBRS_ALIGN_ANY);
    CAnySidePane first, second, third;
    ASSERT_TRUE(first.Make(&frame, kPaneID, L"First"));
    ASSERT_TRUE(second.Make(&frame, kPaneID + 1, L"Second"));
    ASSERT_TRUE(third.Make(&frame, kPaneID + 2, L"Third"));
    ASSERT_TRUE(first.DockToFrameWindow(CBRS_ALIGN_LEFT));
    ASSERT_TRUE(second.DockToWindow(&first, CBRS_ALIGN_BOTTOM));
    ASSERT_NE(nullptr, third.AttachToTabWnd(&second, 0, TRUE));
    frame.RecalcLayout();
    CZaraDockManager& manager = frame.m_dockManager;
    ASSERT_TRUE(manager.SaveState(strProfile, 0));
    for (int nRound = 1; nRound <= 2; ++nRound) {
        SCOPED_TRACE(testing::Message() << "load " << nRound);
        ASSERT_TRUE(manager.LoadState(strProfile, 0));
        manager.SetDockState();
        frame.RecalcLayout();
        PumpMessages();
        CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, second.GetParentTabbedBar());
        ASSERT_NE(nullptr, pTabbed) << "the second pane is a tab again";
        EXPECT_EQ(pTabbed, third.GetParentTabbedBar());
        EXPECT_EQ(static_cast<DWORD>(DARO_CBRS_FLOAT | DARO_CBRS_AUTOHIDE | DARO_CBRS_RESIZE | DARO_CBRS_CLOSE),
                  pTabbed->GetControlBarStyleBits());
        ASSERT_TRUE(manager.SaveState(strProfile, 0));
        std::vector<BYTE> image;
        ASSERT_TRUE(key.GetRaw(kImageValue, image, nullptr, kManagerKey));
        ASSERT_GE(image.size(), sizeof(int));
        EXPECT_EQ(Ints({0}), std::vector<BYTE>(image.begin(), image.begin() + sizeof(int)))
            << "no tabbed bar that cannot float";
    }
    ASSERT_TRUE(manager.LoadState(strProfile, 0)) << "the layout saved after a load";
    manager.SetDockState();
    EXPECT_FALSE(manager.IsLoadFailed());
}

// Earlier layouts named a tabbed bar made from its group's record among the
// bars that cannot float, by the id -1 it has; its tab window's record is
// read past (the group's record holds the bar's tabs) and the rest loads.
TEST(DockNestedRecordTest, AnEarlierLayoutNamingATabbedBarByNoIdLoads)
{
    RegistryScratchKey key;
    const CString strProfile = key.Path() + L"\\";
    {
        CTestMainFrame frame;
        ASSERT_TRUE(frame.Make(CRect(0, 0, 600, 400)));
        frame.EnableDocking(CBRS_ALIGN_ANY);
        CAnySidePane first, second, third;
        ASSERT_TRUE(first.Make(&frame, kPaneID, L"First"));
        ASSERT_TRUE(second.Make(&frame, kPaneID + 1, L"Second"));
        ASSERT_TRUE(third.Make(&frame, kPaneID + 2, L"Third"));
        ASSERT_TRUE(first.DockToFrameWindow(CBRS_ALIGN_LEFT));
        ASSERT_TRUE(second.DockToWindow(&first, CBRS_ALIGN_BOTTOM));
        ASSERT_NE(nullptr, third.AttachToTabWnd(&second, 0, TRUE));
        frame.RecalcLayout();
        CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, second.GetParentTabbedBar());
        ASSERT_NE(nullptr, pTabbed);
        // As such a bar was: it could not float.
        pTabbed->SetControlBarStyle(DARO_CBRS_RESIZE);
        ASSERT_TRUE(frame.m_dockManager.SaveState(strProfile, 0));
    }
    std::vector<BYTE> image;
    ASSERT_TRUE(key.GetRaw(kImageValue, image, nullptr, kManagerKey));
    ASSERT_GE(image.size(), 2 * sizeof(int));
    ASSERT_EQ(Ints({1, -1}), std::vector<BYTE>(image.begin(), image.begin() + 2 * sizeof(int)))
        << "the earlier image names the tabbed bar by -1";

    // The next start: the panes are made and docked one by one.
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 600, 400)));
    frame.EnableDocking(CBRS_ALIGN_ANY);
    CAnySidePane first, second, third;
    ASSERT_TRUE(first.Make(&frame, kPaneID, L"First"));
    ASSERT_TRUE(second.Make(&frame, kPaneID + 1, L"Second"));
    ASSERT_TRUE(third.Make(&frame, kPaneID + 2, L"Third"));
    ASSERT_TRUE(first.DockToFrameWindow(CBRS_ALIGN_LEFT));
    ASSERT_TRUE(second.DockToFrameWindow(CBRS_ALIGN_RIGHT));
    ASSERT_TRUE(third.DockToFrameWindow(CBRS_ALIGN_BOTTOM));
    frame.RecalcLayout();
    CZaraDockManager& manager = frame.m_dockManager;
    ASSERT_TRUE(manager.LoadState(strProfile, 0));
    manager.SetDockState();
    frame.RecalcLayout();
    PumpMessages();
    // The first pane takes its group's place; the tabs, which that image's
    // bar list does not name, are left as panes of their own, and no empty
    // tabbed bar shows.
    EXPECT_FALSE(manager.IsLoadFailed());
    ASSERT_NE(nullptr, first.GetDefaultSlider());
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_LEFT), first.GetDefaultSlider()->GetCurrentAlignment());
    for (CAnySidePane* pPane : {&second, &third}) {
        EXPECT_EQ(nullptr, pPane->GetParentTabbedBar());
        EXPECT_NE(first.GetDefaultSlider(), pPane->GetDefaultSlider());
    }
    EXPECT_EQ(nullptr, EmptyTabbedBarOf(frame));
}

// A docked tabbed bar the group's record makes again has its tabs as they
// were saved: the active one stays active, a hidden one stays hidden.
TEST(DockNestedRecordTest, ADockedTabbedBarGetsItsTabsBackAsSaved)
{
    const struct {
        const char* pszCase;
        bool bHideThird;
    } kCases[] = {
        {"the third tab active", false},
        {"the third tab hidden", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        RegistryScratchKey key;
        const CString strProfile = key.Path() + L"\\";
        {
            CTestMainFrame frame;
            ASSERT_TRUE(frame.Make(CRect(0, 0, 600, 400)));
            frame.EnableDocking(CBRS_ALIGN_ANY);
            CAnySidePane first, second, third;
            ASSERT_TRUE(first.Make(&frame, kPaneID, L"First"));
            ASSERT_TRUE(second.Make(&frame, kPaneID + 1, L"Second"));
            ASSERT_TRUE(third.Make(&frame, kPaneID + 2, L"Third"));
            ASSERT_TRUE(first.DockToFrameWindow(CBRS_ALIGN_LEFT));
            ASSERT_TRUE(second.DockToWindow(&first, CBRS_ALIGN_BOTTOM));
            ASSERT_NE(nullptr, third.AttachToTabWnd(&second, 0, TRUE));
            CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, second.GetParentTabbedBar());
            ASSERT_NE(nullptr, pTabbed);
            CZaraBaseTabWnd* pTabWnd = pTabbed->GetTabWindow();
            ASSERT_NE(nullptr, pTabWnd);
            if (c.bHideThird) {
                pTabWnd->SetActiveTab(0);
                pTabWnd->ShowTab(1, FALSE);
                ASSERT_FALSE(pTabWnd->IsTabVisible(1));
            } else {
                pTabWnd->SetActiveTab(1);
                ASSERT_EQ(&third, pTabWnd->GetActiveWnd());
            }
            frame.RecalcLayout();
            ASSERT_TRUE(frame.m_dockManager.SaveState(strProfile, 0));
        }
        // The next start: the panes are made and docked one by one.
        CTestMainFrame frame;
        ASSERT_TRUE(frame.Make(CRect(0, 0, 600, 400)));
        frame.EnableDocking(CBRS_ALIGN_ANY);
        CAnySidePane first, second, third;
        ASSERT_TRUE(first.Make(&frame, kPaneID, L"First"));
        ASSERT_TRUE(second.Make(&frame, kPaneID + 1, L"Second"));
        ASSERT_TRUE(third.Make(&frame, kPaneID + 2, L"Third"));
        ASSERT_TRUE(first.DockToFrameWindow(CBRS_ALIGN_LEFT));
        ASSERT_TRUE(second.DockToFrameWindow(CBRS_ALIGN_RIGHT));
        ASSERT_TRUE(third.DockToFrameWindow(CBRS_ALIGN_BOTTOM));
        frame.RecalcLayout();
        ASSERT_TRUE(frame.m_dockManager.LoadState(strProfile, 0));
        frame.m_dockManager.SetDockState();
        frame.RecalcLayout();
        PumpMessages();
        CZaraBaseTabbedBar* pTabbed = DYNAMIC_DOWNCAST(CZaraBaseTabbedBar, second.GetParentTabbedBar());
        ASSERT_NE(nullptr, pTabbed);
        ASSERT_EQ(pTabbed, third.GetParentTabbedBar());
        CZaraBaseTabWnd* pTabWnd = pTabbed->GetTabWindow();
        ASSERT_NE(nullptr, pTabWnd);
        const int iThird = pTabWnd->GetTabFromHwnd(third.GetSafeHwnd());
        ASSERT_NE(-1, iThird);
        if (c.bHideThird) {
            EXPECT_FALSE(pTabWnd->IsTabVisible(iThird));
            EXPECT_EQ(&second, pTabWnd->GetActiveWnd());
        } else {
            EXPECT_TRUE(pTabWnd->IsTabVisible(iThird));
            EXPECT_EQ(&third, pTabWnd->GetActiveWnd());
        }
    }
}

// An auto-hide record at a side the pane cannot dock to: the pane stays
// where it is, whole, and nothing is auto-hidden for it.
TEST(DockNestedRecordTest, AnAutoHideRecordThePaneCannotDockAtLeavesThePane)
{
    const struct {
        const char* pszCase;
        DWORD dwAlignment;
    } kCases[] = {
        {"no side", 0},
        {"two sides", CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        RegistryScratchKey key;
        const CString strProfile = key.Path() + L"\\";
        CTestMainFrame frame;
        ASSERT_TRUE(frame.Make(CRect(0, 0, 600, 400)));
        frame.EnableDocking(CBRS_ALIGN_ANY);
        CAnySidePane pane;
        ASSERT_TRUE(pane.Make(&frame, kPaneID, L"Pane"));
        ASSERT_TRUE(pane.DockToFrameWindow(CBRS_ALIGN_LEFT));
        frame.RecalcLayout();
        CZaraSlider* pSlider = pane.GetDefaultSlider();
        ASSERT_NE(nullptr, pSlider);
        // Tabbed bars, panes and sliders, floating frames: none; one
        // auto-hide record; no closed documents.
        const std::vector<BYTE> image = Ints({0, 0, 0, 1, kPaneID, static_cast<int>(c.dwAlignment), 1, 0, 10, 10, 150, 200,
                                              1, 1, 1, 0});
        key.SetRaw(kImageValue, REG_BINARY, image, kManagerKey);
        CZaraDockManager& manager = frame.m_dockManager;
        manager.LoadState(strProfile, 0);
        manager.SetDockState();
        frame.RecalcLayout();
        PumpMessages();
        EXPECT_FALSE(pane.IsAutoHideMode());
        EXPECT_EQ(nullptr, pane.GetAutoHideToolBar());
        EXPECT_NE(nullptr, pane.GetDefaultSlider()) << "docked";
        EXPECT_TRUE(manager.GetAutoHideBars().IsEmpty());
    }
}

// ---------------------------------------------------------------------------
// Registrations

TEST(DockingRegistrationTest, OtherRegistrantsKeepTheirEntries)
{
    const zara::GlobalUtilsServices saved = zara::GetGlobalUtilsServices();
    zara::GlobalUtilsServices others;
    others.pfnHadCaptionAtInit = [](CWnd*) -> BOOL { return TRUE; };
    others.pfnDockManagerOfFrame = [](CWnd*) -> CZaraDockManager* { return nullptr; };
    zara::ReplaceGlobalUtilsServices(others);
    zara::RegisterDockingServices();
    const zara::GlobalUtilsServices& now = zara::GetGlobalUtilsServices();
    EXPECT_EQ(others.pfnHadCaptionAtInit, now.pfnHadCaptionAtInit);
    EXPECT_EQ(others.pfnDockManagerOfFrame, now.pfnDockManagerOfFrame);
    EXPECT_NE(nullptr, now.pfnDockManagerFrame);
    zara::ReplaceGlobalUtilsServices(saved);
}

TEST(DockingRegistrationTest, ManagersAndFramesFindEachOther)
{
    CTestMainFrame frame;
    ASSERT_TRUE(frame.Make(CRect(0, 0, 300, 200), WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    EXPECT_EQ(&frame.m_dockManager, g_globalUtils.DockManagerOfFrame(&frame));
    const int nSizes = frame.m_nSizes;
    g_globalUtils.ForceAdjustLayout(&frame.m_dockManager, TRUE);
    EXPECT_GE(frame.m_nSizes, nSizes + 2) << "the frame was sized up and back";
}

// Services as a later library derives them: notes the layout switch while
// the toolbars load.
class LaterServices : public CZaraDockingWorkspaceServices {
public:
    BOOL LoadToolbarStates(LPCTSTR, CFrameWnd*) override
    {
        m_bSuspendedWhileLoading = CZaraDockManager::s_bLayoutSuspended;
        return FALSE;
    }
    BOOL m_bSuspendedWhileLoading = FALSE;
};

TEST(DockingRegistrationTest, WorkspaceHoldsTheLayoutBackWhileBarsLoad)
{
    CZaraWorkspaceServices* pRegistered = &CZaraWorkspace::GetServices();
    ASSERT_NE(nullptr, dynamic_cast<CZaraDockingWorkspaceServices*>(pRegistered));
    LaterServices services;
    const ScopedRestore restore([pRegistered] { CZaraWorkspace::SetServices(pRegistered); });
    CZaraWorkspace::SetServices(&services);
    {
        CZaraWorkspace workspace;
        // A frame implementation the services never look into.
        alignas(8) static BYTE s_frameImpl[8];
        workspace.LoadState(L"DockingTest", reinterpret_cast<CZaraFrameImpl*>(s_frameImpl));
    }
    EXPECT_TRUE(services.m_bSuspendedWhileLoading);
    EXPECT_FALSE(CZaraDockManager::s_bLayoutSuspended);
}

TEST(DockingRegistrationTest, DerivedServicesAreNotReplaced)
{
    CZaraWorkspaceServices* pRegistered = &CZaraWorkspace::GetServices();
    LaterServices services;
    const ScopedRestore restore([pRegistered] { CZaraWorkspace::SetServices(pRegistered); });
    CZaraWorkspace::SetServices(&services);
    zara::RegisterDockingServices();
    EXPECT_EQ(&services, &CZaraWorkspace::GetServices());

    CZaraWorkspace::SetServices(nullptr);
    zara::RegisterDockingServices();
    EXPECT_NE(nullptr, dynamic_cast<CZaraDockingWorkspaceServices*>(&CZaraWorkspace::GetServices()));
    EXPECT_FALSE(CZaraWorkspace::GetServices().SetDockLoading(TRUE));
    EXPECT_TRUE(CZaraWorkspace::GetServices().SetDockLoading(FALSE));
}

}  // namespace

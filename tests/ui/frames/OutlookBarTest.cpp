// The outlook bar: its outlook window, the bars it takes as pages, the
// registry key and value of its custom pages and their loading by data
// version.

#include <afxext.h>

#include "CZaraDockManager.h"
#include "CZaraDockingCBWrapper.h"
#include "CZaraDockingControlBar.h"
#include "CZaraFrameWnd.h"
#include "CZaraOutlookBar.h"
#include "CZaraOutlookBarPane.h"
#include "CZaraOutlookOptionsDlg.h"
#include "CZaraOutlookPopupWnd.h"
#include "CZaraOutlookWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMiniFrameWnd.h"
#include "CZaraPopupMenu.h"
#include "CZaraShadowWnd.h"
#include "CZaraVisualManager.h"
#include "CZaraVisualManagerVS2012.h"
#include "DibCanvas.h"
#include "HeapCheck.h"
#include "MessagePump.h"
#include "ZaraFramesResource.h"
#include "RegistryScratchKey.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"
#include "ShadowRefusal.h"
#include "ZaraDockingCursor.h"
#include "ZaraTabMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

const UINT kBarId = 0xE800;

int g_nDataVersion = 0;
int TestDataVersion()
{
    return g_nDataVersion;
}

class OutlookBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new CFrameWnd;  // deletes itself when destroyed
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Outlook bar test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 600)));
        m_pBar = std::make_unique<CZaraOutlookBar>();
        ASSERT_TRUE(m_pBar->Create(L"Shortcuts", m_pFrame, CRect(0, 0, 200, 400), kBarId,
                                   WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0));
        m_pfnOldVersion = CZaraOutlookBar::s_pfnDataVersion;
        CZaraOutlookBar::s_pfnDataVersion = &TestDataVersion;
    }
    void TearDown() override
    {
        CZaraOutlookBar::s_pfnDataVersion = m_pfnOldVersion;
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
    }

    CString Profile() const { return m_key.Path() + L"\\"; }
    // The stored value as the bar writes it: pages, then the large buttons.
    static std::vector<BYTE> Value(const std::vector<std::pair<int, CString>>& pages, int nLarge, bool bTruncate)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << static_cast<int>(pages.size());
            for (const auto& page : pages)
                ar << page.first << page.second;
            ar << nLarge;
        }
        const UINT nBytes = static_cast<UINT>(file.GetLength());
        BYTE* pData = file.Detach();
        std::vector<BYTE> bytes(pData, pData + nBytes);
        free(pData);
        if (bTruncate)
            bytes.resize(bytes.size() - 2);
        return bytes;
    }

    RegistryScratchKey m_key;
    CFrameWnd* m_pFrame = nullptr;
    std::unique_ptr<CZaraOutlookBar> m_pBar;
    CZaraOutlookBar::DataVersionFn m_pfnOldVersion = nullptr;
};

TEST_F(OutlookBarTest, CreationMakesTheOutlookWindowAndKeepsTheTitle)
{
    CZaraOutlookWnd* pWnd = m_pBar->GetOutlookWnd();
    ASSERT_NE(nullptr, pWnd);
    EXPECT_EQ(101, pWnd->GetDlgCtrlID());
    EXPECT_EQ(m_pBar.get(), pWnd->GetParent());
    EXPECT_EQ(pWnd, m_pBar->GetUnderlinedWindow());
    EXPECT_EQ(CString(L"Shortcuts"), m_pBar->GetTitle());
    CString strLabel, strDescription;
    HICON hIcon = nullptr;
    BOOL bDestroy = FALSE;
    m_pBar->GetNavigatorInfo(strLabel, strDescription, hIcon, bDestroy);
    EXPECT_EQ(CString(L"Shortcuts"), strLabel);
}

// The bars menu names a bar by its title, also an empty one, and never
// after the page its caption follows.
TEST_F(OutlookBarTest, TheBarsMenuNamesTheBarByItsTitleWhileItsCaptionFollowsThePage)
{
    struct Case {
        LPCTSTR lpszCaption;
        LPCTSTR lpszName;
    };
    const Case cases[] = {
        {L"Shortcuts", L"Shortcuts"},
        {L"", L""},
    };
    UINT nId = kBarId + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(L"caption \"") + CStringA(c.lpszCaption) + "\"");
        CZaraOutlookBar bar;
        ASSERT_TRUE(bar.Create(c.lpszCaption, m_pFrame, CRect(0, 0, 200, 400), nId++,
                               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0));
        bar.SetCaptionFollowsTab(TRUE);
        CZaraOutlookWnd* pWnd = bar.GetOutlookWnd();
        ASSERT_NE(nullptr, pWnd);
        std::vector<std::unique_ptr<CStatic>> pages;
        // The pages leave the outlook window and the bar goes before the
        // page objects do.
        const ScopedRestore removeTabs([pWnd, &bar] {
            pWnd->RemoveAllTabs();
            bar.DestroyWindow();
        });
        for (LPCTSTR lpszLabel : {L"Mail", L"Calendar"}) {
            auto pPage = std::make_unique<CStatic>();
            ASSERT_TRUE(pPage->Create(L"", WS_CHILD, CRect(0, 0, 10, 10), pWnd, 300 + static_cast<UINT>(pages.size())));
            pWnd->AddTab(pPage.get(), lpszLabel, static_cast<UINT>(-1), FALSE);
            pages.push_back(std::move(pPage));
        }
        ASSERT_TRUE(pWnd->SetActiveTab(0));
        ASSERT_TRUE(pWnd->SetActiveTab(1));
        CString strText;
        bar.GetWindowText(strText);
        EXPECT_EQ(CString(L"Calendar"), strText);
        CString strName;
        bar.GetBarName(strName);
        EXPECT_STREQ(c.lpszName, strName);
    }
}

TEST_F(OutlookBarTest, ABarThatCannotFloatTakesOnlyOutlookPages)
{
    ASSERT_FALSE(m_pBar->CanFloat());
    CZaraOutlookBarPane pane;
    CZaraDockingControlBar plain;
    CZaraOutlookBar other;
    EXPECT_TRUE(m_pBar->CanAcceptBar(&pane));
    EXPECT_TRUE(m_pBar->CanAcceptBar(&other));
    EXPECT_FALSE(m_pBar->CanAcceptBar(&plain));
    EXPECT_FALSE(m_pBar->CanAcceptBar(nullptr));
    // Its whole client area is the tab area.
    CRect rectTop, rectBottom, rectClient;
    m_pBar->GetTabArea(rectTop, rectBottom);
    m_pBar->GetClientRect(rectClient);
    m_pBar->ClientToScreen(rectClient);
    EXPECT_EQ(rectClient, rectTop);
    EXPECT_TRUE(rectBottom.IsRectEmpty());
}

TEST_F(OutlookBarTest, TheKeyCarriesTheIndexAndTheExtraIdInHexadecimal)
{
    EXPECT_STREQ(m_key.Sub(L"sDAROOutlookBar-31a"), m_pBar->CustomPagesKey(Profile(), 3, 26));
    EXPECT_STREQ(m_key.Sub(L"DAROOutlookBar-3"), m_pBar->CustomPagesKey(Profile(), 3, (UINT)-1));
    CString strDefault;
    strDefault.Format(L"DAROOutlookBar-%d", kBarId);
    EXPECT_STREQ(m_key.Sub(strDefault), m_pBar->CustomPagesKey(Profile(), -1, (UINT)-1));
}

TEST_F(OutlookBarTest, ABarWithoutCustomPagesSavesACountOfZeroAndTheLargeButtons)
{
    EXPECT_TRUE(m_pBar->SaveState(Profile(), 3));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(m_key.GetRaw(L"DAROOutlookCustomPages", bytes, nullptr, L"DAROOutlookBar-3"));
    EXPECT_EQ((std::vector<BYTE>{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), bytes);
}

TEST_F(OutlookBarTest, APaneDocksAsTheLastAndActivePageOnlyByMouseOrBackToItsSource)
{
    CZaraOutlookWnd* pWnd = m_pBar->GetOutlookWnd();
    auto pFirst = std::make_unique<CZaraOutlookBarPane>();
    ASSERT_TRUE(pFirst->Create(m_pBar.get(), WS_CHILD | WS_VISIBLE | CBRS_TOP, 201, 0));
    ASSERT_TRUE(m_pBar->AddTab(pFirst.get(), TRUE, TRUE, TRUE));
    CZaraOutlookBarPane pane;
    ASSERT_TRUE(pane.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 202, 0));
    pane.SetWindowText(L"Folders");
    // Not by keyboard or recent place, and not back without a source.
    EXPECT_FALSE(pane.Dock(m_pBar.get(), nullptr, 3));
    EXPECT_FALSE(pane.Dock(nullptr, nullptr, 2));
    EXPECT_FALSE(pane.Dock(nullptr, nullptr, 1));
    ASSERT_EQ(1, pWnd->GetTabsNum());

    ASSERT_TRUE(pane.Dock(m_pBar.get(), nullptr, 1));
    ASSERT_EQ(2, pWnd->GetTabsNum());
    EXPECT_EQ(1, pWnd->GetActiveTab());
    CString strLabel;
    pWnd->GetTabLabel(1, strLabel);
    EXPECT_EQ(CString(L"Folders"), strLabel);
    // The windows go before the pages they show.
    m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
}

// A frame whose dock manager takes bars on every side.
class CDockingFrame : public CZaraFrameWnd {
public:
    BOOL Make()
    {
        if (!Create(nullptr, L"outlook docking", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 600)))
            return FALSE;
        m_dockMgr.EnableDocking(CBRS_ALIGN_ANY);
        return TRUE;
    }
    using CZaraFrameWnd::m_dockMgr;

protected:
    void PostNcDestroy() override {}
};

POINT g_ptDockCursor = {0, 0};
BOOL DockCursorPos(POINT* pPoint)
{
    *pPoint = g_ptDockCursor;
    return TRUE;
}

// A torn-off page floating over an outlook bar docks back into it as its
// last page when its frame moves there; elsewhere it stays floating.
TEST(OutlookPaneDockingTest, AFloatingPageMovedOverAnOutlookBarDocksIntoIt)
{
    CDockingFrame frame;
    ASSERT_TRUE(frame.Make());
    CZaraOutlookBar bar;
    ASSERT_TRUE(bar.Create(L"Shortcuts", &frame, CRect(0, 0, 200, 400), kBarId, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                           0));
    bar.EnableDocking(CBRS_ALIGN_LEFT);
    frame.DockControlBar(&bar);
    frame.RecalcLayout();
    CZaraOutlookBarPane pane;
    ASSERT_TRUE(pane.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 202, DARO_CBRS_FLOAT));
    pane.SetWindowText(L"Folders");
    ASSERT_TRUE(pane.FloatControlBar(CRect(400, 300, 560, 460), 0, TRUE));
    CWnd* pMiniFrame = pane.GetParentMiniFrame(TRUE);
    ASSERT_NE(nullptr, pMiniFrame);

    zara::DockingCursorSeam seam;
    seam.pfnGetCursorPos = DockCursorPos;
    zara::SetDockingCursorSeam(seam);
    const ScopedRestore restoreSeam([] { zara::SetDockingCursorSeam(zara::DockingCursorSeam()); });
    const ScopedValue<int> noDelay(CZaraDockManager::s_nPaneDockDelay, 0);

    // Over no outlook bar: it keeps floating.
    CRect rectMiniFrame;
    pMiniFrame->GetWindowRect(rectMiniFrame);
    g_ptDockCursor = rectMiniFrame.CenterPoint();
    EXPECT_TRUE(frame.m_dockMgr.OnMoveMiniFrame(pMiniFrame));
    EXPECT_EQ(0, bar.GetOutlookWnd()->GetTabsNum());

    CRect rectBar;
    bar.GetWindowRect(rectBar);
    g_ptDockCursor = rectBar.CenterPoint();
    EXPECT_FALSE(frame.m_dockMgr.OnMoveMiniFrame(pMiniFrame));
    CZaraOutlookWnd* pWnd = bar.GetOutlookWnd();
    ASSERT_EQ(1, pWnd->GetTabsNum());
    EXPECT_EQ(0, pWnd->GetActiveTab());
    CString strLabel;
    pWnd->GetTabLabel(0, strLabel);
    EXPECT_EQ(CString(L"Folders"), strLabel);
    // The emptied floating frame goes.
    const HWND hwndMiniFrame = pMiniFrame->GetSafeHwnd();
    test_pump::DispatchWaiting();
    EXPECT_FALSE(::IsWindow(hwndMiniFrame));
    EXPECT_TRUE(::IsWindow(pane.GetSafeHwnd()));
    frame.DestroyWindow();
}

// A bar that takes no page.
class CRefusingOutlookBar : public CZaraOutlookBar {
public:
    using CZaraOutlookBar::AddTab;
    BOOL AddTab(CWnd* /*pNewBar*/, BOOL /*bVisible*/, BOOL /*bSetActive*/, BOOL /*bDetachable*/) override
    {
        return FALSE;
    }
};

// A floating page that a bar refuses to take stays in its floating frame.
TEST(OutlookPaneDockingTest, AFloatingPageABarRefusesKeepsFloating)
{
    CDockingFrame frame;
    ASSERT_TRUE(frame.Make());
    CRefusingOutlookBar bar;
    ASSERT_TRUE(bar.Create(L"Shortcuts", &frame, CRect(0, 0, 200, 400), kBarId, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT,
                           0));
    CZaraOutlookBarPane pane;
    ASSERT_TRUE(pane.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 202, DARO_CBRS_FLOAT));
    ASSERT_TRUE(pane.FloatControlBar(CRect(400, 300, 560, 460), 0, TRUE));
    CWnd* pMiniFrame = pane.GetParentMiniFrame(TRUE);
    ASSERT_NE(nullptr, pMiniFrame);
    const HWND hwndMiniFrame = pMiniFrame->GetSafeHwnd();

    EXPECT_FALSE(pane.Dock(&bar, nullptr, 1));
    test_pump::DispatchWaiting();
    EXPECT_TRUE(::IsWindow(hwndMiniFrame));
    ASSERT_TRUE(::IsWindow(pane.GetSafeHwnd()));
    EXPECT_EQ(pMiniFrame, pane.GetParentMiniFrame(TRUE));
    EXPECT_EQ(0, bar.GetOutlookWnd()->GetTabsNum());
    frame.DestroyWindow();
}

struct LoadCase {
    int nVersion;
    bool bTruncate;
    int nExpectLarge;
    int nExpectPages;
};

TEST_F(OutlookBarTest, CustomPagesLoadAndTheLargeButtonsOnlyFromNewerData)
{
    const LoadCase cases[] = {
        {0x6070F, false, -1, 2},  // too old for the count
        {0x60710, false, 4, 2},
        {0x70000, false, -1, 2},  // the one version written without it
        {0x70001, true, -1, 2},   // truncated: the pages read so far stay
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.nVersion);
        TearDown();
        SetUp();
        g_nDataVersion = c.nVersion;
        m_key.SetRaw(L"DAROOutlookCustomPages", REG_BINARY,
                     Value({{201, L"Mail"}, {202, L"Calendar"}}, 4, c.bTruncate), L"DAROOutlookBar-5");
        EXPECT_TRUE(m_pBar->LoadState(Profile(), 5));
        CZaraOutlookWnd* pWnd = m_pBar->GetOutlookWnd();
        EXPECT_EQ(c.nExpectPages, m_pBar->GetCustomPagesCount());
        ASSERT_EQ(c.nExpectPages, pWnd->GetTabsNum());
        CString strLabel;
        pWnd->GetTabLabel(1, strLabel);
        EXPECT_EQ(CString(L"Calendar"), strLabel);
        EXPECT_EQ(202, pWnd->GetTabWnd(1)->GetDlgCtrlID());
        EXPECT_EQ(c.nExpectLarge, pWnd->m_nMaxLargeButtons);
    }
    // Nothing stored: FALSE.
    EXPECT_FALSE(m_pBar->LoadState(Profile(), 6));
}

// Damaged data ends the reading where it fails: the pages read before the
// damage stay, and a list of any length is taken whole. A negative count
// reads no page and the large buttons after it are still taken.
TEST_F(OutlookBarTest, ADamagedPageListKeepsThePagesBeforeTheDamage)
{
    std::vector<std::pair<int, CString>> many;
    for (int i = 0; i < 300; ++i)
        many.emplace_back(500 + i, L"P");
    const std::vector<BYTE> two = Value({{201, L"Mail"}, {202, L"Calendar"}}, -1, false);
    // A count far beyond the records that follow it.
    std::vector<BYTE> inflated = two;
    const int nHuge = 0x00FFFFFF;
    memcpy(inflated.data(), &nHuge, sizeof(nHuge));
    std::vector<BYTE> negative = Value({}, 2, false);
    const int nNegative = -3;
    memcpy(negative.data(), &nNegative, sizeof(nNegative));
    // Cut inside the second page's name.
    std::vector<BYTE> cut = two;
    cut.resize(cut.size() - 4 - 3);
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
        int nExpectPages;
        int nExpectLarge;
    } cases[] = {
        {"a count beyond the records", inflated, 2, -1},
        {"a negative count", negative, 0, 2},
        {"a record cut short", cut, 1, -1},
        {"three hundred pages", Value(many, -1, false), 300, -1},
    };
    g_nDataVersion = 0x70001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        m_key.SetRaw(L"DAROOutlookCustomPages", REG_BINARY, c.bytes, L"DAROOutlookBar-5");
        EXPECT_TRUE(m_pBar->LoadState(Profile(), 5));
        EXPECT_EQ(c.nExpectPages, m_pBar->GetCustomPagesCount());
        ASSERT_EQ(c.nExpectPages, m_pBar->GetOutlookWnd()->GetTabsNum());
        if (c.nExpectPages > 0) {
            CString strLabel;
            m_pBar->GetOutlookWnd()->GetTabLabel(0, strLabel);
            EXPECT_EQ(CString(c.nExpectPages == 300 ? L"P" : L"Mail"), strLabel);
            EXPECT_EQ(c.nExpectPages == 300 ? 500 : 201, m_pBar->GetOutlookWnd()->GetTabWnd(0)->GetDlgCtrlID());
        }
        EXPECT_EQ(c.nExpectLarge, m_pBar->GetOutlookWnd()->m_nMaxLargeButtons);
    }
}

TEST_F(OutlookBarTest, AStoredLargeButtonCountBelowEveryPageIsNotTaken)
{
    const struct {
        int nStored;
        int nExpected;
    } cases[] = {{-1, -1}, {0, 0}, {1, 1}, {-2, -1}, {-40, -1}, {INT_MIN, -1}};
    g_nDataVersion = 0x70001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStored);
        TearDown();
        SetUp();
        m_key.SetRaw(L"DAROOutlookCustomPages", REG_BINARY, Value({{201, L"Mail"}, {202, L"Calendar"}}, c.nStored, false),
                     L"DAROOutlookBar-5");
        ASSERT_TRUE(m_pBar->LoadState(Profile(), 5));
        CZaraOutlookWnd* pWnd = m_pBar->GetOutlookWnd();
        ASSERT_EQ(2, pWnd->GetTabsNum());
        EXPECT_EQ(c.nExpected, pWnd->m_nMaxLargeButtons);
        // The page buttons stay inside the bar.
        pWnd->SetWindowPos(nullptr, 0, 0, 200, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        pWnd->RecalcLayout();
        CRect rectClient;
        pWnd->GetClientRect(rectClient);
        for (int i = 0; i < pWnd->GetTabsNum(); ++i) {
            const CRect rectButton = pWnd->GetTabInfo(i)->m_rect;
            if (!rectButton.IsRectEmpty())
                EXPECT_LE(rectButton.bottom, rectClient.bottom) << i;
        }
    }
}

// A custom page torn off the bar that made it and docked into another one
// lives on there when the first bar goes; the other bar deletes it.
TEST_F(OutlookBarTest, ACustomPageDockedIntoAnotherBarOutlivesTheBarThatMadeIt)
{
    g_nDataVersion = 0x70001;
    m_key.SetRaw(L"DAROOutlookCustomPages", REG_BINARY, Value({{201, L"Mail"}, {202, L"Calendar"}}, 4, false),
                 L"DAROOutlookBar-5");
    ASSERT_TRUE(m_pBar->LoadState(Profile(), 5));
    ASSERT_EQ(2, m_pBar->GetCustomPagesCount());
    auto pOther = std::make_unique<CZaraOutlookBar>();
    ASSERT_TRUE(pOther->Create(L"Other", m_pFrame, CRect(200, 0, 400, 400), kBarId + 1,
                               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0));
    CZaraOutlookWnd* pWnd = m_pBar->GetOutlookWnd();
    auto* pPage = DYNAMIC_DOWNCAST(CZaraOutlookBarPane, pWnd->GetTabWnd(1));
    ASSERT_NE(nullptr, pPage);
    const HWND hwndPage = pPage->GetSafeHwnd();
    ASSERT_TRUE(pWnd->RemoveTab(1));
    ASSERT_TRUE(pPage->Dock(pOther.get(), nullptr, 1));

    m_pBar->DestroyWindow();
    m_pBar.reset();
    ASSERT_TRUE(::IsWindow(hwndPage));
    CZaraOutlookWnd* pOtherWnd = pOther->GetOutlookWnd();
    ASSERT_EQ(1, pOtherWnd->GetTabsNum());
    EXPECT_EQ(pPage, pOtherWnd->GetTabWnd(0));
    EXPECT_EQ(1, pOther->GetCustomPagesCount());
    pOther->DestroyWindow();
}

// A custom page torn off and floating goes with the bar that made it, as a
// window first: its floating frame lets it go and closes, and the list of
// floating bars no longer names it.
TEST_F(OutlookBarTest, AFloatingCustomPageGoesWithItsBarAndLeavesItsFrame)
{
    g_nDataVersion = 0x70001;
    m_key.SetRaw(L"DAROOutlookCustomPages", REG_BINARY, Value({{201, L"Mail"}, {202, L"Calendar"}}, 4, false),
                 L"DAROOutlookBar-5");
    CDockingFrame frame;
    ASSERT_TRUE(frame.Make());
    auto pBar = std::make_unique<CZaraOutlookBar>();
    ASSERT_TRUE(pBar->Create(L"Shortcuts", &frame, CRect(0, 0, 200, 400), kBarId,
                             WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0));
    pBar->EnableDocking(CBRS_ALIGN_LEFT);
    frame.DockControlBar(pBar.get());
    ASSERT_TRUE(pBar->LoadState(Profile(), 5));
    CZaraOutlookWnd* pWnd = pBar->GetOutlookWnd();
    auto* pPage = DYNAMIC_DOWNCAST(CZaraOutlookBarPane, pWnd->GetTabWnd(1));
    ASSERT_NE(nullptr, pPage);
    ASSERT_TRUE(pWnd->RemoveTab(1));
    pPage->SetControlBarStyle(DARO_CBRS_FLOAT);
    ASSERT_TRUE(pPage->FloatControlBar(CRect(400, 300, 560, 460), 0, TRUE));
    CWnd* pMiniFrame = pPage->GetParentMiniFrame(TRUE);
    ASSERT_NE(nullptr, pMiniFrame);
    const HWND hwndMiniFrame = pMiniFrame->GetSafeHwnd();
    const HWND hwndPage = pPage->GetSafeHwnd();
    ASSERT_EQ(static_cast<CWnd*>(pPage), CZaraMiniFrameWnd::FindFloatingBarByID(202));

    pBar->DestroyWindow();
    pBar.reset();
    EXPECT_FALSE(::IsWindow(hwndPage));
    EXPECT_EQ(nullptr, CZaraMiniFrameWnd::FindFloatingBarByID(202));
    test_pump::DispatchWaiting();
    EXPECT_FALSE(::IsWindow(hwndMiniFrame));
    frame.DestroyWindow();
}

TEST_F(OutlookBarTest, SavedCustomPagesComeBackWithTheirNames)
{
    g_nDataVersion = 0x70001;
    m_key.SetRaw(L"DAROOutlookCustomPages", REG_BINARY, Value({{301, L"Notes"}}, 2, false), L"DAROOutlookBar-7");
    ASSERT_TRUE(m_pBar->LoadState(Profile(), 7));
    ASSERT_TRUE(m_pBar->SaveState(Profile(), 8));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(m_key.GetRaw(L"DAROOutlookCustomPages", bytes, nullptr, L"DAROOutlookBar-8"));
    EXPECT_EQ(Value({{301, L"Notes"}}, 2, false), bytes);
}

// What a layout decides: every page button's place, every page's window
// place and visibility, the active page and the page toolbar's buttons.
using Box = std::array<LONG, 4>;  // printed readably where a CRect is not
Box BoxOf(const CRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

struct Arrangement {
    std::vector<CString> labels;
    std::vector<Box> buttons;
    std::vector<Box> pages;
    std::vector<BOOL> shown;
    int nActive = -1;
    int nToolbarButtons = -1;
};

Arrangement ArrangementOf(CZaraOutlookWnd* pWnd)
{
    Arrangement a;
    for (int i = 0; i < pWnd->GetTabsNum(); ++i) {
        CString strLabel;
        pWnd->GetTabLabel(i, strLabel);
        a.labels.push_back(strLabel);
        a.buttons.push_back(BoxOf(pWnd->GetTabInfo(i)->m_rect));
        CWnd* pPage = pWnd->GetTabWnd(i);
        CRect rect;
        pPage->GetWindowRect(rect);
        pWnd->ScreenToClient(rect);
        a.pages.push_back(BoxOf(rect));
        a.shown.push_back((pPage->GetStyle() & WS_VISIBLE) != 0);
    }
    a.nActive = pWnd->GetActiveTab();
    a.nToolbarButtons = pWnd->GetPageToolbar().GetSafeHwnd() != nullptr ? pWnd->GetPageToolbar().GetCount() : -1;
    return a;
}

TEST_F(OutlookBarTest, AStoredPageListEndsLaidOutAsPagesAddedOneByOne)
{
    // Twenty pages: more than the bar shows buttons for in either layout.
    std::vector<std::pair<int, CString>> pages;
    for (int i = 0; i < 20; ++i) {
        CString strName;
        strName.Format(L"Page %d", i);
        pages.emplace_back(400 + i, strName);
    }
    struct Case {
        BOOL bPageToolbar;
        bool bTruncate;
    };
    const Case cases[] = {{FALSE, false}, {TRUE, false}, {FALSE, true}};
    g_nDataVersion = 0x70001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bPageToolbar * 2 + c.bTruncate);
        TearDown();
        SetUp();
        m_pBar->SetPageToolbarMode(c.bPageToolbar);
        m_key.SetRaw(L"DAROOutlookCustomPages", REG_BINARY, Value(pages, -1, c.bTruncate), L"DAROOutlookBar-9");
        ASSERT_TRUE(m_pBar->LoadState(Profile(), 9));
        const Arrangement loaded = ArrangementOf(m_pBar->GetOutlookWnd());
        ASSERT_EQ(pages.size(), loaded.labels.size());
        EXPECT_EQ(CString(L"Page 19"), loaded.labels.back());

        // The same pages added one at a time, each laid out as it comes.
        std::vector<std::unique_ptr<CZaraOutlookBarPane>> added;
        auto* pFrame = new CFrameWnd;
        ASSERT_TRUE(pFrame->Create(nullptr, L"One by one", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 600)));
        CZaraOutlookBar bar;
        ASSERT_TRUE(bar.Create(L"Shortcuts", pFrame, CRect(0, 0, 200, 400), kBarId,
                               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0));
        bar.SetPageToolbarMode(c.bPageToolbar);
        for (const auto& page : pages) {
            added.push_back(std::make_unique<CZaraOutlookBarPane>());
            ASSERT_TRUE(added.back()->Create(&bar, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE,
                                             static_cast<UINT>(page.first), 0));
            bar.GetOutlookWnd()->AddTab(added.back().get(), page.second, static_cast<UINT>(-1), TRUE);
        }
        const Arrangement expected = ArrangementOf(bar.GetOutlookWnd());
        EXPECT_EQ(expected.labels, loaded.labels);
        EXPECT_EQ(expected.buttons, loaded.buttons);
        EXPECT_EQ(expected.pages, loaded.pages);
        EXPECT_EQ(expected.shown, loaded.shown);
        EXPECT_EQ(expected.nActive, loaded.nActive);
        EXPECT_EQ(expected.nToolbarButtons, loaded.nToolbarButtons);
        // The windows go before the pages they show.
        pFrame->DestroyWindow();
    }
}

}  // namespace

namespace {

// Records what an update handler enables.
class EnableRecorder : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override { m_bEnabled = bOn; }
    BOOL m_bEnabled = -1;
};

class OutlookPageToolbarTest : public OutlookBarTest {
protected:
    // Five pages in an outlook window with room for three large buttons.
    void Build(BOOL bCompact)
    {
        m_pBar->SetPageToolbarMode(TRUE, bCompact);
        m_pWnd = m_pBar->GetOutlookWnd();
        for (int i = 0; i < 5; ++i) {
            auto pPage = std::make_unique<CStatic>();
            ASSERT_TRUE(pPage->Create(L"", WS_CHILD, CRect(0, 0, 10, 10), m_pWnd, 100 + i));
            m_pWnd->AddTab(pPage.get(), L"Page", static_cast<UINT>(-1), FALSE);
            m_pages.push_back(std::move(pPage));
        }
        m_h = m_pWnd->GetTabsHeight();
        m_t = m_pWnd->CalcButtonSize(m_pWnd->GetImageSize()).cy;
        m_pWnd->SetWindowPos(nullptr, 0, 0, 200, 2 + 7 * m_h + m_t + 5, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(m_pWnd->SetActiveTab(0));
        m_pWnd->GetClientRect(m_rectInside);
        m_rectInside.DeflateRect(1, 1);
    }
    BOOL Enabled(UINT nID)
    {
        EnableRecorder ui;
        ui.m_nID = nID;
        m_pWnd->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui.m_bEnabled;
    }
    int LargeButtons()
    {
        int n = 0;
        for (int i = 0; i < m_pWnd->GetTabsNum(); ++i)
            n += m_pWnd->GetTabInfo(i)->m_rect.IsRectEmpty() ? 0 : 1;
        return n;
    }

    CZaraOutlookWnd* m_pWnd = nullptr;
    std::vector<std::unique_ptr<CStatic>> m_pages;
    CRect m_rectInside;
    int m_h = 0;
    int m_t = 0;
};

TEST_F(OutlookPageToolbarTest, TheFirstPagesThatFitGetLargeButtonsBelowTheSplitter)
{
    Build(FALSE);
    EXPECT_EQ(3, m_pWnd->GetPossibleLargeButtons());
    EXPECT_EQ(3, LargeButtons());
    const CRect rectSplitter = m_pWnd->GetSplitterRect();
    EXPECT_EQ(m_rectInside.bottom - 3 * m_h - m_t, rectSplitter.bottom);
    EXPECT_EQ(rectSplitter.bottom, m_pWnd->GetTabInfo(0)->m_rect.top);
    EXPECT_EQ(rectSplitter.top, m_pWnd->GetPageRect().bottom);
    EXPECT_EQ(m_pWnd->GetCaptionRect().bottom, m_pWnd->GetPageRect().top);
    EXPECT_TRUE(m_pWnd->GetTabInfo(3)->m_rect.IsRectEmpty());
    EXPECT_FALSE(m_pWnd->IsTabDetachable(0));

    // Every page is asked for, which the layout turns into the pages there
    // are; no further button fits.
    EXPECT_EQ(5, m_pWnd->m_nMaxLargeButtons);
    EXPECT_FALSE(Enabled(0xF200));
    EXPECT_TRUE(Enabled(0xF201));
    m_pWnd->SendMessage(WM_COMMAND, 0xF201);
    EXPECT_EQ(4, m_pWnd->m_nMaxLargeButtons);
    EXPECT_EQ(3, LargeButtons());
    m_pWnd->SendMessage(WM_COMMAND, 0xF201);
    m_pWnd->SendMessage(WM_COMMAND, 0xF201);
    EXPECT_EQ(2, m_pWnd->m_nMaxLargeButtons);
    EXPECT_EQ(2, LargeButtons());
    EXPECT_TRUE(Enabled(0xF200));
}

// The splitter between the page and its large buttons is as high as the
// look says.
TEST_F(OutlookPageToolbarTest, TheSplitterIsAsHighAsTheLookSays)
{
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    ScopedValue<BOOL> black(g_globalData.m_bIsBlackHighContrast, FALSE);
    ScopedValue<BOOL> white(g_globalData.m_bIsWhiteHighContrast, FALSE);
    const ScopedRestore restoreLook([] {
        CZaraVisualManagerVS2012::SetTheme(CZaraVisualManagerVS2012::ThemeLight);
        CZaraVisualManager::SetDefaultManager(nullptr);
    });
    Build(FALSE);
    const struct {
        const char* pszLook;
        CRuntimeClass* pLook;
        int nTheme;
        int nHeight;
    } cases[] = {
        {"base", nullptr, CZaraVisualManagerVS2012::ThemeLight, 1},
        {"VS2012 light", RUNTIME_CLASS(CZaraVisualManagerVS2012), CZaraVisualManagerVS2012::ThemeLight, 2},
        {"VS2012 dark", RUNTIME_CLASS(CZaraVisualManagerVS2012), CZaraVisualManagerVS2012::ThemeDark, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszLook);
        CZaraVisualManagerVS2012::SetTheme(c.nTheme);
        CZaraVisualManager::SetDefaultManager(c.pLook);
        m_pWnd->RecalcLayout();
        const CRect rectSplitter = m_pWnd->GetSplitterRect();
        EXPECT_EQ(m_rectInside.bottom - 3 * m_h - m_t, rectSplitter.bottom);
        EXPECT_EQ(c.nHeight, rectSplitter.Height());
        EXPECT_EQ(rectSplitter.top, m_pWnd->GetPageRect().bottom);
    }
}

TEST_F(OutlookPageToolbarTest, ThePageToolbarLayoutNeverShowsTheScrollButtons)
{
    Build(FALSE);
    m_pWnd->EnableScrollButtons(TRUE, TRUE, TRUE);
    EXPECT_FALSE(m_pWnd->AreScrollButtonsEnabled());
    EXPECT_FALSE(m_pWnd->GetScrollUpButton().GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(m_pWnd->GetScrollDownButton().GetStyle() & WS_VISIBLE);
    // The page buttons keep their full width.
    EXPECT_EQ(m_rectInside.right + 1, m_pWnd->GetTabInfo(0)->m_rect.right);
}

TEST_F(OutlookPageToolbarTest, DraggingTheSplitterTradesButtonsWithinTheVisiblePages)
{
    Build(FALSE);
    m_pWnd->m_nMaxLargeButtons = 1;
    m_pWnd->RecalcLayout();
    ASSERT_EQ(1, LargeButtons());
    const CPoint ptStart = m_pWnd->GetSplitterRect().CenterPoint();
    m_pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptStart.x, ptStart.y));
    const int yUp = m_pWnd->GetSplitterRect().top - 2 * m_h - 1;
    m_pWnd->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptStart.x, yUp));
    EXPECT_EQ(3, m_pWnd->m_nMaxLargeButtons);
    EXPECT_EQ(3, LargeButtons());
    // Far up: never more than the visible pages.
    m_pWnd->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptStart.x, m_pWnd->GetSplitterRect().top - 20 * m_h));
    EXPECT_EQ(5, m_pWnd->m_nMaxLargeButtons);
    // Down to the bottom: none.
    m_pWnd->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptStart.x, m_rectInside.bottom + 10 * m_h));
    EXPECT_EQ(0, m_pWnd->m_nMaxLargeButtons);
    EXPECT_EQ(0, LargeButtons());
    m_pWnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptStart.x, ptStart.y));
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(OutlookPageToolbarTest, TheCompactLayoutHasNoLargeButtonsAndNoSplitter)
{
    Build(TRUE);
    EXPECT_EQ(0, LargeButtons());
    EXPECT_TRUE(m_pWnd->GetSplitterRect().IsRectEmpty());
    EXPECT_EQ(m_rectInside.bottom - m_t - 1, m_pWnd->GetPageRect().bottom);
}

TEST_F(OutlookPageToolbarTest, PagesWithoutLargeButtonsBecomeToolbarButtonsBeforeTheChevron)
{
    Build(FALSE);
    CZaraOutlookBarToolBar& toolbar = m_pWnd->GetPageToolbar();
    ASSERT_NE(nullptr, toolbar.GetSafeHwnd());
    EXPECT_NE(0u, toolbar.GetStyle() & WS_VISIBLE);
    CRect rectToolbar;
    toolbar.GetWindowRect(rectToolbar);
    m_pWnd->ScreenToClient(rectToolbar);
    EXPECT_EQ(m_rectInside.bottom, rectToolbar.bottom);
    EXPECT_EQ(m_t, rectToolbar.Height());

    // Pages 3 and 4, then the chevron.
    ASSERT_EQ(3, toolbar.GetCount());
    EXPECT_EQ(0xF203u, toolbar.GetButton(0)->m_nID);
    EXPECT_EQ(0xF204u, toolbar.GetButton(1)->m_nID);
    EXPECT_TRUE(toolbar.GetButton(2)->IsKindOf(RUNTIME_CLASS(CZaraOutlookCustomizeButton)));
    EXPECT_EQ(toolbar.GetButton(2), toolbar.GetCustomizeButton());
    // At the bottom of the bar the chevron's menu opens upwards, its
    // commands going to the outlook window.
    auto* pChevron = static_cast<CZaraOutlookCustomizeButton*>(toolbar.GetButton(2));
    EXPECT_TRUE(pChevron->m_bOpenAbove);
    EXPECT_EQ(m_pWnd->GetSafeHwnd(), pChevron->m_hwndMessage);
    int iTab = -1;
    ASSERT_TRUE(toolbar.m_TabButtons.Lookup(1, iTab));
    EXPECT_EQ(4, iTab);
    // Right-aligned: the chevron at the right end, the page buttons before it.
    CRect rectClient;
    toolbar.GetClientRect(rectClient);
    EXPECT_GE(toolbar.GetButton(2)->m_rect.right, rectClient.right - 2);
    EXPECT_LT(toolbar.GetButton(1)->m_rect.left, toolbar.GetButton(2)->m_rect.left);
    EXPECT_LT(toolbar.GetButton(0)->m_rect.left, toolbar.GetButton(1)->m_rect.left);

    // A page button shows its page without a command; the update checks it.
    EXPECT_TRUE(toolbar.OnSendButtonCommand(toolbar.GetButton(1)));
    EXPECT_EQ(4, m_pWnd->GetActiveTab());
    EXPECT_FALSE(toolbar.OnSendButtonCommand(toolbar.GetButton(2)));
    toolbar.OnUpdateCmdUI(nullptr, FALSE);
    EXPECT_NE(0u, toolbar.GetButton(1)->m_nStyle & TBBS_CHECKED);
    EXPECT_EQ(0u, toolbar.GetButton(0)->m_nStyle & TBBS_CHECKED);
    EXPECT_NE(0u, toolbar.GetButton(0)->m_nStyle & TBBS_CHECKBOX);

    // Two large buttons (from five asked for): three page buttons.
    for (int i = 0; i < 3; i++)
        m_pWnd->SendMessage(WM_COMMAND, 0xF201);
    EXPECT_EQ(4, toolbar.GetCount());
}

TEST_F(OutlookPageToolbarTest, TheChevronMenuOffersMoreFewerAndTheOptions)
{
    Build(FALSE);
    CZaraOutlookCustomizeButton* pChevron =
        DYNAMIC_DOWNCAST(CZaraOutlookCustomizeButton, m_pWnd->GetPageToolbar().GetCustomizeButton());
    ASSERT_NE(nullptr, pChevron);
    std::unique_ptr<CZaraPopupMenu> pMenu(pChevron->CreatePopupMenu());
    ASSERT_NE(nullptr, pMenu.get());
    const int nItems = pMenu->GetMenuItemCount();
    ASSERT_GE(nItems, 3);
    EXPECT_EQ(0xF200u, pMenu->GetMenuItem(nItems - 3)->m_nID);
    EXPECT_EQ(0xF201u, pMenu->GetMenuItem(nItems - 2)->m_nID);
    EXPECT_EQ(0xF202u, pMenu->GetMenuItem(nItems - 1)->m_nID);
    EXPECT_STREQ(L"Navigation Pane Options...", static_cast<LPCTSTR>(pMenu->GetMenuItem(nItems - 1)->m_strText));
    EXPECT_EQ(m_pWnd, pMenu->GetMessageWnd());

    // The options command runs the dialog; OK lays the pages out again.
    static int s_nRuns = 0;
    const auto pfnSaved = CZaraOutlookWnd::s_pfnRunOptionsDialog;
    CZaraOutlookWnd::s_pfnRunOptionsDialog = [](CZaraOutlookWnd* pWnd) -> INT_PTR {
        s_nRuns++;
        pWnd->ShowTab(4, FALSE, FALSE);
        return IDOK;
    };
    m_pWnd->SendMessage(WM_COMMAND, 0xF202);
    CZaraOutlookWnd::s_pfnRunOptionsDialog = pfnSaved;
    EXPECT_EQ(1, s_nRuns);
    // The hidden page has neither a large nor a toolbar button.
    EXPECT_EQ(2, m_pWnd->GetPageToolbar().GetCount());
}

TEST_F(OutlookPageToolbarTest, InCompactModeEveryPageIsAToolbarButtonAndTheMenuOnlyHasOptions)
{
    Build(TRUE);
    CZaraOutlookBarToolBar& toolbar = m_pWnd->GetPageToolbar();
    ASSERT_EQ(6, toolbar.GetCount());
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(0xF203u + i, toolbar.GetButton(i)->m_nID) << i;
    // From the left; the rightmost pages go behind the chevron when short of room.
    EXPECT_LE(toolbar.GetButton(0)->m_rect.left, 1);
    CZaraOutlookCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CZaraOutlookCustomizeButton, toolbar.GetCustomizeButton());
    ASSERT_NE(nullptr, pChevron);
    const int nHidden = static_cast<int>(pChevron->GetInvisibleButtons().GetCount());
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(i >= 5 - nHidden, toolbar.GetButton(i)->m_rect.IsRectEmpty()) << i;
    // The chevron follows the last page button shown.
    ASSERT_LT(nHidden, 5);
    const CRect rectLast = toolbar.GetButton(4 - nHidden)->m_rect;
    EXPECT_EQ(rectLast.left + m_pWnd->CalcButtonSize(m_pWnd->GetImageSize()).cx, pChevron->m_rect.left);
    std::unique_ptr<CZaraPopupMenu> pMenu(pChevron->CreatePopupMenu());
    ASSERT_NE(nullptr, pMenu.get());
    const int nItems = pMenu->GetMenuItemCount();
    EXPECT_EQ(0xF202u, pMenu->GetMenuItem(nItems - 1)->m_nID);
    for (int i = 0; i < nItems; i++) {
        const CZaraToolbarMenuButton* pItem = pMenu->GetMenuItem(i);
        EXPECT_TRUE(pItem == nullptr || pItem->m_nID != 0xF200u) << i;
    }
}

// In compact mode the pages that find no room go, one after the other, to
// the front of the chevron's list.
TEST_F(OutlookPageToolbarTest, InCompactModeEachHiddenPageGoesToTheFrontOfTheChevronsList)
{
    Build(TRUE);
    // Room for two page buttons and the chevron.
    const int cxButton = m_pWnd->CalcButtonSize(m_pWnd->GetImageSize()).cx;
    m_pWnd->SetWindowPos(nullptr, 0, 0, 4 * cxButton - 20, m_rectInside.Height() + 2, SWP_NOZORDER | SWP_NOACTIVATE);
    CZaraOutlookBarToolBar& toolbar = m_pWnd->GetPageToolbar();
    CZaraOutlookCustomizeButton* pChevron = DYNAMIC_DOWNCAST(CZaraOutlookCustomizeButton, toolbar.GetCustomizeButton());
    ASSERT_NE(nullptr, pChevron);
    std::vector<UINT> shown, hidden;
    for (int i = 0; i < toolbar.GetCount(); i++) {
        if (toolbar.GetButton(i) != pChevron && !toolbar.GetButton(i)->m_rect.IsRectEmpty())
            shown.push_back(toolbar.GetButton(i)->m_nID);
    }
    const CObList& list = pChevron->GetInvisibleButtons();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        hidden.push_back(static_cast<CZaraToolbarButton*>(list.GetNext(pos))->m_nID);
    EXPECT_EQ((std::vector<UINT>{0xF203, 0xF204}), shown);
    EXPECT_EQ((std::vector<UINT>{0xF207, 0xF206, 0xF205}), hidden);
}

TEST_F(OutlookPageToolbarTest, TheOptionsDialogReordersAndHidesPagesAndKeepsOnePage)
{
    Build(FALSE);
    CZaraOutlookOptionsDlg dlg(*m_pWnd);
    ASSERT_TRUE(dlg.Create(IDD_ZARA_OUTLOOK_OPTIONS, m_pWnd));
    CZaraCheckListBox& list = dlg.m_wndList;
    ASSERT_EQ(5, list.GetCount());
    EXPECT_EQ(0, list.GetCurSel());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_ZARA_OUTLOOK_OPTIONS_UP)->IsWindowEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_ZARA_OUTLOOK_OPTIONS_DOWN)->IsWindowEnabled());
    // Down: page 0 becomes the second entry.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ZARA_OUTLOOK_OPTIONS_DOWN, BN_CLICKED),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDC_ZARA_OUTLOOK_OPTIONS_DOWN)->GetSafeHwnd()));
    EXPECT_EQ(1, list.GetCurSel());
    EXPECT_EQ(0u, list.GetItemData(1));
    EXPECT_TRUE(dlg.GetDlgItem(IDC_ZARA_OUTLOOK_OPTIONS_UP)->IsWindowEnabled());
    // Unchecking every page disables OK.
    for (int i = 0; i < 5; i++)
        list.SetCheck(i, 0);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ZARA_OUTLOOK_OPTIONS_LIST, CLBN_CHKCHANGE),
                    reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    for (int i = 0; i < 5; i++)
        list.SetCheck(i, i != 4);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ZARA_OUTLOOK_OPTIONS_LIST, CLBN_CHKCHANGE),
                    reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    const UINT nSecondId = m_pWnd->GetTabID(1);
    dlg.SendMessage(WM_COMMAND, IDOK);
    // The last entry (page 4) is hidden; pages 0 and 1 changed places.
    EXPECT_FALSE(m_pWnd->IsTabVisible(4));
    EXPECT_EQ(static_cast<int>(nSecondId), m_pWnd->GetTabID(0));
    if (dlg.GetSafeHwnd() != nullptr)
        dlg.DestroyWindow();
}

TEST_F(OutlookPageToolbarTest, ANarrowedCollapsibleBarCollapsesAndItsCaptionButtonOpensThePagePopup)
{
    Build(FALSE);
    m_pWnd->m_bIsCollapsible = TRUE;
    m_pWnd->SetWindowPos(nullptr, 0, 0, 220, 2 + 7 * m_h + m_t + 5, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(m_pWnd->IsCollapsed());
    EXPECT_EQ(220, m_pWnd->GetExpandedWidth());
    ASSERT_EQ(2, m_pWnd->GetPopupButtonCount());
    CZaraOutlookPopupButton* pToggle = m_pWnd->GetPopupButton(0);
    EXPECT_FALSE(pToggle->m_rect.IsRectEmpty());
    EXPECT_EQ(m_pWnd->GetCaptionRect().right, pToggle->m_rect.right);
    EXPECT_EQ(17, pToggle->m_nGlyph);
    EXPECT_TRUE(m_pWnd->GetPopupButton(1)->m_rect.IsRectEmpty());
    // Expanding an expanded bar, or without a slider, does nothing.
    EXPECT_FALSE(m_pWnd->SetExpanded(TRUE));
    EXPECT_FALSE(m_pWnd->SetExpanded(FALSE));

    const int nStrip = m_pWnd->GetCollapsedWidth();
    EXPECT_EQ(std::max(static_cast<int>(m_pWnd->GetImageSize().cx) + 2 * DpiScaleValue(4), DpiScaleValue(25)), nStrip);
    m_pWnd->SetWindowPos(nullptr, 0, 0, nStrip + 10, 2 + 7 * m_h + m_t + 5, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(m_pWnd->IsCollapsed());
    EXPECT_EQ(220, m_pWnd->GetExpandedWidth());
    EXPECT_EQ(14, pToggle->m_nGlyph);
    CWnd* pPage = m_pWnd->GetTabWnd(0);
    EXPECT_EQ(pPage, m_pWnd->GetPopupPage());
    EXPECT_EQ(0u, pPage->GetStyle() & WS_VISIBLE);
    CZaraOutlookPopupButton* pCaption = m_pWnd->GetPopupButton(1);
    ASSERT_FALSE(pCaption->m_rect.IsRectEmpty());
    EXPECT_EQ(pToggle->m_rect.bottom + DpiScaleValue(10), pCaption->m_rect.top);
    EXPECT_LE(pCaption->m_rect.bottom, m_pWnd->GetSplitterRect().top - DpiScaleValue(10) / 2);
    EXPECT_STREQ(L"Page", static_cast<LPCTSTR>(pCaption->m_strText));

    // A click on the caption button shows the page in a popup beside the strip.
    const CPoint pt = pCaption->m_rect.CenterPoint();
    m_pWnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    m_pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    m_pWnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(m_pWnd->IsPopupOpen());
    CWnd* pPopup = pPage->GetParent();
    ASSERT_NE(nullptr, pPopup);
    EXPECT_NE(m_pWnd->GetSafeHwnd(), pPopup->GetSafeHwnd());
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    CRect rectStrip;
    m_pWnd->GetWindowRect(rectStrip);
    EXPECT_EQ(rectStrip.right, rectPopup.left);
    EXPECT_EQ(220, rectPopup.Width());
    // A second click while it is open opens nothing more.
    EXPECT_FALSE(m_pWnd->OpenPagePopup());

    // Escape gives the page back and closes the popup.
    MSG msg = {};
    msg.hwnd = pPage->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(pPopup->PreTranslateMessage(&msg));
    EXPECT_EQ(m_pWnd->GetSafeHwnd(), ::GetParent(pPage->GetSafeHwnd()));
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    test_pump::Pump();  // the popup closes through a posted WM_CLOSE
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_FALSE(m_pWnd->IsPopupOpen());

    // Widening it again expands it.
    m_pWnd->SetWindowPos(nullptr, 0, 0, 240, 2 + 7 * m_h + m_t + 5, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(m_pWnd->IsCollapsed());
    EXPECT_EQ(240, m_pWnd->GetExpandedWidth());
}

// A popup destroyed while a popup menu of the library is open (its owner
// going, say) cannot close first; it still leaves the page alive in the
// outlook window.
TEST_F(OutlookPageToolbarTest, APagePopupDestroyedWhileAMenuIsOpenGivesThePageBack)
{
    Build(FALSE);
    m_pWnd->m_bIsCollapsible = TRUE;
    const int cy = 2 + 7 * m_h + m_t + 5;
    m_pWnd->SetWindowPos(nullptr, 0, 0, 220, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWnd->SetWindowPos(nullptr, 0, 0, m_pWnd->GetCollapsedWidth() + 10, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(m_pWnd->IsCollapsed());
    const HWND hwndPage = m_pWnd->GetTabWnd(0)->GetSafeHwnd();
    ASSERT_EQ(hwndPage, m_pWnd->GetPopupPage()->GetSafeHwnd());
    ASSERT_TRUE(m_pWnd->OpenPagePopup());
    const HWND hwndPopup = ::GetParent(hwndPage);
    ASSERT_NE(m_pWnd->GetSafeHwnd(), hwndPopup);

    // A window standing for the open menu.
    CZaraPopupMenu menu;
    ASSERT_TRUE(menu.Attach(::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                              nullptr, nullptr)));
    const ScopedRestore dropMenu([&menu] { ::DestroyWindow(menu.Detach()); });
    {
        const ScopedValue<CZaraPopupMenu*> active(CZaraPopupMenu::m_pActivePopupMenu, &menu);
        ASSERT_EQ(&menu, CZaraPopupMenu::GetActive());
        ::DestroyWindow(hwndPopup);
    }
    EXPECT_FALSE(::IsWindow(hwndPopup));
    ASSERT_TRUE(::IsWindow(hwndPage));
    EXPECT_EQ(m_pWnd->GetSafeHwnd(), ::GetParent(hwndPage));
    EXPECT_FALSE(::IsWindowVisible(hwndPage));
    EXPECT_FALSE(m_pWnd->IsPopupOpen());
    // The page opens again in a new popup.
    ASSERT_TRUE(m_pWnd->OpenPagePopup());
    EXPECT_NE(m_pWnd->GetSafeHwnd(), ::GetParent(hwndPage));
    ::DestroyWindow(::GetParent(hwndPage));
    EXPECT_EQ(m_pWnd->GetSafeHwnd(), ::GetParent(hwndPage));
}

// An outlook bar destroyed while its page popup is open takes the popup
// with it: the page goes back to the outlook window first and goes with it,
// and no popup is left holding a page its bar has let go.
TEST_F(OutlookPageToolbarTest, APagePopupGoesWithItsOutlookBar)
{
    Build(FALSE);
    m_pWnd->m_bIsCollapsible = TRUE;
    const int cy = 2 + 7 * m_h + m_t + 5;
    m_pWnd->SetWindowPos(nullptr, 0, 0, 220, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWnd->SetWindowPos(nullptr, 0, 0, m_pWnd->GetCollapsedWidth() + 10, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(m_pWnd->IsCollapsed());
    const HWND hwndPage = m_pWnd->GetPopupPage()->GetSafeHwnd();
    ASSERT_TRUE(m_pWnd->OpenPagePopup());
    const HWND hwndPopup = ::GetParent(hwndPage);
    ASSERT_NE(m_pWnd->GetSafeHwnd(), hwndPopup);
    // Closed by hand when left behind, while the page it holds still lives.
    const ScopedRestore dropPopup([hwndPopup] {
        if (::IsWindow(hwndPopup))
            ::DestroyWindow(hwndPopup);
    });

    m_pBar->DestroyWindow();
    EXPECT_FALSE(::IsWindow(hwndPopup)) << "the popup outlived its bar";
    EXPECT_FALSE(::IsWindow(hwndPage));
}

// The system may refuse the page popup's shadow window; the shadow's frame
// then went with it, and the popup opens, sizes and closes without it.
TEST_F(OutlookPageToolbarTest, APagePopupWhoseShadowCannotBeMadeOpensWithoutIt)
{
    ScopedValue<BOOL> layered(g_globalData.m_bLayeredWindows, TRUE);
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    Build(FALSE);
    m_pWnd->m_bIsCollapsible = TRUE;
    const int cy = 2 + 7 * m_h + m_t + 5;
    m_pWnd->SetWindowPos(nullptr, 0, 0, 220, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWnd->SetWindowPos(nullptr, 0, 0, m_pWnd->GetCollapsedWidth() + 10, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(m_pWnd->IsCollapsed());
    const HWND hwndPage = m_pWnd->GetPopupPage()->GetSafeHwnd();
    {
        CShadowRefusal refusal;
        ASSERT_TRUE(m_pWnd->OpenPagePopup());
        EXPECT_EQ(1, CShadowRefusal::Refused());
    }
    const HWND hwndPopup = ::GetParent(hwndPage);
    ASSERT_NE(m_pWnd->GetSafeHwnd(), hwndPopup);
    ::SetWindowPos(hwndPopup, nullptr, 0, 0, 240, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::DestroyWindow(hwndPopup);
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(m_pWnd->GetSafeHwnd(), ::GetParent(hwndPage));
    EXPECT_FALSE(m_pWnd->IsPopupOpen());
}

// The window that owns both the page popup and its shadow may destroy the
// shadow first; the popup then knows it has none and neither uses nor
// destroys it again.
TEST_F(OutlookPageToolbarTest, APagePopupWhoseShadowWentFirstLetsItGo)
{
    ScopedValue<BOOL> layered(g_globalData.m_bLayeredWindows, TRUE);
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    Build(FALSE);
    m_pWnd->m_bIsCollapsible = TRUE;
    const int cy = 2 + 7 * m_h + m_t + 5;
    m_pWnd->SetWindowPos(nullptr, 0, 0, 220, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWnd->SetWindowPos(nullptr, 0, 0, m_pWnd->GetCollapsedWidth() + 10, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(m_pWnd->IsCollapsed());
    const HWND hwndPage = m_pWnd->GetPopupPage()->GetSafeHwnd();
    ASSERT_TRUE(m_pWnd->OpenPagePopup());
    const HWND hwndPopup = ::GetParent(hwndPage);
    auto* pPopup = static_cast<CZaraOutlookPopupWnd*>(CWnd::FromHandlePermanent(hwndPopup));
    ASSERT_NE(nullptr, pPopup);
    ASSERT_NE(nullptr, pPopup->GetShadow());
    const HWND hwndShadow = pPopup->GetShadow()->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwndShadow));
    ::DestroyWindow(hwndShadow);
    EXPECT_EQ(nullptr, pPopup->GetShadow());
    ::SetWindowPos(hwndPopup, nullptr, 0, 0, 240, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::DestroyWindow(hwndPopup);
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(m_pWnd->GetSafeHwnd(), ::GetParent(hwndPage));
}

TEST_F(OutlookBarTest, ABarNeverWidenedOpensItsPagePopupAtLeastAsWideAsItWasMade)
{
    const struct {
        int nCreated;
        int nExpected;  // 0: the default width
    } cases[] = {{260, 260}, {150, 150}, {8, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nCreated);
        CZaraOutlookBar bar;
        ASSERT_TRUE(bar.Create(L"Made", m_pFrame, CRect(0, 0, c.nCreated, 400), kBarId + 1,
                               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0));
        CZaraOutlookWnd* pWnd = bar.GetOutlookWnd();
        ASSERT_NE(nullptr, pWnd);
        EXPECT_EQ(c.nExpected != 0 ? c.nExpected : DpiScaleValue(200), pWnd->GetEffectiveExpandedWidth());
        bar.DestroyWindow();
    }
}

// A look that paints the caption and the collapse buttons in colours of
// their own, the toggle by the flag the window passes.
class CCollapseLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CCollapseLook)
public:
    static const COLORREF kCaption = RGB(10, 200, 90);
    static const COLORREF kFlagged = RGB(200, 30, 160);
    static const COLORREF kPlain = RGB(30, 60, 210);
    void OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& /*clrText*/) override
    {
        pDC->FillSolidRect(rectCaption, kCaption);
    }
    COLORREF OnFillOutlookBarButton(CDC* pDC, CRect rect, BOOL /*bIsPressed*/, BOOL /*bIsHighlighted*/,
                                    BOOL bOnCaption) override
    {
        pDC->FillSolidRect(rect, bOnCaption ? kFlagged : kPlain);
        return RGB(0, 0, 0);
    }
};
IMPLEMENT_DYNCREATE(CCollapseLook, CZaraVisualManager)

int CountPixels(DibCanvas& canvas, const CRect& rect, COLORREF clr)
{
    int n = 0;
    for (int y = std::max(0L, rect.top); y < std::min(static_cast<LONG>(canvas.Height()), rect.bottom); y++)
        for (int x = std::max(0L, rect.left); x < std::min(static_cast<LONG>(canvas.Width()), rect.right); x++)
            n += canvas.Pixel(x, y) == clr ? 1 : 0;
    return n;
}

TEST_F(OutlookPageToolbarTest, ACollapsedBarKeepsItsPagesOutOfTheStripAndShowsThemWhenWidened)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CCollapseLook));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    Build(FALSE);
    m_pWnd->m_bIsCollapsible = TRUE;
    const int cy = 2 + 7 * m_h + m_t + 5;
    m_pWnd->SetWindowPos(nullptr, 0, 0, 220, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_FALSE(m_pWnd->IsCollapsed());
    auto paint = [this](DibCanvas& canvas) {
        m_pWnd->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), PRF_CLIENT);
    };
    {
        // Expanded: the caption, and the toggle filled with the flag set.
        DibCanvas canvas(220, cy, RGB(1, 2, 3));
        paint(canvas);
        EXPECT_GT(CountPixels(canvas, m_pWnd->GetCaptionRect(), CCollapseLook::kCaption), 0);
        const CRect rectToggle = m_pWnd->GetPopupButton(0)->m_rect;
        ASSERT_FALSE(rectToggle.IsRectEmpty());
        EXPECT_GT(CountPixels(canvas, rectToggle, CCollapseLook::kFlagged), 0);
        EXPECT_EQ(0, CountPixels(canvas, rectToggle, CCollapseLook::kPlain));
    }

    const int nStrip = m_pWnd->GetCollapsedWidth();
    m_pWnd->SetWindowPos(nullptr, 0, 0, nStrip + 10, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(m_pWnd->IsCollapsed());
    EXPECT_EQ(m_pWnd->GetTabWnd(0), m_pWnd->GetPopupPage());
    {
        // Collapsed: no caption in the strip; the toggle without the flag.
        DibCanvas canvas(nStrip + 10, cy, RGB(1, 2, 3));
        paint(canvas);
        EXPECT_EQ(0, CountPixels(canvas, CRect(0, 0, nStrip + 10, cy), CCollapseLook::kCaption));
        EXPECT_GT(CountPixels(canvas, m_pWnd->GetPopupButton(0)->m_rect, CCollapseLook::kPlain), 0);
    }

    // A page chosen while collapsed stays out of the strip.
    ASSERT_TRUE(m_pWnd->SetActiveTab(1));
    CWnd* pSecond = m_pWnd->GetTabWnd(1);
    EXPECT_EQ(0u, pSecond->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(pSecond, m_pWnd->GetPopupPage());

    // Widened again: the page shows and no popup page is left named.
    m_pWnd->SetWindowPos(nullptr, 0, 0, 240, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_FALSE(m_pWnd->IsCollapsed());
    EXPECT_NE(0u, pSecond->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(nullptr, m_pWnd->GetPopupPage());
}

TEST_F(OutlookPageToolbarTest, ABarThatWasNeverWideOpensItsPagePopupAtTheWidthItWasMade)
{
    Build(FALSE);
    // Collapsible only once narrow: no width of the user's was remembered,
    // only the 200 pixels the bar was made with.
    const int nStrip = m_pWnd->GetCollapsedWidth();
    m_pWnd->SetWindowPos(nullptr, 0, 0, nStrip + 10, 2 + 7 * m_h + m_t + 5, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWnd->m_bIsCollapsible = TRUE;
    m_pWnd->SetWindowPos(nullptr, 0, 0, nStrip + 8, 2 + 7 * m_h + m_t + 5, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(m_pWnd->IsCollapsed());
    ASSERT_EQ(200, m_pWnd->GetExpandedWidth());
    EXPECT_EQ(200, m_pWnd->GetEffectiveExpandedWidth());
    CWnd* pPage = m_pWnd->GetPopupPage();
    ASSERT_NE(nullptr, pPage);
    ASSERT_TRUE(m_pWnd->OpenPagePopup());
    CWnd* pPopup = pPage->GetParent();
    ASSERT_NE(nullptr, pPopup);
    ASSERT_NE(m_pWnd->GetSafeHwnd(), pPopup->GetSafeHwnd());
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    EXPECT_EQ(200, rectPopup.Width());
    CRect rectInside;
    pPage->GetClientRect(rectInside);
    EXPECT_GT(rectInside.Width(), 0) << "the page has room in its popup";
    const HWND hwndPopup = pPopup->GetSafeHwnd();
    pPopup->SendMessage(WM_CANCELMODE);  // gives the page back and closes
    test_pump::Pump();
    EXPECT_FALSE(::IsWindow(hwndPopup));
    EXPECT_EQ(m_pWnd->GetSafeHwnd(), ::GetParent(pPage->GetSafeHwnd()));
    // Once wide, that width is remembered.
    m_pWnd->SetWindowPos(nullptr, 0, 0, 260, 2 + 7 * m_h + m_t + 5, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(260, m_pWnd->GetEffectiveExpandedWidth());
}

TEST_F(OutlookPageToolbarTest, TheCaptionButtonOfACollapsedBarGivesWayToTheSplitter)
{
    Build(FALSE);
    m_pWnd->m_bIsCollapsible = TRUE;
    m_pWnd->SetWindowPos(nullptr, 0, 0, 220, 2 + 7 * m_h + m_t + 5, SWP_NOZORDER | SWP_NOACTIVATE);
    // Short: the splitter rises above where the caption button would start.
    m_pWnd->SetWindowPos(nullptr, 0, 0, m_pWnd->GetCollapsedWidth(), m_h + m_t + 10, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(m_pWnd->IsCollapsed());
    ASSERT_FALSE(m_pWnd->GetSplitterRect().IsRectEmpty());
    EXPECT_LT(m_pWnd->GetSplitterRect().top - DpiScaleValue(10) / 2,
              m_pWnd->GetPopupButton(0)->m_rect.bottom + DpiScaleValue(10));
    EXPECT_TRUE(m_pWnd->GetPopupButton(1)->m_rect.IsRectEmpty());
    // Taller again: the button is back, ending above the splitter.
    m_pWnd->SetWindowPos(nullptr, 0, 0, m_pWnd->GetCollapsedWidth(), 7 * m_h + m_t, SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect rectCaption = m_pWnd->GetPopupButton(1)->m_rect;
    ASSERT_FALSE(rectCaption.IsRectEmpty());
    EXPECT_LE(rectCaption.bottom, m_pWnd->GetSplitterRect().top - DpiScaleValue(10) / 2);
}

// A pane that a docking wrapper holds learns the page's width and, as the
// length it may stretch to, the page's height at every layout.
TEST_F(OutlookBarTest, AWrappedPaneLearnsThePageWidthAndHeight)
{
    CZaraOutlookWnd* pWnd = m_pBar->GetOutlookWnd();
    CZaraOutlookBarPane pane;
    ASSERT_TRUE(pane.Create(m_pBar.get(), WS_CHILD | WS_VISIBLE | CBRS_TOP, 201, 0));
    ASSERT_TRUE(m_pBar->AddTab(&pane, TRUE, TRUE, TRUE));
    ASSERT_NE(nullptr, DYNAMIC_DOWNCAST(CZaraDockingCBWrapper, pWnd->GetStoredTabWnd(0)));
    const CSize sizes[] = {{200, 400}, {170, 260}};
    for (const CSize& size : sizes) {
        SCOPED_TRACE(size.cy);
        pWnd->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        const CRect rectPage = pWnd->GetPageRect();
        ASSERT_FALSE(rectPage.IsRectEmpty());
        EXPECT_EQ(rectPage.Width(), pane.m_nSize);
        EXPECT_EQ(rectPage.Height(), pane.m_nMaxStretchLength);
    }
    // The windows go before the pages they show.
    m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
}

namespace outlook_bar_test {

// Whether the options dialog stand-in shows or hides the last page.
BOOL g_bShowLastPage = FALSE;

INT_PTR ShowOrHideLastPage(CZaraOutlookWnd* pWnd)
{
    pWnd->ShowTab(4, g_bShowLastPage, FALSE);
    return IDOK;
}

}  // namespace outlook_bar_test

// The layout turns "every page" into the number of visible pages, and that
// number is what the bar saves.
TEST_F(OutlookPageToolbarTest, TheBarSavesTheLargeButtonsTheLayoutCounted)
{
    Build(FALSE);
    ASSERT_EQ(5, m_pWnd->m_nMaxLargeButtons);
    EXPECT_TRUE(m_pBar->SaveState(Profile(), 3));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(m_key.GetRaw(L"DAROOutlookCustomPages", bytes, nullptr, L"DAROOutlookBar-3"));
    EXPECT_EQ((std::vector<BYTE>{0, 0, 0, 0, 5, 0, 0, 0}), bytes);
}

// A page hidden in the options dialog lowers the number of large buttons;
// shown again, it finds that number and goes to the toolbar.
TEST_F(OutlookPageToolbarTest, APageShownAgainKeepsTheLoweredLargeButtons)
{
    Build(FALSE);
    // Room for every page's large button.
    m_pWnd->SetWindowPos(nullptr, 0, 0, 200, 2 + 11 * m_h + m_t + 5, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(5, m_pWnd->GetPossibleLargeButtons());
    auto largeButtons = [this] {
        std::vector<bool> flags;
        for (int i = 0; i < m_pWnd->GetTabsNum(); ++i)
            flags.push_back(!m_pWnd->GetTabInfo(i)->m_rect.IsRectEmpty());
        return flags;
    };
    ASSERT_EQ((std::vector<bool>{true, true, true, true, true}), largeButtons());
    const ScopedValue<CZaraOutlookWnd::OptionsDialogFn> dialog(CZaraOutlookWnd::s_pfnRunOptionsDialog,
                                                              &outlook_bar_test::ShowOrHideLastPage);
    const ScopedValue<BOOL> show(outlook_bar_test::g_bShowLastPage, FALSE);
    m_pWnd->SendMessage(WM_COMMAND, 0xF202);
    EXPECT_EQ(4, m_pWnd->m_nMaxLargeButtons);
    EXPECT_EQ((std::vector<bool>{true, true, true, true, false}), largeButtons());

    outlook_bar_test::g_bShowLastPage = TRUE;
    m_pWnd->SendMessage(WM_COMMAND, 0xF202);
    EXPECT_EQ(4, m_pWnd->m_nMaxLargeButtons);
    EXPECT_EQ((std::vector<bool>{true, true, true, true, false}), largeButtons());
    CZaraOutlookBarToolBar& toolbar = m_pWnd->GetPageToolbar();
    ASSERT_EQ(2, toolbar.GetCount());
    int iTab = -1;
    ASSERT_TRUE(toolbar.m_TabButtons.Lookup(0, iTab));
    EXPECT_EQ(4, iTab);
}

// Before a layout has counted the pages the splitter has nothing to trade.
TEST_F(OutlookPageToolbarTest, TheSplitterTradesNothingBeforeTheLayoutCountedThePages)
{
    Build(FALSE);
    auto largeButtons = [this] {
        std::vector<bool> flags;
        for (int i = 0; i < m_pWnd->GetTabsNum(); ++i)
            flags.push_back(!m_pWnd->GetTabInfo(i)->m_rect.IsRectEmpty());
        return flags;
    };
    const std::vector<bool> before = largeButtons();
    m_pWnd->m_nMaxLargeButtons = -1;
    const CPoint ptStart = m_pWnd->GetSplitterRect().CenterPoint();
    m_pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptStart.x, ptStart.y));
    m_pWnd->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptStart.x, ptStart.y + 2 * m_h + 1));
    EXPECT_EQ(-1, m_pWnd->m_nMaxLargeButtons);
    EXPECT_EQ(before, largeButtons());
    m_pWnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptStart.x, ptStart.y));
    EXPECT_EQ(nullptr, ::GetCapture());
}

// Pages coming or going forget the number of large buttons the user chose:
// every page is asked for again, and every page that fits has its large
// button.
TEST_F(OutlookPageToolbarTest, AddingOrRemovingAPageBringsBackEveryLargeButton)
{
    Build(FALSE);
    auto largeButtons = [this] {
        std::vector<bool> flags;
        for (int i = 0; i < m_pWnd->GetTabsNum(); ++i)
            flags.push_back(!m_pWnd->GetTabInfo(i)->m_rect.IsRectEmpty());
        return flags;
    };
    const struct {
        bool bAdd;
        std::vector<bool> expect;
        int nExpectMax;
    } cases[] = {
        {true, {true, true, true, false, false, false}, 6},
        {false, {true, true, true, false, false}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bAdd);
        m_pWnd->m_nMaxLargeButtons = 1;
        m_pWnd->RecalcLayout();
        const std::vector<bool> chosen = largeButtons();
        ASSERT_EQ(1, std::count(chosen.begin(), chosen.end(), true));
        if (c.bAdd) {
            auto pPage = std::make_unique<CStatic>();
            ASSERT_TRUE(pPage->Create(L"", WS_CHILD, CRect(0, 0, 10, 10), m_pWnd, 200));
            m_pWnd->AddTab(pPage.get(), L"Added", static_cast<UINT>(-1), FALSE);
            m_pages.push_back(std::move(pPage));
        } else {
            ASSERT_TRUE(m_pWnd->RemoveTab(m_pWnd->GetTabsNum() - 1));
        }
        EXPECT_EQ(c.nExpectMax, m_pWnd->m_nMaxLargeButtons);
        EXPECT_EQ(c.expect, largeButtons());
    }
}

// An outlook bar that records what the outlook window asks and tells it
// about a slide.
class CSlideBar : public CZaraOutlookBar {
public:
    BOOL CanAnimatePageSwitch(int /*nPage*/) override { return m_bAllow; }
    void OnAfterAnimation(int nPage) override { m_after.push_back(nPage); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_ONCHANGE_ACTIVE_TAB)
            m_changes.push_back(static_cast<int>(wParam));
        return CZaraOutlookBar::WindowProc(message, wParam, lParam);
    }
    BOOL m_bAllow = TRUE;
    std::vector<int> m_after;
    std::vector<int> m_changes;
};

// Where the old page and the button of page 2 stand at each pause of a
// slide.
struct SlideSteps {
    CWnd* pOutlookWnd = nullptr;
    CWnd* pOldPage = nullptr;
    const CRect* pButton = nullptr;
    CWnd* pScrollUp = nullptr;
    CWnd* pScrollDown = nullptr;
    std::vector<int> pageTops;
    std::vector<int> buttonTops;
    bool bScrollButtonShown = false;
} g_slide;

void RecordSlideStep(DWORD /*dwMilliseconds*/)
{
    CRect rect;
    g_slide.pOldPage->GetWindowRect(rect);
    g_slide.pOutlookWnd->ScreenToClient(rect);
    g_slide.pageTops.push_back(rect.top);
    g_slide.buttonTops.push_back(g_slide.pButton->top);
    for (CWnd* pButton : {g_slide.pScrollUp, g_slide.pScrollDown})
        g_slide.bScrollButtonShown |= (pButton->GetStyle() & WS_VISIBLE) != 0;
}

// A page is chosen when the button comes up over its page button; with the
// slide switched on (and the bar agreeing) the old page and the buttons
// between the two pages move up in steps of 30 pixels before the new page
// shows. Scroll buttons hide meanwhile and come back as they were; the bar
// hears of the change once.
TEST(OutlookPageSwitchTest, AClickedPageSlidesTheOldPageAwayOnlyWhenTheSwitchIsOn)
{
    const struct {
        BOOL bSwitch;
        BOOL bBarAllows;
        BOOL bScrollButtons;
        bool bSlides;
    } cases[] = {
        {TRUE, TRUE, FALSE, true},
        {TRUE, TRUE, TRUE, true},
        {FALSE, TRUE, FALSE, false},
        {TRUE, FALSE, FALSE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bSwitch << c.bBarAllows << c.bScrollButtons);
        std::vector<std::unique_ptr<CStatic>> pages;
        CSlideBar bar;
        // The windows go before the bar and the pages they show.
        auto* pFrame = new CFrameWnd;  // deletes itself when destroyed
        const ScopedRestore destroyFrame([pFrame] {
            if (pFrame->GetSafeHwnd() != nullptr)
                pFrame->DestroyWindow();
        });
        ASSERT_TRUE(pFrame->Create(nullptr, L"Outlook slide test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 600)));
        ASSERT_TRUE(bar.Create(L"Shortcuts", pFrame, CRect(0, 0, 200, 400), kBarId,
                               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0));
        bar.m_bAllow = c.bBarAllows;
        CZaraOutlookWnd* pWnd = bar.GetOutlookWnd();
        for (int i = 0; i < 3; ++i) {
            auto pPage = std::make_unique<CStatic>();
            ASSERT_TRUE(pPage->Create(L"", WS_CHILD, CRect(0, 0, 10, 10), pWnd, 300 + i));
            pWnd->AddTab(pPage.get(), L"Page", static_cast<UINT>(-1), FALSE);
            pages.push_back(std::move(pPage));
        }
        ASSERT_TRUE(pWnd->SetActiveTab(0));
        if (c.bScrollButtons)
            pWnd->EnableScrollButtons(TRUE, FALSE, TRUE);
        CRect rectOld;
        pages[0]->GetWindowRect(rectOld);
        pWnd->ScreenToClient(rectOld);
        ASSERT_GT(rectOld.Height(), 60);
        const int nButtonTop = pWnd->GetTabInfo(2)->m_rect.top;
        std::vector<int> pageTops, buttonTops;
        for (int nStep = 1; c.bSlides && nStep <= rectOld.Height() / 30; ++nStep) {
            pageTops.push_back(rectOld.top - 30 * nStep);
            buttonTops.push_back(nButtonTop - 30 * nStep);
        }

        g_slide = SlideSteps();
        g_slide.pOutlookWnd = pWnd;
        g_slide.pOldPage = pages[0].get();
        g_slide.pButton = &pWnd->GetTabInfo(2)->m_rect;
        g_slide.pScrollUp = &pWnd->GetScrollUpButton();
        g_slide.pScrollDown = &pWnd->GetScrollDownButton();
        const ScopedValue<BOOL> animate(CZaraOutlookWnd::s_bAnimatePageSwitch, c.bSwitch);
        const ScopedValue<CZaraOutlookWnd::AnimationPauseFn> pause(CZaraOutlookWnd::s_pfnAnimationPause,
                                                                  &RecordSlideStep);
        bar.m_changes.clear();
        const CPoint pt = pWnd->GetTabInfo(2)->m_rect.CenterPoint();
        pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        EXPECT_EQ(0, pWnd->GetActiveTab());
        pWnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        EXPECT_EQ(2, pWnd->GetActiveTab());
        EXPECT_EQ(pageTops, g_slide.pageTops);
        EXPECT_EQ(buttonTops, g_slide.buttonTops);
        EXPECT_EQ(c.bSlides ? std::vector<int>{2} : std::vector<int>{}, bar.m_after);
        // The change is announced once.
        EXPECT_EQ(std::vector<int>{2}, bar.m_changes);
        EXPECT_TRUE(pages[2]->GetStyle() & WS_VISIBLE);
        EXPECT_FALSE(pages[0]->GetStyle() & WS_VISIBLE);
        EXPECT_TRUE(pWnd->GetStyle() & WS_CLIPCHILDREN);
        EXPECT_FALSE(CZaraDockManager::s_bLayoutSuspended);
        EXPECT_FALSE(g_slide.bScrollButtonShown);
        for (CZaraOutlookSrcrollButton* pButton : {&pWnd->GetScrollUpButton(), &pWnd->GetScrollDownButton()})
            EXPECT_EQ(c.bScrollButtons != FALSE, (pButton->GetStyle() & WS_VISIBLE) != 0);
        if (c.bScrollButtons) {
            EXPECT_FALSE(pWnd->GetScrollUpButton().IsWindowEnabled());
            EXPECT_TRUE(pWnd->GetScrollDownButton().IsWindowEnabled());
        }
        // After the slide the pages stand where a plain switch puts them.
        const CRect rectPage = pWnd->GetPageRect();
        CRect rectNew;
        pages[2]->GetWindowRect(rectNew);
        pWnd->ScreenToClient(rectNew);
        EXPECT_EQ(rectPage, rectNew);
        EXPECT_EQ(rectPage.top - pWnd->GetTabsHeight(), pWnd->GetTabInfo(2)->m_rect.top);
    }
}

// Only a page the user chooses is announced, and once: a page shown from
// code says nothing, a click on a page button or on a page-toolbar button
// tells the bar one time.
TEST(OutlookPageSwitchTest, OnlyAPageTheUserChoosesIsAnnouncedAndOnce)
{
    enum class Via { Code, PageButton, ToolbarButton };
    const struct {
        const char* name;
        Via via;
        int iExpectActive;
        std::vector<int> expect;
    } cases[] = {
        {"from code", Via::Code, 3, {}},
        {"a page button", Via::PageButton, 1, {1}},
        {"a page-toolbar button", Via::ToolbarButton, 4, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<CStatic>> pages;
        CSlideBar bar;
        auto* pFrame = new CFrameWnd;  // deletes itself when destroyed
        const ScopedRestore destroyFrame([pFrame] {
            if (pFrame->GetSafeHwnd() != nullptr)
                pFrame->DestroyWindow();
        });
        ASSERT_TRUE(pFrame->Create(nullptr, L"Outlook change test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 600)));
        ASSERT_TRUE(bar.Create(L"Shortcuts", pFrame, CRect(0, 0, 200, 400), kBarId,
                               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0));
        bar.SetPageToolbarMode(TRUE, FALSE);
        CZaraOutlookWnd* pWnd = bar.GetOutlookWnd();
        for (int i = 0; i < 5; ++i) {
            auto pPage = std::make_unique<CStatic>();
            ASSERT_TRUE(pPage->Create(L"", WS_CHILD, CRect(0, 0, 10, 10), pWnd, 300 + i));
            pWnd->AddTab(pPage.get(), L"Page", static_cast<UINT>(-1), FALSE);
            pages.push_back(std::move(pPage));
        }
        // Room for three large buttons: pages 3 and 4 are on the toolbar.
        const int h = pWnd->GetTabsHeight();
        const int t = pWnd->CalcButtonSize(pWnd->GetImageSize()).cy;
        pWnd->SetWindowPos(nullptr, 0, 0, 200, 2 + 7 * h + t + 5, SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(pWnd->SetActiveTab(0));
        CZaraOutlookBarToolBar& toolbar = pWnd->GetPageToolbar();
        ASSERT_EQ(3, toolbar.GetCount());
        bar.m_changes.clear();
        switch (c.via) {
        case Via::Code:
            EXPECT_TRUE(pWnd->SetActiveTab(3));
            break;
        case Via::PageButton: {
            const CPoint pt = pWnd->GetTabInfo(1)->m_rect.CenterPoint();
            pWnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            pWnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
            break;
        }
        case Via::ToolbarButton:
            EXPECT_TRUE(toolbar.OnSendButtonCommand(toolbar.GetButton(1)));
            break;
        }
        EXPECT_EQ(c.iExpectActive, pWnd->GetActiveTab());
        EXPECT_EQ(c.expect, bar.m_changes);
    }
}

}  // namespace

// ---- a page that goes while the popup shows it
//
// Pane code that keeps a pointer across calls to code it does not own: a
// collapsed outlook bar's page popup shows one of the bar's pages, and the
// application may remove that page and delete it while the popup is open.
// The popup and the outlook window then read nothing of the deleted page.
// The pages here live in memory that faults once freed, so that a late
// read shows at once.

namespace frames_call_out_guard_test {

// A page in guarded memory; one whose window the bar destroys deletes itself.
class CGuardedPage : public CStatic {
public:
    static void* operator new(size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p) { test_sealed::Seal(p); }
    BOOL m_bDeleteWithWindow = FALSE;

protected:
    void PostNcDestroy() override
    {
        if (m_bDeleteWithWindow)
            delete this;
    }
};

// How the shown page leaves the bar.
enum class Removal { OneTab, OneTabWithoutLayout, AllTabs, DestroyedByTheBar };
// What comes after.
enum class Then { PopupCloses, PopupResized, PopupOpensAgain };

class FramesCallOutGuardTest : public OutlookBarTest {
protected:
    // A bar of its own for each row, in the fixture's frame.
    void MakeBar()
    {
        m_pRowBar = std::make_unique<CZaraOutlookBar>();
        ASSERT_TRUE(m_pRowBar->Create(L"Shortcuts", m_pFrame, CRect(0, 0, 200, 400), m_nNextId++,
                                      WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0));
        m_pRowBar->SetPageToolbarMode(TRUE, FALSE);
        m_pWnd = m_pRowBar->GetOutlookWnd();
    }
    void DropBar()
    {
        if (m_pRowBar != nullptr && m_pRowBar->GetSafeHwnd() != nullptr)
            m_pRowBar->DestroyWindow();
        m_pRowBar.reset();
    }
    void TearDown() override
    {
        DropBar();
        OutlookBarTest::TearDown();
    }

    // Two pages in a collapsed outlook window, the first shown in its popup;
    // the popup's window.
    HWND OpenPopupOnFirstPage(BOOL bDeleteWithWindow)
    {
        for (int i = 0; i < 2; ++i) {
            auto* pPage = new CGuardedPage;
            pPage->m_bDeleteWithWindow = bDeleteWithWindow;
            if (!pPage->Create(L"", WS_CHILD, CRect(0, 0, 10, 10), m_pWnd, 100 + i))
                return nullptr;
            m_pWnd->AddTab(pPage, L"Page", static_cast<UINT>(-1), FALSE);
            m_pages.push_back(pPage);
        }
        m_pWnd->SetDestroyWindowsOnRemoval(bDeleteWithWindow);
        const int h = m_pWnd->GetTabsHeight();
        const int cy = 2 + 7 * h + m_pWnd->CalcButtonSize(m_pWnd->GetImageSize()).cy + 5;
        m_pWnd->SetActiveTab(0);
        m_pWnd->m_bIsCollapsible = TRUE;
        m_pWnd->SetWindowPos(nullptr, 0, 0, 220, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        m_pWnd->SetWindowPos(nullptr, 0, 0, m_pWnd->GetCollapsedWidth() + 10, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        if (!m_pWnd->IsCollapsed() || m_pWnd->GetPopupPage() != m_pages[0] || !m_pWnd->OpenPagePopup())
            return nullptr;
        const HWND hwndPopup = ::GetParent(m_pages[0]->GetSafeHwnd());
        return hwndPopup != m_pWnd->GetSafeHwnd() ? hwndPopup : nullptr;
    }

    std::unique_ptr<CZaraOutlookBar> m_pRowBar;
    UINT m_nNextId = kBarId + 1;
    CZaraOutlookWnd* m_pWnd = nullptr;
    std::vector<CGuardedPage*> m_pages;
};

TEST_F(FramesCallOutGuardTest, APageRemovedAndDeletedWhileThePopupShowsItIsNotReadAfter)
{
    const struct {
        const char* pszName;
        Removal removal;
        Then then;
    } rows[] = {
        {"removed, deleted, then the popup closes", Removal::OneTab, Then::PopupCloses},
        {"removed, deleted, then the popup is sized", Removal::OneTab, Then::PopupResized},
        {"removed without a layout, deleted, then the popup opens again", Removal::OneTabWithoutLayout,
         Then::PopupOpensAgain},
        {"every page removed, deleted, then the popup closes", Removal::AllTabs, Then::PopupCloses},
        {"destroyed by the bar as it is removed, then the popup is sized", Removal::DestroyedByTheBar,
         Then::PopupResized},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.pszName);
        m_pages.clear();
        MakeBar();
        const BOOL bByTheBar = r.removal == Removal::DestroyedByTheBar;
        const HWND hwndPopup = OpenPopupOnFirstPage(bByTheBar);
        ASSERT_NE(nullptr, hwndPopup);
        const HWND hwndPage = m_pages[0]->GetSafeHwnd();

        switch (r.removal) {
        case Removal::OneTab:
        case Removal::DestroyedByTheBar: ASSERT_TRUE(m_pWnd->RemoveTab(0)); break;
        case Removal::OneTabWithoutLayout: ASSERT_TRUE(m_pWnd->RemoveTab(0, FALSE)); break;
        case Removal::AllTabs: m_pWnd->RemoveAllTabs(); break;
        }
        // The popup showed the page that left: it went first, giving the
        // page back.
        EXPECT_FALSE(::IsWindow(hwndPopup));
        if (!bByTheBar)
            EXPECT_EQ(m_pWnd->GetSafeHwnd(), ::GetParent(hwndPage));
        const CWnd* pRemoved = m_pages[0];
        const size_t nGone = bByTheBar ? m_pages.size() : r.removal == Removal::AllTabs ? m_pages.size() : 1;
        if (!bByTheBar) {
            // The application lets the removed pages go.
            for (size_t i = 0; i < nGone; ++i) {
                m_pages[i]->DestroyWindow();
                delete m_pages[i];
            }
        }
        EXPECT_FALSE(::IsWindow(hwndPage));
        ASSERT_NE(0u, test_sealed::SealedCount());

        switch (r.then) {
        case Then::PopupCloses:
            if (::IsWindow(hwndPopup))
                ::SendMessage(hwndPopup, WM_CLOSE, 0, 0);
            break;
        case Then::PopupResized:
            if (::IsWindow(hwndPopup))
                ::SetWindowPos(hwndPopup, nullptr, 0, 0, 150, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case Then::PopupOpensAgain:
            if (::IsWindow(hwndPopup))
                ::DestroyWindow(hwndPopup);
            m_pWnd->OpenPagePopup();
            break;
        }
        test_pump::Pump();
        // The popup showed a page that is gone: it went with it.
        EXPECT_FALSE(::IsWindow(hwndPopup));
        EXPECT_FALSE(m_pWnd->IsPopupOpen());
        EXPECT_NE(pRemoved, m_pWnd->GetPopupPage());
        DropBar();
        for (size_t i = nGone; i < m_pages.size(); ++i)
            delete m_pages[i];  // its window went with the bar
        test_sealed::ReleaseSealed();
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

}  // namespace frames_call_out_guard_test

// Customisation on the bars: the mode switch, buttons dragged out of a bar
// and dropped on bars and popup menus (the drag loop is played by the
// dragging bar itself, sending the drop targets' events with the drag's
// data object as OLE does), the drop target's filter, damaged drag data,
// the customise menu's commands and the looks' fill in customise mode.

#include "ToolbarTestSupport.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"

#include "CZaraLocalResource.h"
#include "CZaraMemDC.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolbarDropSource.h"
#include "CZaraToolbarDropTarget.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "CZaraVisualManagerXP.h"
#include "ZaraToolbarCustomizeTable.h"
#include "ZaraToolbarsResource.h"
#include "ClipboardTestLock.h"
#include "CZaraGlobalData.h"

#include <afxole.h>

#include <algorithm>
#include <functional>
#include <string>
#include <memory>
#include <new>
#include <vector>

namespace {

// A bar whose drag loop is the test's: the loop "starts" at once, plays
// the given steps with the drag's data and ends where the test says.
class CDragBar : public CTestToolBar {
public:
    DROPEFFECT RunDragLoop(COleDataSource* pSource, const CRect& rectStartScreen) override
    {
        ++m_nLoops;
        if (m_bPlatformStart)
            return CTestToolBar::RunDragLoop(pSource, rectStartScreen);
        m_DropSource.m_bDragStarted = TRUE;
        COleDataObject data;
        data.Attach(pSource->GetDataObject(), FALSE);
        return play ? play(data) : DROPEFFECT_NONE;
    }
    CPoint GetDragEndPoint() const override { return m_ptEnd; }
    void SelectForTest(int i) { m_iSelected = i; }
    // With bNoteMenu, the customise menu is noted as it opens and closed.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_INITMENUPOPUP && m_bNoteMenu) {
            m_uiStartGroupState = ::GetMenuState(reinterpret_cast<HMENU>(wParam), ID_ZARA_CUSTOMIZE_START_GROUP,
                                                 MF_BYCOMMAND);
            ::EndMenu();
        }
        return CTestToolBar::WindowProc(message, wParam, lParam);
    }
    bool m_bNoteMenu = false;
    UINT m_uiStartGroupState = static_cast<UINT>(-1);

    std::function<DROPEFFECT(COleDataObject&)> play;
    CPoint m_ptEnd;
    int m_nLoops = 0;
    // The platform's own start detection decides whether the drag begins.
    bool m_bPlatformStart = false;
};

// A drop on a bar at a point, as the bar's drop target passes it on.
DROPEFFECT DropOn(CZaraToolBar& bar, COleDataObject& data, CPoint pt, DWORD dwKeyState)
{
    CZaraToolbarDropTarget* pTarget = bar.GetDropTarget();
    const DROPEFFECT effect = pTarget->OnDragEnter(&bar, &data, dwKeyState, pt);
    if (effect == DROPEFFECT_NONE) {
        pTarget->OnDragLeave(&bar);
        return DROPEFFECT_NONE;
    }
    return pTarget->OnDropEx(&bar, &data, effect, DROPEFFECT_COPY | DROPEFFECT_MOVE, pt);
}

class OnBarCustomize : public ToolbarTest {
protected:
    void SetUp() override
    {
        ToolbarTest::SetUp();
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(m_a.CreateIn(&m_frame));
        ASSERT_TRUE(m_b.CreateIn(&m_frame));
        m_a.Fill("bbb");
        m_a.LayOut(300, m_a.GetRowHeight());
        m_b.RemoveAllButtons();
        m_b.InsertButton(new CZaraToolbarButton(20, 5));
        m_b.InsertButton(new CZaraToolbarButton(21, 6));
        m_b.LayOut(300, m_b.GetRowHeight());
        // Bar B lies below bar A.
        m_b.SetWindowPos(nullptr, 0, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void TearDown() override
    {
        CZaraToolBar::SetCustomizeMode(FALSE);
        for (CZaraToolBar* pBar : {static_cast<CZaraToolBar*>(&m_a), static_cast<CZaraToolBar*>(&m_b)}) {
            if (pBar->GetSafeHwnd() != nullptr)
                pBar->DestroyWindow();
        }
        ToolbarTest::TearDown();
    }
    static CPoint Centre(const CZaraToolBar& bar, int i) { return bar.GetButton(i)->m_rect.CenterPoint(); }
    // Just inside the right edge of a button: a drop lands after it.
    static CPoint After(const CZaraToolBar& bar, int i)
    {
        const CRect& r = bar.GetButton(i)->m_rect;
        return CPoint(r.right - 2, r.CenterPoint().y);
    }
    // Presses a button of bar A in customise mode; the drag plays `play`.
    void Press(int i, UINT nFlags, std::function<DROPEFFECT(COleDataObject&)> play, CPoint ptEnd)
    {
        m_a.play = std::move(play);
        m_a.m_ptEnd = ptEnd;
        const CPoint pt = Centre(m_a, i);
        m_a.SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y));
    }

    TestFrame m_frame;
    CDragBar m_a;
    CDragBar m_b;
};

TEST_F(OnBarCustomize, ModeSwitchTellsEveryBarOnceAndClearsTheSelection)
{
    m_a.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(Centre(m_a, 1).x, Centre(m_a, 1).y));
    EXPECT_TRUE(CZaraToolBar::SetCustomizeMode(TRUE));
    EXPECT_TRUE(CZaraToolBar::m_bCustomizeMode);
    EXPECT_EQ(-1, m_a.GetHighlightedIndex());
    EXPECT_FALSE(CZaraToolBar::SetCustomizeMode(TRUE));

    // A press selects; the bar becomes the selected one.
    m_b.play = nullptr;
    m_b.m_ptEnd = Centre(m_b, 0);
    m_b.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(Centre(m_b, 0).x, Centre(m_b, 0).y));
    EXPECT_EQ(&m_b, CZaraToolBar::m_pSelToolbar);
    EXPECT_EQ(0, m_b.GetSelectedIndex());
    EXPECT_EQ(1, m_b.m_nLoops);
    EXPECT_TRUE(CZaraToolBar::SetCustomizeMode(FALSE));
    EXPECT_EQ(nullptr, CZaraToolBar::m_pSelToolbar);
    EXPECT_FALSE(CZaraToolBar::SetCustomizeMode(FALSE));
}

// A button whose width the user may drag, and that records the widths it
// was given.
TEST_F(OnBarCustomize, AnEmptyEntryEndsThatBarsWalkForACommandsButtons)
{
    struct Row {
        const char* name;
        int iEmpty;            // where bar A's list holds an empty entry
        UINT uiCmd;            // the command asked for
        const char* expected;  // the buttons found: bar and index
    };
    const Row rows[] = {
        {"an empty entry before the button", 1, 12, ""},
        {"an empty entry after the button", 3, 12, "a2"},
        {"an empty entry first in bar A, the command on bar B", 0, 21, "b1"},
        {"an empty entry first in bar A, the command on it", 0, 10, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CObList& list = m_a.ButtonListForTest();
        POSITION posAt = list.FindIndex(row.iEmpty);
        POSITION posEmpty = posAt != nullptr ? list.InsertBefore(posAt, static_cast<CObject*>(nullptr))
                                             : list.AddTail(static_cast<CObject*>(nullptr));
        CObList found;
        const int nFound = CZaraToolBar::GetCommandButtons(row.uiCmd, found);
        list.RemoveAt(posEmpty);
        std::string text;
        for (POSITION pos = found.GetHeadPosition(); pos != nullptr;) {
            CObject* pFound = found.GetNext(pos);
            for (CDragBar* pBar : {&m_a, &m_b})
                for (int i = 0; i < pBar->GetCount(); ++i)
                    if (pBar->GetButton(i) == pFound)
                        text += std::string(text.empty() ? "" : " ") + (pBar == &m_a ? "a" : "b") + std::to_string(i);
        }
        EXPECT_EQ(row.expected, text);
        EXPECT_EQ(static_cast<int>(found.GetCount()), nFound);
    }
}

TEST_F(OnBarCustomize, StartGroupIsGreyedAfterAHiddenButtonOrSeparator)
{
    struct Row {
        const char* name;
        const char* layout;  // bar A's buttons; the last is the one right-clicked
        BOOL bHidePrev;      // the entry before it is hidden
        BOOL bGreyed;        // "&Start Group" greyed in the menu
    };
    const Row rows[] = {
        {"a shown button before", "bb", FALSE, FALSE},
        {"a hidden button before", "bb", TRUE, TRUE},
        {"a shown separator before", "b|b", FALSE, FALSE},
        {"a hidden separator before", "b|b", TRUE, TRUE},
    };
    CZaraToolBar::SetCustomizeMode(TRUE);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_a.Fill(row.layout);
        m_a.LayOut(300, m_a.GetRowHeight());
        const int iLast = m_a.GetCount() - 1;
        if (row.bHidePrev)
            m_a.GetButton(iLast - 1)->m_bVisible = FALSE;
        CPoint pt = Centre(m_a, iLast);
        m_a.ClientToScreen(&pt);
        m_a.m_bNoteMenu = true;
        m_a.m_uiStartGroupState = static_cast<UINT>(-1);
        m_a.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_a.GetSafeHwnd()), MAKELPARAM(pt.x, pt.y));
        m_a.m_bNoteMenu = false;
        ASSERT_NE(static_cast<UINT>(-1), m_a.m_uiStartGroupState) << "the menu did not open";
        EXPECT_EQ(row.bGreyed, (m_a.m_uiStartGroupState & MF_GRAYED) != 0);
    }
}

class CStretchButton : public CZaraToolbarButton {
public:
    CStretchButton() : CZaraToolbarButton(30, 0) {}
    BOOL CanBeStretched() const override { return TRUE; }
    void OnSize(int iSize) override { m_widths.push_back(iSize); }
    std::vector<int> m_widths;
};

TEST_F(OnBarCustomize, ResizingTheBarEndsAWidthDrag)
{
    auto* pButton = new CStretchButton;
    m_a.InsertButton(pButton);
    m_a.LayOut(300, m_a.GetRowHeight());
    ASSERT_TRUE(CZaraToolBar::SetCustomizeMode(TRUE));
    const CRect rect = pButton->m_rect;
    struct Case {
        bool bResize;
        std::vector<int> widths;
    };
    for (const Case& c : {Case{false, {rect.Width() + 30}}, Case{true, {}}}) {
        pButton->m_widths.clear();
        m_a.play = nullptr;
        m_a.m_ptEnd = rect.CenterPoint();
        m_a.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(rect.right - 1, rect.CenterPoint().y));
        ASSERT_EQ(m_a.GetSafeHwnd(), ::GetCapture()) << c.bResize;
        if (c.bResize) {
            m_a.LayOut(280, m_a.GetRowHeight());
            EXPECT_NE(m_a.GetSafeHwnd(), ::GetCapture());
        }
        m_a.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rect.right + 30, rect.CenterPoint().y));
        m_a.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rect.right + 30, rect.CenterPoint().y));
        EXPECT_EQ(c.widths, pButton->m_widths) << c.bResize;
        EXPECT_NE(m_a.GetSafeHwnd(), ::GetCapture()) << c.bResize;
        m_a.LayOut(300, m_a.GetRowHeight());
    }
}

TEST_F(OnBarCustomize, ButtonsMovedCopiedAndDraggedOffBars)
{
    struct Case {
        const char* pszWhat;
        int iPressed;
        UINT nFlags;
        int nTarget;  // 0: bar A itself, 1: bar B, -1: no bar
        const char* pszA;
        const char* pszB;
    };
    const Case kCases[] = {
        {"moved behind the last button of its bar", 0, 0, 0, "11 12 10", "20 21"},
        {"copied to the other bar with Ctrl", 1, MK_CONTROL, 1, "10 11 12", "20 21 11"},
        {"moved to the other bar", 1, 0, 1, "10 12", "20 21 11"},
        {"dragged off every bar", 2, 0, -1, "10 11", "20 21"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        m_a.Fill("bbb");
        m_a.LayOut(300, m_a.GetRowHeight());
        while (m_b.GetCount() > 2)
            m_b.RemoveButton(2);
        m_b.LayOut(300, m_b.GetRowHeight());
        CZaraToolBar::SetCustomizeMode(TRUE);

        CZaraToolBar* pTarget = c.nTarget == 0 ? static_cast<CZaraToolBar*>(&m_a)
                                               : c.nTarget == 1 ? static_cast<CZaraToolBar*>(&m_b) : nullptr;
        const CPoint ptDrop = pTarget != nullptr ? After(*pTarget, pTarget->GetCount() - 1) : CPoint(-50, -50);
        // The drop point in bar A's coordinates tells where the cursor ended.
        CPoint ptEnd = ptDrop;
        if (pTarget != nullptr && pTarget != &m_a)
            pTarget->MapWindowPoints(&m_a, &ptEnd, 1);
        const DWORD dwKeys = c.nFlags;
        Press(c.iPressed, c.nFlags,
              [&](COleDataObject& data) {
                  // Over bar A first: the move cursor, then to the target.
                  EXPECT_EQ(dwKeys & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE,
                            m_a.OnDragEnter(&data, dwKeys, Centre(m_a, 1)));
                  EXPECT_FALSE(CZaraToolBar::m_DropSource.m_bShowDeleteCursor);
                  m_a.OnDragLeave();
                  EXPECT_TRUE(CZaraToolBar::m_DropSource.m_bShowDeleteCursor);
                  return pTarget != nullptr ? DropOn(*pTarget, data, ptDrop, dwKeys) : DROPEFFECT_NONE;
              },
              ptEnd);
        EXPECT_EQ(c.pszA, Describe(m_a));
        EXPECT_EQ(c.pszB, Describe(m_b));
        EXPECT_EQ(nullptr, m_a.GetDragButton());
        EXPECT_EQ(-1, m_b.GetDragIndex());
        CZaraToolBar::SetCustomizeMode(FALSE);
    }
}

// A button on pages of its own that close when it is deleted, so that any
// read of the freed button faults at once instead of finding its old
// contents.
class CGuardedButton : public CZaraToolbarButton {
public:
    CGuardedButton(UINT uiID, int iImage) : CZaraToolbarButton(uiID, iImage) {}
    static void* operator new(size_t nSize) { return test_sealed::Allocate(nSize); }
    static void operator delete(void* p) { test_sealed::Seal(p); }
};

TEST_F(OnBarCustomize, AButtonMovedWithinItsBarIsNotReadOnceTheDropDeletedIt)
{
    // The first button is a guarded one: its move deletes it in the drop,
    // while the drag that carried it is still running.
    m_a.RemoveButton(0);
    m_a.InsertButton(new CGuardedButton(10, 0), 0);
    m_a.LayOut(300, m_a.GetRowHeight());
    CZaraToolBar::SetCustomizeMode(TRUE);
    const CPoint ptDrop = After(m_a, 2);
    Press(0, 0, [&](COleDataObject& data) { return DropOn(m_a, data, ptDrop, 0); }, ptDrop);
    EXPECT_EQ(1u, test_sealed::SealedCount());
    EXPECT_EQ("11 12 10", Describe(m_a));
    EXPECT_EQ(nullptr, m_a.GetDragButton());
    test_sealed::ReleaseSealed();
}

// A drop past the end of a row that wraps lands where the mark shows it,
// after the row's last button: before the separator that ends the row, or
// after a button that ends it.
// A bar that takes over the drop index with the point's coordinates.
class CDropIndexBar : public CTestToolBar {
public:
    int FindDropIndex(int x, int y, CRect& mark) override
    {
        asked.emplace_back(x, y);
        return CTestToolBar::FindDropIndex(x, y, mark);
    }
    std::vector<std::pair<int, int>> asked;
};

TEST_F(OnBarCustomize, ABarOfItsOwnAnswersTheDropIndexForThePoint)
{
    CDropIndexBar bar;
    ASSERT_TRUE(bar.CreateIn(&m_frame));
    bar.Fill("bbb");
    bar.LayOut(300, bar.GetRowHeight());
    struct Row {
        const char* name;
        CPoint pt;  // where the drop is asked for
    };
    const Row rows[] = {
        {"on the first button", bar.GetButton(0)->m_rect.CenterPoint()},
        {"past the last button", CPoint(bar.GetButton(2)->m_rect.right + 20, bar.GetButton(2)->m_rect.CenterPoint().y)},
        {"above the bar", CPoint(3, -4)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bar.asked.clear();
        CZaraToolBar& base = bar;
        CRect rectMark, rectBase;
        const int iIndex = base.FindDropIndex(row.pt.x, row.pt.y, rectMark);
        const std::vector<std::pair<int, int>> expected = {{row.pt.x, row.pt.y}};
        EXPECT_EQ(expected, bar.asked);
        EXPECT_EQ(bar.CTestToolBar::FindDropIndex(row.pt.x, row.pt.y, rectBase), iIndex);
        EXPECT_EQ(rectBase, rectMark);
    }
    bar.DestroyWindow();
}

TEST_F(OnBarCustomize, ADropPastARowsEndLandsAtTheMark)
{
    struct Case {
        const char* pszLayout;
        int iWrap;       // the entry that ends the first row
        int iLastShown;  // the first row's last button
        int iExpected;
    } cases[] = {{"bb|b", 2, 1, 2}, {"bbb", 1, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLayout);
        m_a.Fill(c.pszLayout);
        m_a.GetButton(c.iWrap)->m_bWrap = TRUE;
        m_a.LayOut(300, 2 * m_a.GetRowHeight() + 5);
        const CRect rectLast = m_a.GetButton(c.iLastShown)->m_rect;
        ASSERT_GT(m_a.GetButton(m_a.GetCount() - 1)->m_rect.top, rectLast.bottom) << "two rows";
        CRect rectMark;
        EXPECT_EQ(c.iExpected, m_a.FindDropIndex(rectLast.right + 40, rectLast.CenterPoint().y, rectMark));
        EXPECT_EQ(rectLast.right - 3, rectMark.left);
    }
}

TEST_F(OnBarCustomize, EscapeOrAReleaseOnTheButtonKeepsIt)
{
    CZaraToolBar::SetCustomizeMode(TRUE);
    Press(1, 0,
          [](COleDataObject&) {
              CZaraToolBar::m_DropSource.m_bEscapePressed = TRUE;
              return DROPEFFECT_NONE;
          },
          CPoint(-50, -50));
    EXPECT_EQ("10 11 12", Describe(m_a));
    // Released where it was pressed: the button stays and is hot.
    Press(1, 0, nullptr, Centre(m_a, 1));
    EXPECT_EQ("10 11 12", Describe(m_a));
    EXPECT_EQ(1, m_a.GetHighlightedIndex());
}

TEST_F(OnBarCustomize, AClickThatNeverBecomesADragKeepsTheButton)
{
    // Released before the mouse left the start rectangle, just off the
    // button: the start is refused and no drag happened.
    CZaraToolBar::SetCustomizeMode(TRUE);
    m_a.SetFocus();
    ASSERT_EQ(&m_a, CWnd::GetFocus());
    // Long enough that only the release decides, however busy the machine.
    ScopedValue<UINT> delay(COleDropSource::nDragDelay, 60000u);
    m_a.m_bPlatformStart = true;
    const CRect rectButton = m_a.GetButton(1)->m_rect;
    const CPoint ptRelease(rectButton.right + 1, rectButton.CenterPoint().y);
    m_a.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptRelease.x, ptRelease.y));
    Press(1, 0, nullptr, ptRelease);
    m_a.m_bPlatformStart = false;
    EXPECT_EQ(1, m_a.m_nLoops);
    EXPECT_FALSE(CZaraToolBar::m_DropSource.m_bDragStarted);
    EXPECT_EQ("10 11 12", Describe(m_a));
}

TEST_F(OnBarCustomize, ADropBesideItselfStartsOrEndsAGroup)
{
    CZaraToolBar::SetCustomizeMode(TRUE);
    // The last button dropped on the empty bar just after it, 10 pixels on:
    // a separator before it.
    const CRect r = m_a.GetButton(2)->m_rect;
    const CPoint ptForward(r.right + 10, r.CenterPoint().y);
    Press(2, 0, [&](COleDataObject& data) { return DropOn(m_a, data, ptForward, 0); }, ptForward);
    EXPECT_EQ("10 11 | 12", Describe(m_a));
    m_a.RecalcButtonLocations();
    // Dropped back on the separator before it: the separator goes.
    const CPoint ptBack(m_a.GetButton(2)->m_rect.CenterPoint().x, r.CenterPoint().y);
    ASSERT_GE(Centre(m_a, 3).x - ptBack.x, 6);
    Press(3, 0, [&](COleDataObject& data) { return DropOn(m_a, data, ptBack, 0); }, ptBack);
    EXPECT_EQ("10 11 12", Describe(m_a));
    // Dropped on itself: nothing changes.
    const CPoint ptSelf = Centre(m_a, 1);
    Press(1, 0, [&](COleDataObject& data) { return DropOn(m_a, data, ptSelf + CPoint(3, 0), 0); }, ptSelf);
    EXPECT_EQ("10 11 12", Describe(m_a));
}

TEST_F(OnBarCustomize, TheDropTargetPassesOnlyButtonsInCustomiseMode)
{
    CZaraToolbarButton button(11, 1);
    auto* pSource = new COleDataSource;
    ASSERT_TRUE(button.ExportToDataSource(pSource));
    COleDataObject data;
    data.Attach(pSource->GetDataObject(), FALSE);
    ASSERT_TRUE(m_b.HasDropTarget());
    CZaraToolbarDropTarget& target = *m_b.GetDropTarget();
    const CPoint pt = After(m_b, 1);

    EXPECT_EQ(DROPEFFECT_NONE, target.OnDragEnter(&m_b, &data, 0, pt));
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDropEx(&m_b, &data, DROPEFFECT_MOVE, DROPEFFECT_MOVE, pt));
    EXPECT_EQ("20 21", Describe(m_b));

    CZaraToolBar::SetCustomizeMode(TRUE);
    EXPECT_EQ(DROPEFFECT_MOVE, target.OnDragEnter(&m_b, &data, 0, pt));
    EXPECT_EQ(DROPEFFECT_COPY, target.OnDragOver(&m_b, &data, MK_CONTROL, pt));
    EXPECT_EQ(2, m_b.GetDragIndex());
    EXPECT_FALSE(m_b.GetDragRect().IsRectEmpty());
    target.OnDragLeave(&m_b);
    EXPECT_EQ(-1, m_b.GetDragIndex());

    // Text offered by another program never reaches the bar.
    auto* pText = new COleDataSource;
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, 4);
    memset(::GlobalLock(hText), 'a', 4);
    ::GlobalUnlock(hText);
    pText->CacheGlobalData(CF_TEXT, hText);
    COleDataObject text;
    text.Attach(pText->GetDataObject(), FALSE);
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDragEnter(&m_b, &text, 0, pt));
    EXPECT_EQ(-1, m_b.GetDragIndex());

    // A bar that refuses customisation answers no drop; a refused drop too.
    m_b.DisableCustomize(TRUE);
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDragEnter(&m_b, &data, 0, pt));
    EXPECT_EQ(DROPEFFECT_NONE, target.OnDropEx(&m_b, &data, DROPEFFECT_MOVE, DROPEFFECT_MOVE, pt));
    EXPECT_EQ("20 21", Describe(m_b));

    text.Release();
    pText->InternalRelease();
    data.Release();
    pSource->InternalRelease();
}

// Archive bytes under the buttons' format, made by hand.
HGLOBAL Global(const std::vector<BYTE>& bytes)
{
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, std::max<size_t>(bytes.size(), 1));
    if (!bytes.empty())
        memcpy(::GlobalLock(hGlobal), bytes.data(), bytes.size());
    ::GlobalUnlock(hGlobal);
    return hGlobal;
}

std::vector<BYTE> Archived(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return Bytes(file);
}

std::vector<BYTE> ButtonData(UINT uiID, LPCTSTR lpszText = L"Go")
{
    CZaraToolbarButton button(uiID, -1, lpszText);
    return Archived([&](CArchive& ar) {
        ar.WriteClass(button.GetRuntimeClass());
        button.Serialize(ar);
    });
}

std::vector<BYTE> MenuButtonData(UINT uiItemID)
{
    CZaraToolbarMenuButton menu(static_cast<UINT>(-1), nullptr, -1, L"Menu");
    menu.m_listCommands.AddTail(new CZaraToolbarMenuButton(uiItemID, nullptr, -1, L"Item"));
    return Archived([&](CArchive& ar) {
        ar.WriteClass(menu.GetRuntimeClass());
        menu.Serialize(ar);
    });
}

TEST_F(OnBarCustomize, DamagedDragDataIsRefusedAndTheBarKeepsItsButtons)
{
    std::vector<BYTE> cut = ButtonData(30, L"A longer caption");
    cut.resize(cut.size() - 7);
    std::vector<BYTE> unknownClass = ButtonData(30);
    // The class name's first letter: a name no class has.
    const std::string strName = "CZaraToolbarButton";
    auto itName = std::search(unknownClass.begin(), unknownClass.end(), strName.begin(), strName.end());
    ASSERT_NE(unknownClass.end(), itName);
    *itName = 'Q';
    std::vector<BYTE> toolbarClass = Archived([](CArchive& ar) {
        CZaraToolBar bar;
        ar.WriteClass(bar.GetRuntimeClass());
        ar << 30;
    });
    struct Case {
        const char* pszWhat;
        std::vector<BYTE> bytes;
        bool bRefused;
        const char* pszDropped;  // the bar after a drop that is taken
    };
    // Only data that cannot be read back as a button is refused: any
    // command id, a label's included, travels.
    const Case kCases[] = {
        {"a sound button", ButtonData(30), false, "20 21 30"},
        {"a sound menu", MenuButtonData(31), false, "20 21 4294967295"},
        {"no bytes at all", {}, true, ""},
        {"data cut short", cut, true, ""},
        {"an unknown class", unknownClass, true, ""},
        {"a class that is no button", toolbarClass, true, ""},
        {"a command id beyond 16 bits", ButtonData(0x10000), false, "20 21 65536"},
        {"a label's id", ButtonData(static_cast<UINT>(-2)), false, "20 21 4294967294"},
        {"a menu item id beyond 16 bits", MenuButtonData(0x12345), false, "20 21 4294967295"},
    };
    CZaraToolBar::SetCustomizeMode(TRUE);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        auto* pSource = new COleDataSource;
        pSource->CacheGlobalData(CZaraToolbarButton::GetClipboardFormat(), Global(c.bytes));
        COleDataObject data;
        data.Attach(pSource->GetDataObject(), FALSE);

        std::unique_ptr<CZaraToolbarButton> pMade(CZaraToolbarButton::CreateFromOleData(&data));
        EXPECT_EQ(c.bRefused, pMade == nullptr);
        const DROPEFFECT effect = DropOn(m_b, data, After(m_b, 1), 0);
        EXPECT_EQ(c.bRefused ? DROPEFFECT_NONE : DROPEFFECT_MOVE, effect);
        EXPECT_EQ(c.bRefused ? "20 21" : c.pszDropped, Describe(m_b));
        while (m_b.GetCount() > 2)
            m_b.RemoveButton(2);
        m_b.RecalcButtonLocations();
        data.Release();
        pSource->InternalRelease();
    }
}

INT_PTR s_nAppearanceAnswer = IDCANCEL;
int s_nAppearanceShown = 0;

INT_PTR FakeAppearance(CZaraToolbarButton* pButton, CZaraToolBar*, BOOL)
{
    ++s_nAppearanceShown;
    if (s_nAppearanceAnswer == IDOK)
        pButton->m_strText = L"Chosen";
    return s_nAppearanceAnswer;
}

TEST_F(OnBarCustomize, ACommandDraggedFromTheSheetShowsItsImage)
{
    struct Case {
        const char* pszWhat;
        int iImage;
        LPCTSTR lpszText;
        INT_PTR nAnswer;
        bool bMade;
        BOOL bText;
        BOOL bImage;
        int nShown;
    };
    const Case kCases[] = {
        {"with an image: image only", 3, L"Print\tCtrl+P", IDCANCEL, true, FALSE, TRUE, 0},
        {"text without image: text only", -1, L"Print", IDCANCEL, true, TRUE, FALSE, 0},
        {"neither, appearance cancelled", -1, L"", IDCANCEL, false, FALSE, FALSE, 1},
        {"neither, appearance accepted", -1, L"", IDOK, true, TRUE, FALSE, 1},
    };
    zara::ToolbarCustomizeTable table;
    table.pfnButtonAppearance = FakeAppearance;
    zara::SetToolbarCustomizeTable(table);
    UINT uiCmd = 40;  // one command each: the command-image map remembers images
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        s_nAppearanceAnswer = c.nAnswer;
        s_nAppearanceShown = 0;
        CZaraToolbarButton command(uiCmd++, c.iImage, c.lpszText);
        command.m_bImage = TRUE;
        command.m_bText = TRUE;
        command.m_bDraggedFromCommands = TRUE;
        auto* pSource = new COleDataSource;
        ASSERT_TRUE(command.ExportToDataSource(pSource));
        COleDataObject data;
        data.Attach(pSource->GetDataObject(), FALSE);
        std::unique_ptr<CZaraToolbarButton> pButton(m_b.CreateDroppedButton(&data));
        EXPECT_EQ(c.bMade, pButton != nullptr);
        EXPECT_EQ(c.nShown, s_nAppearanceShown);
        if (pButton != nullptr) {
            EXPECT_EQ(c.bText, pButton->m_bText);
            EXPECT_EQ(c.bImage, pButton->m_bImage);
            EXPECT_EQ(-1, pButton->m_strText.Find(L'\t'));
        }
        data.Release();
        pSource->InternalRelease();
    }
}

TEST_F(OnBarCustomize, CustomiseMenuCommandsOnTheSelectedButton)
{
    CZaraToolBar::SetCustomizeMode(TRUE);
    m_a.SelectForTest(1);
    // Start Group puts a separator before it; again takes it away.
    m_a.SendMessage(WM_COMMAND, ID_ZARA_CUSTOMIZE_START_GROUP);
    EXPECT_EQ("10 | 11 12", Describe(m_a));
    EXPECT_EQ(2, m_a.GetSelectedIndex());
    m_a.SendMessage(WM_COMMAND, ID_ZARA_CUSTOMIZE_START_GROUP);
    EXPECT_EQ("10 11 12", Describe(m_a));
    // The first button cannot start a group.
    m_a.SelectForTest(0);
    m_a.SendMessage(WM_COMMAND, ID_ZARA_CUSTOMIZE_START_GROUP);
    EXPECT_EQ("10 11 12", Describe(m_a));

    // Text of a command without a label beeps and keeps the image.
    m_a.SelectForTest(2);
    m_a.SendMessage(WM_COMMAND, ID_ZARA_CUSTOMIZE_TEXT);
    EXPECT_FALSE(m_a.GetButton(2)->m_bText);
    EXPECT_TRUE(m_a.GetButton(2)->m_bImage);
    // With a label from the string table: text only.
    m_a.InsertButton(new CZaraToolbarButton(ID_TB_BACK, 0), 0);
    m_a.SelectForTest(0);
    m_a.SendMessage(WM_COMMAND, ID_ZARA_CUSTOMIZE_TEXT);
    EXPECT_EQ(CString(L"Wizard &Back"), m_a.GetButton(0)->m_strText);
    EXPECT_TRUE(m_a.GetButton(0)->m_bText);
    EXPECT_FALSE(m_a.GetButton(0)->m_bImage);

    m_a.SendMessage(WM_COMMAND, ID_ZARA_CUSTOMIZE_DELETE);
    EXPECT_EQ("10 11 12", Describe(m_a));
    EXPECT_EQ(-1, m_a.GetSelectedIndex());
}

// A user tool's button: Reset to Default keeps its picture (the tool's
// icon), Copy Button Image puts that icon on the clipboard, drawn on the
// button face, instead of a toolbar image.
TEST_F(OnBarCustomize, ResetAndCopyImageOfAUserToolsButtonKeepToTheToolsIcon)
{
    CZaraUserToolsManager manager(33000, 33001, 33002);
    CZaraUserTool* pTool = manager.CreateNewTool();
    pTool->m_strName = L"Editor";
    pTool->SetCommand(L"no_such_tool_4711");
    ASSERT_NE(nullptr, pTool->GetIcon());
    m_a.InsertButton(new CZaraToolbarButton(pTool->m_nCmdId, 0, L"Editor"), 0);
    CZaraToolbarButton* pButton = m_a.GetButton(0);
    pButton->m_bImage = TRUE;
    pButton->m_bText = FALSE;
    CZaraToolBar::SetCustomizeMode(TRUE);
    m_a.SelectForTest(0);
    m_a.SendMessage(WM_COMMAND, ID_ZARA_CUSTOMIZE_RESET);
    EXPECT_TRUE(pButton->m_bImage);
    EXPECT_FALSE(pButton->m_bText);
    EXPECT_EQ(0, pButton->GetImage());

    // What the clipboard should hold: the icon on the button face.
    const CSize size = g_globalData.m_sizeSmallIcon;
    CWindowDC dcScreen(nullptr);
    CDC dcExpected;
    dcExpected.CreateCompatibleDC(&dcScreen);
    CBitmap bmpExpected;
    ASSERT_TRUE(bmpExpected.CreateCompatibleBitmap(&dcScreen, size.cx, size.cy));
    CBitmap* pOldExpected = dcExpected.SelectObject(&bmpExpected);
    dcExpected.FillSolidRect(0, 0, size.cx, size.cy, g_globalData.m_clrBtnFace);
    pTool->DrawIcon(&dcExpected, CRect(CPoint(0, 0), size));

    ClipboardTestLock lock;
    m_a.SendMessage(WM_COMMAND, ID_ZARA_CUSTOMIZE_COPY_IMAGE);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    const HBITMAP hCopied = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    BITMAP bm = {};
    const BOOL bHasBitmap = hCopied != nullptr && ::GetObject(hCopied, sizeof(bm), &bm) != 0;
    int nMismatches = 0, nIconPixels = 0;
    if (bHasBitmap) {
        CDC dcCopied;
        dcCopied.CreateCompatibleDC(&dcScreen);
        HGDIOBJ hOld = ::SelectObject(dcCopied.GetSafeHdc(), hCopied);
        for (int y = 0; y < size.cy; y++)
            for (int x = 0; x < size.cx; x++) {
                const COLORREF clr = dcExpected.GetPixel(x, y);
                nIconPixels += clr != g_globalData.m_clrBtnFace;
                nMismatches += clr != dcCopied.GetPixel(x, y);
            }
        ::SelectObject(dcCopied.GetSafeHdc(), hOld);
    }
    ::EmptyClipboard();
    ::CloseClipboard();
    dcExpected.SelectObject(pOldExpected);
    ASSERT_TRUE(bHasBitmap);
    EXPECT_EQ(size.cx, bm.bmWidth);
    EXPECT_EQ(size.cy, bm.bmHeight);
    EXPECT_LT(0, nIconPixels);
    EXPECT_EQ(0, nMismatches);
}

TEST_F(OnBarCustomize, TheCustomiseMenuGreysWhatCannotApply)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_ZARA_CUSTOMIZE_MENU));
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, pPopup);
    CZaraToolbarButton* pFirst = m_a.GetButton(0);
    pFirst->m_iImage = -1;
    pFirst->m_bImage = FALSE;
    pFirst->m_bText = TRUE;
    ASSERT_TRUE(m_a.PrepareCustomizeMenu(pFirst, pPopup));
    auto state = [pPopup](UINT uiCmd) { return pPopup->GetMenuState(uiCmd, MF_BYCOMMAND); };
    EXPECT_TRUE(state(ID_ZARA_CUSTOMIZE_START_GROUP) & MF_GRAYED);
    EXPECT_TRUE(state(ID_ZARA_CUSTOMIZE_COPY_IMAGE) & MF_GRAYED);
    EXPECT_TRUE(state(ID_ZARA_CUSTOMIZE_TEXT) & MF_CHECKED);
    EXPECT_FALSE(state(ID_ZARA_CUSTOMIZE_RESET) & MF_GRAYED);
    menu.DestroyMenu();
}

// ---- popup menus

class PopupDropTest : public OnBarCustomize {
protected:
    void SetUp() override
    {
        OnBarCustomize::SetUp();
        LPCTSTR lpszClass = AfxRegisterWndClass(0);
        ASSERT_TRUE(m_host.CreateEx(0, lpszClass, L"host", WS_POPUP, CRect(0, 0, 200, 300), nullptr, 0));
        ASSERT_TRUE(m_menu.CreateEx(&m_host, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                                    CRect(1, 1, 1, 1), 0xE800));
        m_menu.InsertButton(new CZaraToolbarMenuButton(50, nullptr, -1, L"Open"));
        m_menu.InsertButton(new CZaraToolbarMenuButton(51, nullptr, -1, L"Close"));
        const CSize size = m_menu.CalcSize(TRUE);
        m_menu.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        m_menu.RecalcButtonLocations();
    }
    void TearDown() override
    {
        if (m_menu.GetSafeHwnd() != nullptr)
            m_menu.DestroyWindow();
        if (m_host.GetSafeHwnd() != nullptr)
            m_host.DestroyWindow();
        OnBarCustomize::TearDown();
    }
    CWnd m_host;
    CZaraPopupMenuBar m_menu;
};

TEST_F(PopupDropTest, AToolbarButtonDroppedOnAMenuBecomesANamedRow)
{
    // An image-only button of the "Back" command, dragged from bar A.
    m_a.InsertButton(new CZaraToolbarButton(ID_TB_BACK, 0), 0);
    m_a.LayOut(300, m_a.GetRowHeight());
    ASSERT_TRUE(m_a.GetButton(0)->m_strText.IsEmpty());
    CZaraToolBar::SetCustomizeMode(TRUE);

    // Below the middle of the first row: after it.
    const CRect rFirst = m_menu.GetButton(0)->m_rect;
    const CPoint ptDrop(rFirst.CenterPoint().x, rFirst.bottom - 2);
    CRect rectMark;
    EXPECT_EQ(1, m_menu.FindDropIndex(ptDrop.x, ptDrop.y, rectMark));
    EXPECT_EQ(6, rectMark.Height());
    EXPECT_EQ(rFirst.bottom - 3, rectMark.top);

    CPoint ptEnd = ptDrop;
    m_menu.MapWindowPoints(&m_a, &ptEnd, 1);
    Press(0, MK_CONTROL, [&](COleDataObject& data) { return DropOn(m_menu, data, ptDrop, MK_CONTROL); }, ptEnd);
    ASSERT_EQ(3, m_menu.GetCount());
    auto* pRow = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, m_menu.GetButton(1));
    ASSERT_NE(nullptr, pRow);
    EXPECT_EQ(static_cast<UINT>(ID_TB_BACK), pRow->m_nID);
    EXPECT_EQ(CString(L"Wizard &Back"), pRow->m_strText);
    EXPECT_TRUE(pRow->m_bText);
    EXPECT_EQ(4, m_a.GetCount());  // copied, so the bar keeps it
}

TEST(ExportToMenuButton, AButtonWithoutCaptionGivesItsCommandsLabel)
{
    CZaraToolbarMenuButton item;
    CZaraToolbarButton(ID_TB_NEXT, 1).ExportToMenuButton(item);
    EXPECT_EQ(CString(L"Wizard Next"), item.m_strText);

    CZaraToolbarMenuButton named;
    named.m_strText = L"Kept";
    CZaraToolbarButton(ID_TB_NEXT, 1, L"Own").ExportToMenuButton(named);
    EXPECT_EQ(CString(L"Kept"), named.m_strText);

    CZaraToolbarMenuButton unknown;
    EXPECT_TRUE(CZaraToolbarButton(9999, 1).ExportToMenuButton(unknown));
    EXPECT_TRUE(unknown.m_strText.IsEmpty());
}

// ---- the drop source's cursors

// The drag cursors are the source's own: they go with it, while the shared
// cursors of the same resources (shown by the sheet's command list too) stay
// usable.
TEST(ToolbarDropSource, ItsCursorsAreItsOwnAndGoWithItWhileTheSharedOnesStay)
{
    struct CSource : CZaraToolbarDropSource {
        using CZaraToolbarDropSource::LoadCursors;
    };
    const UINT kIds[] = {IDC_ZARA_DRAG_DELETE, IDC_ZARA_DRAG_MOVE, IDC_ZARA_DRAG_COPY};
    HCURSOR hOwn[3] = {};
    {
        CSource source;
        source.LoadCursors();
        hOwn[0] = source.m_hcurDelete;
        hOwn[1] = source.m_hcurMove;
        hOwn[2] = source.m_hcurCopy;
        for (HCURSOR h : hOwn)
            ASSERT_NE(nullptr, h);
    }
    // Usable: the system still knows the cursor's bitmaps.
    auto usable = [](HCURSOR h) {
        ICONINFO info = {};
        if (!::GetIconInfo(h, &info))
            return false;
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        return true;
    };
    CZaraLocalResource localResource;
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(kIds[i]);
        const HCURSOR hShared = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIds[i]));
        ASSERT_NE(nullptr, hShared);
        EXPECT_TRUE(usable(hShared));
        EXPECT_FALSE(usable(hOwn[i])) << "the source's cursor outlived it";
    }
}

// ---- the XP look's fill in customise mode

TEST_F(OnBarCustomize, TheXpLookFillsOnlyLockedBarsButtonsInCustomiseMode)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManagerXP));
    const ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    struct Case {
        const char* pszWhat;
        BOOL bCustomize;
        BOOL bLocked;
        bool bFilled;
    };
    const Case kCases[] = {
        {"ordinary bar, normal mode", FALSE, FALSE, true},
        {"ordinary bar, customise mode", TRUE, FALSE, false},
        {"locked bar, customise mode", TRUE, TRUE, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        CZaraToolBar::m_bCustomizeMode = c.bCustomize;
        CZaraToolbarButton button(10, 0);
        button.m_nStyle = TBBS_CHECKED;
        button.m_bLocked = c.bLocked;
        // A white 40 x 40 DIB; the fill of a checked button marks its middle.
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = 40;
        bmi.bmiHeader.biHeight = -40;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        ASSERT_NE(nullptr, hBitmap);
        memset(pBits, 0xFF, 40 * 40 * 4);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
        button.FillInterior(&dc, CRect(0, 0, 40, 40), FALSE);
        ::GdiFlush();
        const DWORD dwMiddle = static_cast<DWORD*>(pBits)[20 * 40 + 20] & 0xFFFFFF;
        EXPECT_EQ(c.bFilled, dwMiddle != 0xFFFFFF);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        ::DeleteObject(hBitmap);
    }
    CZaraToolBar::m_bCustomizeMode = FALSE;
}

}  // namespace

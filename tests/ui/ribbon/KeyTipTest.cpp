// The key-tip window: placed by its element and kept on the work area,
// shown again without moving, and narrowed by the ribbon bar as keys are
// typed.

#include "CZaraPopupMenu.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonKeyTip.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonPanelMenu.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

namespace {

// An element whose key tip sits where the test says.
class PlacedElement : public TestElement {
public:
    // The keys go through SetKeys in the body; the rectangle is kept as given, in the client
    // coordinates of the bar.
    PlacedElement(UINT nID, LPCTSTR lpszKeys, CRect rectKeyTip) : TestElement(nID), m_rectKeyTip(rectKeyTip)
    {
        SetKeys(lpszKeys);
    }
    // The device context and the flag are ignored, so a test moves the key tip's place just by
    // changing m_rectKeyTip between two calls. An empty rectangle stands for an element with no
    // place for a tip.
    CRect GetKeyTipRect(CDC*, BOOL) override { return m_rectKeyTip; }
    // Refusing the key is what lets the typing test complete FP and still find the tips in place.
    BOOL OnKey(BOOL) override { return FALSE; }
    CRect m_rectKeyTip;
};

// In screen coordinates. The fixture's constructor sets it anew for each test, so the value here
// is merely a start.
CRect g_rectWork(0, 0, 300, 200);
// The hook is a plain function pointer and can carry no state, hence the global. The point is
// ignored: every place belongs to this one work area.
CRect TestWorkArea(CPoint) { return g_rectWork; }

class RibbonKeyTipWindow : public ::testing::Test {
protected:
    // The frame is a member and so is built before this body runs, which lets the bar convert its
    // client origin to the screen here.
    RibbonKeyTipWindow()
    {
        m_pfnSavedWorkArea = CZaraPopupMenu::s_pfnWorkArea;
        CZaraPopupMenu::s_pfnWorkArea = &TestWorkArea;
        m_frame.m_wndBar.ClientToScreen(&m_ptBar);
        // The work area starts at the bar's client origin. A client coordinate is therefore also
        // an offset into the work area, and expected places do not depend on where the frame
        // stands on the screen.
        g_rectWork = CRect(m_ptBar, CSize(300, 200));
    }
    // The hook is static and outlives the fixture; left in place it would give later tests this
    // small work area.
    ~RibbonKeyTipWindow() override { CZaraPopupMenu::s_pfnWorkArea = m_pfnSavedWorkArea; }
    CRect WindowRect(CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(rect);
        return rect;
    }

    RibbonHostFrame m_frame;
    CPoint m_ptBar{0, 0};
    CRect (*m_pfnSavedWorkArea)(CPoint) = nullptr;
};

}  // namespace

TEST_F(RibbonKeyTipWindow, ShowsBesideItsElementInsideTheWorkArea)
{
    // Each tip is 16 by 16 in a work area of 300 by 200. A right edge at 306 pushes the left to
    // 300 - 16 = 284, a top of -5 goes to 0, and a bottom at 211 pushes the top to 200 - 16 = 184.
    // The other coordinate stays as it was.
    const struct {
        const char* pszName;
        CRect rectKeyTip;  // in the bar's client coordinates
        CPoint ptExpected;
    } cases[] = {{"inside", CRect(20, 30, 36, 46), CPoint(20, 30)},
                 {"over the right edge", CRect(290, 30, 306, 46), CPoint(284, 30)},
                 {"above the top", CRect(20, -5, 36, 11), CPoint(20, 0)},
                 {"below the bottom", CRect(20, 195, 36, 211), CPoint(20, 184)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        PlacedElement element(ID_RT_PLAIN, L"F", c.rectKeyTip);
        element.SetParentRibbonBar(&m_frame.m_wndBar);
        CZaraRibbonKeyTip tip(&element, FALSE);
        // Fatal, because the checks below read the rectangle of a window that must exist.
        ASSERT_TRUE(tip.Show(TRUE));
        ASSERT_TRUE(::IsWindow(tip.GetSafeHwnd()));
        EXPECT_TRUE(tip.IsWindowVisible());
        EXPECT_EQ(m_ptBar + c.ptExpected, WindowRect(tip).TopLeft());
        // The tip is shifted whole; it is not cut off at the edge.
        EXPECT_EQ(CSize(16, 16), WindowRect(tip).Size());
        EXPECT_EQ(WindowRect(tip), tip.GetScreenRect());
        tip.DestroyWindow();
    }
}

TEST_F(RibbonKeyTipWindow, ShownAgainWithoutPlacingItStaysWhereItWas)
{
    PlacedElement element(ID_RT_PLAIN, L"F", CRect(20, 30, 36, 46));
    element.SetParentRibbonBar(&m_frame.m_wndBar);
    CZaraRibbonKeyTip tip(&element, FALSE);
    ASSERT_TRUE(tip.Show(TRUE));
    tip.Hide();
    EXPECT_FALSE(tip.IsWindowVisible());
    // Moves the element's place from 20 to 70 while the tip is hidden. Show(FALSE) must not notice
    // this, and Show(TRUE) must pick it up.
    element.m_rectKeyTip.OffsetRect(50, 0);
    ASSERT_TRUE(tip.Show(FALSE));
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(m_ptBar + CPoint(20, 30), WindowRect(tip).TopLeft());
    ASSERT_TRUE(tip.Show(TRUE));
    EXPECT_EQ(m_ptBar + CPoint(70, 30), WindowRect(tip).TopLeft());
    tip.DestroyWindow();
}

TEST_F(RibbonKeyTipWindow, NoPlaceOrNoWindowShowsNothing)
{
    // The bar is there but the rectangle is empty, so the missing place alone makes Show fail,
    // before any window is made.
    PlacedElement element(ID_RT_PLAIN, L"F", CRect());
    element.SetParentRibbonBar(&m_frame.m_wndBar);
    CZaraRibbonKeyTip tip(&element, FALSE);
    EXPECT_FALSE(tip.Show(TRUE));
    EXPECT_EQ(nullptr, tip.GetSafeHwnd());
    tip.Hide();  // nothing to hide
    // The reverse case: a good rectangle, but no parent bar that could supply a window.
    PlacedElement loose(ID_RT_PLAIN, L"F", CRect(0, 0, 10, 10));
    CZaraRibbonKeyTip looseTip(&loose, FALSE);
    EXPECT_FALSE(looseTip.Show(TRUE));
    EXPECT_EQ(nullptr, looseTip.GetSafeHwnd());
}

TEST_F(RibbonKeyTipWindow, TypedKeysLeaveOnlyTheTipsThatBeginWithThem)
{
    CZaraRibbonBar& bar = m_frame.m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Panel"));
    // F after FP and FS: typing F narrows instead of running F.
    const LPCTSTR keys[] = {L"FP", L"FS", L"F", L"H"};
    // The tips stand side by side at 0, 20, 40 and 60. They share one command ID, so the lookup
    // below goes by keys.
    for (int i = 0; i < 4; ++i)
        pPanel->Add(new PlacedElement(ID_RT_PLAIN, keys[i], CRect(20 * i, 30, 20 * i + 16, 46)));
    m_frame.ShowWindow(SW_SHOW);
    bar.SetFocus();
    if (::GetFocus() != bar.GetSafeHwnd())
        GTEST_SKIP() << "no keyboard focus on this display";

    // The panel's own launcher stands in the list too; the tips of these
    // elements are looked at by their keys.
    auto visible = [&bar](LPCTSTR lpszKeys) {
        for (INT_PTR i = 0; i < bar.GetKeyTips().GetSize(); ++i) {
            CZaraRibbonKeyTip* pTip = bar.GetKeyTips()[i];
            if (pTip->GetElement()->GetKeys() == lpszKeys)
                return pTip->IsWindowVisible() != FALSE;
        }
        // A missing tip is a failure of its own. Otherwise the check that H is hidden would also
        // pass if H had no tip at all.
        ADD_FAILURE() << "no key tip for " << CStringA(lpszKeys).GetString();
        return false;
    };
    bar.ShowKeyTips(pPanel);
    EXPECT_EQ(1, bar.GetKeyboardNavLevel());
    for (LPCTSTR lpszKeys : keys)
        EXPECT_TRUE(visible(lpszKeys));
    // F is complete in itself, but FP and FS can still follow, so the three tips stay and H goes.
    EXPECT_TRUE(bar.ProcessKeyTipKey('F'));
    EXPECT_TRUE(visible(L"F") && visible(L"FP") && visible(L"FS"));
    EXPECT_FALSE(visible(L"H"));
    // FP completes a key: its element keeps the mode, the tips stay.
    EXPECT_TRUE(bar.ProcessKeyTipKey('P'));
    // The P is not kept: the typed keys are back at F, the state before it.
    EXPECT_EQ(L"F", bar.GetTypedKeys());
    bar.DeactivateKeyboardFocus(FALSE);
    EXPECT_TRUE(bar.GetKeyTips().IsEmpty());
    m_frame.ShowWindow(SW_HIDE);
}

// An update moves the shown tips to their elements' present places only
// when asked to; otherwise they stay where they stand.
TEST_F(RibbonKeyTipWindow, UpdateMovesTheTipsOnlyWhenAskedTo)
{
    struct Case {
        BOOL bReposition;
        BOOL bMoves;
    };
    CZaraRibbonBar& bar = m_frame.m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Panel"));
    // The pointer is kept because the test moves this element's place later; each pass of the loop
    // sets the rectangle before the tips are shown.
    auto* pElement = new PlacedElement(ID_RT_PLAIN, L"A", CRect());
    pPanel->Add(pElement);
    m_frame.ShowWindow(SW_SHOW);
    bar.SetFocus();
    if (::GetFocus() != bar.GetSafeHwnd())
        GTEST_SKIP() << "no keyboard focus on this display";
    for (const Case& c : {Case{FALSE, FALSE}, Case{TRUE, TRUE}}) {
        SCOPED_TRACE(c.bReposition);
        // Put back on each pass, since the pass before moved it by 40.
        pElement->m_rectKeyTip = CRect(20, 30, 36, 46);
        bar.ShowKeyTips(pPanel);
        CZaraRibbonKeyTip* pTip = nullptr;
        for (INT_PTR i = 0; i < bar.GetKeyTips().GetSize(); ++i)
            if (bar.GetKeyTips()[i]->GetElement() == pElement)
                pTip = bar.GetKeyTips()[i];
        ASSERT_NE(nullptr, pTip);
        ASSERT_NE(nullptr, pTip->GetSafeHwnd());
        const CRect rectBefore = WindowRect(*pTip);
        pElement->m_rectKeyTip.OffsetRect(40, 0);
        bar.UpdateKeyTips(c.bReposition);
        // Both values are screen coordinates, so the check is on the shift: 40 when repositioning
        // was asked for, otherwise none.
        EXPECT_EQ(c.bMoves ? rectBefore.left + 40 : rectBefore.left, WindowRect(*pTip).left);
        EXPECT_TRUE(pTip->IsWindowVisible());
        // Ends the mode so that the next pass starts with fresh tips; pTip must not be used after
        // this.
        bar.DeactivateKeyboardFocus(FALSE);
    }
    m_frame.ShowWindow(SW_HIDE);
}

TEST_F(RibbonKeyTipWindow, KeyTipsOfAPopupPanelGoWithThePopup)
{
    CZaraRibbonBar& bar = m_frame.m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Panel"));
    pPanel->Add(new PlacedElement(ID_RT_PLAIN, L"A", CRect(0, 30, 16, 46)));
    // A default button with a non-empty rectangle marks the panel as collapsed, the state in which
    // it is shown as a popup.
    pPanel->GetDefaultButton().SetRect(CRect(0, 0, 40, 80));
    pCategory->SetRect(CRect(0, 0, 300, 90));
    m_frame.ShowWindow(SW_SHOW);
    bar.SetFocus();
    if (::GetFocus() != bar.GetSafeHwnd())
        GTEST_SKIP() << "no keyboard focus on this display";

    CZaraRibbonPanelMenu* pPopup = pPanel->ShowPopup();
    ASSERT_NE(nullptr, pPopup);
    // The panel inside the popup's own bar, not pPanel, is the one whose tips are shown and which
    // becomes the navigation context.
    CZaraRibbonPanel* pCopy = pPopup->GetRibbonBar().GetPanel();
    // The focus is set again because opening the popup may have moved it.
    bar.SetFocus();
    bar.ShowKeyTips(pCopy, FALSE);
    EXPECT_EQ(1, bar.GetKeyboardNavLevel());
    EXPECT_EQ(pCopy, bar.GetKeyboardNavContext());
    // Leaving the popup's level shows the category's key tips again.
    EXPECT_EQ(pCategory, bar.GetKeyboardNavBackContext());
    pPopup->SendMessage(WM_CLOSE);
    // Lets messages still in the queue run before the state is checked.
    RibbonHostFrame::Pump();
    // -1 is the level when no key tip mode is on.
    EXPECT_EQ(-1, bar.GetKeyboardNavLevel());
    EXPECT_TRUE(bar.GetKeyTips().IsEmpty());
    m_frame.ShowWindow(SW_HIDE);
}

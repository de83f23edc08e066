// Tearing a popup menu off: its caption strip, the floating bar that
// copies the menu, and the frame that keeps torn-off bars.

#include "PopupMenuTestSupport.h"
#include "ScopedRestore.h"
#include "CZaraCommandManager.h"

#include "CZaraPopupMenuBar.h"
#include "MainWindowFixture.h"
#include "ZaraDockingCursor.h"
#include "ZaraPopupAnimation.h"

#include <algorithm>
#include <vector>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace popup_tear_off_test_unit {

namespace {

const UINT kTearOffBarId = 900;

// A menu marked for tear-off shows a caption strip above its items with
// the tooltip "Drag to make this menu float"; it counts as the caption for
// the frames, sets the size-all cursor, and a press on it tracks the mouse
// until the button is released. Customise mode shows no caption.
TEST_F(PopupMenuTest, TearOffMenuShowsItsCaptionStrip)
{
    MakeMenuButtons();
    CZaraToolbarMenuButton* pView = Button(2);
    ASSERT_TRUE(pView->OpenPopupMenu(m_pBar));
    const CSize sizePlain = Popup(2)->GetFinalSize();
    EXPECT_TRUE(Popup(2)->m_rectTearOffCaption.IsRectEmpty());
    Close(Popup(2));

    pView->SetTearOffBarID(kTearOffBarId);
    ASSERT_TRUE(pView->OpenPopupMenu(m_pBar));
    CZaraPopupMenu* pPopup = Popup(2);
    const int gap = pPopup->GetMenuGap();
    EXPECT_EQ(sizePlain + CSize(0, 10), pPopup->GetFinalSize());
    const CRect rectCaption = pPopup->m_rectTearOffCaption;
    EXPECT_EQ(CRect(gap, gap, sizePlain.cx - gap, gap + 10), rectCaption);
    CRect rectBar;
    pPopup->GetMenuBar()->GetWindowRect(rectBar);
    pPopup->ScreenToClient(rectBar);
    EXPECT_GE(rectBar.top, rectCaption.bottom);

    CPoint ptCaption = rectCaption.CenterPoint();
    CPoint ptScreen = ptCaption;
    pPopup->ClientToScreen(&ptScreen);
    EXPECT_EQ(zara::AreaTearOffCaption, pPopup->HitTest(ptScreen));

    ASSERT_NE(nullptr, pPopup->m_wndToolTip.GetSafeHwnd());
    CString strTip;
    pPopup->m_wndToolTip.GetText(strTip, pPopup, 1);
    EXPECT_EQ(CString(L"Drag to make this menu float"), strTip);

    CZaraPopupMenu::s_pfnGetCursorPos = &TestCursorPos;
    s_ptCursor = ptScreen;
    EXPECT_TRUE(pPopup->SendMessage(WM_SETCURSOR, (WPARAM)pPopup->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(::LoadCursor(nullptr, IDC_SIZEALL), ::GetCursor());

    pPopup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptCaption.x, ptCaption.y));
    EXPECT_TRUE(pPopup->m_bTearOffTracking);
    EXPECT_TRUE(pPopup->m_bTearOffActive);
    EXPECT_EQ(pPopup, CWnd::GetCapture());
    // Moving within the caption keeps tracking.
    pPopup->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptCaption.x + 3, ptCaption.y));
    EXPECT_TRUE(pPopup->m_bTearOffTracking);
    pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptCaption.x, ptCaption.y));
    EXPECT_FALSE(pPopup->m_bTearOffTracking);
    EXPECT_FALSE(pPopup->m_bTearOffActive);
    EXPECT_EQ(nullptr, CWnd::GetCapture());

    // Dragged out of the caption in a frame that keeps no torn-off bars:
    // the menu stays open.
    pPopup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptCaption.x, ptCaption.y));
    pPopup->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptCaption.x, rectBar.CenterPoint().y));
    EXPECT_FALSE(pPopup->m_bTearOffTracking);
    EXPECT_EQ(nullptr, CWnd::GetCapture());
    EXPECT_EQ(pPopup, Popup(2));
    EXPECT_TRUE(pPopup->IsWindowVisible());
    Close(pPopup);

    CZaraToolBar::m_bCustomizeMode = TRUE;
    ASSERT_TRUE(pView->OpenPopupMenu(m_pBar));
    EXPECT_TRUE(Popup(2)->m_rectTearOffCaption.IsRectEmpty());
    Close(Popup(2));
    CZaraToolBar::m_bCustomizeMode = FALSE;
}

// The floating bar copies the menu: commands as text buttons, sub-menus
// as menu buttons cut at the tab, separators except a last one, and no
// system commands; it floats and docks anywhere.
TEST_F(PopupMenuTest, TearOffBarCopiesTheMenu)
{
    MakeMenuButtons();
    // Open has an image: its button shows it, the others show their text.
    CZaraCommandManager* pCommands = CZaraCommandManager::GetInstance();
    const int iOldImage = pCommands->GetCmdImage(ID_PM_OPEN, FALSE);
    ScopedRestore restoreImage([&] { pCommands->SetCmdImage(ID_PM_OPEN, iOldImage, FALSE); });
    pCommands->SetCmdImage(ID_PM_OPEN, 2, FALSE);
    HMENU hSub = MakeMenu({{ID_PM_PASTE_TEXT, L"&Text"}});
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_PM_NEW, L"&New\tCtrl+N");
    ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hMenu, MF_POPUP, (UINT_PTR)hSub, L"&Paste\tShift+Ins");
    ::AppendMenuW(hMenu, MF_STRING, SC_CLOSE, L"&Close");
    ::AppendMenuW(hMenu, MF_STRING, ID_PM_OPEN, L"&Open");
    ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    auto* pPopup = new CZaraPopupMenu;
    ASSERT_TRUE(pPopup->Create(m_pFrame, 50, 50, hMenu));

    CZaraControlBar* pControlBar = pPopup->CreateTearOffBar(m_pFrame, kTearOffBarId, L"Edit");
    auto* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, pControlBar);
    ASSERT_NE(nullptr, pBar);
    EXPECT_EQ(m_pFrame, pBar->GetParent());
    EXPECT_EQ((int)kTearOffBarId, pBar->GetDlgCtrlID());
    CString strName;
    pBar->GetWindowText(strName);
    EXPECT_EQ(CString(L"Edit"), strName);
    EXPECT_EQ((DWORD)CBRS_ALIGN_ANY, pBar->GetEnabledAlignment());
    const DWORD dwStyle = pBar->GetBarStyle();
    EXPECT_EQ((DWORD)(CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC),
              dwStyle & (CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC));

    EXPECT_EQ("100 | 4294967295 101", Describe(*pBar));
    EXPECT_EQ(CString(L"&New\tCtrl+N"), pBar->GetButton(0)->m_strText);
    auto* pSub = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pBar->GetButton(2));
    ASSERT_NE(nullptr, pSub);
    EXPECT_EQ(CString(L"&Paste"), pSub->m_strText);
    EXPECT_EQ(1, (int)pSub->GetCommands().GetCount());
    for (int i = 0; i < pBar->GetCount(); ++i) {
        CZaraToolbarButton* pButton = pBar->GetButton(i);
        if (pButton->m_nID == 0)
            continue;
        const bool bImage = pButton->m_nID == ID_PM_OPEN;
        EXPECT_EQ(bImage ? 2 : -1, pButton->GetCountingImage()) << i;
        EXPECT_EQ(!bImage, pButton->m_bText != FALSE) << i;
        EXPECT_EQ(bImage, pButton->m_bImage != FALSE) << i;
    }
    pBar->DestroyWindow();
    delete pBar;
    Close(pPopup);

    // Nothing to copy without a menu.
    CZaraPopupMenu empty;
    EXPECT_EQ(nullptr, empty.CreateTearOffBar(m_pFrame, kTearOffBarId, L"Edit"));
}

// A frame that keeps torn-off bars, as the library's frames do.
class CTearOffFrame : public CTestMainFrame {
public:
    void AddTearOffBar(CWnd* pBar) override { m_torn.push_back(pBar); }
    void RemoveTearOffBar(CWnd* pBar) override
    {
        m_torn.erase(std::remove(m_torn.begin(), m_torn.end(), pBar), m_torn.end());
    }
    std::vector<CWnd*> m_torn;
};

BOOL s_bConsent = TRUE;
CPoint s_ptDragCursor;

// Dragging the caption off makes the menu a floating toolbar of the frame
// and closes it; the same menu torn off again brings that bar back instead
// of a second one; a frame that refuses keeps no bar and the menu open.
TEST_F(PopupMenuTest, TearingOffMakesOneFloatingBarOfTheFrame)
{
    CTearOffFrame frame;
    ASSERT_TRUE(frame.Make(CRect(100, 100, 700, 500), WS_OVERLAPPEDWINDOW));
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    frame.m_bAutoMenuEnable = FALSE;
    CZaraToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    HMENU hView = MakeMenu({{ID_PM_ZOOM, L"&Zoom"}, {ID_PM_NEW, L"&New"}});
    bar.InsertButton(new CZaraToolbarMenuButton(0, hView, -1, L"&View"));
    ::DestroyMenu(hView);
    bar.SetWindowPos(nullptr, 0, 0, 500, 30, SWP_NOZORDER | SWP_NOACTIVATE);
    bar.RecalcButtonLocations();
    auto* pView = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, bar.GetButton(0));
    ASSERT_NE(nullptr, pView);
    pView->SetTearOffBarID(kTearOffBarId);

    zara::ToolbarFrameTable table = zara::ToolbarFrames();
    table.pfnOnTearOffMenu = [](CWnd*, CZaraPopupMenu*, CZaraControlBar*) { return s_bConsent; };
    zara::SetToolbarFrameTable(&table);
    // The drag puts the cursor on the floating bar: the screen's cursor is
    // shared with programs running beside the tests, so it stays put.
    struct CursorScope {
        CursorScope()
        {
            zara::DockingCursorSeam seam;
            seam.pfnGetCursorPos = [](POINT* pPoint) -> BOOL {
                *pPoint = s_ptDragCursor;
                return TRUE;
            };
            seam.pfnSetCursorPos = [](int x, int y) -> BOOL {
                s_ptDragCursor = CPoint(x, y);
                return TRUE;
            };
            zara::SetDockingCursorSeam(seam);
        }
        ~CursorScope() { zara::SetDockingCursorSeam(zara::DockingCursorSeam()); }
    } cursor;

    auto TearOff = [&]() {
        CZaraPopupMenu* pPopup = pView->GetPopupMenu();
        // The drag ends at once: the button comes up.
        frame.PostMessage(WM_LBUTTONUP);
        return pPopup->TearOff(pPopup->m_rectTearOffCaption.CenterPoint() + CSize(0, 20));
    };

    ASSERT_TRUE(pView->OpenPopupMenu(&bar));
    EXPECT_TRUE(TearOff());
    Pump();
    ASSERT_EQ(1u, frame.m_torn.size());
    auto* pTorn = DYNAMIC_DOWNCAST(CZaraToolBar, frame.m_torn[0]);
    ASSERT_NE(nullptr, pTorn);
    EXPECT_EQ((int)kTearOffBarId, pTorn->GetDlgCtrlID());
    EXPECT_TRUE(pTorn->IsFloating());
    EXPECT_NE(nullptr, pTorn->GetParentMiniFrame());
    EXPECT_EQ("300 100", Describe(*pTorn));
    CString strName;
    pTorn->GetWindowText(strName);
    EXPECT_EQ(CString(L"View"), strName);
    EXPECT_EQ(nullptr, pView->GetPopupMenu());
    EXPECT_EQ(nullptr, CZaraPopupMenu::GetActive());

    // Again: the same bar comes back.
    ASSERT_TRUE(pView->OpenPopupMenu(&bar));
    EXPECT_TRUE(TearOff());
    Pump();
    ASSERT_EQ(1u, frame.m_torn.size());
    EXPECT_EQ(pTorn, frame.m_torn[0]);
    EXPECT_TRUE(pTorn->IsWindowVisible());

    // Another menu whose frame refuses: no bar, the menu stays.
    pView->SetTearOffBarID(kTearOffBarId + 1);
    s_bConsent = FALSE;
    ASSERT_TRUE(pView->OpenPopupMenu(&bar));
    CZaraPopupMenu* pPopup = pView->GetPopupMenu();
    EXPECT_FALSE(pPopup->TearOff(pPopup->m_rectTearOffCaption.CenterPoint() + CSize(0, 20)));
    s_bConsent = TRUE;
    EXPECT_EQ(1u, frame.m_torn.size());
    EXPECT_EQ(nullptr, frame.m_dockManager.FindBarByID(kTearOffBarId + 1, TRUE));
    EXPECT_EQ(pPopup, pView->GetPopupMenu());
    Close(pPopup);
    Pump();

    CWnd* pMiniFrame = pTorn->GetParentMiniFrame();
    pTorn->DestroyWindow();
    delete pTorn;
    if (pMiniFrame != nullptr && ::IsWindow(pMiniFrame->GetSafeHwnd()))
        pMiniFrame->DestroyWindow();
    Pump();
}

}  // namespace

}  // namespace popup_tear_off_test_unit

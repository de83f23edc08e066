// A dialog dropped down from a ribbon button talks back to it through the
// dialogs' adaptor: the value, the close, the anchor and its going away.

#include "CZaraDialog.h"
#include "CZaraDlgPopupMenu.h"
#include "CZaraParentRibbonButtonPtr.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonFloaty.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A button that keeps a text value, as a colour or font button does.
class ValueButton : public CZaraRibbonButton {
public:
    ValueButton() : CZaraRibbonButton(ID_RT_SAVE, L"Colour") {}
    void GetTextValue(CString& str) const override { str = m_strValue; }
    void SetTextValue(LPCTSTR lpszValue) override { m_strValue = lpszValue; }
    CString m_strValue = L"start";
};

// The cursor over the floaty, which is made at (100, 100): its fade timer
// must not close it while a slow run pumps messages.
BOOL CursorOverFloaty(LPPOINT ppt)
{
    ppt->x = 104;
    ppt->y = 104;
    return TRUE;
}

class RibbonButtonPopupDlg : public ::testing::Test {
protected:
    RibbonButtonPopupDlg() : m_adaptor(&m_button)
    {
        m_button.SetParentRibbonBar(&m_frame.m_wndBar);
        m_pfnSavedCursor = CZaraPopupMenu::s_pfnGetCursorPos;
        CZaraPopupMenu::s_pfnGetCursorPos = &CursorOverFloaty;
    }
    ~RibbonButtonPopupDlg() override
    {
        RibbonHostFrame::CloseAll(m_windows);
        CZaraPopupMenu::m_pActivePopupMenu = nullptr;
        CZaraRibbonFloaty::SetCurrent(nullptr);
        CZaraPopupMenu::s_pfnGetCursorPos = m_pfnSavedCursor;
    }
    // A floaty holding a copy of the button; answers the copy.
    CZaraRibbonButton* ShowInFloaty(BOOL bContextMenu)
    {
        auto* pFloaty = new CZaraRibbonFloaty;
        pFloaty->SetContextMenuMode(bContextMenu);
        CZaraRibbonPanelMenuBar::ElementArray arElements;
        arElements.Add(&m_button);
        pFloaty->GetRibbonBar().AddMenuElements(&m_frame.m_wndBar, arElements, TRUE);
        EXPECT_TRUE(pFloaty->Create(&m_frame, 100, 100, nullptr, FALSE, TRUE));
        CZaraRibbonFloaty::SetCurrent(pFloaty);
        // A floaty that is not the active menu fades out on its first timer.
        CZaraPopupMenu::m_pActivePopupMenu = pFloaty;
        m_windows.push_back(pFloaty->GetSafeHwnd());
        return DYNAMIC_DOWNCAST(CZaraRibbonButton, pFloaty->GetRibbonBar().FindByOrigin(&m_button));
    }

    RibbonHostFrame m_frame;
    ValueButton m_button;
    CZaraParentRibbonButtonPtr m_adaptor;
    std::vector<HWND> m_windows;
    BOOL(*m_pfnSavedCursor)(LPPOINT) = nullptr;
};

}  // namespace

TEST_F(RibbonButtonPopupDlg, DialogReadsAndWritesTheButtonsValue)
{
    CString str;
    m_adaptor.GetParentText(str);
    EXPECT_EQ(CString(L"start"), str);
    m_adaptor.SetParentText(L"Red");
    EXPECT_EQ(CString(L"Red"), m_button.m_strValue);
    m_adaptor.GetParentText(str);
    EXPECT_EQ(CString(L"Red"), str);
}

TEST_F(RibbonButtonPopupDlg, ClosingWithOkTakesTheValueAndRunsTheCommandCancelDoesNeither)
{
    CZaraDialog dlg;  // no window: nothing to close, only forgotten
    m_button.m_pPopupDlg = &dlg;
    EXPECT_TRUE(m_button.IsDroppedDown());

    m_adaptor.ClosePopupDlg(L"Blue", FALSE, 0);
    RibbonHostFrame::Pump();
    EXPECT_EQ(nullptr, m_button.GetPopupDlg());
    EXPECT_FALSE(m_button.IsDroppedDown());
    EXPECT_EQ(CString(L"start"), m_button.m_strValue);
    EXPECT_TRUE(m_frame.Of(WM_COMMAND).empty());

    m_adaptor.ClosePopupDlg(nullptr, TRUE, 0);  // OK without a value keeps the old one
    RibbonHostFrame::Pump();
    EXPECT_EQ(CString(L"start"), m_button.m_strValue);
    EXPECT_EQ(1u, m_frame.Of(WM_COMMAND).size());

    m_adaptor.ClosePopupDlg(L"Blue", TRUE, 0);
    RibbonHostFrame::Pump();
    EXPECT_EQ(CString(L"Blue"), m_button.m_strValue);
    ASSERT_EQ(2u, m_frame.Of(WM_COMMAND).size());
    EXPECT_EQ((WPARAM)ID_RT_SAVE, LOWORD(m_frame.Of(WM_COMMAND)[1].wParam));
}

TEST_F(RibbonButtonPopupDlg, DialogGoneLeavesTheButtonClosed)
{
    CZaraDialog dlg;
    m_button.m_pPopupDlg = &dlg;
    m_adaptor.OnDestroyPopupDlg();
    EXPECT_EQ(nullptr, m_button.GetPopupDlg());
    EXPECT_FALSE(m_button.IsDroppedDown());
    RibbonHostFrame::Pump();
    EXPECT_TRUE(m_frame.Of(WM_COMMAND).empty());
}

TEST_F(RibbonButtonPopupDlg, AnchorIsTheMenuPartOrTheWholeButtonInItsHostWindow)
{
    CRect rect(1, 2, 3, 4);
    // Without a window to live in there is no anchor.
    ValueButton loose;
    CZaraParentRibbonButtonPtr looseAdaptor(&loose);
    EXPECT_EQ(nullptr, looseAdaptor.GetParentRect(&rect));

    // No menu part: the whole button.
    m_button.SetRect(CRect(10, 10, 110, 34));
    EXPECT_EQ(&m_frame.m_wndBar, m_adaptor.GetParentRect(&rect));
    EXPECT_EQ(CRect(10, 10, 110, 34), rect);

    // A split button hangs its dialog from the menu part.
    const HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, ID_RT_PLAIN, L"More");
    m_button.SetMenu(hMenu, TRUE);
    DibCanvas canvas(200, 60);
    m_button.OnDraw(&canvas.DC());
    ASSERT_FALSE(m_button.GetMenuRect().IsRectEmpty());
    EXPECT_EQ(&m_frame.m_wndBar, m_adaptor.GetParentRect(&rect));
    EXPECT_EQ(m_button.GetMenuRect(), rect);
    m_button.SetMenu(nullptr);
    ::DestroyMenu(hMenu);
}

TEST_F(RibbonButtonPopupDlg, FloatyStaysUpUnlessAContextMenuFloatyGetsAValue)
{
    struct Case {
        BOOL bContextMenu;
        BOOL bOK;
        bool bStaysOpen;
    } cases[] = {{FALSE, TRUE, true}, {FALSE, FALSE, true}, {TRUE, FALSE, true}, {TRUE, TRUE, false}};
    for (const Case& c : cases) {
        CZaraRibbonButton* pCopy = ShowInFloaty(c.bContextMenu);
        ASSERT_NE(nullptr, pCopy);
        const HWND hwnd = m_windows.back();
        pCopy->m_bIsHighlighted = TRUE;
        pCopy->ClosePopupDlg(nullptr, c.bOK);
        RibbonHostFrame::Pump();
        EXPECT_EQ(c.bStaysOpen, ::IsWindow(hwnd) != FALSE) << c.bContextMenu << c.bOK;
        if (c.bStaysOpen) {
            EXPECT_FALSE(pCopy->m_bIsHighlighted);
        }
        if (::IsWindow(hwnd))
            ::SendMessage(hwnd, WM_CLOSE, 0, 0);
        RibbonHostFrame::Pump();
    }
}

namespace {

class RibbonTestPopupDialog : public CZaraDialog {
    DECLARE_DYNCREATE(RibbonTestPopupDialog)
};
IMPLEMENT_DYNCREATE(RibbonTestPopupDialog, CZaraDialog)

}  // namespace

TEST_F(RibbonButtonPopupDlg, PressOnTheMenuPartOpensTheDialogAndASecondPressClosesIt)
{
    m_button.SetPopupDialog(RUNTIME_CLASS(RibbonTestPopupDialog), IDD_RT_POPUP);
    m_button.SetRect(CRect(10, 10, 70, 34));
    ASSERT_TRUE(m_button.HasMenu());

    m_button.OnLButtonDown(CPoint(20, 20));
    CZaraDialog* pDlg = m_button.GetPopupDlg();
    ASSERT_NE(nullptr, pDlg);
    ASSERT_TRUE(::IsWindow(pDlg->GetSafeHwnd()));
    EXPECT_TRUE(m_button.IsDroppedDown());
    CWnd* pPopup = pDlg->GetParent();
    ASSERT_NE(nullptr, pPopup);
    m_windows.push_back(pPopup->GetSafeHwnd());
    EXPECT_NE(nullptr, pDlg->GetDlgItem(IDC_RT_POPUP_EDIT));
    // It hangs from the button's bottom-left corner, in screen coordinates.
    CRect rectAnchor(10, 10, 70, 34);
    m_frame.m_wndBar.ClientToScreen(&rectAnchor);
    CRect rectPopup;
    pPopup->GetWindowRect(rectPopup);
    EXPECT_EQ(rectAnchor.left, rectPopup.left);
    EXPECT_EQ(rectAnchor.bottom, rectPopup.top);

    // A second press closes it.
    m_button.OnLButtonDown(CPoint(20, 20));
    RibbonHostFrame::Pump();
    EXPECT_EQ(nullptr, m_button.GetPopupDlg());
    EXPECT_FALSE(::IsWindow(pPopup->GetSafeHwnd()));
    EXPECT_TRUE(m_frame.Of(WM_COMMAND).empty());
}

// The popup that holds the dialog keeps the button's dialog value.
TEST_F(RibbonButtonPopupDlg, ThePopupKeepsTheButtonsDialogValue)
{
    m_button.SetPopupDialog(RUNTIME_CLASS(RibbonTestPopupDialog), IDD_RT_POPUP);
    m_button.m_nPopupDlgValue = 42;
    m_button.SetRect(CRect(10, 10, 70, 34));
    ASSERT_TRUE(m_button.OpenPopupDlg(&m_frame.m_wndBar));
    CZaraDialog* pDlg = m_button.GetPopupDlg();
    ASSERT_NE(nullptr, pDlg);
    auto* pPopup = DYNAMIC_DOWNCAST(CZaraDlgPopupMenu, pDlg->GetParent());
    ASSERT_NE(nullptr, pPopup);
    m_windows.push_back(pPopup->GetSafeHwnd());
    EXPECT_EQ(42, pPopup->m_nDlgValue);
}

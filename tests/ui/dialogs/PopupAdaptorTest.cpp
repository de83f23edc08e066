/*
 * Tests the adaptors that connect a dropped-down dialog to the control it belongs to: an edit, a
 * menu button or a ribbon button. Through an adaptor the dialog reads and sets the control's text,
 * asks for its place and reports that it closes or is destroyed. Closing through the adaptor makes
 * the control forget the dialog and posts a close to the dialog's host, so the tests pump messages
 * before counting closes. A control that is itself destroyed takes host and dialog down directly
 * instead. Ribbon buttons are reached through a table of functions, which the tests fill with a
 * fake.
 */
#include <gtest/gtest.h>

#include "CZaraEdit.h"
#include "CZaraMenuButton.h"
#include "CZaraParentEditPtr.h"
#include "CZaraParentMenuButtonPtr.h"
#include "CZaraParentRibbonButtonPtr.h"
#include "MessagePump.h"

#include <memory>

namespace {

// The window that hosts a dropped-down dialog; counts the closes posted to it.
class PopupHost : public CWnd {
public:
    int nCloses = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Returning without the base call keeps the window alive: the default handling of WM_CLOSE
        // would destroy it, and the four edit cases share one host.
        if (message == WM_CLOSE) {
            ++nCloses;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Records a dialog as dropped down without the edit having to open one.
class TestEdit : public CZaraEdit {
public:
    void SetPopup(CWnd* pDlg) { m_pPopupDlg = pDlg; }
};

// A menu button held down by its open drop-down.
class TestMenuButton : public CZaraMenuButton {
public:
    // Sets by hand the state an open drop-down leaves behind, so a test can check that closing the
    // dialog clears it.
    void HoldDown()
    {
        m_bPressed = TRUE;
        m_bHot = TRUE;
        m_bMenuIsActive = TRUE;
    }
};

// Uses two separate top-level windows: the frame holds the controls, the host holds the dialog. A
// close meant for the dialog's host can therefore be told from anything that happens to the
// controls' own parent.
class PopupAdaptorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, 50, 50, 200, 100, nullptr, nullptr));
        ASSERT_TRUE(popupDlg.Create(AfxRegisterWndClass(0), L"dlg", WS_CHILD, CRect(0, 0, 100, 50), &host, 1));
        // The client edge puts the window's corner outside the client area, which the test of the
        // edit's rectangle depends on.
        ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, L"Edit", L"before", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 44),
                                  &frame, 100));
        ASSERT_TRUE(button.Create(L"before", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 60, 110, 84), &frame,
                                  101));
    }
    void TearDown() override
    {
        frame.DestroyWindow();
        // A test may have destroyed the host already; DestroyWindow on a CWnd without a window
        // just returns FALSE.
        host.DestroyWindow();
        // Frees the temporary CWnd objects MFC made for foreign handles, which otherwise waits for
        // idle processing that a test doesn't run.
        CWnd::DeleteTempMap();
    }
    static CString Text(CWnd& wnd)
    {
        CString s;
        wnd.GetWindowText(s);
        return s;
    }

    CWnd frame;
    PopupHost host;
    CWnd popupDlg;
    TestEdit edit;
    TestMenuButton button;
};

TEST_F(PopupAdaptorFixture, EditTakesTheTextOnlyWithOkAndAText)
{
    struct Case {
        LPCTSTR text;
        BOOL ok;
        LPCTSTR expected;
    };
    const Case cases[] = {
        {L"chosen", TRUE, L"chosen"},
        {nullptr, TRUE, L"before"},
        {L"chosen", FALSE, L"before"},
        {nullptr, FALSE, L"before"},
    };
    for (const Case& c : cases) {
        edit.SetWindowText(L"before");
        // Set again in each pass, because the close in the pass before cleared it.
        edit.SetPopup(&popupDlg);
        host.nCloses = 0;
        CZaraParentEditPtr adaptor(&edit);
        adaptor.ClosePopupDlg(c.text, c.ok, 0);
        EXPECT_STREQ(c.expected, Text(edit)) << c.ok;
        EXPECT_EQ(nullptr, edit.GetPopupDialog());
        // The dialog is forgotten at once, but the close is posted and reaches the host only when
        // messages are dispatched.
        test_pump::DispatchWaiting();
        EXPECT_EQ(1, host.nCloses) << "the host is closed exactly once";
    }
}

TEST_F(PopupAdaptorFixture, EditAdaptorReadsWritesAndLocatesTheEdit)
{
    std::unique_ptr<CZaraClosePopupDialogImpl> adaptor(new CZaraParentEditPtr(&edit));
    CString text;
    adaptor->GetParentText(text);
    EXPECT_STREQ(L"before", text);
    adaptor->SetParentText(L"after");
    EXPECT_STREQ(L"after", Text(edit));

    CRect expected;
    edit.GetWindowRect(expected);
    // The expected place is the whole window in the edit's own client coordinates. With an edge 2
    // pixels wide, for example, the 100 pixel wide edit would run from -2 to 98.
    edit.ScreenToClient(expected);
    CRect rect;
    EXPECT_EQ(&edit, adaptor->GetParentRect(&rect));
    EXPECT_EQ(expected, rect);
    EXPECT_LT(rect.left, 0) << "the frame lies left of the client area";
    EXPECT_EQ(100, rect.Width());

    edit.SetPopup(&popupDlg);
    adaptor->OnDestroyPopupDlg();
    EXPECT_EQ(nullptr, edit.GetPopupDialog());
    test_pump::DispatchWaiting();
    EXPECT_EQ(0, host.nCloses) << "a destroyed popup is only forgotten";
}

TEST_F(PopupAdaptorFixture, AdaptorsOfDestroyedControlsDoNothing)
{
    // Both adaptors are made while the controls still have windows; afterwards the objects live on
    // without one, which is the state under test.
    CZaraParentEditPtr editAdaptor(&edit);
    CZaraParentMenuButtonPtr buttonAdaptor(&button);
    edit.DestroyWindow();
    button.DestroyWindow();
    // Recorded after the ends: an edit that goes closes its dialog itself.
    edit.SetPopup(&popupDlg);
    button.SetPopupDialog(&popupDlg);
    for (CZaraClosePopupDialogImpl* pAdaptor : {(CZaraClosePopupDialogImpl*)&editAdaptor,
                                                 (CZaraClosePopupDialogImpl*)&buttonAdaptor}) {
        // An arbitrary value that must come back unchanged, as must the text below.
        CRect rect(1, 2, 3, 4);
        EXPECT_EQ(nullptr, pAdaptor->GetParentRect(&rect));
        EXPECT_EQ(CRect(1, 2, 3, 4), rect);
        CString text = L"untouched";
        pAdaptor->GetParentText(text);
        EXPECT_STREQ(L"untouched", text);
        pAdaptor->SetParentText(L"x");
        pAdaptor->ClosePopupDlg(L"x", TRUE, 0);
        pAdaptor->OnDestroyPopupDlg();
    }
    test_pump::DispatchWaiting();
    EXPECT_EQ(0, host.nCloses);
    // The dialogs are still recorded, so neither the close nor the destroy notice touched the
    // controls.
    EXPECT_EQ(&popupDlg, edit.GetPopupDialog());
    EXPECT_EQ(&popupDlg, button.GetPopupDialog());
}

TEST_F(PopupAdaptorFixture, AnEditThatGoesClosesItsDroppedDownDialogAtOnce)
{
    // A posted close would reach the dialog, and its adaptor the edit, after
    // the edit's object is gone.
    edit.SetPopup(&popupDlg);
    // The handles are copied first because the CWnd objects lose theirs when the windows are
    // destroyed.
    const HWND hwndHost = host.GetSafeHwnd();
    const HWND hwndDlg = popupDlg.GetSafeHwnd();
    edit.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hwndDlg));
    EXPECT_FALSE(::IsWindow(hwndHost));
    EXPECT_EQ(0, host.nCloses) << "destroyed, not asked";
    EXPECT_EQ(nullptr, edit.GetPopupDialog());
}

TEST_F(PopupAdaptorFixture, AMenuButtonThatGoesClosesItsDroppedDownDialogAtOnce)
{
    // Its window destroyed, or the button deleted with its window: a posted
    // close would reach the dialog, and its adaptor the button, after the
    // button is gone.
    for (const bool bDeleted : {false, true}) {
        SCOPED_TRACE(bDeleted ? "deleted" : "window destroyed");
        // Each pass needs its own host and dialog, since the button's end destroys them.
        PopupHost popupHost;
        ASSERT_TRUE(popupHost.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, 50, 50, 200, 100, nullptr,
                                       nullptr));
        CWnd dlg;
        ASSERT_TRUE(dlg.Create(AfxRegisterWndClass(0), L"dlg", WS_CHILD, CRect(0, 0, 100, 50), &popupHost, 1));
        // Held on the heap so that one pass can delete the button in the middle of the test.
        std::unique_ptr<TestMenuButton> pButton(new TestMenuButton);
        ASSERT_TRUE(pButton->Create(L"menu", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 90, 110, 114), &frame,
                                    102));
        pButton->SetPopupDialog(&dlg);
        pButton->HoldDown();
        const HWND hwndHost = popupHost.GetSafeHwnd();
        const HWND hwndDlg = dlg.GetSafeHwnd();
        if (bDeleted) {
            pButton.reset();
        } else {
            pButton->DestroyWindow();
            // Only this pass can ask the button, as the other has already deleted it.
            EXPECT_EQ(nullptr, pButton->GetPopupDialog());
        }
        EXPECT_FALSE(::IsWindow(hwndDlg));
        EXPECT_FALSE(::IsWindow(hwndHost));
        test_pump::DispatchWaiting();
        EXPECT_EQ(0, popupHost.nCloses) << "destroyed, not asked";
    }
}

TEST_F(PopupAdaptorFixture, MenuButtonIsReleasedWhenItsDialogCloses)
{
    CZaraParentMenuButtonPtr adaptor(&button);
    button.SetPopupDialog(&popupDlg);
    button.HoldDown();
    adaptor.ClosePopupDlg(L"picked", TRUE, 0);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_FALSE(button.IsMenuOpen());
    EXPECT_EQ(nullptr, button.GetPopupDialog());
    EXPECT_STREQ(L"picked", Text(button));
    test_pump::DispatchWaiting();
    EXPECT_EQ(1, host.nCloses);

    CRect rect;
    EXPECT_EQ(&button, adaptor.GetParentRect(&rect));
    // The button was created from (10, 60) to (110, 84); in its own client coordinates that is 100
    // by 24 from the origin.
    EXPECT_EQ(CRect(0, 0, 100, 24), rect);
    adaptor.SetParentText(L"set");
    CString text;
    adaptor.GetParentText(text);
    EXPECT_STREQ(L"set", text);
}

// A ribbon button as the ribbon describes it through its table.
struct FakeRibbonButton {
    CWnd* pParent = nullptr;
    CRect rect;
    CRect rectAlternative;
    CString text;
    CString closedWith;
    int nCloses = 0;
    int nDestroyed = 0;
};

// The adaptor is given a FakeRibbonButton disguised as a ribbon button, and this turns the pointer
// back. It works only while nothing in between uses the pointer as a real ribbon button.
FakeRibbonButton* Fake(CZaraRibbonButton* p)
{
    return reinterpret_cast<FakeRibbonButton*>(p);
}

// Installs a table whose functions act on the fake, and on destruction brings back the table that
// was in force when the scope was made. The lambdas capture nothing, so they convert to plain
// function pointers and keep their results in the fake itself.
class RibbonTableScope {
public:
    RibbonTableScope() : m_saved(zara::DialogsRibbon())
    {
        zara::DialogsRibbonTable table;
        table.pfnClosePopupDlg = [](CZaraRibbonButton* p, LPCTSTR lpszText, BOOL bOK, DWORD_PTR) {
            ++Fake(p)->nCloses;
            // A cancelled close or one without a text is still counted, but leaves closedWith as
            // it was.
            if (bOK && lpszText != nullptr)
                Fake(p)->closedWith = lpszText;
        };
        table.pfnOnPopupDestroyed = [](CZaraRibbonButton* p) { ++Fake(p)->nDestroyed; };
        table.pfnGetParentWnd = [](CZaraRibbonButton* p) { return Fake(p)->pParent; };
        table.pfnGetRects = [](CZaraRibbonButton* p, CRect& rect, CRect& rectAlternative) {
            rect = Fake(p)->rect;
            rectAlternative = Fake(p)->rectAlternative;
        };
        table.pfnGetText = [](CZaraRibbonButton* p, CString& strText) { strText = Fake(p)->text; };
        table.pfnSetText = [](CZaraRibbonButton* p, LPCTSTR lpszText) { Fake(p)->text = lpszText; };
        zara::SetDialogsRibbonTable(table);
    }
    ~RibbonTableScope() { zara::SetDialogsRibbonTable(m_saved); }

private:
    zara::DialogsRibbonTable m_saved;
};

TEST_F(PopupAdaptorFixture, RibbonButtonAnswersThroughTheRibbonsTable)
{
    FakeRibbonButton fake;
    CZaraParentRibbonButtonPtr adaptor(reinterpret_cast<CZaraRibbonButton*>(&fake));
    {
        // Before the ribbon registers, the adaptor answers nothing.
        zara::SetDialogsRibbonTable({});
        CRect rect(1, 1, 2, 2);
        EXPECT_EQ(nullptr, adaptor.GetParentRect(&rect));
        adaptor.ClosePopupDlg(L"x", TRUE, 0);
        EXPECT_EQ(0, fake.nCloses);
    }
    RibbonTableScope scope;
    CRect rect(1, 1, 2, 2);
    EXPECT_EQ(nullptr, adaptor.GetParentRect(&rect)) << "no parent window";
    // Without a parent window the rectangle must stay as the caller passed it.
    EXPECT_EQ(CRect(1, 1, 2, 2), rect);

    fake.pParent = &frame;
    fake.rect = CRect(10, 10, 60, 30);
    fake.rectAlternative = CRect(70, 10, 120, 30);
    EXPECT_EQ(&frame, adaptor.GetParentRect(&rect));
    EXPECT_EQ(fake.rect, rect);
    // An empty main rectangle stands for a button out of view, so the answer switches from (10,
    // 10, 60, 30) to (70, 10, 120, 30).
    fake.rect.SetRectEmpty();
    EXPECT_EQ(&frame, adaptor.GetParentRect(&rect));
    EXPECT_EQ(fake.rectAlternative, rect) << "a button out of view answers its alternative place";

    adaptor.SetParentText(L"abc");
    CString text;
    adaptor.GetParentText(text);
    EXPECT_STREQ(L"abc", text);
    adaptor.ClosePopupDlg(L"ok", TRUE, 0);
    adaptor.OnDestroyPopupDlg();
    EXPECT_EQ(1, fake.nCloses);
    EXPECT_STREQ(L"ok", fake.closedWith);
    EXPECT_EQ(1, fake.nDestroyed);
}

}  // namespace

// The edit's frame and button, its prompt and notice, its colours and the
// password button.
#include <gtest/gtest.h>

#include "CZaraEdit.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraVisualManager.h"
#include "ControlsTestHost.h"
#include "MessagePump.h"
#include "ScopedRestore.h"
#include "ZaraLookToolbarsTable.h"

#include <algorithm>
#include <memory>

namespace {

// Replaces the browse action with a counter and doesn't call the base, so a click in a test runs
// no real browse. The count belongs to the C++ object, not the window, so it survives
// DestroyWindow.
class CountingEdit : public CZaraEdit {
public:
    int nBrowses = 0;
    int nLastDrawnEnabled = -1;  // whether the button was last drawn enabled; -1 not drawn
    void DoBrowse() override { ++nBrowses; }
    void DrawBrowseButton(CDC* pDC, CRect rect, BOOL bPressed, BOOL bHot) override
    {
        // CanBrowse is sampled while the button is being painted, so the field tells the state at
        // the last paint rather than the present one. A state change without a repaint leaves the
        // old value here.
        nLastDrawnEnabled = CanBrowse() ? 1 : 0;
        CZaraEdit::DrawBrowseButton(pDC, rect, bPressed, bHot);
    }
};

class CommandHost : public ControlsHostWnd {
public:
    std::vector<std::pair<int, int>> commands;  // (id, code)
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // A control's notification carries its window handle in lParam, while menu and accelerator
        // commands carry zero, so only the former are kept. A change in edit 42 is stored as (42,
        // EN_CHANGE).
        if (lParam != 0)
            commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return ControlsHostWnd::OnCommand(wParam, lParam);
    }
};

// The window that FocusSeam reports as focused. Tests set it instead of moving the real focus,
// which depends on which window the desktop has active.
HWND s_hwndFocus = nullptr;
// Has the signature and calling convention of ::GetFocus, since the same function pointer in the
// edit class holds one or the other.
HWND WINAPI FocusSeam() { return s_hwndFocus; }

class EditFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), L"edit host",
                                  WS_POPUP | WS_VISIBLE, 20, 20, 400, 300, nullptr, nullptr));
        // Cleared before the seam goes in, so a test starts with no window focused and a handle
        // from an earlier test can't linger.
        s_hwndFocus = nullptr;
        CZaraEdit::s_pfnGetFocus = FocusSeam;
    }
    void TearDown() override
    {
        // The pointer is static and outlives the fixture, so the real function must go back before
        // other tests use the class.
        CZaraEdit::s_pfnGetFocus = ::GetFocus;
        // The child goes before its parent; destroying the host first would take the edit's window
        // down with it.
        edit.DestroyWindow();
        host.DestroyWindow();
        // Drops the temporary CWnd wrappers MFC made for bare handles, so none of them outlives
        // the windows of this test.
        CWnd::DeleteTempMap();
    }
    // Makes the edit as child 42 of the host, with a border so that it has a non-client frame. One
    // CWnd object holds one window at a time, so a test that calls this in a loop must destroy the
    // edit at the end of each round.
    void Create(DWORD dwStyle, const CRect& rect = CRect(10, 10, 210, 34), LPCWSTR lpszText = L"")
    {
        ASSERT_TRUE(edit.CreateEx(0, L"Edit", lpszText, WS_CHILD | WS_VISIBLE | WS_BORDER | dwStyle, rect, &host, 42));
        // Drains whatever creation left in the queue, so that later checks see only the effects of
        // their own steps.
        test_pump::DispatchWaiting();
    }
    // The client width is what remains after the border and anything the edit reserves in its
    // frame, so a button shows up here as lost width.
    int ClientWidth()
    {
        CRect rect;
        edit.GetClientRect(rect);
        return rect.Width();
    }
    // Gives the centre in client coordinates, though the button lies in the frame and the point
    // may fall outside the client area. Callers convert it when a message wants screen
    // coordinates.
    CPoint ButtonCentre()
    {
        // The frame is repainted synchronously before the rectangle is read, so the rectangle
        // matches the current size and mode.
        edit.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        return edit.GetButtonRect().CenterPoint();
    }
    // Pixels of one colour in the edit's printed client area.
    int CountPixels(COLORREF clr)
    {
        CRect rect;
        edit.GetClientRect(rect);
        BITMAPINFO bmi = {};
        // The negative height makes the bitmap top-down, and 32 bits per pixel keep colours exact
        // for the comparison below.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), rect.Width(), -rect.Height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        HDC hdc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = ::SelectObject(hdc, hbm);
        ::FillRect(hdc, rect, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        // Printing into a memory bitmap makes the result independent of whether the window is
        // covered on screen. The bitmap starts white, so areas the edit leaves alone count as
        // white.
        edit.SendMessage(WM_PRINTCLIENT, (WPARAM)hdc, PRF_CLIENT);
        int n = 0;
        // Only exact matches count. Smoothed glyph edges are blends and are missed, which is why
        // callers compare the result with zero and not with a fixed number.
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < rect.Width(); ++x)
                n += ::GetPixel(hdc, x, y) == clr;
        ::SelectObject(hdc, hOld);
        ::DeleteDC(hdc);
        ::DeleteObject(hbm);
        return n;
    }

    CommandHost host;
    CountingEdit edit;
};

TEST_F(EditFixture, TheFrameGivesTheButtonOrTheSpinStripItsWidth)
{
    struct Case {
        const char* pszName;
        int nMode;  // -1 spin buddy only
        // Pixels the client area must lose compared with a plain edit of the same size and styles.
        int nTaken;
    };
    const Case cases[] = {
        {"no button", EBM_NONE, 0},
        {"spin buddy", -1, 2},
        {"custom button", EBM_CUSTOM, DpiScaleValue(20)},
        {"file button with its image", EBM_FILE, 0},  // image width + 8, at least 20
    };
    // The reference has the same 200 by 24 size and the same styles, so border thickness cancels
    // out and only the width taken by the button or strip is compared.
    CEdit plain;
    ASSERT_TRUE(plain.CreateEx(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 40, 210, 64), &host, 9));
    CRect rectPlain;
    plain.GetClientRect(rectPlain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Create(0);
        if (c.nMode == -1) {
            edit.m_bSpinBuddy = TRUE;
            // Setting the member alone doesn't resize the frame. SWP_FRAMECHANGED makes Windows
            // ask for the client area again, with size, position and order left as they are.
            edit.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
        } else if (c.nMode == EBM_CUSTOM) {
            edit.EnableBrowseButton();
        } else if (c.nMode != EBM_NONE) {
            edit.SetBrowseMode((EditBrowseMode)c.nMode);
        }
        // The table's 0 for the file button is replaced here. With no DPI scaling this is max(20,
        // 16 + 8) = 24; the 16 isn't scaled, while the margin and the minimum are.
        const int nTaken = c.nMode == EBM_FILE ? std::max(DpiScaleValue(20), 16 + DpiScaleValue(8)) : c.nTaken;
        EXPECT_EQ(rectPlain.Width() - nTaken, ClientWidth());
        // The spin buddy's -1 fails this test, so that case is checked for its width only and has
        // no button to hit.
        if (c.nMode > 0) {
            EXPECT_EQ(nTaken, edit.GetButtonWidth());
            CPoint pt = ButtonCentre();
            // WM_NCHITTEST takes screen coordinates, so the client point must be converted first.
            edit.ClientToScreen(&pt);
            EXPECT_EQ(HTBORDER, edit.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
        }
        edit.DestroyWindow();
    }
    plain.DestroyWindow();
}

TEST_F(EditFixture, AMultiLineEditHasASquareButtonAtTheTop)
{
    Create(ES_MULTILINE, CRect(10, 10, 210, 110));
    edit.EnableBrowseButton();
    // Called for its repaint alone; the returned point isn't needed.
    ButtonCentre();
    const CRect rect = edit.GetButtonRect();
    EXPECT_EQ(0, rect.top);
    // The edit is 100 high, so a button stretched over the full height would fail here. Its height
    // must equal its width.
    EXPECT_EQ(edit.GetButtonWidth(), rect.Height());
    EXPECT_EQ(edit.GetButtonWidth(), rect.Width());
}

TEST_F(EditFixture, ThePromptShowsOnlyOnAnUnfocusedEmptyEditAndTheNoticeOverAnyText)
{
    struct Case {
        const char* pszName;
        BOOL bFocus;
        BOOL bEmpty;
        BOOL bNotice;
        BOOL bShown;
    };
    const Case cases[] = {
        {"unfocused, empty", FALSE, TRUE, FALSE, TRUE},
        {"focused, empty", TRUE, TRUE, FALSE, FALSE},
        {"unfocused, with text", FALSE, FALSE, FALSE, FALSE},
        {"unfocused, notice over text", FALSE, FALSE, TRUE, TRUE},
        {"focused, notice", TRUE, FALSE, TRUE, FALSE},
    };
    // Differs from the white background and is handed only to the prompt and the notice, so a
    // match means one of them was painted.
    const COLORREF clrPrompt = RGB(200, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Create(0, CRect(10, 10, 310, 34), c.bEmpty ? L"" : L"x");
        edit.SetPrompt(L"Type here", clrPrompt);
        if (c.bNotice)
            edit.SetNotice(L"Wrong", clrPrompt);
        // Set after Create because the focused case needs the new window's handle.
        s_hwndFocus = c.bFocus ? edit.GetSafeHwnd() : nullptr;
        EXPECT_EQ(c.bShown, edit.ShouldDrawPrompt());
        // The decision and the painting are checked apart: the edit could answer correctly and
        // still draw nothing, or draw when it shouldn't.
        EXPECT_EQ(c.bShown, CountPixels(clrPrompt) > 0);
        edit.DestroyWindow();
    }
}

// Without the look's style and without colours of its own, the prompt and
// the notice take the muted prompt colour, not the grey text colour.
TEST_F(EditFixture, AnUnstyledEditDrawsItsPromptAndNoticeInTheMutedColour)
{
    // The muted and the grey colour differ from each other and from white, so the two pixel counts
    // tell which one was used.
    const COLORREF clrMuted = RGB(0, 150, 0);
    ScopedValue<COLORREF> muted(g_globalData.m_clrLightGrayText, clrMuted);
    ScopedValue<COLORREF> grey(g_globalData.m_clrGrayedText, RGB(150, 0, 150));
    for (BOOL bNotice : {FALSE, TRUE}) {
        SCOPED_TRACE(bNotice ? "notice" : "prompt");
        Create(0, CRect(10, 10, 310, 34), bNotice ? L"x" : L"");
        edit.SetPrompt(L"Type here");
        if (bNotice)
            edit.SetNotice(L"Wrong");
        // Asserted first, so that a count of zero below means a wrong colour and not a prompt that
        // was never due.
        ASSERT_TRUE(edit.ShouldDrawPrompt());
        EXPECT_GT(CountPixels(clrMuted), 0);
        EXPECT_EQ(0, CountPixels(g_globalData.m_clrGrayedText));
        edit.DestroyWindow();
    }
}

TEST_F(EditFixture, AChangeRemovesTheNoticeAndAMultiLineSetTextReportsAChange)
{
    Create(0);
    edit.SetNotice(L"Wrong");
    // No messages are pumped before the next check, so the notice must be gone by the time
    // SetWindowText returns.
    edit.SetWindowText(L"typed");
    EXPECT_TRUE(edit.GetNotice().IsEmpty());
    edit.DestroyWindow();

    // Windows sends no EN_CHANGE when SetWindowText fills a multi-line edit, so a notification
    // seen by the host here comes from the edit class itself.
    Create(ES_MULTILINE, CRect(10, 10, 210, 110));
    edit.SetPrompt(L"Type here");
    host.commands.clear();
    edit.SetWindowText(L"typed");
    // The report is posted rather than sent, so it reaches the host only when the queue is
    // dispatched.
    test_pump::DispatchWaiting();
    using Commands = std::vector<std::pair<int, int>>;
    // Comparing the whole list also catches a duplicate report or an unrelated command.
    EXPECT_EQ(Commands({{42, EN_CHANGE}}), host.commands);

    // Without a prompt nothing is posted.
    edit.SetPrompt(nullptr);
    host.commands.clear();
    edit.SetWindowText(L"again");
    test_pump::DispatchWaiting();
    EXPECT_TRUE(host.commands.empty());
}

// Sends the colour message to the parent, as Windows does, and expects MFC to reflect it to the
// edit. The brush comes back as the result, while the colours are left in the DC.
TEST_F(EditFixture, ReflectedColoursFollowTheEditsMode)
{
    struct Case {
        const char* pszName;
        BOOL bThemed;
        BOOL bOwnColours;
        DWORD dwStyle;
        BOOL bDisabled;
    };
    const Case cases[] = {
        {"plain", FALSE, FALSE, 0, FALSE},
        {"own colours", FALSE, TRUE, 0, FALSE},
        {"themed", TRUE, FALSE, 0, FALSE},
        {"themed, read-only", TRUE, FALSE, ES_READONLY, FALSE},
        {"themed, disabled", TRUE, FALSE, 0, TRUE},
    };
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Create(c.dwStyle);
        edit.m_bVisualManagerStyle = c.bThemed;
        // Left as constructed for the cases without own colours, so only the second case overrides
        // background and text.
        CZaraEditColors colors;
        if (c.bOwnColours) {
            colors.clrBackground = RGB(10, 20, 30);
            colors.clrText = RGB(200, 210, 220);
        }
        edit.SetColors(colors, FALSE);
        edit.EnableWindow(!c.bDisabled);
        CClientDC dc(&edit);
        // Marker colours that none of the expectations use, so a DC nobody touched can't pass for
        // an answer.
        dc.SetTextColor(RGB(1, 1, 1));
        dc.SetBkColor(RGB(2, 2, 2));
        // Windows asks for a disabled or read-only edit's colours with WM_CTLCOLORSTATIC, and for
        // others with WM_CTLCOLOREDIT.
        const HBRUSH hbr = (HBRUSH)host.SendMessage(c.bDisabled || c.dwStyle != 0 ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                    (WPARAM)dc.GetSafeHdc(), (LPARAM)edit.GetSafeHwnd());
        if (!c.bThemed && !c.bOwnColours) {
            // The edit answers nothing: the system's colours apply.
            EXPECT_EQ(::GetSysColor(COLOR_WINDOWTEXT), dc.GetTextColor());
            EXPECT_NE((HBRUSH)pLook->GetEditBackgroundBrush(&edit)->GetSafeHandle(), hbr);
        } else if (c.bOwnColours) {
            EXPECT_EQ((HBRUSH)edit.GetBackgroundBrush().GetSafeHandle(), hbr);
            EXPECT_EQ(RGB(10, 20, 30), dc.GetBkColor());
            EXPECT_EQ(RGB(200, 210, 220), dc.GetTextColor());
        } else {
            EXPECT_EQ((HBRUSH)pLook->GetEditBackgroundBrush(&edit)->GetSafeHandle(), hbr);
            // The read-only case is the one themed case with a style, so it expects the bar text
            // colour. The disabled case has style 0 and expects what the look answers for this
            // edit, like the enabled one.
            const COLORREF clrText = c.dwStyle != 0 ? g_globalData.m_clrBarText : pLook->GetEditTextColor(&edit);
            EXPECT_EQ(clrText, dc.GetTextColor());
        }
        edit.DestroyWindow();
    }
}

TEST_F(EditFixture, ARevealedPasswordGetsItsCharacterBack)
{
    Create(ES_PASSWORD);
    // A character set by the test shows that the release restores the edit's own character and not
    // some default.
    edit.SendMessage(EM_SETPASSWORDCHAR, L'#');
    edit.EnablePasswordReveal(TRUE);
    const CPoint pt = ButtonCentre();
    edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_TRUE(edit.IsButtonPressed());
    // A password character of zero means the edit shows its text plainly, which must last only
    // while the button is held.
    EXPECT_EQ(0, (int)edit.SendMessage(EM_GETPASSWORDCHAR));
    edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(L'#', (int)edit.SendMessage(EM_GETPASSWORDCHAR));
    EXPECT_FALSE(edit.IsButtonPressed());
    // The release that hides the text again also counts as one browse.
    EXPECT_EQ(1, edit.nBrowses);
}

TEST_F(EditFixture, ADisabledOrGuardedReadOnlyEditIgnoresItsButton)
{
    struct Case {
        const char* pszName;
        DWORD dwStyle;
        BOOL bDisabled;
        BOOL bGuard;
        BOOL bBrowses;
    };
    const Case cases[] = {
        {"enabled", 0, FALSE, FALSE, TRUE},
        {"disabled", 0, TRUE, FALSE, FALSE},
        {"read-only", ES_READONLY, FALSE, FALSE, TRUE},
        {"read-only with the guard", ES_READONLY, FALSE, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Create(c.dwStyle);
        edit.EnableBrowseButton();
        // The guard matters only together with ES_READONLY: without it a read-only edit still
        // browses, as the third case expects.
        edit.SetNoBrowseReadOnly(c.bGuard);
        edit.EnableWindow(!c.bDisabled);
        const CPoint pt = ButtonCentre();
        edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        EXPECT_EQ(c.bBrowses, edit.IsButtonPressed());
        edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        EXPECT_EQ(c.bBrowses ? 1 : 0, edit.nBrowses);
        // The same object serves each case. Without the reset, the read-only case would find 2
        // instead of 1, because the enabled case already counted one.
        edit.nBrowses = 0;
        edit.DestroyWindow();
    }
}

// A button taken away leaves no place behind that the mouse could still
// make hot or that shows the button's tip: neither where the button stood
// nor, for a whole-control button, anywhere over the edit.
TEST_F(EditFixture, ARemovedButtonLeavesNoHotPlace)
{
    for (BOOL bWholeControl : {FALSE, TRUE}) {
        SCOPED_TRACE(bWholeControl ? "whole-control button" : "button");
        Create(0);
        edit.SetButtonTip(L"Pick a file");
        edit.EnableBrowseButton();
        edit.SetWholeControlButton(bWholeControl);
        // Taken while the button still exists and kept in screen coordinates, because removing the
        // button changes the client area.
        CPoint ptScreen = ButtonCentre();
        edit.ClientToScreen(&ptScreen);
        CToolInfo info;
        ASSERT_NE(nullptr, edit.GetToolTip());
        // Shows the tip's tool was registered beforehand; otherwise its absence after the removal
        // would prove nothing.
        ASSERT_TRUE(edit.GetToolTip()->GetToolInfo(info, &edit, CZaraEdit::ToolButton));
        edit.EnableBrowseButton(FALSE);
        EXPECT_FALSE(edit.GetToolTip()->GetToolInfo(info, &edit, CZaraEdit::ToolButton))
            << "the button's tip would still show where the button was";
        CPoint ptClient = ptScreen;
        edit.ScreenToClient(&ptClient);
        // Over where the button was; over the edit for a whole-control one.
        if (bWholeControl)
            edit.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        else
            edit.SendMessage(WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(ptScreen.x, ptScreen.y));
        EXPECT_FALSE(edit.IsButtonHot());
        // An edit that holds the capture would keep receiving mouse moves for a button that is
        // gone.
        EXPECT_NE(CWnd::GetCapture(), &edit);
        edit.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
        edit.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
        EXPECT_EQ(0, edit.nBrowses);
        // The simulated press may leave the capture with the edit, so it is given back before the
        // window is destroyed and the next round starts.
        if (CWnd::GetCapture() == &edit)
            ::ReleaseCapture();
        edit.DestroyWindow();
    }
}

}  // namespace

namespace {

TEST_F(EditFixture, AClippedPromptAndTheButtonAnswerTheirTooltips)
{
    // Only 60 wide, and the button takes part of that, so the long prompt can't fit.
    Create(0, CRect(10, 10, 70, 34));
    edit.SetPrompt(L"A prompt far wider than this small edit");
    edit.SetButtonTip(L"Pick a file");
    edit.EnableBrowseButton();
    // Whether the prompt is clipped is asked only after a forced paint, here and again after the
    // prompt changes below.
    edit.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    ASSERT_TRUE(edit.IsPromptClipped());
    ASSERT_NE(nullptr, edit.GetToolTip());
    // Sends the request a tooltip makes when it needs its text, so no hovering or delay is
    // involved. The text is copied at once, and a null pointer becomes an empty string.
    const auto ask = [this](UINT_PTR nTool, CString& strText) {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = edit.GetToolTip()->GetSafeHwnd();
        info.hdr.idFrom = nTool;
        info.hdr.code = TTN_GETDISPINFOW;
        const LRESULT lResult = edit.SendMessage(WM_NOTIFY, nTool, (LPARAM)&info);
        strText = info.lpszText != nullptr ? info.lpszText : L"";
        return lResult;
    };
    CString strText;
    ask(CZaraEdit::ToolPrompt, strText);
    EXPECT_EQ(CString(L"A prompt far wider than this small edit"), strText);
    ask(CZaraEdit::ToolButton, strText);
    EXPECT_EQ(CString(L"Pick a file"), strText);

    // Once the prompt fits, its tool stays but gives no text.
    edit.SetPrompt(L"Fits");
    edit.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(edit.IsPromptClipped());
    strText.Empty();
    ask(CZaraEdit::ToolPrompt, strText);
    EXPECT_TRUE(strText.IsEmpty());
}

}  // namespace

namespace {

// A custom button shows an image of its own in place of its label, and the
// button takes the image's width.
TEST_F(EditFixture, ACustomButtonShowsItsOwnImage)
{
    Create(0);
    edit.EnableBrowseButton();
    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 24, -24, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pImage = nullptr;
    HBITMAP hbmImage = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pImage, nullptr, 0);
    ASSERT_NE(nullptr, hbmImage);
    std::fill_n(static_cast<DWORD*>(pImage), 24 * 24, 0xFFFF0000u);  // opaque red
    edit.SetBrowseButtonImage(hbmImage);
    // The image is expected to grow with the DPI, so 24 pixels in the bitmap become
    // DpiScaleValue(24) on the button.
    const CSize sizeImage(DpiScaleValue(24), DpiScaleValue(24));
    // With no scaling this is max(20, 24 + 8) = 32, so the image decides the width and not the
    // minimum.
    EXPECT_EQ(std::max(DpiScaleValue(20), (int)sizeImage.cx + DpiScaleValue(8)), edit.GetButtonWidth());

    // Four pixels taller than the image, so that it isn't cut off and a stretched one would show
    // as extra red pixels.
    const CRect rect(0, 0, edit.GetButtonWidth(), sizeImage.cy + 4);
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), rect.Width(), -rect.Height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dc, hbm);
    dc.FillSolidRect(rect, RGB(255, 255, 255));
    edit.DrawBrowseButton(&dc, rect, FALSE, FALSE);
    int nRed = 0;
    for (int y = 0; y < rect.Height(); ++y)
        for (int x = 0; x < rect.Width(); ++x)
            nRed += dc.GetPixel(x, y) == RGB(255, 0, 0);
    ::SelectObject(dc, hOld);
    ::DeleteObject(hbm);
    // The exact area is required: 24 * 24 = 576 without scaling. A clipped image, a blended edge
    // or a label drawn over it would lower the count.
    EXPECT_EQ(sizeImage.cx * sizeImage.cy, nRed);

    // Dropping the image gives the label back its narrow button.
    edit.SetBrowseButtonImage(nullptr);
    EXPECT_EQ(DpiScaleValue(20), edit.GetButtonWidth());
}

}  // namespace

namespace {

// Repaints and layouts move the prompt's and the button's tools; they add
// no more tools.
TEST_F(EditFixture, RepaintsAndLayoutsKeepOneToolEach)
{
    Create(0, CRect(10, 10, 70, 34));
    edit.SetPrompt(L"A prompt far wider than this small edit");
    edit.SetButtonTip(L"Pick a file");
    edit.EnableBrowseButton();
    // Several rounds, because a tool added on each paint or layout would raise the count above the
    // two expected below.
    for (int i = 0; i < 3; ++i) {
        edit.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
        edit.UpdateBrowseLayout();
    }
    ASSERT_TRUE(edit.IsPromptClipped());
    ASSERT_NE(nullptr, edit.GetToolTip());
    EXPECT_EQ(2, edit.GetToolTip()->GetToolCount());

    // A wider edit moves the button's tool with the button.
    edit.SetWindowPos(nullptr, 0, 0, 160, 24, SWP_NOMOVE | SWP_NOZORDER);
    edit.UpdateBrowseLayout();
    CToolInfo info;
    ASSERT_TRUE(edit.GetToolTip()->GetToolInfo(info, &edit, CZaraEdit::ToolButton));
    // The tool's rectangle is compared directly with the button's, so both must be in the edit's
    // client coordinates.
    EXPECT_EQ(edit.GetButtonRect(), CRect(info.rect));
    EXPECT_EQ(2, edit.GetToolTip()->GetToolCount());
}

}  // namespace

namespace {

// Guarding a read-only edit's button repaints it disabled at once.
TEST_F(EditFixture, GuardingAReadOnlyEditsButtonRedrawsItDisabled)
{
    Create(ES_READONLY);
    edit.EnableBrowseButton();
    edit.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    // An unguarded read-only edit can browse, so this paint must see the button enabled; the later
    // 0 is then a real change.
    ASSERT_EQ(1, edit.nLastDrawnEnabled);
    edit.SetNoBrowseReadOnly(TRUE);
    // UpdateWindow paints only what is already invalid. A 0 afterwards therefore shows that
    // SetNoBrowseReadOnly itself asked for the repaint.
    edit.UpdateWindow();
    EXPECT_EQ(0, edit.nLastDrawnEnabled);
}

}  // namespace

namespace {

// A stand-in for the toolbar combo button the customisation library would
// make for the drop button; this program does not link that library.
int s_nPopupStandIn;
// The mark lives in a static because the table's entries are plain function pointers, and lambdas
// turned into those can't capture anything.
BOOL s_bPopupStandInMarked = FALSE;
BOOL s_bDrawnAsControlsButton = FALSE;
int s_nPopupDraws = 0;
CZaraToolbarComboBoxButton* PopupStandIn()
{
    // The address serves as an identity only. It points at an int, so nothing may dereference it
    // as a button; the functions installed by the test just compare it.
    return reinterpret_cast<CZaraToolbarComboBoxButton*>(&s_nPopupStandIn);
}

// Keeps what the look would read from the drop button it is given.
class EditPopupMarkLook : public CZaraVisualManager {
    // SetDefaultManager is given a runtime class, so the look must be creatable through it.
    DECLARE_DYNCREATE(EditPopupMarkLook)
public:
    void OnDrawComboDropButton(CDC*, CRect, BOOL, BOOL, BOOL, CZaraToolbarComboBoxButton* pButton) override
    {
        ++s_nPopupDraws;
        // The mark is read during the draw call, through the table in force at that moment,
        // because the edit may drop or change the button once drawing is over.
        const auto pfnIsMarked = zara::LookToolbars().pfnIsComboButtonFlat;
        s_bDrawnAsControlsButton = pfnIsMarked != nullptr && pfnIsMarked(pButton);
    }
};
IMPLEMENT_DYNCREATE(EditPopupMarkLook, CZaraVisualManager)

// The drop-down edit's button is a control's drop button, not a toolbar
// combo's: the stand-in it hands the look carries that mark.
TEST_F(EditFixture, APopupButtonIsDrawnAsAControlsDropButton)
{
    // A copy of the current table with four entries replaced; the others keep working. The
    // installed pointer refers to this local, so it must be withdrawn before the function ends.
    zara::LookToolbarsTable table = zara::LookToolbars();
    table.pfnCreateControlComboButton = [] {
        // Each creation starts unmarked, so the mark seen while drawing must have been set on this
        // button after it was made.
        s_bPopupStandInMarked = FALSE;
        return PopupStandIn();
    };
    table.pfnDeleteControlComboButton = [](CZaraToolbarComboBoxButton*) {};
    table.pfnSetComboButtonFlat = [](CZaraToolbarComboBoxButton* p, BOOL b) {
        if (p == PopupStandIn())
            s_bPopupStandInMarked = b;
    };
    table.pfnIsComboButtonFlat = [](CZaraToolbarComboBoxButton* p) -> BOOL {
        return p == PopupStandIn() && s_bPopupStandInMarked;
    };
    const zara::LookToolbarsTable* pSaved = &zara::LookToolbars();
    zara::SetLookToolbarsTable(&table);
    // Locals are destroyed in reverse order: the look is restored first, then the table, and only
    // then does the local table go away. An assertion that leaves early is covered too.
    const ScopedRestore restoreTable([pSaved] { zara::SetLookToolbarsTable(pSaved); });
    CRuntimeClass* pSavedLook = CZaraVisualManager::GetInstance()->GetRuntimeClass();
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(EditPopupMarkLook));
    const ScopedRestore restoreLook([pSavedLook] { CZaraVisualManager::SetDefaultManager(pSavedLook); });
    s_bDrawnAsControlsButton = FALSE;
    s_nPopupDraws = 0;

    Create(0);
    edit.SetBrowseMode(EBM_POPUP);
    // Turned on so that the button is drawn through the current look, which is the one that
    // records the call.
    edit.m_bVisualManagerStyle = TRUE;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    // A new memory DC holds only a one-pixel bitmap, so one of the button's size is selected for
    // the drawing.
    ASSERT_TRUE(bitmap.CreateBitmap(20, 20, 1, 32, nullptr));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    edit.DrawBrowseButton(&dc, CRect(0, 0, 20, 20), FALSE, TRUE);
    dc.SelectObject(pOld);
    // Counted as well as the mark, so a button drawn without the look, or drawn twice, fails
    // separately from an unmarked one.
    EXPECT_EQ(1, s_nPopupDraws);
    EXPECT_TRUE(s_bDrawnAsControlsButton);
}

}  // namespace

/*
 * Drives the wizard's sheet through its buttons and messages, with stub pages in place of the real
 * ones. The stubs count activations and questions and can refuse to be left, while a stub merge
 * state records each state the sheet asks for. The tests call the sheet's handlers directly, let
 * pending messages run where needed, and then compare page, captions, enabled buttons and visible
 * windows. The last tests check window positions and painted pixels.
 */
#include "CDlgImage.h"
#include "CDlgSourcePage.h"
#include "WizardTestSupport.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace sheet_flow_test_unit {

using namespace wizardtest;

namespace {

// Pages and merge state are handed over before CreateSheet, so the sheet has them from the moment
// its windows are built.
class SheetFlowTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        for (int i = 0; i < CVSMainSheet::PAGE_COUNT; ++i) {
            pages[i] = new TestPage(sheet.get());
            sheet->SetPage(i, pages[i]);
        }
        sheet->SetMergeState(&merge);
        CreateSheet();
    }

    // What the user should see on one page; third is the caption of the button that reads Cancel
    // or Stop.
    struct Expected {
        int page;
        const wchar_t* title;
        const wchar_t* next;
        const wchar_t* third;
        bool backEnabled;
        bool canGoNext;
    };
    // Checks the whole visible state at once, so a step that forgets to hide the old page or
    // picture fails here too.
    void ExpectState(const Expected& e)
    {
        SCOPED_TRACE(e.page);
        EXPECT_EQ(sheet->GetCurrentPage(), e.page);
        EXPECT_EQ(W(sheet->GetPageTitle()), e.title);
        EXPECT_EQ(WindowText(sheet->GetNextButton()), e.next);
        EXPECT_EQ(WindowText(sheet->GetCancelButton()), e.third);
        EXPECT_EQ(sheet->GetBackButton().IsWindowEnabled() != FALSE, e.backEnabled);
        EXPECT_EQ(sheet->CanGoNext() != FALSE, e.canGoNext);
        EXPECT_EQ(sheet->IsLastPage() != FALSE, e.page == 2);
        for (int i = 0; i < CVSMainSheet::PAGE_COUNT; ++i) {
            // Reads the window's own style bit. IsWindowVisible would also need every parent to be
            // visible and so would depend on whether the sheet is shown.
            EXPECT_EQ((pages[i]->GetStyle() & WS_VISIBLE) != 0, i == e.page) << "page " << i;
            EXPECT_EQ((sheet->GetPicture(i)->GetStyle() & WS_VISIBLE) != 0, i == e.page) << "picture " << i;
        }
    }

    TestPage* pages[CVSMainSheet::PAGE_COUNT] = {};
    TestMergeState merge;
};

const wchar_t kSelect[] = L"Select NSF File";
const wchar_t kOperations[] = L"Select Operations";
const wchar_t kStatus[] = L"Merge Status";

}  // namespace

TEST_F(SheetFlowTest, NextBackAndFinishWalkThePages)
{
    ExpectState({0, kSelect, L"Next>", L"Cancel", false, true});
    EXPECT_EQ(WindowText(sheet->GetBackButton()), L"<Back");
    EXPECT_EQ(pages[0]->activations, 1);
    EXPECT_EQ(sheet->GetPicture(0)->GetBitmapId(), 147u);
    EXPECT_EQ(sheet->GetPicture(2)->GetBitmapId(), 149u);

    sheet->OnPageNext();
    Pump();
    ExpectState({1, kOperations, L"Next>", L"Cancel", true, true});
    EXPECT_EQ(pages[1]->activations, 1);

    sheet->OnPageNext();
    Pump();
    // CanGoNext is false here although the button reads Finish; calling OnPageNext directly below
    // still goes back to page 0.
    ExpectState({2, kStatus, L"Finish", L"Stop", true, false});

    sheet->OnPageBack();
    ExpectState({1, kOperations, L"Next>", L"Cancel", true, true});
    EXPECT_EQ(pages[2]->queriesBack, 1);   // the page being left is asked
    sheet->OnPageNext();
    Pump();
    EXPECT_EQ(pages[2]->activations, 2);   // shown again: activated again

    // Finish starts over on page 0; the pages are kept.
    sheet->OnPageNext();
    Pump();
    ExpectState({0, kSelect, L"Next>", L"Cancel", false, true});
    EXPECT_EQ(sheet->GetPage(0), pages[0]);
    // Coming back counts as a second activation of the same page object, not the first of a new
    // one.
    EXPECT_EQ(pages[0]->activations, 2);
}

TEST_F(SheetFlowTest, APageThatObjectsKeepsTheWizardWhereItIs)
{
    // Any answer other than 0 refuses, whether positive or negative.
    for (LRESULT answer : {LRESULT(1), LRESULT(-1)}) {
        pages[0]->nextAnswer = answer;
        sheet->OnPageNext();
        Pump();
        ExpectState({0, kSelect, L"Next>", L"Cancel", false, true});
    }
    pages[0]->nextAnswer = 0;
    sheet->OnPageNext();
    EXPECT_EQ(sheet->GetCurrentPage(), 1);
}

// Laying the buttons out names the third one after the page alone: "Stop"
// on the status page, merge or not, also after a merge has set "Cancel".
TEST_F(SheetFlowTest, LayingTheButtonsOutNamesTheThirdAfterThePage)
{
    sheet->OnPageNext();
    sheet->OnPageNext();
    ASSERT_EQ(sheet->GetCurrentPage(), 2);
    EXPECT_EQ(WindowText(sheet->GetCancelButton()), L"Stop");
    EXPECT_FALSE(sheet->CanGoNext());

    // The steps run in order and only ever move from page 2 to page 1, so a single Back is enough
    // to get to the page a step needs.
    struct Step {
        const char* what;
        int page;
        bool running;
        bool resize;   // through the size handler, else a direct layout
        const wchar_t* third;
    } steps[] = {
        {"status page, no merge, layout", 2, false, false, L"Stop"},
        {"status page, no merge, resize", 2, false, true, L"Stop"},
        {"status page, merge, layout", 2, true, false, L"Stop"},
        {"options page, merge, layout", 1, true, false, L"Cancel"},
        {"options page, no merge, resize", 1, false, true, L"Cancel"},
    };
    // Grows by 20 on each resize, to 580 and then 600, because setting an unchanged size would not
    // reach the size handler.
    int width = 560;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (sheet->GetCurrentPage() != step.page)
            sheet->OnPageBack();
        ASSERT_EQ(sheet->GetCurrentPage(), step.page);
        merge.running = step.running;
        // As the end of a merge leaves it.
        sheet->GetCancelButton().SetWindowText(step.page == 2 ? L"Cancel" : L"Stop");
        if (step.resize)
            sheet->SetWindowPos(nullptr, 0, 0, width += 20, 430, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        else
            sheet->LayoutButtons(0, 0);
        // Before the layout the button was given the other word, so a match proves that the layout
        // itself wrote the caption: on page 2 from "Cancel" back to "Stop".
        EXPECT_EQ(WindowText(sheet->GetCancelButton()), step.third);
    }
}

TEST_F(SheetFlowTest, StopPausesTheMergeAndAsks)
{
    sheet->OnPageNext();
    sheet->OnPageNext();
    merge.running = true;
    {
        MessageBoxRecorder boxes;
        boxes.Answer(IDNO);
        sheet->OnStopOrCancel();
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"Are you sure you want to stop the current process?");
        EXPECT_EQ(boxes.Boxes()[0].caption, L"Confirmation");
        EXPECT_EQ(boxes.Boxes()[0].type & MB_TYPEMASK, (UINT)MB_YESNO);
        // The merge is paused before the question appears, and a No sets it running again.
        EXPECT_EQ(merge.states, (std::vector<MergeRunState>{MRS_PAUSE, MRS_RUN}));
        EXPECT_TRUE(sheet->GetCancelButton().IsWindowEnabled());
    }
    // Cleared so that the second answer's states are compared on their own.
    merge.states.clear();
    MessageBoxRecorder boxes;
    boxes.Answer(IDYES);
    sheet->OnStopOrCancel();
    EXPECT_EQ(merge.states, (std::vector<MergeRunState>{MRS_PAUSE, MRS_STOP}));
    // Once the stop is confirmed the button is disabled, so it cannot be pressed a second time.
    EXPECT_FALSE(sheet->GetCancelButton().IsWindowEnabled());
    sheet->OnPageBack();   // Back enables the button again
    EXPECT_TRUE(sheet->GetCancelButton().IsWindowEnabled());
}

TEST_F(SheetFlowTest, EnterAndEscapeCloseNothing)
{
    // Pages and pictures are tried as well as the sheet, since each is a window that could act on
    // these commands itself.
    std::vector<CWnd*> windows = {sheet.get()};
    for (int i = 0; i < CVSMainSheet::PAGE_COUNT; ++i) {
        windows.push_back(sheet->GetPage(i));
        windows.push_back(sheet->GetPicture(i));
    }
    for (CWnd* wnd : windows) {
        // A dialog turns Enter into an IDOK command and Escape into IDCANCEL, and the default
        // handlers for both would end it.
        for (WPARAM id : {WPARAM(IDOK), WPARAM(IDCANCEL)}) {
            wnd->SendMessage(WM_COMMAND, id, 0);
            Pump();
            EXPECT_TRUE(::IsWindow(wnd->GetSafeHwnd()));
            EXPECT_TRUE(::IsWindow(sheet->GetSafeHwnd()));
        }
    }
}

TEST_F(SheetFlowTest, IgnoredShowPageAndLayout)
{
    // A page number of -1 is turned down with a result of 1 and changes nothing. Page 2 is
    // accepted with 0 and reached directly, without passing page 1.
    EXPECT_EQ(sheet->SendMessage(WM_WIZ_SHOWPAGE, (WPARAM)-1, 0), 1);
    EXPECT_EQ(sheet->GetCurrentPage(), 0);
    EXPECT_EQ(sheet->SendMessage(WM_WIZ_SHOWPAGE, 2, 0), 0);
    EXPECT_EQ(sheet->GetCurrentPage(), 2);

    // Buttons right-aligned along the bottom, pages under the picture.
    sheet->SetWindowPos(nullptr, 0, 0, 600, 450, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    CRect client;
    sheet->GetClientRect(client);
    struct Button {
        CButton* button;
        // Distance from the client area's right edge to the button's. Buttons are 100 wide and 10
        // apart, so Cancel at 10 ends 110 from the edge and Next starts at 120.
        int right;
    } buttons[] = {{&sheet->GetCancelButton(), 10}, {&sheet->GetNextButton(), 120}, {&sheet->GetBackButton(), 230}};
    for (const Button& b : buttons) {
        CRect rect;
        b.button->GetWindowRect(rect);
        // GetWindowRect gives screen coordinates, while the expected rectangle is relative to the
        // sheet.
        sheet->ScreenToClient(rect);
        EXPECT_EQ(rect, CRect(client.Width() - b.right - 100, client.Height() - 35, client.Width() - b.right,
                              client.Height() - 10));
    }
    CRect picture;
    sheet->GetPicture(0)->GetWindowRect(picture);
    CRect page;
    sheet->GetPage(2)->GetWindowRect(page);
    sheet->ScreenToClient(picture);
    sheet->ScreenToClient(page);
    EXPECT_EQ(picture.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(picture.Width(), client.Width());
    // The page starts 10 below the picture and is 90 less high than the client area: a client
    // height of 400 gives a page of 310.
    EXPECT_EQ(page, CRect(0, picture.Height() + 10, client.Width(), picture.Height() + 10 + client.Height() - 90));
}

// The band behind the buttons, drawn into a DIB section.
TEST_F(SheetFlowTest, BandAlongTheBottom)
{
    CRect client;
    sheet->GetClientRect(client);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.Width();
    // A negative height stores the rows from the top down, so row y starts at y times the width.
    // At 32 bits a pixel the rows need no padding.
    info.bmiHeader.biHeight = -client.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HBITMAP dib = ::CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    // The previous bitmap is kept so that it can be selected back, because a bitmap still selected
    // into a device context cannot be deleted.
    HGDIOBJ old = ::SelectObject(hdc, dib);
    sheet->SendMessage(WM_ERASEBKGND, (WPARAM)hdc, 0);
    sheet->SendMessage(WM_PRINTCLIENT, (WPARAM)hdc, PRF_CLIENT);
    ::GdiFlush();
    // The bitmap keeps red in the high byte and blue in the low one, the reverse of a COLORREF.
    // The band's RGB(0, 128, 192) is stored as 0x0080C0 and has to be rebuilt before it is
    // compared.
    auto pixel = [&](int x, int y) {
        const DWORD value = static_cast<const DWORD*>(bits)[y * client.Width() + x];
        return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    };
    // This point is level with the buttons at the left edge and the next lies below them, so the
    // band must fill the full strip. The third, 60 above the bottom, must still be white.
    EXPECT_EQ(pixel(5, client.Height() - 25), RGB(0, 128, 192));
    EXPECT_EQ(pixel(client.Width() / 2, client.Height() - 2), RGB(0, 128, 192));
    EXPECT_EQ(pixel(5, client.Height() - 60), RGB(255, 255, 255));
    ::SelectObject(hdc, old);
    ::DeleteObject(dib);
    ::DeleteDC(hdc);
}

}  // namespace sheet_flow_test_unit

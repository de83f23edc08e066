// The library's colour dialog: its pages opened on the current colour, the
// RGB and HLS edits, the hexagon and the preview kept in step, a red above
// 255, a hexagon click, the hand-over to the system's dialog on a display
// of few colours, and the colour bars reaching it; the eyedropper's
// picture, cursor and loop, Ctrl+C and a change of the system colours.

#include <gtest/gtest.h>

#include "CZaraColorBar.h"
#include "CZaraColorDialog.h"
#include "CZaraColorPage1.h"
#include "CZaraColorPage2.h"
#include "CZaraGlobalData.h"
#include "ClipboardTestLock.h"
#include "MessagePump.h"
#include "ZaraDialogsResource.h"
#include "ScopedRestore.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Opened modeless so that the test can type into it.
class OpenColorDialog : public CZaraColorDialog {
public:
    using CZaraColorDialog::CZaraColorDialog;
    BOOL Open() { return Create(IDD_ZARA_COLOR_DIALOG, nullptr); }
    void StartPicking() { m_bPickerMode = TRUE; }
    CZaraButton& SelectButton() { return m_btnColorSelect; }
    std::vector<COLORREF> changes;
    int nActivateApp = 0;  // WM_ACTIVATEAPP seen: another program's window took or gave back activation

protected:
    void OnColorChanged(COLORREF, COLORREF clrNew) override { changes.push_back(clrNew); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ACTIVATEAPP)
            ++nActivateApp;
        return CZaraColorDialog::WindowProc(message, wParam, lParam);
    }
};

class ColorDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dlg.Open()); }
    void TearDown() override
    {
        if (dlg.GetSafeHwnd() != nullptr)
            dlg.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    CString EditText(int nId)
    {
        CString str;
        page2().GetDlgItem(nId)->GetWindowText(str);
        return str;
    }
    void Type(int nId, LPCTSTR lpszText) { page2().GetDlgItem(nId)->SetWindowText(lpszText); }
    CZaraColorPage1& page1() { return *dlg.GetStandardPage(); }
    CZaraColorPage2& page2() { return *dlg.GetCustomPage(); }
    // Shows the custom page, whose window the sheet makes on first show.
    void ShowCustomPage()
    {
        CPropertySheet* pSheet = page2().GetParentSheet();
        ASSERT_NE(nullptr, pSheet);
        pSheet->SetActivePage(1);
        ASSERT_NE(nullptr, page2().GetSafeHwnd());
    }

    OpenColorDialog dlg{RGB(255, 0, 0), 0, nullptr};
};

TEST_F(ColorDialogTest, ThePagesOpenOnTheCurrentColourAndTheEditsAndTheHexagonAgree)
{
    ASSERT_NE(nullptr, dlg.GetStandardPage());
    ASSERT_NE(nullptr, dlg.GetCustomPage());
    EXPECT_EQ(RGB(255, 0, 0), page1().m_hexpicker.GetColor());
    ShowCustomPage();
    EXPECT_EQ(CString(L"255"), EditText(IDC_ZARA_COLOR_RED));
    EXPECT_EQ(CString(L"0"), EditText(IDC_ZARA_COLOR_GREEN));
    EXPECT_EQ(CString(L"0"), EditText(IDC_ZARA_COLOR_HUE));
    EXPECT_EQ(CString(L"255"), EditText(IDC_ZARA_COLOR_SAT));
    EXPECT_EQ(CString(L"128"), EditText(IDC_ZARA_COLOR_LUM));

    Type(IDC_ZARA_COLOR_GREEN, L"102");
    Type(IDC_ZARA_COLOR_BLUE, L"153");
    Type(IDC_ZARA_COLOR_RED, L"51");
    EXPECT_EQ(RGB(51, 102, 153), dlg.GetColor());
    EXPECT_EQ(RGB(51, 102, 153), page1().m_hexpicker.GetColor()) << "the hexagon follows the edits";
    EXPECT_EQ(RGB(51, 102, 153), page1().m_hexpicker_greyscale.GetColor());
    EXPECT_EQ(CString(L"149"), EditText(IDC_ZARA_COLOR_HUE)) << "210 degrees";
    EXPECT_EQ(CString(L"102"), EditText(IDC_ZARA_COLOR_LUM));
    EXPECT_FALSE(dlg.changes.empty());
    EXPECT_EQ(RGB(51, 102, 153), dlg.changes.back());

    Type(IDC_ZARA_COLOR_RED, L"300");
    EXPECT_EQ(RGB(255, 102, 153), dlg.GetColor()) << "300 counts as 255";
    EXPECT_EQ(CString(L"255"), EditText(IDC_ZARA_COLOR_RED));

    // The HLS edits do not feed back into the RGB ones.
    Type(IDC_ZARA_COLOR_SAT, L"0");
    const COLORREF grey = dlg.GetColor();
    EXPECT_EQ(GetRValue(grey), GetGValue(grey));
    EXPECT_EQ(GetGValue(grey), GetBValue(grey));
    CString strGrey;
    strGrey.Format(L"%d", GetRValue(grey));
    EXPECT_EQ(strGrey, EditText(IDC_ZARA_COLOR_BLUE));
    EXPECT_EQ(CString(L"0"), EditText(IDC_ZARA_COLOR_SAT));
}

// The sheet keeps the height its pages and tabs need, the dialog grows with
// it, and no control of a page is cut off.
TEST_F(ColorDialogTest, TheSheetAndItsPagesAreNotCutToThePlaceholder)
{
    CWnd* pSheet = page1().GetParentSheet();
    ASSERT_NE(nullptr, pSheet);
    CRect rectClient;
    dlg.GetClientRect(rectClient);
    dlg.ClientToScreen(rectClient);
    CRect rectSheet;
    pSheet->GetWindowRect(rectSheet);
    EXPECT_LE(rectSheet.bottom, rectClient.bottom) << "the sheet lies inside the dialog";
    for (CPropertyPage* pPage : {static_cast<CPropertyPage*>(&page1()), static_cast<CPropertyPage*>(&page2())}) {
        if (pPage == &page2())
            ShowCustomPage();
        CRect rectPage;
        pPage->GetWindowRect(rectPage);
        EXPECT_LE(rectPage.bottom, rectSheet.bottom);
        for (CWnd* pChild = pPage->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
            CRect rectChild;
            pChild->GetWindowRect(rectChild);
            EXPECT_LE(rectChild.bottom, rectPage.bottom) << "control " << pChild->GetDlgCtrlID();
        }
    }
}

TEST_F(ColorDialogTest, AHexagonClickSetsTheNewColourAndTheCustomEdits)
{
    dlg.ShowWindow(SW_SHOWNA);
    page1().m_hexpicker.UpdateWindow();  // the cells are laid out on the first paint
    ASSERT_GT(page1().m_hexpicker.GetCellCount(), 10);
    const COLORREF cell = page1().m_hexpicker.GetCell(10)->GetColor();
    page1().m_hexpicker.SelectColor(cell);
    page1().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ZARA_COLOR_HEXAGON, BN_CLICKED),
                        (LPARAM)page1().m_hexpicker.GetSafeHwnd());
    EXPECT_EQ(cell, dlg.GetColor());
    ShowCustomPage();
    CString strRed;
    strRed.Format(L"%d", GetRValue(cell));
    EXPECT_EQ(strRed, EditText(IDC_ZARA_COLOR_RED));
    EXPECT_EQ(RGB(255, 0, 0), dlg.GetCurrentColor()) << "the colour it opened with stays";
}

TEST(ColorDialogHandOver, AFewColourDisplayAndTheColourBarsSystemChoiceRunTheSystemsDialog)
{
    static std::vector<COLORREF> s_calls;
    s_calls.clear();
    const auto savedDialog = CZaraColorDialog::s_pfnSystemColorDialog;
    CZaraColorDialog::s_pfnSystemColorDialog = [](COLORREF colorInitial, COLORREF& colorRes) -> INT_PTR {
        s_calls.push_back(colorInitial);
        colorRes = RGB(7, 8, 9);
        return IDOK;
    };
    ASSERT_NE(nullptr, CZaraColorBar::s_pfnColorDialog);
    COLORREF color = 0;
    EXPECT_TRUE(CZaraColorBar::s_pfnColorDialog(RGB(1, 2, 3), color, TRUE));
    EXPECT_EQ(RGB(7, 8, 9), color);
    ASSERT_EQ(1u, s_calls.size());

    // The library's dialog on a 4-bit display never shows: it hands over.
    {
        ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 4);
        color = 0;
        EXPECT_TRUE(CZaraColorBar::s_pfnColorDialog(RGB(4, 5, 6), color, FALSE));
    }
    EXPECT_EQ(RGB(7, 8, 9), color);
    ASSERT_EQ(2u, s_calls.size());
    EXPECT_EQ(RGB(4, 5, 6), s_calls[1]);
    CZaraColorDialog::s_pfnSystemColorDialog = savedDialog;
}

}  // namespace

namespace {

// The eyedropper's loop needs the thread's MFC object, which the test
// program has not; the picking state is set here as the loop sets it.
TEST_F(ColorDialogTest, WhilePickingTheColourUnderThePointerIsNewAndALeftClickGivesItToThePages)
{
    dlg.ShowWindow(SW_SHOWNA);
    static CPoint s_ptAsked;
    const auto savedPixel = CZaraColorDialog::s_pfnScreenPixel;
    CZaraColorDialog::s_pfnScreenPixel = [](CPoint ptScreen) -> COLORREF {
        s_ptAsked = ptScreen;
        return RGB(10, 20, 30);
    };
    dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(RGB(255, 0, 0), dlg.GetColor()) << "no picking, no change";

    dlg.StartPicking();
    dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    CPoint pt(5, 5);
    dlg.ClientToScreen(&pt);
    EXPECT_EQ(pt, s_ptAsked);
    EXPECT_EQ(RGB(10, 20, 30), dlg.GetColor());
    EXPECT_EQ(RGB(255, 0, 0), page1().m_hexpicker.GetColor()) << "the pages wait for the click";
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(dlg.IsPicking());
    EXPECT_EQ(RGB(10, 20, 30), page1().m_hexpicker.GetColor());
    EXPECT_EQ(10, page2().m_r);
    EXPECT_EQ(30, page2().m_b);
    CZaraColorDialog::s_pfnScreenPixel = savedPixel;
}

}  // namespace

namespace {

// Every left click on the dialog hands the new colour to both pages, also
// when no colour is being picked.
TEST_F(ColorDialogTest, ALeftClickGivesTheNewColourToThePagesAlsoWithoutPicking)
{
    dlg.SetNewColor(RGB(10, 20, 30));
    EXPECT_EQ(RGB(255, 0, 0), page1().m_hexpicker.GetColor()) << "the pages wait for the click";
    dlg.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(dlg.IsPicking());
    EXPECT_EQ(RGB(10, 20, 30), page1().m_hexpicker.GetColor());
    EXPECT_EQ(10, page2().m_r);
    EXPECT_EQ(20, page2().m_g);
    EXPECT_EQ(30, page2().m_b);
}

TEST_F(ColorDialogTest, TheSelectButtonShowsThePipetteAndPickingUsesItsCursor)
{
    EXPECT_EQ(CSize(16, 16), dlg.SelectButton().GetImageSize());
    HCURSOR hCursor = dlg.GetPickerCursor();
    ASSERT_NE(nullptr, hCursor);
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(hCursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(2u, info.xHotspot) << "the pipette's tip, not the cross's centre";
    EXPECT_EQ(30u, info.yHotspot);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
}

// The eyedropper's loop runs on a thread of the framework, which it needs;
// the messages that drive it wait in that thread's queue before the click.
struct PickRun {
    UINT uiEnd;          // the message that ends picking
    WPARAM wParamEnd;
    COLORREF clrAfter;   // the dialog's new colour afterwards
    bool bPagesTaken;    // the pages show the picked colour
    bool bQuitAgain;     // a WM_QUIT waits in the queue afterwards
    // filled by the thread
    COLORREF clrSeen = CLR_INVALID;
    COLORREF clrFinal = CLR_INVALID;
    COLORREF clrPage = CLR_INVALID;
    bool bPickingAfter = true;
    bool bOpenAfter = false;
    bool bQuitPending = false;
    bool bCreated = false;
    bool bActivatedMeanwhile = false;
};

UINT RunPicking(LPVOID pParam)
{
    PickRun& run = *static_cast<PickRun*>(pParam);
    OpenColorDialog dlg(RGB(255, 0, 0), 0, nullptr);
    run.bCreated = dlg.Open() != FALSE;
    if (!run.bCreated)
        return 1;
    dlg.ShowWindow(SW_SHOWNA);
    test_pump::DispatchWaiting();
    dlg.changes.clear();
    dlg.nActivateApp = 0;
    dlg.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    if (run.uiEnd == WM_QUIT)
        ::PostQuitMessage(0);
    else
        dlg.PostMessage(run.uiEnd, run.wParamEnd, MAKELPARAM(5, 5));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ZARA_COLOR_SELECT, BN_CLICKED),
                    (LPARAM)dlg.GetDlgItem(IDC_ZARA_COLOR_SELECT)->GetSafeHwnd());
    run.clrSeen = dlg.changes.empty() ? CLR_INVALID : dlg.changes.front();
    run.clrFinal = dlg.GetColor();
    run.clrPage = dlg.GetStandardPage()->m_hexpicker.GetColor();
    run.bPickingAfter = dlg.IsPicking() != FALSE;
    run.bOpenAfter = ::IsWindow(dlg.GetSafeHwnd()) && dlg.IsWindowVisible();
    run.bActivatedMeanwhile = dlg.nActivateApp != 0;
    MSG msg;
    run.bQuitPending = ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    if (dlg.GetSafeHwnd() != nullptr)
        dlg.DestroyWindow();
    return 0;
}

TEST(ColorDialogEyedropper, TheLoopEndsOnItsKeysAndClicksAndOnlyALeftClickGivesThePagesTheColour)
{
    const auto savedPixel = CZaraColorDialog::s_pfnScreenPixel;
    CZaraColorDialog::s_pfnScreenPixel = [](CPoint) -> COLORREF { return RGB(10, 20, 30); };
    const COLORREF red = RGB(255, 0, 0), picked = RGB(10, 20, 30);
    PickRun runs[] = {
        {WM_KEYDOWN, VK_ESCAPE, red, false, false},
        {WM_KEYDOWN, VK_RETURN, picked, false, false},
        {WM_RBUTTONDOWN, MK_RBUTTON, picked, false, false},
        {WM_MBUTTONDOWN, MK_MBUTTON, picked, false, false},
        {WM_LBUTTONDOWN, MK_LBUTTON, picked, true, false},
        {WM_QUIT, 0, picked, false, true},
    };
    for (PickRun& plan : runs) {
        SCOPED_TRACE(testing::Message() << "end 0x" << std::hex << plan.uiEnd << " " << plan.wParamEnd);
        // The test programs share one desktop: a window of another one that
        // takes activation ends picking as it should, so such a run is tried again.
        PickRun run;
        for (int nAttempt = 0; nAttempt < 10; ++nAttempt) {
            run = plan;
            CWinThread* pThread = AfxBeginThread(&RunPicking, &run, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
            ASSERT_NE(nullptr, pThread);
            pThread->m_bAutoDelete = FALSE;
            pThread->ResumeThread();
            ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(pThread->m_hThread, 20000));
            delete pThread;
            if (!run.bActivatedMeanwhile)
                break;
        }
        ASSERT_TRUE(run.bCreated);
        EXPECT_EQ(picked, run.clrSeen) << "the colour under the pointer while picking";
        EXPECT_EQ(run.clrAfter, run.clrFinal);
        EXPECT_FALSE(run.bPickingAfter);
        EXPECT_EQ(run.bPagesTaken ? picked : red, run.clrPage);
        EXPECT_TRUE(run.bOpenAfter) << "the key or click that ended picking did not reach the dialog";
        EXPECT_EQ(run.bQuitAgain, run.bQuitPending);
    }
    CZaraColorDialog::s_pfnScreenPixel = savedPixel;
}

SHORT WINAPI ControlHeld(int nVirtKey) { return nVirtKey == VK_CONTROL ? (SHORT)0x8000 : 0; }
SHORT WINAPI NothingHeld(int) { return 0; }

std::wstring ClipboardText()
{
    std::wstring str;
    if (!::OpenClipboard(nullptr))
        return L"(not opened)";
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
        str = static_cast<const wchar_t*>(::GlobalLock(hData));
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    return str;
}

TEST_F(ColorDialogTest, CtrlCAndCtrlInsertCopyTheNewColourAndTheKeyGoesOn)
{
    ClipboardTestLock clipboard;
    const auto savedKeys = CZaraColorDialog::s_pfnAsyncKeyState;
    struct Case {
        SHORT(WINAPI* pfnKeys)(int);
        WPARAM wKey;
        COLORREF clr;
        const wchar_t* lpszExpected;
    };
    const Case cases[] = {
        {&ControlHeld, 'C', RGB(255, 0, 0), L"RGB(255, 0, 0)"},
        {&ControlHeld, VK_INSERT, RGB(1, 22, 133), L"RGB(1, 22, 133)"},
        {&NothingHeld, 'C', RGB(7, 7, 7), L"untouched"},
        {&ControlHeld, 'X', RGB(8, 8, 8), L"untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszExpected);
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        const wchar_t szMark[] = L"untouched";
        HGLOBAL hMark = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(szMark));
        std::memcpy(::GlobalLock(hMark), szMark, sizeof(szMark));
        ::GlobalUnlock(hMark);
        ::SetClipboardData(CF_UNICODETEXT, hMark);
        ::CloseClipboard();

        CZaraColorDialog::s_pfnAsyncKeyState = c.pfnKeys;
        dlg.SetNewColor(c.clr);
        MSG msg = {dlg.GetSafeHwnd(), WM_KEYDOWN, c.wKey, 0};
        dlg.PreTranslateMessage(&msg);
        EXPECT_EQ(std::wstring(c.lpszExpected), ClipboardText());
    }
    CZaraColorDialog::s_pfnAsyncKeyState = savedKeys;
}

// What a page picker finds of the dialog's palette as its own window goes.
HPALETTE g_hPaletteWatched = nullptr;
WNDPROC g_pfnPickerProc = nullptr;
int g_nPaletteAtPickerDestroy = -1;  // GetObjectType of the palette then
LRESULT CALLBACK WatchPickerDestroy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        g_nPaletteAtPickerDestroy = static_cast<int>(::GetObjectType(g_hPaletteWatched));
    return ::CallWindowProcW(g_pfnPickerProc, hwnd, message, wParam, lParam);
}

// A palette the dialog made is freed when the dialog window is destroyed,
// before its page pickers go (they draw nothing more by then); a palette
// the caller gave is only borrowed.
TEST(ColorDialogPalette, TheOwnPaletteGoesWithTheDialogWindowAndABorrowedOneStays)
{
    struct Case {
        const char* name;
        bool bBorrowed;
        DWORD dwAtPickerDestroy;  // GetObjectType of the palette then
        DWORD dwAfter;
    };
    const Case cases[] = {
        {"made by the dialog", false, 0, 0},
        {"given by the caller", true, OBJ_PAL, OBJ_PAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPalette borrowed;
        if (c.bBorrowed) {
            LOGPALETTE lp = {0x300, 1, {{1, 2, 3, 0}}};
            ASSERT_TRUE(borrowed.CreatePalette(&lp));
        }
        OpenColorDialog dlg(RGB(255, 0, 0), 0, nullptr,
                            c.bBorrowed ? static_cast<HPALETTE>(borrowed.GetSafeHandle()) : nullptr);
        ASSERT_TRUE(dlg.Open());
        ASSERT_NE(nullptr, dlg.GetPalette());
        g_hPaletteWatched = static_cast<HPALETTE>(dlg.GetPalette()->GetSafeHandle());
        ASSERT_EQ(static_cast<DWORD>(OBJ_PAL), ::GetObjectType(g_hPaletteWatched));
        const HWND hwndPicker = dlg.GetStandardPage()->m_hexpicker.GetSafeHwnd();
        ASSERT_NE(nullptr, hwndPicker);
        g_nPaletteAtPickerDestroy = -1;
        g_pfnPickerProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hwndPicker, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchPickerDestroy)));
        dlg.DestroyWindow();
        EXPECT_EQ(static_cast<int>(c.dwAtPickerDestroy), g_nPaletteAtPickerDestroy);
        EXPECT_EQ(c.dwAfter, ::GetObjectType(g_hPaletteWatched));
        CWnd::DeleteTempMap();
    }
}

TEST_F(ColorDialogTest, ASystemColourChangeRereadsTheColoursAndRebuildsThePalette)
{
    ASSERT_NE(nullptr, dlg.GetPalette());
    const COLORREF clrFace = g_globalData.m_clrBtnFace;
    g_globalData.m_clrBtnFace = RGB(1, 2, 3);
    dlg.GetPalette()->DeleteObject();
    dlg.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), g_globalData.m_clrBtnFace);
    ASSERT_NE(nullptr, dlg.GetPalette()->GetSafeHandle()) << "rebuilt";
    EXPECT_EQ(256u, dlg.GetPalette()->GetEntryCount());
    g_globalData.m_clrBtnFace = clrFace;
}

// Below 8 bits per pixel the dialog cannot show its colours: a change of
// the system colours hides it and hands the choice to the system's dialog;
// from 8 bits on it only rebuilds its palette.
TEST_F(ColorDialogTest, ASystemColourChangeBelowEightBitsHandsOverToTheSystemsDialog)
{
    static std::vector<COLORREF> s_asked;
    static int s_nBits = 0;
    s_asked.clear();
    const auto savedDialog = CZaraColorDialog::s_pfnSystemColorDialog;
    const auto savedBits = CZaraColorDialog::s_pfnScreenBitsPerPixel;
    CZaraColorDialog::s_pfnSystemColorDialog = [](COLORREF colorInitial, COLORREF& colorRes) -> INT_PTR {
        s_asked.push_back(colorInitial);
        colorRes = RGB(7, 8, 9);
        return IDOK;
    };
    CZaraColorDialog::s_pfnScreenBitsPerPixel = []() { return s_nBits; };
    struct Case {
        int nBits;
        bool bHandedOver;
    };
    // The hand-over ends the dialog: it comes last.
    const Case cases[] = {{16, false}, {8, false}, {4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nBits);
        dlg.ShowWindow(SW_SHOWNOACTIVATE);
        dlg.SetNewColor(RGB(1, 2, 3));
        s_asked.clear();
        s_nBits = c.nBits;
        dlg.GetPalette()->DeleteObject();
        dlg.SendMessage(WM_SYSCOLORCHANGE);
        if (c.bHandedOver) {
            ASSERT_EQ(1u, s_asked.size());
            EXPECT_EQ(RGB(255, 0, 0), s_asked[0]) << "the colour the dialog opened with";
            EXPECT_EQ(RGB(7, 8, 9), dlg.GetColor());
            EXPECT_FALSE(dlg.IsWindowVisible());
            EXPECT_EQ(nullptr, dlg.GetPalette()->GetSafeHandle()) << "not rebuilt";
            dlg.DestroyWindow();
        } else {
            EXPECT_TRUE(s_asked.empty());
            EXPECT_EQ(RGB(1, 2, 3), dlg.GetColor());
            EXPECT_TRUE(dlg.IsWindowVisible());
            EXPECT_NE(nullptr, dlg.GetPalette()->GetSafeHandle()) << "rebuilt";
        }
    }
    CZaraColorDialog::s_pfnSystemColorDialog = savedDialog;
    CZaraColorDialog::s_pfnScreenBitsPerPixel = savedBits;
}

}  // namespace

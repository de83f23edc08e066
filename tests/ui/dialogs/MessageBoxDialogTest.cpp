// The library's own box, run modally; a closer of the tests' own reads its
// window tree and presses keys from a thread timer of the modal loop.
#include "ClipboardTestLock.h"
#include <gtest/gtest.h>

#include "CZaraGlobalData.h"
#include "CZaraMessageBox.h"
#include "CZaraVisualManager.h"
#include "ScopedRestore.h"
#include "UiDialogsTestResources.h"
#include "ZaraMessageBox.h"

#include <oleacc.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace {

// Opens the library's message box modally and checks its buttons, keys, texts, layout, clipboard
// copy, accessibility and painting. A modal call returns only when the box closes, so a Closer
// made beforehand on the same thread gets control from a timer that the modal loop dispatches,
// finds the box and runs one step per tick. Steps copy what they see into locals captured by
// reference and then close the box; the checks on these locals mostly follow once the call has
// returned. The timer callback reaches its Closer through one global pointer, so the newest Closer
// is the one served. A few tests open no box and call the measuring functions or the hook
// directly.
class Closer;
Closer* g_pCloser = nullptr;

// Runs one step per timer tick against the open box; closes it with -1 when
// the steps are done and the box is still open.
class Closer {
public:
    using Step = std::function<void(CZaraMessageBox& box)>;
    // The pointer is set before the timer starts, as the callback gets no user data and depends on
    // it. A timer without a window gets its id from the system, so the returned value must be kept
    // for KillTimer.
    explicit Closer(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        g_pCloser = this;
        m_nTimer = ::SetTimer(nullptr, 0, 30, &Closer::OnTimer);
    }
    // KillTimer does not take back a WM_TIMER message already in the queue. Clearing the pointer
    // makes such a late tick return at once.
    ~Closer()
    {
        ::KillTimer(nullptr, m_nTimer);
        g_pCloser = nullptr;
    }
    // Counts the steps started, since the index moves on before a step runs.
    size_t StepsRun() const { return m_nNext; }

private:
    static BOOL CALLBACK FindBoxProc(HWND hwnd, LPARAM lp)
    {
        // FromHandlePermanent gives null for a window that has no MFC object of its own, and the
        // cast passes null through, so foreign windows are skipped. Returning FALSE ends the
        // enumeration at the first box.
        if (auto* pBox = dynamic_cast<CZaraMessageBox*>(CWnd::FromHandlePermanent(hwnd))) {
            *(CZaraMessageBox**)lp = pBox;
            return FALSE;
        }
        return TRUE;
    }
    static CZaraMessageBox* FindBox()
    {
        CZaraMessageBox* pFound = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), &Closer::FindBoxProc, (LPARAM)&pFound);
        return pFound;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        Closer* pThis = g_pCloser;
        if (pThis == nullptr)
            return;
        CZaraMessageBox* pBox = FindBox();
        // Steps start once the box is shown and holds the focus.
        const HWND hwndFocus = ::GetFocus();
        // Waiting for the focus matters because PressKey posts to whatever window holds it; a key
        // sent too early would miss the box.
        if (pBox == nullptr || !pBox->IsWindowVisible() ||
            (hwndFocus != pBox->GetSafeHwnd() && !::IsChild(pBox->GetSafeHwnd(), hwndFocus)))
            return;
        if (pThis->m_nNext < pThis->m_steps.size()) {
            // The index is raised before the call. A step that lets messages run could let another
            // tick in, which would otherwise start the same step again.
            pThis->m_steps[pThis->m_nNext++](*pBox);
        } else if (++pThis->m_nIdle > 20) {
            // Reached on the 21st tick after the last step, a little over 0.6 seconds at 30 ms
            // each. The box then ends with -1, so a failing test reports a wrong result and does
            // not hang.
            pBox->EndDialog(-1);  // a box the steps did not close
        }
    }

    std::vector<Step> m_steps;
    size_t m_nNext = 0;
    int m_nIdle = 0;
    UINT_PTR m_nTimer = 0;
};

// The keys are posted, not sent, because Enter and Escape get their dialog meaning when the modal
// loop takes them from the queue. They take effect only after the step has returned. The top two
// bits in the second message mark a key that was down and is now released.
void PressKey(UINT vk)
{
    HWND hwnd = ::GetFocus();
    ::PostMessageW(hwnd, WM_KEYDOWN, vk, 0);
    ::PostMessageW(hwnd, WM_KEYUP, vk, 0xC0000000);
}

struct BoxTree {
    std::vector<int> ids;
    std::vector<std::wstring> captions;
    int nFocusId = 0;
    bool bIcon = false;
    bool bCloseEnabled = false;
};

// Copies everything into plain values, since the window is gone when the test compares them.
// Button ids and captions come in the order of the child windows, which the expected lists follow.
BoxTree ReadTree(CZaraMessageBox& box)
{
    BoxTree tree;
    for (HWND hwnd = ::GetWindow(box.GetSafeHwnd(), GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        // Skips children that are not the box's own push buttons, such as a check box.
        if (dynamic_cast<CZaraButtonMB*>(CWnd::FromHandlePermanent(hwnd)) == nullptr)
            continue;
        tree.ids.push_back(::GetDlgCtrlID(hwnd));
        wchar_t sz[64] = {};
        ::GetWindowTextW(hwnd, sz, 64);
        tree.captions.push_back(sz);
    }
    tree.nFocusId = ::GetDlgCtrlID(::GetFocus());
    tree.bIcon = !box.GetIconRect().IsRectEmpty();
    HMENU hMenu = ::GetSystemMenu(box.GetSafeHwnd(), FALSE);
    // A menu without the close item makes GetMenuState return all bits set. The grayed bit is then
    // set too, so this case counts as not closable.
    tree.bCloseEnabled = hMenu != nullptr && (::GetMenuState(hMenu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) == 0;
    return tree;
}

TEST(MessageBoxDialog, TypeTableButtonsIconClosableDefaultAndEnter)
{
    struct Case {
        UINT nType;
        std::vector<int> ids;
        std::vector<std::wstring> captions;
        bool bIcon, bClosable;
        int nEnter;
    };
    // MB_YESNOCANCEL with MB_DEFBUTTON2 must focus No, and Enter must return IDNO. The icon column
    // is true for some types without an icon flag, such as MB_OK, but false for
    // MB_ABORTRETRYIGNORE. A lone OK can be closed, while Yes/No and OK with Help cannot, having
    // no Cancel button.
    const Case cases[] = {
        {MB_OK, {IDOK}, {L"OK"}, true, true, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, {L"OK", L"Cancel"}, true, true, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, {L"&Abort", L"&Retry", L"&Ignore"}, false, false, IDABORT},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, {IDYES, IDNO, IDCANCEL}, {L"&Yes", L"&No", L"Cancel"}, true, true, IDNO},
        {MB_YESNO, {IDYES, IDNO}, {L"&Yes", L"&No"}, true, false, IDYES},
        {MB_RETRYCANCEL | MB_ICONHAND, {IDRETRY, IDCANCEL}, {L"&Retry", L"Cancel"}, true, true, IDRETRY},
        {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, {L"Cancel", L"&Try Again", L"&Continue"}, false,
         true, IDCANCEL},
        {MB_OK | MB_HELP, {IDOK, IDHELP}, {L"OK", L"&Help"}, true, false, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.nType);
        BoxTree tree;
        Closer closer({[&](CZaraMessageBox& box) {
                           tree = ReadTree(box);
                           PressKey(VK_RETURN);
                       }});
        const int nResult = DAROMessageBox(nullptr, L"Continue with the merge?", L"Ardmoor", c.nType);
        EXPECT_EQ(c.ids, tree.ids);
        EXPECT_EQ(c.captions, tree.captions);
        EXPECT_EQ(c.bIcon, tree.bIcon);
        EXPECT_EQ(c.bClosable, tree.bCloseEnabled);
        EXPECT_EQ(c.nEnter, tree.nFocusId);
        EXPECT_EQ(c.nEnter, nResult);
    }
}

TEST(MessageBoxDialog, EscapeIsIgnoredOnYesNoAndClosesOkOnly)
{
    bool bStillOpen = false;
    // The Escape posted by the first step is handled before the next tick, so the second step sees
    // whether the box survived it. Three steps run prove that neither Escape nor the cancel
    // command closed it.
    Closer closer({[](CZaraMessageBox&) { PressKey(VK_ESCAPE); },
                   [&](CZaraMessageBox& box) {
                       bStillOpen = ::IsWindowVisible(box.GetSafeHwnd()) != FALSE;
                       box.SendMessage(WM_COMMAND, IDCANCEL);  // the close box: ignored too
                   },
                   [](CZaraMessageBox& box) {
                       // Enter on No gives IDNO, which differs from the default Yes, so the result
                       // shows that this last step closed the box.
                       box.GetDlgItem(IDNO)->SetFocus();
                       PressKey(VK_RETURN);
                   }});
    EXPECT_EQ(IDNO, DAROMessageBox(nullptr, L"Stop?", L"Ardmoor", MB_YESNO));
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(3u, closer.StepsRun());

    // Takes over the global pointer while the first Closer is still alive; ticks of both timers
    // now serve this one. An OK-only box has no Cancel button, yet Escape must close it with IDOK.
    Closer okCloser({[](CZaraMessageBox&) { PressKey(VK_ESCAPE); }});
    EXPECT_EQ(IDOK, DAROMessageBox(nullptr, L"Done.", L"Ardmoor", MB_OK));
}

// A posted key message does not change the keyboard's asynchronous state, so the Ctrl key has to
// be reported by this function. The high bit means that the key is down.
SHORT WINAPI CtrlDown(int vKey) { return vKey == VK_CONTROL ? (SHORT)0x8000 : 0; }

TEST(MessageBoxDialog, CtrlCCopiesNineLines)
{
    ClipboardTestLock clipboard;
    CZaraMessageBox::PFNASYNCKEYSTATE pfnOld = CZaraMessageBox::SetAsyncKeyStateFn(&CtrlDown);
    // The copy happens between the two steps: the posted C is handled by the modal loop before the
    // next tick closes the box.
    Closer closer({[](CZaraMessageBox&) { PressKey('C'); },
                   [](CZaraMessageBox& box) { box.SendMessage(WM_COMMAND, IDYES); }});
    EXPECT_EQ(IDYES, DAROMessageBox(nullptr, L"Replace the file?", L"Ardmoor", MB_YESNO, nullptr, nullptr,
                                    L"Confirmation"));
    CZaraMessageBox::SetAsyncKeyStateFn(pfnOld);

    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE hData = ::GetClipboardData(CF_UNICODETEXT);
    // The text is copied out before the clipboard is closed, because the clipboard owns the
    // memory. Without data the string stays empty and the comparison fails in the ordinary way.
    std::wstring strClip = hData != nullptr ? (const wchar_t*)::GlobalLock(hData) : L"";
    if (hData != nullptr)
        ::GlobalUnlock(hData);
    ::CloseClipboard();
    const std::wstring D = L"---------------------------\r\n";
    // The nine lines are three rules, the caption, the heading, a blank line, the message, the
    // buttons and a closing rule counted as the fourth. The captions lose their ampersand, so
    // "&Yes" becomes "[ Yes ] ", and a space follows the last button too.
    EXPECT_EQ(D + L"Ardmoor\r\n" + D + L"Confirmation\r\n\r\nReplace the file?\r\n" + D + L"[ Yes ] [ No ] \r\n" + D,
              strClip);
}

TEST(MessageBoxDialog, CheckBoxReportsTheClosingButton)
{
    for (bool bCheck : {true, false}) {
        SCOPED_TRACE(bCheck);
        int nValue = 0;
        Closer closer({[&](CZaraMessageBox& box) {
                           CWnd* pCheck = box.GetDlgItem(65535);
                           // A failed ASSERT here leaves only the step, not the test. The box then
                           // stays open until the Closer's idle limit ends it with -1.
                           ASSERT_NE(nullptr, pCheck);
                           if (bCheck) {
                               // The click is given in the check box's own client coordinates, so
                               // 2, 2 lies just inside its top-left corner.
                               pCheck->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
                               pCheck->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
                           }
                           box.SendMessage(WM_COMMAND, IDNO);
                       }});
        EXPECT_EQ(IDNO, DAROMessageBox(nullptr, L"Delete the log?", L"Ardmoor", MB_YESNO, L"Do not ask again",
                                       &nValue));
        // The value receives the id of the closing button only when the box is checked; unchecked,
        // it keeps the 0 it started with.
        EXPECT_EQ(bCheck ? IDNO : 0, nValue);
    }
}

// A check box set apart by a separator: the line's upper row is the bar
// dark shadow, its lower row the bar highlight (not the button highlight,
// which some looks give another colour).
TEST(MessageBoxDialog, CheckSeparatorLowerRowIsTheBarHighlight)
{
    // Three colours unlike each other, so that a pixel tells which of the global colours was used
    // to draw it.
    const COLORREF clrDark = RGB(3, 140, 7), clrBarHilite = RGB(250, 20, 160), clrBtnHilite = RGB(20, 250, 240);
    COLORREF clrBelow = CLR_INVALID;
    int nDarkRows = 0;
    Closer closer({[&](CZaraMessageBox& box) {
        // The colours are replaced only for the length of this step. The box is repainted inside
        // it, and the old values return when the step ends.
        const ScopedValue<COLORREF> dark(g_globalData.m_clrBarDkShadow, clrDark);
        const ScopedValue<COLORREF> barHilite(g_globalData.m_clrBarHilite, clrBarHilite);
        const ScopedValue<COLORREF> btnHilite(g_globalData.m_clrBtnHilite, clrBtnHilite);
        // RDW_UPDATENOW paints before the call returns; otherwise the pixels read below would
        // still have the old colours.
        box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        CRect rectClient;
        box.GetClientRect(rectClient);
        CClientDC dc(&box);
        const int x = rectClient.CenterPoint().x;
        // Walks down the middle column and stops one row early, so that y + 1 is still inside the
        // client area. The count must come out as 1, or the colour below would belong to some
        // other dark row.
        for (int y = 0; y + 1 < rectClient.bottom; ++y) {
            if (dc.GetPixel(x, y) == clrDark) {
                ++nDarkRows;
                clrBelow = dc.GetPixel(x, y + 1);
            }
        }
        box.EndDialog(IDOK);
    }});
    CZaraMessageBoxParams params;
    params.lpszText = L"Delete the log?";
    params.lpszCaption = L"Ardmoor";
    params.dwStyle = MB_OK;
    params.bNativeLook = TRUE;
    params.bShowCheck = TRUE;
    params.bCheckSeparator = TRUE;
    params.lpszCheckText = L"Do not ask again";
    EXPECT_EQ(IDOK, DAROMessageBoxFromParams(&params));
    EXPECT_EQ(1, nDarkRows) << "the separator's upper row, found once";
    EXPECT_EQ(clrBarHilite, clrBelow);
}

TEST(MessageBoxDialog, StringIdsFallBackToTheNeutralTable)
{
    struct Case {
        WORD wLanguage;
        const wchar_t* lpszExpected;
    };
    // German has a string of its own. French has none and must get the same text as language 0.
    const Case cases[] = {{MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), L"Hallo"},
                          {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), L"Hello"},
                          {0, L"Hello"}};
    for (const Case& c : cases) {
        CString strShown;
        Closer closer({[&](CZaraMessageBox& box) {
            strShown = box.GetMessageText();
            box.SendMessage(WM_COMMAND, IDOK);
        }});
        // MAKEINTRESOURCE passes the number of the string in place of a pointer, so the box has to
        // load the text itself in the language given.
        DAROMessageBoxIndirect(nullptr, MAKEINTRESOURCE(IDS_TEST_HELLO), L"Ardmoor", MB_OK, c.wLanguage);
        EXPECT_STREQ(c.lpszExpected, strShown);
    }
}

TEST(MessageBoxDialog, LongTextWrapsInsideTheWorkArea)
{
    CString strLong;
    for (int i = 0; i < 300; ++i)
        strLong += L"merge ";
    CRect rectWindow, rectMessage;
    Closer closer({[&](CZaraMessageBox& box) {
        box.GetWindowRect(rectWindow);
        rectMessage = box.GetMessageRect();
        box.SendMessage(WM_COMMAND, IDOK);
    }});
    DAROMessageBox(nullptr, strLong, L"Ardmoor", MB_OK);
    CRect rectWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);
    EXPECT_LE(rectWindow.Width(), rectWork.Width());
    // The lower bounds are loose, as the font is not fixed here; they only rule out a text left on
    // one line or squeezed into a narrow column.
    EXPECT_GT(rectMessage.Height(), 2 * 8);  // several lines
    EXPECT_GT(rectMessage.Width(), 100);
}

TEST(MessageBoxDialog, StartWidthAtTheMaximumStillMeasuresTheText)
{
    // A caption wider than the work area starts the trial loop at the maximum.
    CString strCaption;
    for (int i = 0; i < 400; ++i)
        strCaption += L"W";
    CRect rectMessage, rectHeading;
    Closer closer({[&](CZaraMessageBox& box) {
        rectMessage = box.GetMessageRect();
        rectHeading = box.GetHeadingRect();
        box.SendMessage(WM_COMMAND, IDOK);
    }});
    CString strHeading;
    for (int i = 0; i < 200; ++i)
        strHeading += L"heading ";
    DAROMessageBox(nullptr, L"First line\nsecond line", strCaption, MB_OK, nullptr, nullptr, strHeading);
    // Both rectangles need a real size: a trial loop that gave up before its first measurement
    // would leave them empty.
    EXPECT_GT(rectMessage.Width(), 20);
    EXPECT_GT(rectMessage.Height(), 10);
    EXPECT_GT(rectHeading.Width(), 20);
    EXPECT_GT(rectHeading.Height(), 10);
}

// The callback is a plain function without a data argument, so it can report only through a
// global.
UINT g_nHelpSize = 0;
void CALLBACK HelpCallback(LPHELPINFO pInfo) { g_nHelpSize = pInfo->cbSize; }

TEST(MessageBoxDialog, RecordsKeepWindowsLayoutAndHelpInfoItsSize)
{
    // The record starts with the Windows record as Windows lays it out.
    CZaraMessageBoxParams params;
    const char* pBase = (const char*)&params;
    // Equal addresses show that the Windows record lies at offset 0, so a pointer to the larger
    // record can be read as one to the Windows record.
    EXPECT_EQ((const void*)&params, (const void*)static_cast<MSGBOXPARAMSW*>(&params));
    EXPECT_EQ(offsetof(MSGBOXPARAMSW, lpfnMsgBoxCallback), (size_t)((const char*)&params.lpfnMsgBoxCallback - pBase));
    EXPECT_EQ(offsetof(MSGBOXPARAMSW, dwLanguageId), (size_t)((const char*)&params.dwLanguageId - pBase));
    // The size field names the Windows record alone, although the derived record has further
    // members.
    EXPECT_EQ(sizeof(MSGBOXPARAMSW), (size_t)params.cbSize);

    params.lpszText = L"Need help?";
    params.lpszCaption = L"Ardmoor";
    params.dwStyle = MB_OK | MB_HELP;
    params.lpfnMsgBoxCallback = &HelpCallback;
    g_nHelpSize = 0;
    // Help must leave the box open, or the second step would find no box to close with OK.
    Closer closer({[](CZaraMessageBox& box) { box.SendMessage(WM_COMMAND, IDHELP); },
                   [](CZaraMessageBox& box) { box.SendMessage(WM_COMMAND, IDOK); }});
    EXPECT_EQ(IDOK, DAROMessageBoxFromParams(&params));
    EXPECT_EQ(sizeof(HELPINFO), g_nHelpSize);
}

TEST(MessageBoxDialog, TheHookAnswersFirstWithTheWholeRecord)
{
    const CZaraMessageBoxParams* pSeen = nullptr;
    UINT nCustom = 0;
    // No Closer is needed: the hook's return value becomes the result and no box opens. The custom
    // id is copied while the hook runs, and the pointer is afterwards only compared with null.
    zara::ScopedMessageBoxHook hook([&](const zara::MessageBoxRequest& r) {
        pSeen = r.pParams;
        nCustom = r.pParams != nullptr ? r.pParams->nCustomID[0] : 0;
        return 4711;
    });
    CZaraMessageBoxParams params;
    params.lpszText = L"x";
    params.nCustomID[0] = 4711;
    params.lpszCustomText[0] = L"Merge now";
    EXPECT_EQ(4711, DAROMessageBoxFromParams(&params));
    EXPECT_NE(nullptr, pSeen);
    EXPECT_EQ(4711u, nCustom);
}

}  // namespace

namespace {

// Accessible children are named by a number in a VT_I4 variant. Child numbers start at 1, as 0
// stands for the object itself.
VARIANT Child(long lId)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = lId;
    return v;
}

TEST(MessageBoxDialog, MessageAndHeadingAnswerAsAccessibleChildren)
{
    long nCount = 0, nWindowed = 0;
    std::wstring strMessage, strHeading;
    LONG lRole = 0, lState = 0;
    long nHit = 0;
    CRect rectLocation, rectExpected;
    Closer closer({[&](CZaraMessageBox& box) {
        EXPECT_EQ(E_INVALIDARG, box.get_accChildCount(nullptr));
        ASSERT_EQ(S_OK, box.get_accChildCount(&nCount));
        for (HWND h = ::GetWindow(box.GetSafeHwnd(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            ++nWindowed;
        BSTR bstr = nullptr;
        // The child windows come first, then the message, then the heading. With two child windows
        // the count is 4, the message is child 3 and the heading child 4. The caller owns each
        // returned string and has to free it.
        if (box.get_accName(Child(nCount - 1), &bstr) == S_OK) {
            strMessage = bstr;
            ::SysFreeString(bstr);
        }
        if (box.get_accName(Child(nCount), &bstr) == S_OK) {
            strHeading = bstr;
            ::SysFreeString(bstr);
        }
        VARIANT v;
        box.get_accRole(Child(nCount - 1), &v);
        lRole = v.lVal;
        box.get_accState(Child(nCount), &v);
        lState = v.lVal;
        BSTR bstrValue = nullptr;
        // S_FALSE is the answer for a child that exists but has no value.
        EXPECT_EQ(S_FALSE, box.get_accValue(Child(nCount - 1), &bstrValue));
        long x = 0, y = 0, cx = 0, cy = 0;
        box.accLocation(&x, &y, &cx, &cy, Child(nCount - 1));
        // accLocation gives a corner with width and height in screen coordinates, so the far edges
        // are added up here and the expected rectangle is converted from client coordinates.
        rectLocation.SetRect(x, y, x + cx, y + cy);
        rectExpected = box.GetMessageRect();
        box.ClientToScreen(rectExpected);
        VARIANT hit;
        ::VariantInit(&hit);
        box.accHitTest(rectExpected.CenterPoint().x, rectExpected.CenterPoint().y, &hit);
        // An answer that is not a child number becomes -1, which can never equal the expected
        // child.
        nHit = hit.vt == VT_I4 ? hit.lVal : -1;
        box.SendMessage(WM_COMMAND, IDYES);
    }});
    DAROMessageBox(nullptr, L"Overwrite?", L"Ardmoor", MB_YESNO, nullptr, nullptr, L"The file exists");
    EXPECT_EQ(nWindowed + 2, nCount);
    EXPECT_EQ(L"Overwrite?", strMessage);
    EXPECT_EQ(L"The file exists", strHeading);
    EXPECT_EQ(ROLE_SYSTEM_STATICTEXT, lRole);
    EXPECT_EQ(STATE_SYSTEM_READONLY, lState);
    EXPECT_EQ(rectExpected, rectLocation);
    EXPECT_EQ(nCount - 1, nHit);
}

// A screen reader asks the window for its object; the box hands out its own,
// which knows the message and the heading.
TEST(MessageBoxDialog, AReaderAskingTheWindowGetsTheBoxsOwnObject)
{
    const HRESULT hrCom = ::CoInitialize(nullptr);
    ScopedRestore<std::function<void()>> com([hrCom] {
        // CoInitialize also succeeds, with S_FALSE, when COM was already running on the thread,
        // and that call needs its own CoUninitialize. A failed call must not be balanced.
        if (SUCCEEDED(hrCom))
            ::CoUninitialize();
    });
    long nCount = 0, nWindowed = 0;
    std::wstring strMessage;
    Closer closer({[&](CZaraMessageBox& box) {
        for (HWND h = ::GetWindow(box.GetSafeHwnd(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
            ++nWindowed;
        const LRESULT lResult = box.SendMessage(WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT);
        IAccessible* pAcc = nullptr;
        // The reply to WM_GETOBJECT is a packed reference and not a pointer. Zero means that no
        // object was offered, and ObjectFromLresult turns a positive value into an interface the
        // test must release.
        if (lResult > 0 && SUCCEEDED(::ObjectFromLresult(lResult, IID_IAccessible, 0, (void**)&pAcc))) {
            pAcc->get_accChildCount(&nCount);
            BSTR bstr = nullptr;
            if (pAcc->get_accName(Child(nWindowed + 1), &bstr) == S_OK && bstr != nullptr) {
                strMessage = bstr;
                ::SysFreeString(bstr);
            }
            pAcc->Release();
        }
        box.SendMessage(WM_COMMAND, IDYES);
    }});
    DAROMessageBox(nullptr, L"Overwrite?", L"Ardmoor", MB_YESNO, nullptr, nullptr, L"The file exists");
    EXPECT_EQ(nWindowed + 2, nCount);
    EXPECT_EQ(L"Overwrite?", strMessage);
}

}  // namespace

namespace {

TEST(MessageBoxDialog, TheFocusedButtonBecomesTheDefault)
{
    LRESULT lBefore = 0, lAfter = 0;
    // Both start opposite to what is expected, so the checks fail if the step never runs.
    bool bNoDefault = true, bCancelDefault = false;
    Closer closer({[&](CZaraMessageBox& box) {
        lBefore = box.SendMessage(DM_GETDEFID);
        // SetFocus delivers its focus messages before it returns, so the next query already sees
        // the new default. The low word of the reply is the button id, the high word the mark that
        // there is one.
        box.GetDlgItem(IDCANCEL)->SetFocus();
        lAfter = box.SendMessage(DM_GETDEFID);
        bNoDefault = DYNAMIC_DOWNCAST(CZaraButton, box.GetDlgItem(IDNO))->m_bIsDefault != FALSE;
        bCancelDefault = DYNAMIC_DOWNCAST(CZaraButton, box.GetDlgItem(IDCANCEL))->m_bIsDefault != FALSE;
        PressKey(VK_RETURN);
    }});
    EXPECT_EQ(IDCANCEL, DAROMessageBox(nullptr, L"Save?", L"Ardmoor", MB_YESNOCANCEL | MB_DEFBUTTON2));
    EXPECT_EQ(MAKELONG(IDNO, DC_HASDEFID), lBefore);
    EXPECT_EQ(MAKELONG(IDCANCEL, DC_HASDEFID), lAfter);
    EXPECT_FALSE(bNoDefault);
    EXPECT_TRUE(bCancelDefault);
}

}  // namespace

// A look that draws the dialog's caption and records the clip box of every
// dialog background fill.
class CBoxCaptionLook : public CZaraVisualManager {
    // The manager is given as a runtime class and builds the look itself, which needs this dynamic
    // creation support.
    DECLARE_DYNCREATE(CBoxCaptionLook)
public:
    BOOL IsOwnerDrawFrameCaption() override { return TRUE; }
    BOOL IsOwnerDrawCaption() override { return TRUE; }
    BOOL IsDwmCaptionSupported() override { return FALSE; }
    // Returns TRUE without painting, so the box takes the fill as done and the look leaves only a
    // record of where it was asked to fill.
    BOOL OnFillDialogBar(CDC* pDC, CWnd*, CRect) override
    {
        CRect rectClip;
        pDC->GetClipBox(rectClip);
        s_clips.push_back(rectClip);
        return TRUE;
    }
    // Static because the test never holds the look object that the manager creates.
    static inline std::vector<CRect> s_clips;
};
IMPLEMENT_DYNCREATE(CBoxCaptionLook, CZaraVisualManager)

namespace {

// Under a look that draws the caption, the box's paint erases its message,
// icon and heading itself: an invalidation without erase still gets the
// background under the texts, and only there.
TEST(MessageBoxDialog, UnderTheOwnCaptionThePaintErasesBehindTheTexts)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CBoxCaptionLook));
    ScopedRestore restoreLook([] { CZaraVisualManager::SetDefaultManager(nullptr); });
    CRect rectExpected(0, 0, 0, 0);
    std::vector<CRect> clips;
    Closer closer({[&](CZaraMessageBox& box) {
        // UnionRect ignores an empty rectangle, so a part the box does not show would not stretch
        // the result to the origin.
        rectExpected.UnionRect(box.GetMessageRect(), box.GetIconRect());
        rectExpected.UnionRect(rectExpected, box.GetHeadingRect());
        // Drops the fills from when the box was opened; only the repaint below may count.
        CBoxCaptionLook::s_clips.clear();
        // Without RDW_ERASE the window is not asked to erase its background, so a fill recorded
        // here comes from the paint itself.
        box.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        clips = CBoxCaptionLook::s_clips;
        box.EndDialog(IDOK);
    }});
    EXPECT_EQ(IDOK, DAROMessageBox(nullptr, L"Replace the file?", L"Ardmoor", MB_OK | MB_ICONQUESTION, nullptr,
                                   nullptr, L"Confirmation"));
    ASSERT_FALSE(rectExpected.IsRectEmpty());
    ASSERT_EQ(1u, clips.size());
    EXPECT_EQ(rectExpected, clips[0]);
}

}  // namespace

namespace message_box_dialog_test {

// The base units measured by hand: a font in a screen DC.
CSize UnitsOf(CFont& font)
{
    CClientDC dc(nullptr);
    CFont* pOld = dc.SelectObject(&font);
    TEXTMETRICW tm = {};
    dc.GetTextMetrics(&tm);
    const CSize size = dc.GetTextExtent(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
    dc.SelectObject(pOld);
    // Averages the 52 letters and rounds to the nearest pixel: a width of 338 gives 338 / 26 = 13,
    // then (13 + 1) / 2 = 7 for an average of 6.5. A width of 312 gives 12, then 6.
    return CSize((size.cx / 26 + 1) / 2, tm.tmHeight);
}

TEST(MessageBoxDialog, FontBaseUnitsOfTheFontTheWindowsFontOrTheSystem)
{
    CFont fontWindow, fontGiven;
    ASSERT_TRUE(fontWindow.CreatePointFont(240, L"Arial"));
    ASSERT_TRUE(fontGiven.CreatePointFont(110, L"Tahoma"));
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"units", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    CStatic label;
    ASSERT_TRUE(label.Create(L"x", WS_CHILD, CRect(0, 0, 20, 20), &wnd, 1));
    label.SetFont(&fontWindow, FALSE);
    const LONG nDialog = ::GetDialogBaseUnits();
    struct Case {
        const wchar_t* pszName;
        CWnd* pWnd;
        CFont* pFont;
        CSize sizeExpected;
    };
    // The given font wins over the window's font, and the window's font over the system's units.
    // GetDialogBaseUnits packs the width in the low word and the height in the high word.
    const Case cases[] = {
        {L"neither", nullptr, nullptr, CSize(LOWORD(nDialog), HIWORD(nDialog))},
        {L"the window's font", &label, nullptr, UnitsOf(fontWindow)},
        {L"the given font over the window's", &label, &fontGiven, UnitsOf(fontGiven)},
        {L"the given font alone", nullptr, &fontGiven, UnitsOf(fontGiven)},
    };
    // If both fonts had the same units, the row with both could not tell which one was used.
    ASSERT_NE(UnitsOf(fontWindow), UnitsOf(fontGiven));
    for (const Case& c : cases)
        EXPECT_EQ(c.sizeExpected, CZaraMessageBox::GetFontBaseUnits(c.pWnd, c.pFont)) << c.pszName;
    wnd.DestroyWindow();
}

// The trial loop of the heading and message layout, reached from outside.
class FitProbe : public CZaraMessageBox {
public:
    // The object serves only to call FitText, made public below; its window is never created.
    FitProbe() : CZaraMessageBox(nullptr) {}
    using CZaraMessageBox::FitText;
};

TEST(MessageBoxDialog, TrialWidthsStayBelowTheMaximumAndTheLastOneStays)
{
    CString strLong;
    for (int i = 0; i < 300; ++i)
        strLong += L"i ";
    const CString strWord(L"Unbreakablemergeconfigurationword");
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, L"Arial"));
    CFont* pOld = dc.SelectObject(&font);
    const UINT uiFlags = DT_NOPREFIX | DT_WORDBREAK;
    // The text's rectangle at one width, the way the box measures it.
    auto measure = [&](const CString& str, int nTop, int nWidth) {
        // Starts with a very tall rectangle. With DT_CALCRECT nothing is drawn, and the bottom is
        // then set from the height that DrawText returns.
        CRect rect(0, nTop, nWidth, 32676);
        const int nHeight = dc.DrawText(str, rect, uiFlags | DT_CALCRECT);
        rect.bottom = rect.top + nHeight;
        return rect;
    };
    struct Case {
        const wchar_t* pszName;
        const CString& str;
        int nStart, nMax, nFactor;
        int nChosenWidth;  // the trial whose rectangle comes out
    };
    // Widths grow by 10 and stay below the maximum: from 95 the trials are 95, 105, 115 and 125,
    // as 135 would pass 131. A start equal to the maximum is still tried once. A factor of 0
    // accepts the first trial, while 1000 refuses the long text at each width. The long word
    // spreads past 60 even at width 40, so that trial stands.
    const Case cases[] = {
        {L"never wide enough: the last trial below the maximum", strLong, 100, 300, 1000, 290},
        {L"never wide enough from an odd start", strLong, 95, 131, 1000, 125},
        {L"a start at the maximum is tried there", strLong, 150, 150, 1000, 150},
        {L"wide enough at once", strLong, 100, 300, 0, 100},
        {L"a word as wide as the maximum is taken at once", strWord, 40, 60, 1000, 40},
    };
    FitProbe probe;
    for (const Case& c : cases)
        EXPECT_EQ(measure(c.str, 12, c.nChosenWidth),
                  probe.FitText(dc, c.str, 12, c.nStart, c.nMax, uiFlags, c.nFactor))
            << c.pszName;
    // The first two rows tell the last trial from one at the maximum.
    EXPECT_NE(measure(strLong, 12, 290), measure(strLong, 12, 300));
    EXPECT_NE(measure(strLong, 12, 125), measure(strLong, 12, 131));
    // The font is a local object and must not be selected in the DC when it is destroyed.
    dc.SelectObject(pOld);
}

TEST(MessageBoxDialog, DialogUnitsTruncateToPixels)
{
    // Button fonts whose base units make the 50 x 14 dialog-unit button a
    // fraction of a pixel over a whole number.
    struct Case {
        int nPoints;  // tenths of a point
    };
    const Case cases[] = {{80}, {90}, {100}, {110}, {120}, {140}, {160}};
    bool bFractionMet = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "font " << c.nPoints);
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(c.nPoints, L"Tahoma"));
        const CSize B = UnitsOf(font);
        // Looks for a remainder of at least half, where rounding and truncating differ. A base
        // height of 13 gives 14 * 13 = 182, and 182 / 8 is 22.75: truncated 22, rounded 23.
        // Without such a font the size checks below would pass for either method.
        bFractionMet = bFractionMet || (50 * B.cx) % 4 >= 2 || (14 * B.cy) % 8 >= 4;
        CZaraMessageBoxParams params;
        params.lpszText = L"Merge the branches?";
        params.lpszCaption = L"Ardmoor";
        params.dwStyle = MB_OK;
        // The record carries only the handle, so the font object has to live until the box has
        // closed.
        params.hButtonFont = (HFONT)font.GetSafeHandle();
        CRect rectButton;
        Closer closer({[&](CZaraMessageBox& box) {
            box.GetDlgItem(IDOK)->GetWindowRect(rectButton);
            box.SendMessage(WM_COMMAND, IDOK);
        }});
        EXPECT_EQ(IDOK, DAROMessageBoxFromParams(&params));
        EXPECT_EQ(50 * B.cx / 4, rectButton.Width());
        EXPECT_EQ(14 * B.cy / 8, rectButton.Height());
    }
    EXPECT_TRUE(bFractionMet) << "no font of the table leaves a fraction to drop";
}

}  // namespace message_box_dialog_test

// Visual control windows among other windows: popup mode and its activation
// kept in step with the owner, layered drawing, gestures reaching the
// hosted object, and the hosted objects' accessibility.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <vector>

#include "CZaraBaseVisualObject.h"
#include "CZaraGestureManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGraphicsManager.h"
#include "CZaraKnob.h"
#include "CZaraVisualContainer.h"
#include "CZaraVisualContainerCtrl.h"
#include "CZaraVisualCtrl.h"
#include "CZaraWnd.h"
#include "MessagePump.h"
#include "ScopedRestore.h"

namespace {

// Exercises control windows among other windows: popups owned by a host, layered drawing, gesture
// input and accessibility queries. The fixture supplies just the host; the tests make their own
// controls. For layering and gestures, function pointers in global objects are swapped for fakes
// that record output or play back prepared input through file-level vectors, so those vectors must
// be cleared or filled before use and the pointers put back afterwards. The popup tests send
// activation messages or change the foreground window, and pump the queue where the effect does
// not come at once.
class CKnobCtrl : public CZaraVisualCtrl {
public:
    CZaraBaseVisualObject* GetVisualObject() override { return &m_knob; }
    CZaraKnob m_knob;
};

// Tells the test when it is gone.
class CPopupCtrl : public CKnobCtrl {
public:
    explicit CPopupCtrl(BOOL* pDeleted) : m_pDeleted(pDeleted) {}
    // The flag is written through a pointer, so it has to outlive the popup; the tests keep it on
    // their own stack.
    ~CPopupCtrl() override { *m_pDeleted = TRUE; }
    BOOL* m_pDeleted;
};

// A popup's posted close and a change of foreground may take a few rounds.
void Pump()
{
    test_pump::PumpRounds(20, 5);
}

class VisualCtrlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host is created hidden; the test that needs it in the foreground shows it itself.
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), L"visual host",
                                    WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    CWnd m_host;
};

TEST_F(VisualCtrlWindowTest, APopupClosesWhenTheApplicationIsDeactivatedAndDeletesItself)
{
    BOOL bDeleted = FALSE;
    // Allocated with new because a control in popup mode deletes itself along with its window.
    // After the close the pointer is dangling, which is why the handle is copied and deletion is
    // read from the flag.
    CPopupCtrl* pPopup = new CPopupCtrl(&bDeleted);
    pPopup->SetPopupMode(TRUE);
    ASSERT_TRUE(pPopup->Create(CRect(20, 20, 120, 120), &m_host, 0, WS_POPUP));
    const HWND hwnd = pPopup->GetSafeHwnd();
    EXPECT_EQ(pPopup, pPopup->m_knob.GetOwner()) << "the popup hosts its object";

    pPopup->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    Pump();
    ASSERT_TRUE(::IsWindow(hwnd)) << "activation keeps it";
    // wParam FALSE says the application is losing activation. The close is posted, so the window
    // is looked for after pumping.
    pPopup->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    Pump();
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_TRUE(bDeleted);

    // Asked to stay open, it survives the deactivation and is deleted with
    // its window.
    BOOL bKeptDeleted = FALSE;
    CPopupCtrl* pKept = new CPopupCtrl(&bKeptDeleted);
    pKept->SetPopupMode(TRUE);
    pKept->SetPopupFlags(CZaraBaseVisualCtrl::POPUP_STAY_OPEN);
    ASSERT_TRUE(pKept->Create(CRect(20, 20, 120, 120), &m_host, 0, WS_POPUP));
    pKept->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    Pump();
    ASSERT_TRUE(::IsWindow(pKept->GetSafeHwnd()));
    EXPECT_FALSE(bKeptDeleted);
    // Destruction is synchronous: the flag is checked at once, with no pumping in between.
    pKept->DestroyWindow();
    EXPECT_TRUE(bKeptDeleted);
}

TEST_F(VisualCtrlWindowTest, APopupTakesNoFocusOnAClickAndAnswersFloatStatus)
{
    BOOL bDeleted = FALSE;
    CPopupCtrl* pPopup = new CPopupCtrl(&bDeleted);
    pPopup->SetPopupMode(TRUE);
    ASSERT_TRUE(pPopup->Create(CRect(20, 20, 120, 120), &m_host, 0,
                               WS_POPUP | CZaraBaseVisualCtrl::POPUP_SYNC_ACTIVATION_STYLE));
    // Gives the focus a known place before the click, which must not move it to the popup.
    m_host.SetFocus();
    MSG msg = {pPopup->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50), 0, {0, 0}};
    pPopup->PreTranslateMessage(&msg);
    EXPECT_NE(pPopup->GetSafeHwnd(), ::GetFocus());
    ::ReleaseCapture();

    // In popup mode and made with the synchronising style, the control answers 1; the plain child
    // further down answers 0 to the same query.
    EXPECT_EQ(1, pPopup->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE));
    pPopup->SendMessage(WM_FLOATSTATUS, FS_SHOW);
    EXPECT_TRUE(pPopup->IsWindowVisible());
    pPopup->SendMessage(WM_FLOATSTATUS, FS_DISABLE);
    EXPECT_FALSE(pPopup->IsWindowEnabled());
    pPopup->SendMessage(WM_FLOATSTATUS, FS_ACTIVATE);
    EXPECT_TRUE(pPopup->GetStyle() & CZaraBaseVisualCtrl::POPUP_SYNC_ACTIVATION_STYLE) << "the bit comes back";
    pPopup->DestroyWindow();
    EXPECT_TRUE(bDeleted);

    // Outside popup mode the message is not the control's.
    CKnobCtrl child;
    ASSERT_TRUE(child.Create(CRect(0, 0, 50, 50), &m_host, 1));
    EXPECT_EQ(0, child.SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE));
    EXPECT_EQ(1, child.SendMessage(WM_TABLET_QUERYSYSTEMGESTURESTATUS, 0, 0));
}

// The gesture the fake system reports next.
std::vector<GESTUREINFO> g_gestures;

// Ignores the handle and hands out the queued gestures one per call, in order. An empty queue
// reports failure, as an unreadable gesture would.
BOOL WINAPI FakeGetGestureInfo(HGESTUREINFO, PGESTUREINFO pInfo)
{
    if (g_gestures.empty())
        return FALSE;
    *pInfo = g_gestures.front();
    g_gestures.erase(g_gestures.begin());
    return TRUE;
}

// The tests send 1 in place of a real gesture handle, so closing must not reach the system.
BOOL WINAPI FakeCloseGestureInfoHandle(HGESTUREINFO) { return TRUE; }

GESTUREINFO Gesture(DWORD dwID, DWORD dwFlags, POINT ptScreen, ULONGLONG ullArguments)
{
    GESTUREINFO info = {};
    info.cbSize = sizeof(info);
    info.dwID = dwID;
    info.dwFlags = dwFlags;
    // ptsLocation holds 16-bit screen coordinates, hence the narrowing from the POINT.
    info.ptsLocation.x = static_cast<SHORT>(ptScreen.x);
    info.ptsLocation.y = static_cast<SHORT>(ptScreen.y);
    info.ullArguments = ullArguments;
    return info;
}

// A popup that records the activation it is told of while it is made.
class CSyncPopup : public CKnobCtrl {
public:
    std::vector<WPARAM> floatStatus;
    std::vector<WPARAM> ncActivate;
    // Notes the message before the base handles it. Messages sent while Create is still running
    // arrive here as well, and those are the ones the test compares.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_FLOATSTATUS)
            floatStatus.push_back(wParam);
        if (message == WM_NCACTIVATE)
            ncActivate.push_back(wParam);
        return CKnobCtrl::WindowProc(message, wParam, lParam);
    }
    // Leaving out the base's handling keeps the popup from deleting itself, which would free an
    // object that was never allocated with new.
    void PostNcDestroy() override {}  // on the stack here
};

TEST_F(VisualCtrlWindowTest, APopupMadeWithSynchronisedActivationTakesItsOwnersState)
{
    CWnd other;
    // An unrelated top-level window without an owner: with it in front, the host and its popups
    // count as inactive.
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), L"other", WS_POPUP | WS_VISIBLE, CRect(400, 0, 500, 100),
                               nullptr, 0));
    m_host.ShowWindow(SW_SHOW);
    const DWORD dwSync = WS_POPUP | CZaraBaseVisualCtrl::POPUP_SYNC_ACTIVATION_STYLE;
    struct Case {
        const char* lpszName;
        CWnd* pForeground;
        DWORD dwStyle;
        std::vector<WPARAM> floatStatus;
        std::vector<WPARAM> ncActivate;
    };
    // Whole vectors are compared, so a repeated or contradictory notice fails as surely as a
    // missing one.
    const Case cases[] = {
        {"owner in front", &m_host, dwSync, {FS_ACTIVATE}, {TRUE}},
        {"another window in front", &other, dwSync, {FS_DEACTIVATE}, {FALSE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lpszName);
        c.pForeground->SetForegroundWindow();
        Pump();
        // The system may refuse a change of foreground; without this check the case would then
        // test the wrong starting state.
        ASSERT_EQ(c.pForeground, CWnd::GetForegroundWindow());
        // A new popup for each case starts with empty vectors.
        CSyncPopup popup;
        popup.SetPopupMode(TRUE);
        ASSERT_TRUE(popup.Create(CRect(20, 20, 120, 120), &m_host, 0, c.dwStyle));
        EXPECT_EQ(c.floatStatus, popup.floatStatus);
        EXPECT_EQ(c.ncActivate, popup.ncActivate);
        EXPECT_TRUE(popup.GetStyle() & CZaraBaseVisualCtrl::POPUP_SYNC_ACTIVATION_STYLE) << "the bit comes back";
        popup.DestroyWindow();
    }

    // In front is the owner's last active popup, itself in step with the
    // owner: the new popup counts as active too.
    CSyncPopup first;
    first.SetPopupMode(TRUE);
    // Made visible at once because it has to become the foreground window itself.
    ASSERT_TRUE(first.Create(CRect(20, 20, 120, 120), &m_host, 0, dwSync | WS_VISIBLE));
    first.SetForegroundWindow();
    Pump();
    ASSERT_EQ(&first, CWnd::GetForegroundWindow());
    // Now the foreground window is not the owner but a popup of it. Comparing the foreground with
    // the owner alone would wrongly tell the second popup that it is inactive.
    ASSERT_EQ(&first, m_host.GetLastActivePopup());
    CSyncPopup second;
    second.SetPopupMode(TRUE);
    ASSERT_TRUE(second.Create(CRect(130, 20, 230, 120), &m_host, 0, dwSync));
    EXPECT_EQ(std::vector<WPARAM>{FS_ACTIVATE}, second.floatStatus);
    second.DestroyWindow();
    first.DestroyWindow();
    other.DestroyWindow();
}

// A solid square filling the control.
class CSolidObject : public CZaraBaseVisualObject {
public:
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags) override
    {
        if (dwFlags & 1)
            pGM->FillRectangle(m_rect, CZaraBrush(CZaraColor(0.0, 0.0, 1.0)));
    }
};

class CLayeredWindowCtrl : public CZaraVisualCtrl {
public:
    CZaraBaseVisualObject* GetVisualObject() override { return &m_object; }
    CSolidObject m_object;
};

// What the control handed to the system.
struct LayeredCall {
    HWND hwnd = NULL;
    SIZE size = {0, 0};
    BYTE nAlpha = 0;
    BYTE nAlphaFormat = 0;
    DWORD dwFlags = 0;
    DWORD dwCentre = 0;  // the source pixel at the centre, 0xAARRGGBB
};
std::vector<LayeredCall> g_layeredCalls;

// Takes the place of the system's layered update. The size and blend arrive by pointer and are
// copied, so the test can look at them after the call has returned.
BOOL WINAPI RecordLayered(HWND hwnd, HDC, POINT*, SIZE* psize, HDC hdcSrc, POINT*, COLORREF, BLENDFUNCTION* pBlend,
                          DWORD dwFlags)
{
    LayeredCall call;
    call.hwnd = hwnd;
    call.size = *psize;
    call.nAlpha = pBlend->SourceConstantAlpha;
    call.nAlphaFormat = pBlend->AlphaFormat;
    call.dwFlags = dwFlags;
    DIBSECTION dib = {};
    // GDI may batch drawing; the flush that follows makes sure the pixels are in memory before
    // they are read.
    HGDIOBJ hbmp = ::GetCurrentObject(hdcSrc, OBJ_BITMAP);
    ::GdiFlush();
    // GetObject fills a whole DIBSECTION just for a DIB section. For another kind of bitmap the
    // centre pixel stays 0 and the colour check fails.
    if (::GetObjectW(hbmp, sizeof(dib), &dib) == sizeof(dib) && dib.dsBm.bmBits != NULL) {
        const int y = psize->cy / 2;
        // A negative height means rows stored from the top. For 50 rows the centre y is 25: row 25
        // from the top, or 50 - 1 - 25 = 24 when stored from the bottom.
        const int nRow = dib.dsBmih.biHeight < 0 ? y : dib.dsBm.bmHeight - 1 - y;
        const BYTE* pRow = static_cast<const BYTE*>(dib.dsBm.bmBits) + nRow * dib.dsBm.bmWidthBytes;
        // Indexing by DWORD relies on 32 bits per pixel, with alpha in the top byte.
        call.dwCentre = reinterpret_cast<const DWORD*>(pRow)[psize->cx / 2];
    }
    g_layeredCalls.push_back(call);
    return TRUE;
}

TEST_F(VisualCtrlWindowTest, ALayeredControlHandsItsDrawingWithAlphaToTheSystem)
{
    const ZARA_UPDATELAYEREDWINDOW pfnSaved = g_globalData.m_pfUpdateLayeredWindow;
    // Installed before the control exists, so no update made during its set-up reaches the system.
    g_globalData.m_pfUpdateLayeredWindow = RecordLayered;
    g_layeredCalls.clear();
    CLayeredWindowCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(20, 20, 80, 60), &m_host, 0, WS_POPUP));
    ctrl.ModifyStyleEx(0, WS_EX_LAYERED);
    ctrl.SetLayeredAlpha(200);
    // Drops calls caused by the style or alpha change; what is recorded next comes from the resize
    // from 60 x 40 to 70 x 50.
    g_layeredCalls.clear();
    ctrl.MoveWindow(20, 20, 70, 50);  // the new size draws it

    ASSERT_FALSE(g_layeredCalls.empty());
    // A resize may update more than once, so the last call is taken and the number of calls is
    // left open.
    const LayeredCall call = g_layeredCalls.back();
    EXPECT_EQ(ctrl.GetSafeHwnd(), call.hwnd);
    CRect rectClient;
    ctrl.GetClientRect(rectClient);
    EXPECT_EQ(rectClient.Width(), call.size.cx);
    EXPECT_EQ(rectClient.Height(), call.size.cy);
    EXPECT_EQ(200, call.nAlpha);
    EXPECT_EQ(AC_SRC_ALPHA, call.nAlphaFormat);
    EXPECT_EQ((DWORD)ULW_ALPHA, call.dwFlags);
    // Read as alpha FF, red 00, green 00, blue FF: the hosted object's solid blue.
    EXPECT_EQ(0xFF0000FFu, call.dwCentre) << "the object drawn opaque, alpha in the pixel";
    ASSERT_NE(nullptr, ctrl.GetGraphicsManager());
    EXPECT_EQ(1, ctrl.GetGraphicsManager()->GetBlendFill()) << "fills blend into the alpha channel";

    ctrl.SetAlphaOverride(90);
    g_layeredCalls.clear();
    ctrl.UpdateLayered();
    ASSERT_EQ(1u, g_layeredCalls.size());
    EXPECT_EQ(90, g_layeredCalls[0].nAlpha) << "the override wins";

    g_layeredCalls.clear();
    // The list was cleared before this, so neither the resize to nothing nor the explicit update
    // may hand anything over.
    ctrl.MoveWindow(20, 20, 0, 0);
    ctrl.UpdateLayered();
    EXPECT_TRUE(g_layeredCalls.empty()) << "nothing for an empty client area";
    ctrl.DestroyWindow();
    g_globalData.m_pfUpdateLayeredWindow = pfnSaved;
}

TEST_F(VisualCtrlWindowTest, ARotationGestureTurnsTheKnob)
{
    CKnobCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(10, 10, 110, 110), &m_host, 1));
    ctrl.m_knob.SetValue(50, 0, 0, FALSE);
    CPoint ptCentre(50, 50);
    // Gesture locations are in screen coordinates, so the centre of the 100 x 100 client area is
    // converted.
    ctrl.ClientToScreen(&ptCentre);

    const ZARA_GETGESTUREINFO pfnGet = g_gestureManager.m_pfGetGestureInfo;
    const ZARA_CLOSEGESTUREINFOHANDLE pfnClose = g_gestureManager.m_pfCloseGestureInfoHandle;
    g_gestureManager.m_pfGetGestureInfo = FakeGetGestureInfo;
    g_gestureManager.m_pfCloseGestureInfoHandle = FakeCloseGestureInfoHandle;
    // A quarter turn: the argument moves by (angle + 2 pi) / 4 pi of 65535.
    g_gestures = {Gesture(GID_BEGIN, GF_BEGIN, ptCentre, 40000), Gesture(GID_ROTATE, GF_BEGIN, ptCentre, 40000),
                  Gesture(GID_ROTATE, 0, ptCentre, 40000 - 36863)};
    // Three messages for three queued entries: the fake gives the next one whatever the message
    // says, so both must stay in the same order.
    ctrl.SendMessage(WM_GESTURE, GID_BEGIN, 1);
    ctrl.SendMessage(WM_GESTURE, GID_ROTATE, 1);
    // Read between the start of the rotation and its movement: the start may set a reference but
    // must not change the value.
    const double dblBefore = ctrl.m_knob.GetValue(0);
    EXPECT_EQ(0, ctrl.SendMessage(WM_GESTURE, GID_ROTATE, 1)) << "handled";
    // Put back before the value checks, so a failure there cannot leave the fakes in place for
    // later tests.
    g_gestureManager.m_pfGetGestureInfo = pfnGet;
    g_gestureManager.m_pfCloseGestureInfoHandle = pfnClose;

    EXPECT_DOUBLE_EQ(50.0, dblBefore);
    EXPECT_NE(50.0, ctrl.m_knob.GetValue(0)) << "the rotation reached the knob";
}

TEST_F(VisualCtrlWindowTest, AccessibilityAnswersTheHostedObjectsNames)
{
    ScopedValue<BOOL> accessibility(g_globalData.m_bEnableAccessibility, TRUE);
    CZaraVisualContainerCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 200, 100), &m_host, 1));
    CZaraVisualContainer* pContainer = ctrl.GetVisualContainer();
    CZaraKnob* pVolume = new CZaraKnob;
    pVolume->SetName(L"Volume");
    pVolume->SetRect(CZaraRect(0, 0, 50, 50));
    // The container takes the knob over; the test does not delete it.
    pContainer->Add(pVolume);
    CZaraKnob* pBass = new CZaraKnob;
    pBass->SetName(L"Bass");
    pBass->SetRect(CZaraRect(60, 0, 110, 50));
    pContainer->Add(pBass);

    IAccessible* pAcc = nullptr;
    // Asks the way an accessibility client does, by way of WM_GETOBJECT. The reference obtained
    // belongs to the test and is released after the names are read.
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(ctrl.GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT),
                                                 IID_IAccessible, reinterpret_cast<void**>(&pAcc)));
    ASSERT_NE(nullptr, pAcc);
    long nCount = 0;
    EXPECT_EQ(S_OK, pAcc->get_accChildCount(&nCount));
    EXPECT_EQ(2, nCount);
    const wchar_t* names[] = {L"Volume", L"Bass"};
    // Child numbers start at 1, since 0 stands for the object itself, and follow the order of
    // adding: 1 is Volume, 2 is Bass.
    for (long i = 1; i <= 2; ++i) {
        VARIANT child;
        child.vt = VT_I4;
        child.lVal = i;
        BSTR bstr = nullptr;
        ASSERT_EQ(S_OK, pAcc->get_accName(child, &bstr));
        EXPECT_STREQ(names[i - 1], bstr);
        ::SysFreeString(bstr);
    }
    pAcc->Release();

    // With accessibility off the control answers nothing of its own.
    g_globalData.m_bEnableAccessibility = FALSE;
    // 0 is the answer of a window that offers no interface.
    EXPECT_EQ(0, ctrl.SendMessage(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)));
}

// A knob that notes the interface WM_GETOBJECT hands to its set-up.
class CSetUpKnob : public CZaraKnob {
public:
    // Replaces the knob's own handling and keeps the value, which is the interface pointer passed
    // as a WPARAM.
    void OnEmpty(WPARAM wParam) override { setUps.push_back(wParam); }
    std::vector<WPARAM> setUps;
};

class CSetUpKnobCtrl : public CZaraVisualCtrl {
public:
    CZaraBaseVisualObject* GetVisualObject() override { return &m_knob; }
    CSetUpKnob m_knob;
};

TEST_F(VisualCtrlWindowTest, TheHostedObjectSetsUpTheInterfaceItHandsOut)
{
    CSetUpKnobCtrl ctrl;
    LRESULT lResult = 0;
    {
        ScopedValue<BOOL> accessibility(g_globalData.m_bEnableAccessibility, TRUE);
        ASSERT_TRUE(ctrl.Create(CRect(10, 10, 110, 110), &m_host, 1));
        // Sent directly, so the raw result can be checked and has to be disposed of by the test.
        lResult = ctrl.SendMessage(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    }
    EXPECT_NE(0, lResult);
    // GetAccessible hands out a counted reference, so it is released once the address has been
    // compared.
    IAccessible* pAcc = ctrl.m_knob.GetAccessible();
    ASSERT_NE(nullptr, pAcc);
    // One entry with this very address: the set-up ran exactly once, on the interface the object
    // gives out.
    EXPECT_EQ(std::vector<WPARAM>{reinterpret_cast<WPARAM>(pAcc)}, ctrl.m_knob.setUps);
    pAcc->Release();
    // A positive result stands for a reference waiting to be fetched, so it is fetched and
    // released to avoid a leak. A negative one is an error code with nothing behind it, though it
    // passes the non-zero check above.
    if (lResult > 0) {
        IAccessible* pTaken = nullptr;
        if (SUCCEEDED(::ObjectFromLresult(lResult, IID_IAccessible, 0, reinterpret_cast<void**>(&pTaken))) && pTaken)
            pTaken->Release();
    }
}

}  // namespace

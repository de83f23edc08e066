// Visual control windows among other windows: popup mode, gestures reaching
// the hosted object, and the hosted objects' accessibility.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <vector>

#include "CZaraBaseVisualObject.h"
#include "CZaraGestureManager.h"
#include "CZaraGlobalData.h"
#include "CZaraKnob.h"
#include "CZaraVisualContainer.h"
#include "CZaraVisualContainerCtrl.h"
#include "CZaraVisualCtrl.h"
#include "CZaraWnd.h"

namespace {

class CKnobCtrl : public CZaraVisualCtrl {
public:
    CZaraBaseVisualObject* GetVisualObject() override { return &m_knob; }
    CZaraKnob m_knob;
};

// Tells the test when it is gone.
class CPopupCtrl : public CKnobCtrl {
public:
    explicit CPopupCtrl(BOOL* pDeleted) : m_pDeleted(pDeleted) {}
    ~CPopupCtrl() override { *m_pDeleted = TRUE; }
    BOOL* m_pDeleted;
};

void Pump()
{
    MSG msg;
    for (int i = 0; i < 20; ++i) {
        while (::PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(5);
    }
}

class VisualCtrlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), L"visual host",
                                    WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    CWnd m_host;
};

TEST_F(VisualCtrlWindowTest, APopupClosesWhenTheApplicationIsDeactivatedAndDeletesItself)
{
    BOOL bDeleted = FALSE;
    CPopupCtrl* pPopup = new CPopupCtrl(&bDeleted);
    pPopup->SetPopupMode(TRUE);
    ASSERT_TRUE(pPopup->Create(CRect(20, 20, 120, 120), &m_host, 0, WS_POPUP));
    const HWND hwnd = pPopup->GetSafeHwnd();
    EXPECT_EQ(pPopup, pPopup->m_knob.GetOwner()) << "the popup hosts its object";

    pPopup->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    Pump();
    ASSERT_TRUE(::IsWindow(hwnd)) << "activation keeps it";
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
    m_host.SetFocus();
    MSG msg = {pPopup->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50), 0, {0, 0}};
    pPopup->PreTranslateMessage(&msg);
    EXPECT_NE(pPopup->GetSafeHwnd(), ::GetFocus());
    ::ReleaseCapture();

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

BOOL WINAPI FakeGetGestureInfo(HGESTUREINFO, PGESTUREINFO pInfo)
{
    if (g_gestures.empty())
        return FALSE;
    *pInfo = g_gestures.front();
    g_gestures.erase(g_gestures.begin());
    return TRUE;
}

BOOL WINAPI FakeCloseGestureInfoHandle(HGESTUREINFO) { return TRUE; }

GESTUREINFO Gesture(DWORD dwID, DWORD dwFlags, POINT ptScreen, ULONGLONG ullArguments)
{
    GESTUREINFO info = {};
    info.cbSize = sizeof(info);
    info.dwID = dwID;
    info.dwFlags = dwFlags;
    info.ptsLocation.x = static_cast<SHORT>(ptScreen.x);
    info.ptsLocation.y = static_cast<SHORT>(ptScreen.y);
    info.ullArguments = ullArguments;
    return info;
}

TEST_F(VisualCtrlWindowTest, ARotationGestureTurnsTheKnob)
{
    CKnobCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(10, 10, 110, 110), &m_host, 1));
    ctrl.m_knob.SetValue(50, 0, 0, FALSE);
    CPoint ptCentre(50, 50);
    ctrl.ClientToScreen(&ptCentre);

    const ZARA_GETGESTUREINFO pfnGet = g_gestureManager.m_pfGetGestureInfo;
    const ZARA_CLOSEGESTUREINFOHANDLE pfnClose = g_gestureManager.m_pfCloseGestureInfoHandle;
    g_gestureManager.m_pfGetGestureInfo = FakeGetGestureInfo;
    g_gestureManager.m_pfCloseGestureInfoHandle = FakeCloseGestureInfoHandle;
    // A quarter turn: the argument moves by (angle + 2 pi) / 4 pi of 65535.
    g_gestures = {Gesture(GID_BEGIN, GF_BEGIN, ptCentre, 40000), Gesture(GID_ROTATE, GF_BEGIN, ptCentre, 40000),
                  Gesture(GID_ROTATE, 0, ptCentre, 40000 - 36863)};
    ctrl.SendMessage(WM_GESTURE, GID_BEGIN, 1);
    ctrl.SendMessage(WM_GESTURE, GID_ROTATE, 1);
    const double dblBefore = ctrl.m_knob.GetValue(0);
    EXPECT_EQ(0, ctrl.SendMessage(WM_GESTURE, GID_ROTATE, 1)) << "handled";
    g_gestureManager.m_pfGetGestureInfo = pfnGet;
    g_gestureManager.m_pfCloseGestureInfoHandle = pfnClose;

    EXPECT_DOUBLE_EQ(50.0, dblBefore);
    EXPECT_NE(50.0, ctrl.m_knob.GetValue(0)) << "the rotation reached the knob";
}

TEST_F(VisualCtrlWindowTest, AccessibilityAnswersTheHostedObjectsNames)
{
    const BOOL bSaved = g_globalData.m_bEnableAccessibility;
    g_globalData.m_bEnableAccessibility = TRUE;
    CZaraVisualContainerCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 200, 100), &m_host, 1));
    CZaraVisualContainer* pContainer = ctrl.GetVisualContainer();
    CZaraKnob* pVolume = new CZaraKnob;
    pVolume->SetName(L"Volume");
    pVolume->SetRect(CZaraRect(0, 0, 50, 50));
    pContainer->Add(pVolume);
    CZaraKnob* pBass = new CZaraKnob;
    pBass->SetName(L"Bass");
    pBass->SetRect(CZaraRect(60, 0, 110, 50));
    pContainer->Add(pBass);

    IAccessible* pAcc = nullptr;
    ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(ctrl.GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT),
                                                 IID_IAccessible, reinterpret_cast<void**>(&pAcc)));
    ASSERT_NE(nullptr, pAcc);
    long nCount = 0;
    EXPECT_EQ(S_OK, pAcc->get_accChildCount(&nCount));
    EXPECT_EQ(2, nCount);
    const wchar_t* names[] = {L"Volume", L"Bass"};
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
    EXPECT_EQ(0, ctrl.SendMessage(WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)));
    g_globalData.m_bEnableAccessibility = bSaved;
}

}  // namespace

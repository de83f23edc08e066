// Entry points of the core that call out to windows and go on afterwards:
// what a callee changes (a window that registers itself again) does not
// lead them astray.
#include "TooltipFactory.h"

#include "CZaraGestureBase.h"
#include "CZaraGestureManager.h"

#include "AnimationTimerSeam.h"
#include "ScopedRestore.h"
#include "SealedMemory.h"

#include "afxwin.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace core_call_out_guard_test_unit {

namespace {

// A tooltip manager that makes no tooltips and keeps its owners.
class OwnerListManager : public TooltipFactory::Manager {
public:
    BOOL CreateToolTipObject(CToolTipCtrl*&, int) override { return FALSE; }
    BOOL IsBalloon(int) override { return FALSE; }
    void SetDescription(CToolTipCtrl*, const CString&) override {}
    CList<HWND, HWND>& GetOwners() override { return owners; }
    CList<HWND, HWND> owners;
};

// A window that answers the "rebuild your tooltips" message by its handler.
class AskedWnd : public CWnd {
public:
    BOOL CreateAsked()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"asked", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    }
    int nAsked = 0;
    std::function<void(AskedWnd&)> onAsked;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_UPDATETOOLTIPS) {
            nAsked++;
            if (onAsked)
                onAsked(*this);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Every entry point, with callees that change what it walks: each window
// is asked once, and the walk ends.
TEST(CoreCallOutGuardTest, WhatTheCalleeChangesDoesNotLeadTheWalkAstray)
{
    // Far more than any case asks: a walk that would not end stops here.
    const int kBound = 20;
    struct Case {
        const char* name;
        int nWindows;
        // What a window does when asked; its manager's owner list given.
        std::function<void(AskedWnd&, CList<HWND, HWND>&)> onAsked;
        std::function<void()> run;
    } const cases[] = {
        {"asking every tooltip owner to rebuild when each one's rebuild registers it again", 3,
         [](AskedWnd& wnd, CList<HWND, HWND>& owners) {
             // As a bar does: its old tooltip goes, a new one comes.
             POSITION pos = owners.Find(wnd.GetSafeHwnd());
             if (pos != nullptr)
                 owners.RemoveAt(pos);
             owners.AddTail(wnd.GetSafeHwnd());
         },
         [] { TooltipFactory::UpdateTooltips(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerListManager manager;
        TooltipFactory::Manager* const pOld = TooltipFactory::GetManager();
        ScopedRestore restoreManager([pOld] { TooltipFactory::SetManager(pOld); });
        TooltipFactory::SetManager(&manager);
        std::vector<std::unique_ptr<AskedWnd>> windows;
        for (int i = 0; i < c.nWindows; i++) {
            windows.push_back(std::make_unique<AskedWnd>());
            AskedWnd& wnd = *windows.back();
            ASSERT_TRUE(wnd.CreateAsked());
            manager.owners.AddTail(wnd.GetSafeHwnd());
            wnd.onAsked = [&manager, &c, kBound](AskedWnd& w) {
                if (w.nAsked <= kBound)
                    c.onAsked(w, manager.owners);
            };
        }
        c.run();
        for (const auto& pWnd : windows) {
            EXPECT_EQ(1, pWnd->nAsked);
            pWnd->DestroyWindow();
        }
    }
}

// Which of an animation's handlers deletes it, as a pane closed by it does.
enum class DeletedBy { ValueChanged, Idle };

class DeletingAnimation : public CZaraAnimationManager {
public:
    explicit DeletingAnimation(DeletedBy by) : m_by(by) {}

protected:
    void OnAnimationValueChanged(double, double) override
    {
        if (m_by == DeletedBy::ValueChanged)
            delete this;
    }
    void OnAnimationIdle() override
    {
        if (m_by == DeletedBy::Idle)
            delete this;
    }

private:
    DeletedBy m_by;
};

// A step of a running animation whose handler deletes the animation:
// nothing of it is read or written afterwards.
TEST(CoreCallOutGuardTest, AnAnimationItsHandlerDeletedIsNotReadAfter)
{
    const struct {
        const char* name;
        DeletedBy by;
    } rows[] = {
        {"a step whose value handler deletes the animation", DeletedBy::ValueChanged},
        {"a tick whose idle handler deletes the animation", DeletedBy::Idle},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        AnimationTimerSeam timers;
        SealedScope sealed;
        auto* pAnimation = new Sealed<DeletingAnimation>(r.by);
        ASSERT_TRUE(pAnimation->StartAnimation(0.0, 1.0, 0.075, 0));  // one step: the last
        ASSERT_EQ(1, AnimationTimerSeam::FireAll());
        EXPECT_TRUE(AnimationTimerSeam::Timers().empty());  // it went with the animation
        EXPECT_FALSE(sealed.TouchedAfterDelete());
    }
}

// The gesture the fake system hands over next.
GESTUREINFO g_nextGesture = {};

BOOL WINAPI NextGesture(HGESTUREINFO, PGESTUREINFO pInfo)
{
    *pInfo = g_nextGesture;
    return TRUE;
}
BOOL WINAPI CloseNothing(HGESTUREINFO) { return TRUE; }
BOOL WINAPI NoFeedback(HWND, LONG, LONG, BOOL) { return TRUE; }

// A window whose gesture handlers close it; it deletes itself with its window.
class ClosingGestureWnd : public CWnd, public CZaraGestureBase {
public:
    BOOL CreateClosing()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"gestures", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr);
    }
    // The gesture seen before the closing one (as a zoom's start needs).
    void Start(ULONGLONG ullArg)
    {
        m_ptGestureFrom = CPoint(5, 5);
        m_ullGestureArg = ullArg;
    }
    BOOL OnGestureEventZoom(const CPoint&, double) override { return Close(); }
    BOOL OnGestureEventPan(const CPoint&, const CPoint&, CSize& sizeOverPan) override
    {
        sizeOverPan = CSize(0, 3);  // the feedback then wants the window
        return Close();
    }
    BOOL OnGestureEventRotate(const CPoint&, double) override { return Close(); }
    BOOL OnGestureEventTwoFingerTap(const CPoint&) override { return Close(); }
    BOOL OnGestureEventPressAndTap(const CPoint&, long) override { return Close(); }
    void OnGestureEventBegin() override { Close(); }
    void OnGestureEventEnd() override { Close(); }

protected:
    void PostNcDestroy() override { delete this; }

private:
    BOOL Close()
    {
        DestroyWindow();
        return TRUE;
    }
};

// A gesture whose handler closes its window: nothing of the window is read
// or written afterwards, and the message counts as handled (the window's
// default procedure is not asked for a window that is gone).
TEST(CoreCallOutGuardTest, AWindowItsGestureHandlerClosedIsNotReadAfter)
{
    const struct {
        const char* name;
        DWORD dwID;
    } rows[] = {
        {"a zoom whose handler closes the window", GID_ZOOM},
        {"a pan whose handler closes the window", GID_PAN},
        {"a rotation whose handler closes the window", GID_ROTATE},
        {"a two-finger tap whose handler closes the window", GID_TWOFINGERTAP},
        {"a press-and-tap whose handler closes the window", GID_PRESSANDTAP},
        {"a gesture's start whose handler closes the window", GID_BEGIN},
        {"a gesture's end whose handler closes the window", GID_END},
    };
    const ScopedValue<ZARA_GETGESTUREINFO> get(g_gestureManager.m_pfGetGestureInfo, &NextGesture);
    const ScopedValue<ZARA_CLOSEGESTUREINFOHANDLE> close(g_gestureManager.m_pfCloseGestureInfoHandle, &CloseNothing);
    const ScopedValue<ZARA_UPDATEPANNINGFEEDBACK> feedback(g_gestureManager.m_pfUpdatePanningFeedback, &NoFeedback);
    const ScopedValue<ZARA_BEGINPANNINGFEEDBACK> begin(g_gestureManager.m_pfBeginPanningFeedback, nullptr);
    const ScopedValue<ZARA_ENDPANNINGFEEDBACK> end(g_gestureManager.m_pfEndPanningFeedback, nullptr);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        SealedScope sealed;
        auto* pWnd = new Sealed<ClosingGestureWnd>;
        ASSERT_TRUE(pWnd->CreateClosing());
        const HWND hwnd = pWnd->GetSafeHwnd();
        pWnd->Start(100);
        g_nextGesture = {};
        g_nextGesture.cbSize = sizeof(GESTUREINFO);
        g_nextGesture.dwID = r.dwID;
        g_nextGesture.ullArguments = 200;
        g_nextGesture.ptsLocation.x = 20;
        g_nextGesture.ptsLocation.y = 20;
        EXPECT_FALSE(pWnd->ProcessGestureEvent(pWnd, 0, 1));
        EXPECT_FALSE(::IsWindow(hwnd));
        EXPECT_FALSE(sealed.TouchedAfterDelete());
    }
}

}  // namespace

}  // namespace core_call_out_guard_test_unit

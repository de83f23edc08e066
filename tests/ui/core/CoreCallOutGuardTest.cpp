// Entry points of the core that call out to windows and go on afterwards:
// what a callee changes (a window that registers itself again) does not
// lead them astray.
#include "TooltipFactory.h"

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

}  // namespace

}  // namespace core_call_out_guard_test_unit

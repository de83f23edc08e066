// The look calls out when it changes: it tells every frame, adapts every
// toolbar, repaints the frames, bars and the main window, and lets the new
// look rebuild its colours, which an application's look overrides. Every
// entry point below runs with a window or look that, in that call, closes
// another window of the round or switches the look again; the look must
// go on without touching what was deleted, which faults on any use
// (WatchedDelete.h).

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "../visual/WatchedDelete.h"
#include "BarsToolbarsTestSupport.h"
#include "CZaraVisualManager.h"
#include "HeapCheck.h"
#include "ScopedRestore.h"
#include "ZaraLookDockingTable.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookToolbarsTable.h"

namespace visual_manager_call_out_guard_test_unit {

namespace {

// A window that, on the message a row names, runs what the row says (close
// a window, switch the look) and then answers as usual.
class CActingWnd : public CWnd {
public:
    BOOL Make()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr);
    }
    UINT m_nActOn = 0;
    std::function<void()> m_act;
    int m_nTold = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_CHANGEVISUALMANAGER)
            m_nTold++;
        if (m_nActOn != 0 && message == m_nActOn) {
            m_nActOn = 0;
            m_act();
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
typedef CWatchedDelete<CActingWnd> CWatchedWnd;

// A toolbar as the look tells it apart: by its class name. A name names one
// class in the program, so the class already registered under it serves.
class CActingToolBar : public CActingWnd {
public:
    CRuntimeClass* GetRuntimeClass() const override
    {
        return looks_test::StandInClass("CZaraToolBar",
                                        looks_test::StandInClass("CZaraControlBar", RUNTIME_CLASS(CWnd)));
    }
};
typedef CWatchedDelete<CActingToolBar> CWatchedToolBar;

// An application's look that, on its first colour rebuild, switches to the
// plain look (as a look that gives way to high contrast does).
class CGivingWayLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(CGivingWayLook)

public:
    static void* operator new(std::size_t nSize) { return watched_delete::Allocate(nSize); }
    static void operator delete(void* p, std::size_t nSize) { watched_delete::Retire(p, nSize); }
    void OnUpdateSystemColors() override
    {
        CZaraVisualManager::OnUpdateSystemColors();
        if (s_bGiveWay) {
            s_bGiveWay = FALSE;
            CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager));
        }
    }
    static BOOL s_bGiveWay;
};
IMPLEMENT_DYNCREATE(CGivingWayLook, CZaraVisualManager)
BOOL CGivingWayLook::s_bGiveWay = FALSE;

// Two frames, two toolbars and a main window the look's tables hand out;
// each may be closed (destroyed and deleted) by a row.
struct CGuardFixture;
CGuardFixture* g_pFixture = nullptr;

struct CGuardFixture {
    CGuardFixture()
    {
        g_pFixture = this;
        for (CActingWnd* p : {(CActingWnd*)pFrame1, (CActingWnd*)pFrame2, (CActingWnd*)pToolBar1,
                              (CActingWnd*)pToolBar2, (CActingWnd*)pMain})
            p->Make();
        frames.pfnGetFrames = [](CArray<CWnd*, CWnd*>& list) {
            for (CWnd* p : {(CWnd*)g_pFixture->pFrame1, (CWnd*)g_pFixture->pFrame2})
                if (p != nullptr)
                    list.Add(p);
        };
        docking.pfnGetControlBars = [](CArray<CWnd*, CWnd*>& list) {
            for (CWnd* p : {(CWnd*)g_pFixture->pToolBar1, (CWnd*)g_pFixture->pToolBar2})
                if (p != nullptr)
                    list.Add(p);
        };
        toolbars.pfnOnChangeVisualManager = [](CWnd* pToolBar) {
            g_pFixture->nAdapted++;
            if (g_pFixture->adapt)
                g_pFixture->adapt(pToolBar);
        };
        zara::SetLookFramesTable(&frames);
        zara::SetLookDockingTable(&docking);
        zara::SetLookToolbarsTable(&toolbars);
        app.m_pMainWnd = pMain;
    }
    ~CGuardFixture()
    {
        app.m_pMainWnd = nullptr;
        zara::SetLookFramesTable(nullptr);
        zara::SetLookDockingTable(nullptr);
        zara::SetLookToolbarsTable(nullptr);
        CloseFrame1();
        CloseFrame2();
        CloseToolBar2();
        CloseMain();
        if (pToolBar1 != nullptr)
            pToolBar1->DestroyWindow();
        delete pToolBar1;
        g_pFixture = nullptr;
    }
    template <class T>
    static void Close(T*& p)
    {
        if (p == nullptr)
            return;
        p->DestroyWindow();
        delete p;
        p = nullptr;
    }
    void CloseFrame1() { Close(pFrame1); }
    void CloseFrame2() { Close(pFrame2); }
    void CloseToolBar2() { Close(pToolBar2); }
    void CloseMain()
    {
        if (app.m_pMainWnd == pMain)
            app.m_pMainWnd = nullptr;
        Close(pMain);
    }
    // Makes the windows wait for a paint that the look's repaint brings.
    void ValidateAll()
    {
        for (CWnd* p : {(CWnd*)pFrame1, (CWnd*)pFrame2, (CWnd*)pToolBar1, (CWnd*)pToolBar2, (CWnd*)pMain})
            if (p != nullptr)
                p->ValidateRect(nullptr);
    }

    CWinApp app{L"LookCallOutTest"};
    CWatchedWnd* pFrame1 = new CWatchedWnd;
    CWatchedWnd* pFrame2 = new CWatchedWnd;
    CWatchedToolBar* pToolBar1 = new CWatchedToolBar;
    CWatchedToolBar* pToolBar2 = new CWatchedToolBar;
    CWatchedWnd* pMain = new CWatchedWnd;
    zara::LookFramesTable frames;
    zara::LookDockingTable docking;
    zara::LookToolbarsTable toolbars;
    std::function<void(CWnd*)> adapt;
    int nAdapted = 0;
};

}  // namespace

TEST(VisualManagerCallOutGuardTest, EveryEntryPointGoesOnWithoutTouchingWhatTheCalleeClosed)
{
    const struct {
        const char* pszCase;
        std::function<void(CGuardFixture&)> run;
    } cases[] = {
        {"a frame that closes the next frame on hearing the new look",
         [](CGuardFixture& f) {
             f.pFrame1->m_nActOn = ZARA_CHANGEVISUALMANAGER;
             f.pFrame1->m_act = [&f]() { f.CloseFrame2(); };
             CZaraVisualManager::SetDefaultManager(nullptr);
             EXPECT_EQ(nullptr, f.pFrame2);
             EXPECT_EQ(1, f.pFrame1->m_nTold);
         }},
        {"a toolbar whose adaptation to the new look closes the next toolbar",
         [](CGuardFixture& f) {
             f.adapt = [&f](CWnd*) {
                 f.adapt = nullptr;
                 f.CloseToolBar2();
             };
             CZaraVisualManager::SetDefaultManager(nullptr);
             EXPECT_EQ(nullptr, f.pToolBar2);
             EXPECT_EQ(1, f.nAdapted);
         }},
        {"a frame whose repaint under the new look closes the next frame",
         [](CGuardFixture& f) {
             f.ValidateAll();
             f.pFrame1->m_nActOn = WM_PAINT;
             f.pFrame1->m_act = [&f]() { f.CloseFrame2(); };
             CZaraVisualManager::RedrawAll();
             EXPECT_EQ(nullptr, f.pFrame2);
         }},
        {"a frame whose repaint under the new look closes the main window",
         [](CGuardFixture& f) {
             f.ValidateAll();
             f.pFrame2->m_nActOn = WM_PAINT;
             f.pFrame2->m_act = [&f]() { f.CloseMain(); };
             CZaraVisualManager::RedrawAll();
             EXPECT_EQ(nullptr, f.pMain);
         }},
        {"a toolbar whose repaint under the new look closes the next toolbar",
         [](CGuardFixture& f) {
             f.ValidateAll();
             f.pToolBar1->m_nActOn = WM_PAINT;
             f.pToolBar1->m_act = [&f]() { f.CloseToolBar2(); };
             CZaraVisualManager::RedrawAll();
             EXPECT_EQ(nullptr, f.pToolBar2);
         }},
        {"an application's look that switches to the plain look in its first colour rebuild",
         [](CGuardFixture&) {
             CGivingWayLook::s_bGiveWay = TRUE;
             CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CGivingWayLook));
             CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
             EXPECT_FALSE(CGivingWayLook::s_bGiveWay);
             EXPECT_FALSE(pLook->IsKindOf(RUNTIME_CLASS(CGivingWayLook)));
             EXPECT_EQ(pLook, CZaraVisualManager::GetInstance());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        {
            CZaraVisualManager::SetDefaultManager(nullptr);
            const ScopedRestore restoreLook([] {
                CGivingWayLook::s_bGiveWay = FALSE;
                CZaraVisualManager::SetDefaultManager(nullptr);
            });
            CGuardFixture f;
            c.run(f);
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        watched_delete::ReleaseRetired();
    }
}

}  // namespace visual_manager_call_out_guard_test_unit

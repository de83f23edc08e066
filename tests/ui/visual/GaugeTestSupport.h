#pragma once
// Shared pieces of the gauge tests: a window pair that records the gauge
// messages (the gauge draws in the child, the messages go to its owner),
// and a test clock for the animation timers.

#include <afxwin.h>

#include <map>
#include <vector>

#include "CZaraAnimationManager.h"
#include "CZaraBrush.h"
#include "CZaraGaugeTrackingData.h"
#include "MessagePump.h"
#include "ZaraGaugeMessages.h"

// A solid brush of a colour written 0xRRGGBB.
inline CZaraBrush SolidBrush(DWORD rgb) { return CZaraBrush(CZaraColor(static_cast<UINT>(rgb), 1.0)); }

struct GaugeMessage {
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
    CZaraGaugeTrackingData data;  // a copy when lParam pointed to one
    CStringA strRecordClass;      // the class the record answered, when there was one
};

// Records every gauge message it receives; tracking messages are answered
// with m_nReply, and a reply may rewrite the record's value.
class CGaugeMessageWnd : public CWnd {
public:
    std::vector<GaugeMessage> m_messages;
    LRESULT m_nReply = 0;
    BOOL m_bRewrite = FALSE;
    double m_dblRewrite = 0.0;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (IsGaugeMessage(nMsg)) {
            GaugeMessage m = {nMsg, wParam, lParam, {}, {}};
            const BOOL bRecord = lParam != 0 && nMsg != ZARA_ON_GAUGE_CLICK && nMsg != ZARA_ON_GAUGE_SCROLL_FINISHED;
            if (bRecord) {
                CZaraGaugeTrackingData* pData = reinterpret_cast<CZaraGaugeTrackingData*>(lParam);
                m.data = *pData;
                m.strRecordClass = pData->GetRuntimeClass()->m_lpszClassName;
                if (m_bRewrite)
                    pData->dblValue = m_dblRewrite;
            }
            m_messages.push_back(m);
            return nMsg == ZARA_ON_GAUGE_CLICK ? 0 : m_nReply;
        }
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }

    static BOOL IsGaugeMessage(UINT nMsg)
    {
        return nMsg == ZARA_ON_GAUGE_START_TRACK || nMsg == ZARA_ON_GAUGE_TRACK || nMsg == ZARA_ON_GAUGE_FINISH_TRACK ||
               nMsg == ZARA_ON_GAUGE_CANCEL_TRACK || nMsg == ZARA_ON_GAUGE_CLICK ||
               nMsg == ZARA_ON_GAUGE_SCROLL_FINISHED;
    }
};

// The dialog-like owner with the gauge's window as its child.
struct GaugeWindows {
    CGaugeMessageWnd owner;
    CGaugeMessageWnd child;

    BOOL Create()
    {
        return owner.CreateEx(0, AfxRegisterWndClass(0), L"gauge owner", WS_POPUP, CRect(0, 0, 300, 300), NULL, 0) &&
               child.CreateEx(0, AfxRegisterWndClass(0), L"gauge host", WS_CHILD, CRect(0, 0, 200, 200), &owner, 1);
    }
    ~GaugeWindows()
    {
        if (owner.GetSafeHwnd() != NULL)
            owner.DestroyWindow();
    }
    // Delivers the posted messages.
    static void Pump() { test_pump::DispatchWaiting(); }
};

// Animation timers armed by id and fired by hand; the Animation Manager
// is never used.
class GaugeTestClock {
public:
    GaugeTestClock()
    {
        Timers().clear();
        CZaraAnimationManager::SetTimerFunctions(SetTimer, KillTimer);
        CZaraAnimationManager::SetAvailability(0);
    }
    ~GaugeTestClock()
    {
        CZaraAnimationManager::SetTimerFunctions(NULL, NULL);
        CZaraAnimationManager::SetAvailability(-1);
    }
    static std::map<UINT_PTR, UINT>& Timers()
    {
        static std::map<UINT_PTR, UINT> timers;
        return timers;
    }
    // Fires every armed timer once.
    static void Tick()
    {
        const std::map<UINT_PTR, UINT> timers = Timers();
        for (const auto& t : timers)
            CZaraAnimationManager::AnimationTimerProc(NULL, WM_TIMER, t.first, 0);
    }

private:
    static UINT_PTR SetTimer(UINT nElapseMs, TIMERPROC)
    {
        static UINT_PTR nNext = 500;
        Timers()[++nNext] = nElapseMs;
        return nNext;
    }
    static void KillTimer(UINT_PTR nID) { Timers().erase(nID); }
};

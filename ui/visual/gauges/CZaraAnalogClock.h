#pragma once
// A wall clock on the circular gauge: a closed twelve-hour dial with hour,
// minute and second hands and an optional date display. A window-less
// one-second timer, started at the first paint, moves the hands; only the
// dynamic layer is repainted, the dial stays cached.

#include <memory>

#include "COleDateTime.h"
#include "COleDateTimeSpan.h"
#include "CZaraAliveCheck.h"
#include "CZaraCircularGaugeImpl.h"

class CZaraNumericIndicatorImpl;

class CZaraAnalogClock : public CZaraCircularGaugeImpl {
    DECLARE_DYNCREATE(CZaraAnalogClock)

public:
    enum { PointerMinute = 0, PointerHour = 1, PointerSecond = 2 };

    explicit CZaraAnalogClock(CZaraVisualContainer* pParent = NULL);
    ~CZaraAnalogClock() override;

    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    // The date display goes with the sub-gauges.
    void RemoveAllSubGauges() override;

    // Reads the time and moves the hands (and the date display) at once.
    virtual void UpdateTime(BOOL bRedraw);

    void EnableSecondHand(BOOL bEnable = TRUE);
    BOOL IsShowSeconds() const { return m_bShowSeconds; }
    // One of the clock's sub-gauges showing the day of the month; not owned.
    // One that is deleted while the clock lives is forgotten.
    void SetDateIndicator(CZaraNumericIndicatorImpl* pIndicator);
    CZaraNumericIndicatorImpl* GetDateIndicator() const;
    // Added to the local time before it is shown.
    void SetTimeOffset(const COleDateTimeSpan& span) { m_spanOffset = span; }
    const COleDateTimeSpan& GetTimeOffset() const { return m_spanOffset; }
    UINT_PTR GetTimerID() const { return m_nTimerID; }

    // Where the time and the one-second timer come from; NULL restores the
    // system's. For tests.
    typedef COleDateTime (*PFNNOW)();
    typedef UINT_PTR (*PFNSETTIMER)(UINT nElapseMs, TIMERPROC pfnProc);
    typedef void (*PFNKILLTIMER)(UINT_PTR nID);
    static void SetClockFunctions(PFNNOW pfnNow, PFNSETTIMER pfnSet, PFNKILLTIMER pfnKill);
    // The clock a timer id belongs to, NULL when none (it is gone).
    static CZaraAnalogClock* FromTimerID(UINT_PTR nID);
    static void CALLBACK TimerProc(HWND hwnd, UINT nMsg, UINT_PTR nIDEvent, DWORD dwTime);

protected:
    COleDateTime GetNow() const;
    static CZaraCircularGaugePointer SecondHand();

    UINT_PTR m_nTimerID;
    BOOL m_bShowSeconds;
    CZaraNumericIndicatorImpl* m_pDateIndicator;
    // Watches the date display's lifeline: the application may delete it.
    std::unique_ptr<CZaraAliveCheck> m_pDateIndicatorAlive;
    COleDateTimeSpan m_spanOffset;
};

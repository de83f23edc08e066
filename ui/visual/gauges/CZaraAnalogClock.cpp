/*
 * Turns the circular gauge into a running clock: the current time plus an offset becomes the
 * values of three pointers on a closed scale from 0 to 12. The first paint starts a one-second
 * timer without a window and files the clock under the timer's id. Each tick finds the clock again
 * through that shared map and calls UpdateTime, which sets the hands and the optional day display
 * and repaints. The destructor stops the timer and removes the entry, so a late tick finds
 * nothing.
 */
#include "CZaraAnalogClock.h"

#include <afxtempl.h>

#include "CZaraNumericIndicatorImpl.h"

IMPLEMENT_DYNCREATE(CZaraAnalogClock, CZaraCircularGaugeImpl)

namespace {

// The clocks of the process by timer id, shared by every UI thread.
struct ClockRegistry {
    ClockRegistry() : map(10)
    {
        ::InitializeCriticalSection(&cs);
        // The table size has to be set while the map is still empty; a prime number spreads the
        // ids better over the slots.
        map.InitHashTable(17);
    }
    ~ClockRegistry() { ::DeleteCriticalSection(&cs); }

    CRITICAL_SECTION cs;
    CMap<UINT_PTR, UINT_PTR, CZaraAnalogClock*, CZaraAnalogClock*> map;
};

// Made during static initialisation, before any clock can paint, and
// destroyed at exit.
ClockRegistry s_clockRegistry;

ClockRegistry& Registry() { return s_clockRegistry; }

COleDateTime SystemNow() { return COleDateTime(CTime::GetCurrentTime().GetTime()); }
// With no window the system ignores the id passed in and returns a new one, which is why the map
// is keyed by the result. The callback runs when the calling thread dispatches its messages.
UINT_PTR SystemSetTimer(UINT nElapseMs, TIMERPROC pfnProc) { return ::SetTimer(NULL, 0, nElapseMs, pfnProc); }
void SystemKillTimer(UINT_PTR nID) { ::KillTimer(NULL, nID); }

CZaraAnalogClock::PFNNOW g_pfnNow = SystemNow;
CZaraAnalogClock::PFNSETTIMER g_pfnSetTimer = SystemSetTimer;
CZaraAnalogClock::PFNKILLTIMER g_pfnKillTimer = SystemKillTimer;

}  // namespace

void CZaraAnalogClock::SetClockFunctions(PFNNOW pfnNow, PFNSETTIMER pfnSet, PFNKILLTIMER pfnKill)
{
    g_pfnNow = pfnNow != NULL ? pfnNow : SystemNow;
    g_pfnSetTimer = pfnSet != NULL ? pfnSet : SystemSetTimer;
    g_pfnKillTimer = pfnKill != NULL ? pfnKill : SystemKillTimer;
}

CZaraAnalogClock* CZaraAnalogClock::FromTimerID(UINT_PTR nID)
{
    ClockRegistry& registry = Registry();
    CZaraAnalogClock* pClock = NULL;
    ::EnterCriticalSection(&registry.cs);
    if (!registry.map.Lookup(nID, pClock))
        pClock = NULL;
    ::LeaveCriticalSection(&registry.cs);
    return pClock;
}

void CALLBACK CZaraAnalogClock::TimerProc(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    CZaraAnalogClock* pClock = FromTimerID(nIDEvent);
    if (pClock != NULL)
        pClock->UpdateTime(TRUE);
}

CZaraCircularGaugePointer CZaraAnalogClock::SecondHand()
{
    return CZaraCircularGaugePointer(CZaraCircularGaugePointer::NeedleBar, 0.0, 1.0, TRUE);
}

// The base constructor has already added scale 0 and the pointer with index 0, which serves as the
// minute hand. The hour hand and then the second hand have to follow in this order to match the
// enum. The scale starts at 90 degrees and runs clockwise to -270, and its step of 0.2 is one
// minute (12 / 60).
CZaraAnalogClock::CZaraAnalogClock(CZaraVisualContainer* pParent)
    : CZaraCircularGaugeImpl(pParent), m_nTimerID(0), m_bShowSeconds(TRUE), m_pDateIndicator(NULL)
{
    m_Colors.SetTheme(CZaraCircularGaugeColors::ThemeWhite);
    SetDirty(TRUE, FALSE);
    m_nFrameSize = 6;
    SetDirty(TRUE, FALSE);
    SetClosedRange(0.0, 12.0, 90.0, TRUE, TRUE, 0);
    SetScaleStep(0.2, 0);
    SetMajorTickMarkStep(5.0, 0);
    SetTickMarkStyle(TickMarkCircle, TRUE, 7.0, 0);
    SetTickMarkSize(3.0, FALSE, 0);
    AddPointer(CZaraCircularGaugePointer(CZaraCircularGaugePointer::NeedleTriangle, 0.6, 0.0, FALSE), 0, FALSE);
    AddPointer(SecondHand(), 0, FALSE);
}

CZaraAnalogClock::~CZaraAnalogClock()
{
    if (m_nTimerID == 0)
        return;
    g_pfnKillTimer(m_nTimerID);
    ClockRegistry& registry = Registry();
    ::EnterCriticalSection(&registry.cs);
    // KillTimer does not take back timer messages already in the queue. With the entry gone,
    // TimerProc gets NULL for such a message and does nothing.
    registry.map.RemoveKey(m_nTimerID);
    ::LeaveCriticalSection(&registry.cs);
}

COleDateTime CZaraAnalogClock::GetNow() const { return g_pfnNow() + m_spanOffset; }

HRESULT CZaraAnalogClock::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == NULL)
        return E_INVALIDARG;
    // Answers for the clock itself (child 0) and not for child elements.
    if (varChild.vt != VT_I4 || varChild.lVal != 0)
        return S_FALSE;
    *pszValue = GetNow().Format(0, LANG_USER_DEFAULT).AllocSysString();
    return S_OK;
}

HRESULT CZaraAnalogClock::get_accRole(VARIANT varChild, VARIANT* pvarRole)
{
    const HRESULT hr = CZaraCircularGaugeImpl::get_accRole(varChild, pvarRole);
    if (hr == S_OK)
        pvarRole->lVal = ROLE_SYSTEM_CLOCK;
    return hr;
}

void CZaraAnalogClock::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraCircularGaugeImpl::CopyFrom(src);
    const CZaraAnalogClock* pSrc = DYNAMIC_DOWNCAST(CZaraAnalogClock, const_cast<CZaraBaseVisualObject*>(&src));
    // The timer id is not taken over: it is the key of the source's own entry in the map.
    if (pSrc != NULL && pSrc != this)
        m_bShowSeconds = pSrc->m_bShowSeconds;
}

void CZaraAnalogClock::SetDateIndicator(CZaraNumericIndicatorImpl* pIndicator)
{
    m_pDateIndicatorAlive.reset(pIndicator != NULL ? new CZaraAliveCheck(pIndicator->GetLifeline()) : NULL);
    m_pDateIndicator = pIndicator;
}

CZaraNumericIndicatorImpl* CZaraAnalogClock::GetDateIndicator() const
{
    return m_pDateIndicatorAlive && m_pDateIndicatorAlive->IsAlive() ? m_pDateIndicator : NULL;
}

void CZaraAnalogClock::RemoveAllSubGauges()
{
    // Forgotten first, because the base call may delete the indicator.
    SetDateIndicator(NULL);
    CZaraCircularGaugeImpl::RemoveAllSubGauges();
}

void CZaraAnalogClock::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags)
{
    if (m_nTimerID == 0) {
        // A timer that did not start (0) is filed nowhere: under 0 the clock
        // would outlive itself in the map. The next paint tries again.
        m_nTimerID = g_pfnSetTimer(1000, TimerProc);
        if (m_nTimerID != 0) {
            ClockRegistry& registry = Registry();
            ::EnterCriticalSection(&registry.cs);
            registry.map.SetAt(m_nTimerID, this);
            ::LeaveCriticalSection(&registry.cs);
        }
        // No redraw is asked for, since a paint is already under way; the hands only have to be
        // right before it goes on.
        UpdateTime(FALSE);
    }
    CZaraCircularGaugeImpl::OnDraw(pGM, rectClip, dwFlags);
}

void CZaraAnalogClock::UpdateTime(BOOL bRedraw)
{
    const COleDateTime now = GetNow();
    if (CZaraNumericIndicatorImpl* pDate = GetDateIndicator()) {
        const int nDay = now.GetDay();
        pDate->m_bDrawLeadingZeros = nDay < 10;
        pDate->SetDirty(TRUE, FALSE);
        pDate->SetValue(static_cast<double>(nDay), FALSE);
        // The date is part of the dynamic layer: the dial stays cached.
        SetDirty(FALSE, FALSE);
    }
    // At 15:30 the hour hand gets 3 + 30 / 60 = 3.5 and the minute hand 30 * 0.2 = 6. At 30
    // seconds the second hand gets 30 / 5 = 6 too.
    const int nMinute = now.GetMinute();
    SetValue(now.GetHour() % 12 + nMinute / 60.0, PointerHour, 0, FALSE);
    SetValue(nMinute * 0.2, PointerMinute, 0, FALSE);
    if (m_bShowSeconds)
        SetValue(now.GetSecond() / 5.0, PointerSecond, 0, FALSE);
    if (bRedraw)
        Redraw();
}

void CZaraAnalogClock::EnableSecondHand(BOOL bEnable)
{
    // Any non-zero value enables: a second TRUE must not add a second hand.
    bEnable = bEnable ? TRUE : FALSE;
    if (bEnable == m_bShowSeconds)
        return;
    if (bEnable)
        AddPointer(SecondHand(), 0, FALSE);
    else
        RemovePointer(PointerSecond, FALSE);
    // Set before UpdateTime, which reads it to decide whether the pointer with index 2 exists.
    m_bShowSeconds = bEnable;
    UpdateTime(TRUE);
}

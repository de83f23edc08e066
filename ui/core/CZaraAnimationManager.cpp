/*
 * Moves one value along either of two paths. StartAnimation and StartTimer first stop the run in
 * progress. Type 0, or a failed creation of the COM objects, arms a thread timer whose ticks pass
 * through AnimationTimerProc and a shared map to OnTimerTick; the other types schedule a
 * storyboard whose updates come through the event handler to OnAnimationTimerUpdate. Both paths
 * report through the same virtual callbacks, which may delete, stop or restart the object, so
 * state is checked again after them. The timer functions, the creation function and the
 * availability flag are shared by all instances.
 */
#include "CZaraAnimationManager.h"

#include <afxmt.h>
#include <afxtempl.h>

#include <cmath>

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"

namespace {

const UINT kStepMs = 75;

// Seconds as a timer interval, held at the longest interval a timer takes.
UINT TimerMs(double dblSeconds)
{
    const double dblMs = dblSeconds * 1000.0;
    // The negated test also catches NaN. 0.25 s gives 250, while anything below 1 ms is cut to 0.
    if (!(dblMs > 0.0))
        return 0;
    // The limit is tested before the cast, because converting a double too large for a UINT is
    // undefined.
    return dblMs >= static_cast<double>(USER_TIMER_MAXIMUM) ? static_cast<UINT>(USER_TIMER_MAXIMUM)
                                                            : static_cast<UINT>(dblMs);
}

int g_nAvailable = -1;  // -1 not probed, 0 no, 1 yes

// With no window the system ignores the id passed in and chooses its own, so the returned id is
// the only way to kill the timer or recognise its ticks.
UINT_PTR SystemSetTimer(UINT nElapseMs, TIMERPROC pfnProc) { return ::SetTimer(NULL, 0, nElapseMs, pfnProc); }
void SystemKillTimer(UINT_PTR nID) { ::KillTimer(NULL, nID); }
HRESULT SystemCreateInstance(REFCLSID clsid, REFIID iid, void** ppv)
{
    return ::CoCreateInstance(clsid, NULL, CLSCTX_INPROC_SERVER, iid, ppv);
}

CZaraAnimationManager::PFNSETTIMER g_pfnSetTimer = SystemSetTimer;
CZaraAnimationManager::PFNKILLTIMER g_pfnKillTimer = SystemKillTimer;
CZaraAnimationManager::PFNCREATEINSTANCE g_pfnCreateInstance = SystemCreateInstance;

// Made on first use so that start-up order does not matter.
CCriticalSection& TimerLock()
{
    static CCriticalSection lock;
    return lock;
}

// Leads from a timer id to its manager, since a TIMERPROC receives no pointer of the caller's.
// Take TimerLock around every access.
CMap<UINT_PTR, UINT_PTR, CZaraAnimationManager*, CZaraAnimationManager*>& TimerMap()
{
    static CMap<UINT_PTR, UINT_PTR, CZaraAnimationManager*, CZaraAnimationManager*> map(10);
    return map;
}

// Nulling the pointer lets cleanup run again, or run after a partial creation, without releasing
// twice.
template <class T>
void ReleaseAndClear(T*& p)
{
    if (p != NULL) {
        p->Release();
        p = NULL;
    }
}

}  // namespace

// The two ratios are shares of the duration. 0.3 and 0.7 add up to 1, so a 1 s run speeds up for
// 0.3 s and slows down for 0.7 s, with no constant stretch between.
CZaraAnimationParams::CZaraAnimationParams()
    : m_dAccelerationRatio(0.3), m_dDecelerationRatio(0.7), m_dFinalVelocity(0.0), m_dAcceleration(0.0)
{
}

// The count starts at 1 for the manager's own hold. It never triggers deletion.
IZaraAnimationTimerEventHandler::IZaraAnimationTimerEventHandler(CZaraAnimationManager* pOwner)
    : m_pOwner(pOwner), m_nRefCount(1)
{
}

HRESULT STDMETHODCALLTYPE IZaraAnimationTimerEventHandler::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == NULL)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IUIAnimationTimerEventHandler)) {
        AddRef();
        *ppv = static_cast<IUIAnimationTimerEventHandler*>(this);
        return S_OK;
    }
    *ppv = NULL;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE IZaraAnimationTimerEventHandler::AddRef() { return ++m_nRefCount; }

// The manager owns the handler and frees it itself.
ULONG STDMETHODCALLTYPE IZaraAnimationTimerEventHandler::Release() { return --m_nRefCount; }

HRESULT STDMETHODCALLTYPE IZaraAnimationTimerEventHandler::OnPreUpdate()
{
    // The owner's callbacks may delete the owner and this handler with it, so nothing is read
    // after the call.
    if (m_pOwner != NULL)
        m_pOwner->OnAnimationTimerUpdate();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE IZaraAnimationTimerEventHandler::OnPostUpdate() { return S_OK; }

HRESULT STDMETHODCALLTYPE IZaraAnimationTimerEventHandler::OnRenderingTooSlow(UINT32) { return E_NOTIMPL; }

CZaraAnimationManager::CZaraAnimationManager()
    : m_bIsAnimating(FALSE),
      m_dblEndValue(0.0),
      m_dblCurrentValue(0.0),
      m_dblDuration(0.0),
      m_nType(0),
      m_bToggleMode(FALSE),
      m_bInIdle(FALSE),
      m_bDelayPending(FALSE),
      m_hrLast(S_OK),
      m_nObjectsState(-1),
      m_pAnimationManager(NULL),
      m_pTransitionLibrary(NULL),
      m_pTimerEventHandler(NULL),
      m_pAnimationVariable(NULL),
      m_pAnimationTimer(NULL),
      m_nTimerID(0),
      m_dblStep(0.0)
{
}

CZaraAnimationManager::~CZaraAnimationManager()
{
    // Stopping first takes the timer id out of the map, so no later tick can reach the destroyed
    // object. No finish is reported, because a virtual call from here would no longer reach the
    // derived class.
    StopAnimation(FALSE);
    ReleaseAnimationObjects();
}

void CZaraAnimationManager::SetTimerFunctions(PFNSETTIMER pfnSet, PFNKILLTIMER pfnKill)
{
    // A timer that is already running will be killed through whichever function is installed at
    // that moment, so swap the pair while no run is active.
    g_pfnSetTimer = pfnSet != NULL ? pfnSet : SystemSetTimer;
    g_pfnKillTimer = pfnKill != NULL ? pfnKill : SystemKillTimer;
}

void CZaraAnimationManager::SetCreateInstanceFunction(PFNCREATEINSTANCE pfnCreate)
{
    g_pfnCreateInstance = pfnCreate != NULL ? pfnCreate : SystemCreateInstance;
}

void CZaraAnimationManager::SetAvailability(int nAvailable) { g_nAvailable = nAvailable; }

void CZaraAnimationManager::OnAnimationValueChanged(double, double) {}
void CZaraAnimationManager::OnAnimationFinished() {}
void CZaraAnimationManager::OnAnimationIdle() {}

void CZaraAnimationManager::CallIdle()
{
    // An idle handler that pumps messages can let another tick in; the flag keeps that tick from
    // calling the handler again.
    if (m_bInIdle)
        return;
    m_bInIdle = TRUE;
    const CZaraAliveCheck alive(m_lifeline);
    OnAnimationIdle();
    // The flag is a member, so it may be written only if the handler left the object standing.
    if (alive.IsAlive())
        m_bInIdle = FALSE;
}

// Does not kill an earlier timer: callers go through StopAnimation first, or the old id would stay
// in the map.
void CZaraAnimationManager::ArmTimer(UINT nElapseMs)
{
    CSingleLock lock(&TimerLock(), TRUE);
    m_nTimerID = g_pfnSetTimer(nElapseMs, AnimationTimerProc);
    TimerMap().SetAt(m_nTimerID, this);
}

void CZaraAnimationManager::KillThreadTimer()
{
    // Id 0 means that no thread timer runs. OnTimerTick relies on this as well.
    if (m_nTimerID == 0)
        return;
    g_pfnKillTimer(m_nTimerID);
    CSingleLock lock(&TimerLock(), TRUE);
    TimerMap().RemoveKey(m_nTimerID);
    m_nTimerID = 0;
}

BOOL CZaraAnimationManager::StartAnimation(double dblStart, double dblEnd, double dblDuration, int nType,
                                           CZaraAnimationParams* pParams, double dblDelay)
{
    // The earlier run ends without OnAnimationFinished, and it ends even if the new arguments are
    // then refused. A refusal leaves m_hrLast at S_OK, while a COM failure leaves its code there.
    StopAnimation(FALSE);
    m_hrLast = S_OK;
    m_bDelayPending = FALSE;

    // A value that is not a finite number would never reach its end and the
    // timer would run for ever.
    if (!std::isfinite(dblStart) || !std::isfinite(dblEnd) || !std::isfinite(dblDuration) || !std::isfinite(dblDelay))
        return FALSE;
    if (dblDuration <= 0.0 || dblStart == dblEnd)
        return FALSE;

    m_bToggleMode = FALSE;
    m_dblCurrentValue = dblStart;
    m_dblEndValue = dblEnd;
    m_dblDuration = dblDuration;
    m_nType = nType;

    // For type 0 the COM objects are not even tried. For other types a failed creation falls
    // through to linear steps.
    if (nType == 0 || !CreateAnimationObjects()) {
        m_bIsAnimating = TRUE;
        m_bDelayPending = dblDelay > 0.0;
        const UINT nFirst = m_bDelayPending ? TimerMs(dblDelay) : kStepMs;
        // One step fewer than the intervals that fit. From 0 to 100 in 0.75 s: 750 / 75 - 1 = 9
        // steps of about 11.11, ending at 675 ms. At 0.075 s the count is 0, so a single tick
        // covers the whole distance.
        const double dblSteps = dblDuration * 1000.0 / kStepMs - 1.0;
        m_dblStep = dblSteps > 0.0 ? (dblEnd - dblStart) / dblSteps : dblEnd - dblStart;
        ArmTimer(nFirst);
        return TRUE;
    }

    CZaraAnimationParams defaults;
    const CZaraAnimationParams& params = pParams != NULL ? *pParams : defaults;

    // StopAnimation or the release of the objects has dropped any former variable, so the new one
    // begins at dblStart and not where the last run ended.
    if (m_pAnimationVariable == NULL) {
        m_hrLast = m_pAnimationManager->CreateAnimationVariable(dblStart, &m_pAnimationVariable);
        if (FAILED(m_hrLast))
            return FALSE;
    }

    IUIAnimationStoryboard* pStoryboard = NULL;
    IUIAnimationTransition* pTransition = NULL;
    m_hrLast = m_pAnimationManager->CreateStoryboard(&pStoryboard);
    if (SUCCEEDED(m_hrLast))
        pTransition = CreateTransition(dblStart, dblEnd, params);

    if (SUCCEEDED(m_hrLast)) {
        // The timer is set up to disable itself when idle, so each start has to enable it again.
        m_hrLast = m_pAnimationTimer->Enable();
        if (SUCCEEDED(m_hrLast))
            m_hrLast = pStoryboard->AddTransition(m_pAnimationVariable, pTransition);
        if (SUCCEEDED(m_hrLast)) {
            UI_ANIMATION_SECONDS now = 0.0;
            m_hrLast = m_pAnimationTimer->GetTime(&now);
            // Schedule takes an absolute time on the timer's clock: at 12.0 with a delay of 0.5
            // the storyboard begins at 12.5.
            if (SUCCEEDED(m_hrLast))
                m_hrLast = pStoryboard->Schedule(now + dblDelay, NULL);
        }
    }

    // Reached on success and failure alike; a pointer that was never filled is skipped.
    ReleaseAndClear(pTransition);
    ReleaseAndClear(pStoryboard);

    if (FAILED(m_hrLast))
        return FALSE;

    // Set before the callback, so that a handler asking IsAnimating gets TRUE. Unlike the timer
    // path, this one reports the start value at once. The handler may delete the object, so no
    // member is read afterwards.
    m_bIsAnimating = TRUE;
    OnAnimationValueChanged(dblStart, dblStart);
    return TRUE;
}

// Reads m_nType and m_dblDuration, so StartAnimation must have stored them. The result is left in
// m_hrLast, and the caller releases the returned transition.
IUIAnimationTransition* CZaraAnimationManager::CreateTransition(double dblStart, double dblEnd,
                                                                const CZaraAnimationParams& params)
{
    IUIAnimationTransition* pTransition = NULL;
    const double dblDuration = m_dblDuration;

    // Velocity towards a larger end value is negative, as the transitions expect.
    auto finalVelocity = [&](double dblFactor) {
        // With a factor of 1.44, a run from 0 to 100 in 2 s computes 100 * 1.44 / 2 = 72 and
        // returns -72; from 100 to 0 it returns 72. A velocity given by the caller is also made
        // negative when rising, but keeps its sign when falling.
        double v = params.m_dFinalVelocity != 0.0 ? params.m_dFinalVelocity
                                                   : std::fabs(dblEnd - dblStart) * dblFactor / dblDuration;
        if (dblStart < dblEnd)
            v = -std::fabs(v);
        return v;
    };

    switch (m_nType) {
    case 1:
        m_hrLast = m_pTransitionLibrary->CreateAccelerateDecelerateTransition(
            dblDuration, dblEnd, params.m_dAccelerationRatio, params.m_dDecelerationRatio, &pTransition);
        break;
    case 2:
        m_hrLast = m_pTransitionLibrary->CreateCubicTransition(dblDuration, dblEnd, finalVelocity(1.44), &pTransition);
        break;
    case 3:
        m_hrLast = m_pTransitionLibrary->CreateLinearTransition(dblDuration, dblEnd, &pTransition);
        break;
    case 4:
        m_hrLast = m_pTransitionLibrary->CreateSmoothStopTransition(dblDuration, dblEnd, &pTransition);
        break;
    case 5: {
        const double v = finalVelocity(0.7);
        // From 0 to 100 in 2 s, v is -35 and the computed acceleration is 35 / 2 * 10 = 175. The
        // transition takes no duration, so the duration counts only through these computed values.
        const double a = params.m_dAcceleration != 0.0 ? params.m_dAcceleration : std::fabs(v / dblDuration) * 10.0;
        m_hrLast = m_pTransitionLibrary->CreateParabolicTransitionFromAcceleration(dblEnd, v, a, &pTransition);
        break;
    }
    default:
        // No transition of this type: the start fails instead of handing
        // the storyboard nothing.
        m_hrLast = E_INVALIDARG;
        break;
    }
    return pTransition;
}

BOOL CZaraAnimationManager::StartTimer(double dblInterval)
{
    StopAnimation(FALSE);
    if (!std::isfinite(dblInterval) || dblInterval <= 0.0)
        return FALSE;

    m_nType = 0;
    // Starting from 0 makes the first tick report a change from 0 to 1.
    m_dblCurrentValue = m_dblEndValue = m_dblDuration = 0.0;
    m_dblStep = 0.0;
    m_bIsAnimating = TRUE;
    m_bToggleMode = TRUE;
    ArmTimer(TimerMs(dblInterval));
    return TRUE;
}

// Ends whichever path is active and leaves the current value where it stood. With bNotify the
// finish is reported even if nothing was running.
void CZaraAnimationManager::StopAnimation(BOOL bNotify)
{
    KillThreadTimer();

    if (m_nObjectsState == 1 && m_pAnimationManager != NULL) {
        UI_ANIMATION_MANAGER_STATUS status;
        // Storyboards get at most one second to complete.
        if (SUCCEEDED(m_pAnimationManager->GetStatus(&status)))
            m_pAnimationManager->FinishAllStoryboards(1.0);
        // A null variable makes later updates return at once, and tells an update now in its
        // callback that its run is over.
        ReleaseAndClear(m_pAnimationVariable);
        if (m_pAnimationTimer != NULL)
            m_pAnimationTimer->Disable();
    }

    m_bIsAnimating = FALSE;
    // Comes last, because the handler may delete the object or start a new run.
    if (bNotify)
        OnAnimationFinished();
}

BOOL CZaraAnimationManager::IsAnimationManagerAvailable()
{
    if (g_nAvailable == -1) {
        // The probe's destructor releases its objects, but the answer stays in g_nAvailable. If
        // COM cannot be initialised the flag remains -1 and the next call probes again.
        CZaraAnimationManager probe;
        probe.CreateAnimationObjects();
    }
    return g_nAvailable == 1;
}

BOOL CZaraAnimationManager::CreateAnimationObjects()
{
    if (g_nAvailable == 0)
        return FALSE;
    // Per object: -1 not tried, 0 failed, 1 ready. A settled state is returned without another
    // attempt.
    if (m_nObjectsState != -1)
        return m_nObjectsState == 1;
    if (!g_globalData.InitCom())
        return FALSE;

    // Failure is recorded in advance, so each early return below leaves it in place. As
    // g_nAvailable is shared, one failure sends other instances to the timer path too.
    g_nAvailable = 0;
    m_nObjectsState = 0;

    if (FAILED(g_pfnCreateInstance(CLSID_UIAnimationManager, IID_IUIAnimationManager,
                                   reinterpret_cast<void**>(&m_pAnimationManager))) ||
        FAILED(g_pfnCreateInstance(CLSID_UIAnimationTransitionLibrary, IID_IUIAnimationTransitionLibrary,
                                   reinterpret_cast<void**>(&m_pTransitionLibrary))) ||
        FAILED(g_pfnCreateInstance(CLSID_UIAnimationTimer, IID_IUIAnimationTimer,
                                   reinterpret_cast<void**>(&m_pAnimationTimer)))) {
        ReleaseAnimationObjects();
        return FALSE;
    }

    IUIAnimationTimerUpdateHandler* pUpdateHandler = NULL;
    HRESULT hr = m_pAnimationManager->QueryInterface(IID_IUIAnimationTimerUpdateHandler,
                                                     reinterpret_cast<void**>(&pUpdateHandler));
    if (SUCCEEDED(hr)) {
        // Connects the timer to the manager. The local reference is no longer needed after this,
        // whether the call succeeds or not.
        hr = m_pAnimationTimer->SetTimerUpdateHandler(pUpdateHandler, UI_ANIMATION_IDLE_BEHAVIOR_DISABLE);
        pUpdateHandler->Release();
    }
    if (SUCCEEDED(hr)) {
        m_pTimerEventHandler = new IZaraAnimationTimerEventHandler(this);
        hr = m_pAnimationTimer->SetTimerEventHandler(m_pTimerEventHandler);
    }
    if (FAILED(hr)) {
        ReleaseAnimationObjects();
        return FALSE;
    }

    m_nObjectsState = 1;
    g_nAvailable = 1;
    return TRUE;
}

// The handler is deleted after the timer is released, since the timer may still call Release on it
// while going away. Only state 1 returns to -1; a failed creation stays at 0 and is not repeated.
void CZaraAnimationManager::ReleaseAnimationObjects()
{
    ReleaseAndClear(m_pAnimationVariable);
    ReleaseAndClear(m_pAnimationTimer);
    ReleaseAndClear(m_pTransitionLibrary);
    ReleaseAndClear(m_pAnimationManager);
    delete m_pTimerEventHandler;
    m_pTimerEventHandler = NULL;
    // Released objects are made again by the next start that needs them.
    if (m_nObjectsState == 1)
        m_nObjectsState = -1;
}

void CZaraAnimationManager::OnAnimationTimerUpdate()
{
    if (m_pAnimationVariable == NULL)
        return;

    UI_ANIMATION_SECONDS now = 0.0;
    // Kept for comparison after the callback, where a different or null variable means that the
    // run was replaced or stopped.
    IUIAnimationVariable* const pVariable = m_pAnimationVariable;
    if (SUCCEEDED(m_pAnimationTimer->GetTime(&now)) && SUCCEEDED(m_pAnimationManager->Update(now, NULL))) {
        double dblValue = 0.0;
        // Updates that leave the value unchanged are not reported.
        if (SUCCEEDED(m_pAnimationVariable->GetValue(&dblValue)) && dblValue != m_dblCurrentValue) {
            const double dblOld = m_dblCurrentValue;
            m_dblCurrentValue = dblValue;
            const CZaraAliveCheck alive(m_lifeline);
            OnAnimationValueChanged(dblOld, dblValue);
            // A callback that deleted the animation, stopped (and was told)
            // or restarted the run, or released the objects, ends this
            // update's part in it.
            if (alive.IsGone() || m_pAnimationVariable != pVariable || m_pAnimationManager == NULL)
                return;
        }
    }

    UI_ANIMATION_MANAGER_STATUS status;
    if (FAILED(m_pAnimationManager->GetStatus(&status)))
        return;
    if (status == UI_ANIMATION_MANAGER_IDLE) {
        // Cleared before the callback, so that a handler starting a new run does not have its flag
        // overwritten. Nothing is read after it.
        m_bIsAnimating = FALSE;
        OnAnimationFinished();
    } else {
        CallIdle();
    }
}

void CALLBACK CZaraAnimationManager::AnimationTimerProc(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    CZaraAnimationManager* pManager = NULL;
    {
        // The lock covers only the lookup, so handlers run outside it. An id no longer in the map
        // leaves the pointer null and the tick is dropped.
        CSingleLock lock(&TimerLock(), TRUE);
        TimerMap().Lookup(nIDEvent, pManager);
    }
    if (pManager != NULL)
        pManager->OnTimerTick();
}

void CZaraAnimationManager::OnTimerTick()
{
    if (m_nTimerID == 0)
        return;
    // A callback that stops or restarts the run ends this tick's part in it.
    const UINT_PTR nTimer = m_nTimerID;
    const CZaraAliveCheck alive(m_lifeline);
    if (m_bIsAnimating) {
        CallIdle();
        if (alive.IsGone() || m_nTimerID != nTimer)
            return;
    }

    const double dblOld = m_dblCurrentValue;

    // Tested ahead of the delay flag, which a stopped run may have left set.
    if (m_bToggleMode) {
        m_dblCurrentValue = dblOld == 0.0 ? 1.0 : 0.0;
        OnAnimationValueChanged(dblOld, m_dblCurrentValue);
        return;
    }

    // The first tick only marks the end of the delay and changes to the step interval, leaving the
    // value alone. With a delay of 0.5 s the first step comes at about 575 ms.
    if (m_bDelayPending) {
        m_bDelayPending = FALSE;
        g_pfnKillTimer(m_nTimerID);
        CSingleLock lock(&TimerLock(), TRUE);
        TimerMap().RemoveKey(m_nTimerID);
        m_nTimerID = g_pfnSetTimer(kStepMs, AnimationTimerProc);
        TimerMap().SetAt(m_nTimerID, this);
        return;
    }

    m_dblCurrentValue += m_dblStep;
    // A run of n steps ends on its nth tick: a sum that falls short of the
    // end by rounding alone counts as there, or the run would outlast its
    // duration by a tick and report a value just short of its end.
    const double dblSlack = std::fabs(m_dblStep) * 1e-9;
    // The sign of the step tells the direction. With an end of 100 and a step of 11.11 the slack
    // is about 0.00000001. The last step may also overshoot, and the value is then set to the
    // exact end.
    const BOOL bEnd = m_dblStep >= 0.0 ? m_dblCurrentValue >= m_dblEndValue - dblSlack
                                       : m_dblCurrentValue <= m_dblEndValue + dblSlack;
    if (bEnd)
        m_dblCurrentValue = m_dblEndValue;

    OnAnimationValueChanged(dblOld, m_dblCurrentValue);
    // IsAlive is asked first, because m_nTimerID cannot be read from a deleted object. A changed
    // id means the handler began another run, which must not be stopped here.
    if (bEnd && alive.IsAlive() && m_nTimerID == nTimer)
        StopAnimation(TRUE);
}

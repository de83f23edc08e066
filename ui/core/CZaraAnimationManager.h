#pragma once
// Mix-in base that animates one double value from a start to an end value,
// through the Windows Animation Manager when it can be created, else by a
// 75 ms thread timer stepping linearly. A third mode only toggles the value
// between 0 and 1 on a periodic timer (blinking).

#include <afx.h>
#include <objbase.h>
#include <uianimation.h>

#include "CZaraLifeline.h"

// Parameters of the Animation Manager transitions.
struct CZaraAnimationParams {
    CZaraAnimationParams();

    double m_dAccelerationRatio;  // type 1
    double m_dDecelerationRatio;  // type 1
    double m_dFinalVelocity;      // types 2 and 5; 0 = computed
    double m_dAcceleration;       // type 5; 0 = computed
};

class CZaraAnimationManager;

// Event handler registered with the animation timer: forwards each update
// to its manager. The manager frees it; Release only counts down.
class IZaraAnimationTimerEventHandler : public IUIAnimationTimerEventHandler {
public:
    explicit IZaraAnimationTimerEventHandler(CZaraAnimationManager* pOwner);
    virtual ~IZaraAnimationTimerEventHandler() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE OnPreUpdate() override;
    HRESULT STDMETHODCALLTYPE OnPostUpdate() override;
    HRESULT STDMETHODCALLTYPE OnRenderingTooSlow(UINT32 framesPerSecond) override;

    CZaraAnimationManager* m_pOwner;
    int m_nRefCount;
};

class CZaraAnimationManager {
public:
    CZaraAnimationManager();
    virtual ~CZaraAnimationManager();

    CZaraAnimationManager(const CZaraAnimationManager&) = delete;
    CZaraAnimationManager& operator=(const CZaraAnimationManager&) = delete;

    // Type 0 steps on the thread timer; 1-5 are Animation Manager
    // transitions (falling back to the timer when it is not available).
    BOOL StartAnimation(double dblStart, double dblEnd, double dblDuration, int nType = 0,
                        CZaraAnimationParams* pParams = NULL, double dblDelay = 0.0);
    BOOL StartTimer(double dblInterval);
    void StopAnimation(BOOL bNotify = TRUE);

    BOOL IsAnimating() const { return m_bIsAnimating; }
    double GetCurrentValue() const { return m_dblCurrentValue; }
    double GetEndValue() const { return m_dblEndValue; }
    HRESULT GetLastResult() const { return m_hrLast; }

    static BOOL IsAnimationManagerAvailable();

    BOOL CreateAnimationObjects();
    void ReleaseAnimationObjects();

    void OnAnimationTimerUpdate();
    void OnTimerTick();
    static void CALLBACK AnimationTimerProc(HWND hWnd, UINT nMsg, UINT_PTR nIDEvent, DWORD dwTime);

    // Seams: the thread timer and the COM object creation, so that tests
    // drive the steps themselves; NULL restores the system's.
    typedef UINT_PTR (*PFNSETTIMER)(UINT nElapseMs, TIMERPROC pfnProc);
    typedef void (*PFNKILLTIMER)(UINT_PTR nID);
    typedef HRESULT (*PFNCREATEINSTANCE)(REFCLSID clsid, REFIID iid, void** ppv);
    static void SetTimerFunctions(PFNSETTIMER pfnSet, PFNKILLTIMER pfnKill);
    static void SetCreateInstanceFunction(PFNCREATEINSTANCE pfnCreate);
    // -1 probes again on the next COM start, 0 takes the timer path always.
    static void SetAvailability(int nAvailable);

protected:
    virtual void OnAnimationValueChanged(double dblOldValue, double dblNewValue);
    virtual void OnAnimationFinished();
    // Called on every tick while a run is active.
    virtual void OnAnimationIdle();

    BOOL m_bIsAnimating;
    double m_dblEndValue;
    double m_dblCurrentValue;
    double m_dblDuration;
    int m_nType;
    BOOL m_bToggleMode;
    BOOL m_bInIdle;
    BOOL m_bDelayPending;
    HRESULT m_hrLast;
    int m_nObjectsState;
    IUIAnimationManager* m_pAnimationManager;
    IUIAnimationTransitionLibrary* m_pTransitionLibrary;
    IZaraAnimationTimerEventHandler* m_pTimerEventHandler;
    IUIAnimationVariable* m_pAnimationVariable;
    IUIAnimationTimer* m_pAnimationTimer;
    UINT_PTR m_nTimerID;
    double m_dblStep;

private:
    // The handlers may delete the object that runs the animation (a pane
    // closed by them): checks taken on it tell the steps to stop reading.
    CZaraLifeline m_lifeline;

    void ArmTimer(UINT nElapseMs);
    void KillThreadTimer();
    IUIAnimationTransition* CreateTransition(double dblStart, double dblEnd, const CZaraAnimationParams& params);
    void CallIdle();
};

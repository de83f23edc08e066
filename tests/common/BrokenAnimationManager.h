/*
 * Swaps the animation manager's object creation for one that hands out static fake COM objects, so
 * setting up succeeds and the failure comes later, when a variable is asked for. The constructor
 * installs the creating function and the destructor one that refuses every class; in between, a
 * request passes through CreateFn to the fake manager, library or timer. Each refusal is counted
 * in a program-wide counter that a test can read. The scope must lie inside an AnimationTimerSeam,
 * because leaving it brings back the seam's state and not the system's functions.
 */
#pragma once
// A Windows Animation Manager that can be made but refuses every animated
// variable, as a persistent fault of the real one would: each transition
// start fails after the objects were made. Used inside an AnimationTimerSeam,
// whose timer path and refused creation come back when the scope ends, also
// after a failed assertion. Objects made meanwhile keep the fakes, which live
// as long as the program.

#include "AnimationTimerSeam.h"
#include "CZaraAnimationManager.h"

// The fakes are stateless apart from the shared refusal counter, so any number of animations can
// hold the same manager, library and timer at once.
class BrokenAnimationManager {
public:
    BrokenAnimationManager()
    {
        // The function is in place before the availability changes, so nothing can act on the new
        // value while the seam's refusing function is still installed. The 0 set by the seam keeps
        // animations on the timer path; -1 is the value the seam itself leaves behind when it
        // ends.
        CZaraAnimationManager::SetCreateInstanceFunction(&CreateFn);
        CZaraAnimationManager::SetAvailability(-1);
    }
    ~BrokenAnimationManager()
    {
        // Nothing was saved on entry, so this writes fixed values: a refusing function and
        // availability 0, the pair that the seam's constructor sets up. The seam's own refusing
        // function is private, hence the twin below.
        CZaraAnimationManager::SetCreateInstanceFunction(&NotRegisteredFn);
        CZaraAnimationManager::SetAvailability(0);
    }
    // A copy would run the destructor a second time and bring the timer path back while the first
    // scope still lasts.
    BrokenAnimationManager(const BrokenAnimationManager&) = delete;
    BrokenAnimationManager& operator=(const BrokenAnimationManager&) = delete;

    // Variables asked for, each refused.
    static int& RefusedVariables()
    {
        // Neither constructor nor destructor resets this. If one scope ends with 3 refusals, the
        // next starts at 3, so a test compares against the count it read beforehand or sets it to
        // 0 through the reference.
        static int n = 0;
        return n;
    }

private:
    // Reference counts are not kept: the objects are static.
    class UpdateHandler : public IUIAnimationTimerUpdateHandler {
    public:
        // Refuses even IUnknown, so the handler can only be used through the pointer the manager
        // gave out.
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override
        {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        // The fake timer drops the handler it is given and so makes no call here.
        HRESULT STDMETHODCALLTYPE OnUpdate(double, UI_ANIMATION_UPDATE_RESULT*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE SetTimerClientEventHandler(IUIAnimationTimerClientEventHandler*) override
        {
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE ClearTimerClientEventHandler() override { return S_OK; }
    };

    class Manager : public IUIAnimationManager {
    public:
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
        {
            // The real manager is asked for this interface to connect it to a timer, so the
            // request has to succeed for the setting up to go on. The handler is an object of its
            // own, so there is no way back from it to the manager.
            static UpdateHandler s_handler;
            *ppv = nullptr;
            if (riid == IID_IUnknown || riid == IID_IUIAnimationManager)
                *ppv = static_cast<IUIAnimationManager*>(this);
            else if (riid == IID_IUIAnimationTimerUpdateHandler)
                *ppv = static_cast<IUIAnimationTimerUpdateHandler*>(&s_handler);
            return *ppv != nullptr ? S_OK : E_NOINTERFACE;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        // The fault itself: the only method here that counts its calls. The out pointer is cleared
        // as well, so a caller that tests the pointer and one that tests the result both see the
        // failure.
        HRESULT STDMETHODCALLTYPE CreateAnimationVariable(double, IUIAnimationVariable** ppVariable) override
        {
            ++RefusedVariables();
            *ppVariable = nullptr;
            return E_FAIL;
        }
        // Needs a variable, and this manager gives none out, so it has nothing to schedule.
        HRESULT STDMETHODCALLTYPE ScheduleTransition(IUIAnimationVariable*, IUIAnimationTransition*, double) override
        {
            return E_NOTIMPL;
        }
        HRESULT STDMETHODCALLTYPE CreateStoryboard(IUIAnimationStoryboard** ppStoryboard) override
        {
            *ppStoryboard = nullptr;
            return E_NOTIMPL;
        }
        // Finishing, abandoning, pausing and the setters report success without doing anything,
        // which keeps the refused variable as the failure a test sees.
        HRESULT STDMETHODCALLTYPE FinishAllStoryboards(double) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE AbandonAllStoryboards() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE Update(double, UI_ANIMATION_UPDATE_RESULT*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetVariableFromTag(IUnknown*, UINT32, IUIAnimationVariable**) override
        {
            return E_NOTIMPL;
        }
        HRESULT STDMETHODCALLTYPE GetStoryboardFromTag(IUnknown*, UINT32, IUIAnimationStoryboard**) override
        {
            return E_NOTIMPL;
        }
        // Idle holds at all times, since no storyboard can be made.
        HRESULT STDMETHODCALLTYPE GetStatus(UI_ANIMATION_MANAGER_STATUS* pStatus) override
        {
            *pStatus = UI_ANIMATION_MANAGER_IDLE;
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE SetAnimationMode(UI_ANIMATION_MODE) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE Pause() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE Resume() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE SetManagerEventHandler(IUIAnimationManagerEventHandler*) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE SetCancelPriorityComparison(IUIAnimationPriorityComparison*) override
        {
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE SetTrimPriorityComparison(IUIAnimationPriorityComparison*) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE SetCompressPriorityComparison(IUIAnimationPriorityComparison*) override
        {
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE SetConcludePriorityComparison(IUIAnimationPriorityComparison*) override
        {
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE SetDefaultLongestAcceptableDelay(double) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE Shutdown() override { return S_OK; }
    };

    // Can be created like the real library, but each transition it is asked for fails with
    // E_NOTIMPL. These methods leave the out pointer untouched, so a caller has to go by the
    // result and not by the pointer.
    class Library : public IUIAnimationTransitionLibrary {
    public:
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
        {
            *ppv = riid == IID_IUnknown || riid == IID_IUIAnimationTransitionLibrary ? this : nullptr;
            return *ppv != nullptr ? S_OK : E_NOINTERFACE;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE CreateInstantaneousTransition(double, IUIAnimationTransition**) override
        {
            return E_NOTIMPL;
        }
        HRESULT STDMETHODCALLTYPE CreateConstantTransition(double, IUIAnimationTransition**) override
        {
            return E_NOTIMPL;
        }
        HRESULT STDMETHODCALLTYPE CreateDiscreteTransition(double, double, double, IUIAnimationTransition**) override
        {
            return E_NOTIMPL;
        }
        HRESULT STDMETHODCALLTYPE CreateLinearTransition(double, double, IUIAnimationTransition**) override
        {
            return E_NOTIMPL;
        }
        HRESULT STDMETHODCALLTYPE CreateLinearTransitionFromSpeed(double, double, IUIAnimationTransition**) override
        {
            return E_NOTIMPL;
        }
        HRESULT STDMETHODCALLTYPE CreateSinusoidalTransitionFromVelocity(double, double,
                                                                         IUIAnimationTransition**) override
        {
            return E_NOTIMPL;
        }
        HRESULT STDMETHODCALLTYPE CreateSinusoidalTransitionFromRange(double, double, double, double,
                                                                      UI_ANIMATION_SLOPE,
                                                                      IUIAnimationTransition**) override
        {
            return E_NOTIMPL;
        }
        HRESULT STDMETHODCALLTYPE CreateAccelerateDecelerateTransition(double, double, double, double,
                                                                       IUIAnimationTransition**) override
        {
            return E_NOTIMPL;
        }
        HRESULT STDMETHODCALLTYPE CreateReversalTransition(double, IUIAnimationTransition**) override
        {
            return E_NOTIMPL;
        }
        HRESULT STDMETHODCALLTYPE CreateCubicTransition(double, double, double, IUIAnimationTransition**) override
        {
            return E_NOTIMPL;
        }
        HRESULT STDMETHODCALLTYPE CreateSmoothStopTransition(double, double, IUIAnimationTransition**) override
        {
            return E_NOTIMPL;
        }
        HRESULT STDMETHODCALLTYPE CreateParabolicTransitionFromAcceleration(double, double, double,
                                                                            IUIAnimationTransition**) override
        {
            return E_NOTIMPL;
        }
    };

    // Accepts handlers and Enable without keeping anything, so it produces no ticks and no
    // animation moves on through it.
    class Timer : public IUIAnimationTimer {
    public:
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
        {
            *ppv = riid == IID_IUnknown || riid == IID_IUIAnimationTimer ? this : nullptr;
            return *ppv != nullptr ? S_OK : E_NOINTERFACE;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE SetTimerUpdateHandler(IUIAnimationTimerUpdateHandler*,
                                                        UI_ANIMATION_IDLE_BEHAVIOR) override
        {
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE SetTimerEventHandler(IUIAnimationTimerEventHandler*) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE Enable() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE Disable() override { return S_OK; }
        // S_FALSE is this interface's answer for a disabled timer. It is still a success code, so
        // SUCCEEDED() is true for it, and it stays the answer even after Enable.
        HRESULT STDMETHODCALLTYPE IsEnabled() override { return S_FALSE; }
        // Time stands still at 0.0, so the difference between two readings is 0 too.
        HRESULT STDMETHODCALLTYPE GetTime(double* pSeconds) override
        {
            *pSeconds = 0.0;
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE SetFrameRateThreshold(unsigned int) override { return S_OK; }
    };

    // Stands in for CoCreateInstance and chooses by class id alone; the requested interface id is
    // ignored. A caller must therefore ask for the class's main interface, as the casts store
    // exactly that pointer type. The statics are made on the first call and shared by all later
    // ones.
    static HRESULT CreateFn(REFCLSID clsid, REFIID, void** ppv)
    {
        static Manager s_manager;
        static Library s_library;
        static Timer s_timer;
        *ppv = nullptr;
        if (clsid == CLSID_UIAnimationManager)
            *ppv = static_cast<IUIAnimationManager*>(&s_manager);
        else if (clsid == CLSID_UIAnimationTransitionLibrary)
            *ppv = static_cast<IUIAnimationTransitionLibrary*>(&s_library);
        else if (clsid == CLSID_UIAnimationTimer)
            *ppv = static_cast<IUIAnimationTimer*>(&s_timer);
        // Any other class is refused as if not installed: CLSID_UIAnimationTransitionFactory, for
        // one, matches no branch, leaves the pointer null and gives REGDB_E_CLASSNOTREG.
        return *ppv != nullptr ? S_OK : REGDB_E_CLASSNOTREG;
    }
    // Stays installed after the scope ends until the seam's destructor replaces it, so a creation
    // tried in between fails and does not reach the real Windows Animation Manager.
    static HRESULT NotRegisteredFn(REFCLSID, REFIID, void** ppv)
    {
        *ppv = nullptr;
        return REGDB_E_CLASSNOTREG;
    }
};

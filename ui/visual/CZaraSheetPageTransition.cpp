/*
 * Lets the library's sheets run their page changes through CZaraPageTransitionManager. A maker
 * function builds the adapter from a settings record, Start or StartBetween launches the animation
 * with the given pages, and the end is passed to the listener. The maker is registered while the
 * program's static objects are initialised.
 */
#include "CZaraSheetPageTransition.h"

#include <cstring>

CZaraSheetPageTransition::CZaraSheetPageTransition(const zara::PageTransitionSettings& settings,
                                                   zara::PageTransitionListener* pListener)
    : m_pListener(pListener), m_bNeedsAnimationObjects(settings.bNeedsAnimationObjects)
{
    m_nEffect = settings.nEffect;
    m_nDuration = settings.nDuration;
    m_nAnimationType = settings.nStyle;
    // Without given parameters the defaults of m_TransitionParams stay in force.
    if (settings.bParamsGiven) {
        double values[4];
        static_assert(sizeof(values) == sizeof(settings.params), "four doubles");
        // The four values are read in this order: acceleration ratio, deceleration ratio, final
        // velocity, acceleration.
        memcpy(values, settings.params, sizeof(values));
        m_TransitionParams.m_dAccelerationRatio = values[0];
        m_TransitionParams.m_dDecelerationRatio = values[1];
        m_TransitionParams.m_dFinalVelocity = values[2];
        m_TransitionParams.m_dAcceleration = values[3];
    }
}

BOOL CZaraSheetPageTransition::Start(CWnd* pHost, const CList<HWND, HWND>& lstPages, BOOL bBackward, int nLeftOffset)
{
    if (!CanAnimate())
        return FALSE;
    CArray<HWND, HWND> arPages;
    for (POSITION pos = lstPages.GetHeadPosition(); pos != nullptr;)
        arPages.Add(lstPages.GetNext(pos));
    const CSize sizeOffset(nLeftOffset, 0);
    // Zero here keeps the page's own width and height.
    const CSize sizeMax(0, 0);
    return StartPageTransition(pHost->GetSafeHwnd(), arPages, bBackward, &sizeOffset, &sizeMax);
}

BOOL CZaraSheetPageTransition::StartBetween(CWnd* pHost, HWND hwndFrom, HWND hwndTo, BOOL bBackward, int nWidth,
                                            COLORREF clrBackground)
{
    if (!CanAnimate())
        return FALSE;
    // Stays set for later transitions of this object, Start included.
    m_clrBackground = clrBackground;
    const CSize sizeOffset(0, 0);
    const CSize sizeMax(nWidth, 0);
    return StartPageTransition(pHost->GetSafeHwnd(), hwndFrom, hwndTo, bBackward, &sizeOffset, &sizeMax);
}

void CZaraSheetPageTransition::OnPageTransitionFinished()
{
    if (m_pListener != nullptr)
        m_pListener->OnPageTransitionFinished();
}

namespace sheet_transition_impl {

// The caller receives a new object; no pointer to it is kept here.
zara::PageTransition* MakeSheetTransition(const zara::PageTransitionSettings& settings,
                                     zara::PageTransitionListener* pListener)
{
    return new CZaraSheetPageTransition(settings, pListener);
}

// Every program that links this library animates its sheets from the start:
// the library's link options ask for the anchor below, which brings this
// file and its initialiser into the program.
const bool s_bSheetTransitionRegistered = (zara::RegisterSheetPageTransition(), true);

}  // namespace sheet_transition_impl

// C linkage keeps the name free of C++ mangling, so a link option can spell it plainly.
extern "C" void ZaraSheetPageTransitionLinked() {}

void zara::RegisterSheetPageTransition()
{
    SetPageTransitionMaker(sheet_transition_impl::MakeSheetTransition);
}

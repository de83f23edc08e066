/*
 * Connects a tab window to the value animation: Start and Stop drive the inherited animation, and
 * new values and the end are passed back to the owner. Registering installs MakeSlide as the
 * maker.
 */
#include "CZaraTabMarkerSlide.h"

#include "CZaraTabWnd.h"

BOOL CZaraTabMarkerSlide::Start(double dblFrom, double dblTo, double dblSeconds, int nType)
{
    return StartAnimation(dblFrom, dblTo, dblSeconds, nType);
}

void CZaraTabMarkerSlide::Stop(BOOL bNotify)
{
    StopAnimation(bNotify);
}

void CZaraTabMarkerSlide::OnAnimationValueChanged(double /*dblOldValue*/, double dblNewValue)
{
    // The owner must outlive a running animation, since values arrive through this pointer.
    m_pOwner->OnAnimationValueChanged(dblNewValue);
}

void CZaraTabMarkerSlide::OnAnimationFinished()
{
    m_pOwner->OnAnimationFinished();
}

namespace {

zara::TabMarkerSlide* MakeSlide(CZaraTabWnd* pOwner)
{
    return new CZaraTabMarkerSlide(pOwner);
}

// Programs that link this library whole slide their markers from the start.
const bool s_bRegistered = (zara::RegisterTabMarkerSlide(), true);

}  // namespace

void zara::RegisterTabMarkerSlide()
{
    SetTabMarkerSlideMaker(MakeSlide);
}

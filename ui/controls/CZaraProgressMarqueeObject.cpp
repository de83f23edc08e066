#include "CZaraProgressMarqueeObject.h"

#include "CZaraProgressCtrl.h"

namespace {

const double kMarqueeDotDuration = 1.2;
const double kMarqueeDotLeaveDelay = 1.25;

}  // namespace

BOOL CZaraProgressMarqueeObject::Move(int nFrom, int nTo, CZaraAnimationParams& params, double dblDelay)
{
    if (StartAnimation(nFrom, nTo, kMarqueeDotDuration, 1, &params, dblDelay))
        return TRUE;
    // A move the Animation Manager refused runs on the timer instead: taken
    // as done at once, it would start the next cycle straight away, every
    // cycle, as long as the manager keeps failing.
    if (FAILED(GetLastResult()))
        return StartAnimation(nFrom, nTo, kMarqueeDotDuration, 0, nullptr, dblDelay);
    return FALSE;
}

void CZaraProgressMarqueeObject::Arrive(int nStart, int nRest, double dblDelay)
{
    m_bArriving = TRUE;
    // Glides in and slows down to rest.
    CZaraAnimationParams params;
    params.m_dAccelerationRatio = 0.0;
    params.m_dDecelerationRatio = 1.0;
    if (!Move(nStart, nRest, params, dblDelay)) {
        m_nPos = nRest;
        OnAnimationFinished();
    }
}

void CZaraProgressMarqueeObject::OnAnimationValueChanged(double /*dblOldValue*/, double dblNewValue)
{
    m_nPos = static_cast<int>(dblNewValue);
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        m_pOwner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraProgressMarqueeObject::OnAnimationFinished()
{
    if (m_bArriving) {
        // Rested: wait, then speed up out past the far edge.
        m_bArriving = FALSE;
        CZaraAnimationParams params;
        params.m_dAccelerationRatio = 1.0;
        params.m_dDecelerationRatio = 0.0;
        if (Move(m_nPos, m_nEndPos, params, kMarqueeDotLeaveDelay))
            return;
        // Already at the far edge: it has left, and the cycle goes on.
        m_nPos = m_nEndPos;
    }
    // The last dot out starts the next cycle.
    if (m_nIndex == 4 && m_pOwner != nullptr)
        m_pOwner->PostNextCycle();
}

void CZaraProgressMarqueeObject::OnAnimationIdle()
{
    if (m_pOwner != nullptr)
        m_pOwner->OnAnimationIdle();
}

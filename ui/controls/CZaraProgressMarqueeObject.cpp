#include "CZaraProgressMarqueeObject.h"

#include "CZaraProgressCtrl.h"

namespace {

const double kMarqueeDotDuration = 1.2;
const double kMarqueeDotLeaveDelay = 1.25;

}  // namespace

void CZaraProgressMarqueeObject::StartAnimation(double dblStart, double dblEnd, double dblDuration, double dblDelay,
                                                BOOL bAccelerate, DWORD dwNow)
{
    m_dblStart = dblStart;
    m_dblEnd = dblEnd;
    m_dblDuration = dblDuration > 0.0 ? dblDuration : 0.001;
    m_dwBegin = dwNow + (DWORD)(dblDelay * 1000.0 + 0.5);
    m_bAccelerate = bAccelerate;
    m_bRunning = TRUE;
}

BOOL CZaraProgressMarqueeObject::Step(DWORD dwNow)
{
    if (!m_bRunning)
        return FALSE;
    // Still waiting for its delay: nothing moves yet.
    if ((LONG)(dwNow - m_dwBegin) < 0)
        return TRUE;
    double t = (double)(dwNow - m_dwBegin) / (m_dblDuration * 1000.0);
    if (t > 1.0)
        t = 1.0;
    const double f = m_bAccelerate ? t * t : 1.0 - (1.0 - t) * (1.0 - t);
    OnAnimationValueChanged(m_dblStart + (m_dblEnd - m_dblStart) * f);
    OnAnimationIdle();
    if (t < 1.0)
        return TRUE;
    m_bRunning = FALSE;
    OnAnimationFinished();
    return m_bRunning;
}

void CZaraProgressMarqueeObject::OnAnimationValueChanged(double dblValue)
{
    m_nPos = (int)dblValue;
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        m_pOwner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraProgressMarqueeObject::OnAnimationFinished()
{
    if (m_bArriving) {
        m_bArriving = FALSE;
        StartAnimation(m_nPos, m_nEndPos, kMarqueeDotDuration, kMarqueeDotLeaveDelay, TRUE, m_dwBegin + (DWORD)(m_dblDuration * 1000.0));
        return;
    }
    // The last dot out starts the next cycle.
    if (m_nIndex == 4 && m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        m_pOwner->PostMessage(PBM_SETMARQUEE, 1, 0);
}

void CZaraProgressMarqueeObject::OnAnimationIdle()
{
    if (m_pOwner != nullptr)
        m_pOwner->OnAnimationIdle();
}

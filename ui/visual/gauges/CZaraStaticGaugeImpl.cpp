/*
 * Gives static gauges their click handling, background and outline, and runs flashing and
 * scrolling on one shared driver, data object 0. m_nAnimationState tells the driver's callbacks
 * which of the two is running, so starting one first stops the other. A scroll is measured and
 * started by StartScrolling, moved by the value callback, and ended, repeated or reported by the
 * finish callback. Stopping can repaint and destroy the gauge, so after a FALSE from a stop method
 * callers must return without touching a member.
 */
#include "CZaraStaticGaugeImpl.h"

#include <cmath>

#include "CZaraAliveCheck.h"
#include "CZaraBaseVisualCtrl.h"
#include "CZaraGlobalData.h"
#include "CZaraGraphicsManager.h"
#include "ZaraGaugeMessages.h"

IMPLEMENT_DYNAMIC(CZaraStaticGaugeImpl, CZaraGaugeImpl)

CZaraStaticGaugeImpl::CZaraStaticGaugeImpl(CZaraVisualContainer* pParent)
    : CZaraGaugeImpl(pParent),
      m_nAnimationState(AnimationNone),
      m_nFlashTime(0),
      m_bFlashPhase(FALSE),
      m_bIsPressed(FALSE),
      m_dblOpacity(1.0),
      m_bScrollHorizontal(TRUE),
      m_nScrollFlags(0),
      m_dblContentOffset(0.0),
      m_dblScrollDuration(0.0),
      m_dblScrollDelay(0.0),
      m_bIsRepeating(FALSE),
      m_bIsStopped(FALSE),
      m_bIsPaused(FALSE),
      m_nScrollTransitionType(1),
      m_arTransitionParams{0.3, 0.7, 0.0, 0.0},
      m_nDrawFlags(1)
{
    AddData(new CZaraGaugeDataObject);
}

CWnd* CZaraStaticGaugeImpl::SetOwner(CWnd* pWndOwner, BOOL bRedraw)
{
    // The flash timer is window-less: it goes on with the new owner.
    return CZaraGaugeImpl::SetOwner(pWndOwner, bRedraw);
}

void CZaraStaticGaugeImpl::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraGaugeImpl::CopyFrom(src);
    const CZaraStaticGaugeImpl* pSrc = DYNAMIC_DOWNCAST(CZaraStaticGaugeImpl, const_cast<CZaraBaseVisualObject*>(&src));
    if (pSrc == NULL || pSrc == this)
        return;
    // The look and the flash interval are copied, but not the press, the animation state or the
    // scroll position.
    m_nFlashTime = pSrc->m_nFlashTime;
    m_dblOpacity = pSrc->m_dblOpacity;
    m_brFill = pSrc->m_brFill;
    m_brOutline = pSrc->m_brOutline;
    m_nDrawFlags = pSrc->m_nDrawFlags;
}

// ---- clicks

BOOL CZaraStaticGaugeImpl::OnMouseDown(int nButton, const CZaraPoint& pt)
{
    if (IsInteractive() && nButton == 0) {
        m_bIsPressed = TRUE;
        return TRUE;
    }
    return CZaraGaugeImpl::OnMouseDown(nButton, pt);
}

void CZaraStaticGaugeImpl::OnMouseUp(int nButton, const CZaraPoint& pt)
{
    if (IsInteractive() && nButton == 0) {
        // A click needs a press that began on this gauge. The flag is cleared before the event,
        // and no member is touched after it.
        if (m_bIsPressed) {
            m_bIsPressed = FALSE;
            FireClickEvent(pt);
        }
        return;
    }
    CZaraGaugeImpl::OnMouseUp(nButton, pt);
}

void CZaraStaticGaugeImpl::OnMouseMove(const CZaraPoint& pt)
{
    // Hovering stops the scroll but keeps the offset. The pause flag is set after the stop and
    // makes the next StartScrolling a resume.
    if ((m_nScrollFlags & ScrollPauseOnHover) != 0 && IsScrolling()) {
        if (!StopScrolling(FALSE))
            return;  // the stop's repaint closed the view
        m_bIsPaused = TRUE;
    }
    if (!m_bIsPressed)
        CZaraGaugeImpl::OnMouseMove(pt);
}

void CZaraStaticGaugeImpl::OnMouseLeave()
{
    // Restarts with the stored settings; StartScrolling clears the pause flag itself.
    if (m_bIsPaused)
        StartScrolling(m_dblScrollDuration, m_dblScrollDelay, m_bScrollHorizontal, m_nScrollFlags,
                       m_nScrollTransitionType, NULL);
}

BOOL CZaraStaticGaugeImpl::OnSetMouseCursor(const CZaraPoint& pt)
{
    if (IsInteractive()) {
        ::SetCursor(g_globalData.GetHandCursor());
        return TRUE;
    }
    return CZaraGaugeImpl::OnSetMouseCursor(pt);
}

void CZaraStaticGaugeImpl::OnCancelMode()
{
    // The press is dropped without a click.
    if (m_bIsPressed) {
        m_bIsPressed = FALSE;
        return;
    }
    CZaraGaugeImpl::OnCancelMode();
}

// ---- look

void CZaraStaticGaugeImpl::SetOpacity(double dblOpacity, BOOL bRedraw)
{
    m_dblOpacity = dblOpacity;
    if (bRedraw)
        Redraw();
}

// An empty size makes StartScrolling refuse, so a gauge that is to scroll must override this.
CZaraSize CZaraStaticGaugeImpl::GetContentSize(CZaraGraphicsManager*) { return CZaraSize(); }

void CZaraStaticGaugeImpl::SetFillBrush(const CZaraBrush& brush)
{
    m_brFill = brush;
    SetDirty(TRUE, FALSE);
}

void CZaraStaticGaugeImpl::SetOutlineBrush(const CZaraBrush& brush)
{
    m_brOutline = brush;
    SetDirty(TRUE, FALSE);
}

void CZaraStaticGaugeImpl::SetDrawFlags(UINT nFlags, BOOL bRedraw)
{
    m_nDrawFlags = nFlags;
    if (bRedraw)
        Redraw();
}

BOOL CZaraStaticGaugeImpl::BeginStaticDraw(CZaraGraphicsManager* pGM, DWORD dwFlags, CZaraRect& rect)
{
    if (pGM == NULL || m_rect.Width() == 0.0 || m_rect.Height() == 0.0 || !IsVisible() || !IsDrawPass(dwFlags))
        return FALSE;
    rect = m_rect;
    if (m_bIsSubGauge)
        rect.Offset(CZaraPoint(-GetScrollOffset().x, -GetScrollOffset().y));
    pGM->FillRectangle(rect, m_brFill);
    return TRUE;
}

void CZaraStaticGaugeImpl::EndStaticDraw(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    pGM->DrawRectangle(rect, m_brOutline, GetDrawRatio(), NULL);
    SetDirty(FALSE, FALSE);
}

// ---- flashing

BOOL CZaraStaticGaugeImpl::IsFlashing() const
{
    const CZaraGaugeDataObject* pDriver = GetDriver();
    // The state alone is not enough, since it can outlast the driver's animation.
    return pDriver != NULL && pDriver->IsAnimating() && m_nAnimationState == AnimationFlashing;
}

void CZaraStaticGaugeImpl::StartFlashing(UINT nMilliseconds)
{
    if (!StopScrolling(FALSE))
        return;  // the stop's repaint closed the view
    CZaraGaugeDataObject* pDriver = GetDriver();
    // A flash already running keeps its old interval.
    if (pDriver == NULL || IsFlashing() || nMilliseconds == 0)
        return;
    // The driver takes seconds: 500 milliseconds become 0.5.
    pDriver->StartTimer(nMilliseconds * 0.001);
    m_nFlashTime = nMilliseconds;
    m_nAnimationState = AnimationFlashing;
}

BOOL CZaraStaticGaugeImpl::StopFlashing()
{
    if (!IsFlashing())
        return TRUE;
    // The finished animation repaints at once, which may close the view.
    CZaraAliveCheck alive(m_lifeline);
    // The state is still flashing here, so the finish callback returns without doing anything.
    GetDriver()->StopAnimation(TRUE);
    if (alive.IsGone())
        return FALSE;
    m_bFlashPhase = FALSE;
    m_nAnimationState = AnimationNone;
    return Redraw();
}

// ---- scrolling

BOOL CZaraStaticGaugeImpl::IsScrolling() const
{
    const CZaraGaugeDataObject* pDriver = GetDriver();
    return pDriver != NULL && pDriver->IsAnimating() && m_nAnimationState == AnimationScrolling;
}

BOOL CZaraStaticGaugeImpl::StartScrolling(double dblSeconds, double dblDelaySeconds, BOOL bHorizontal, UINT nFlags,
                                          int nTransitionType, const double* pParams)
{
    if (!StopFlashing())
        return FALSE;  // the stop's repaint closed the view
    CZaraGaugeDataObject* pDriver = GetDriver();
    if (pDriver == NULL || IsScrolling())
        return FALSE;

    // Read before it is cleared, because the duration below depends on it.
    const BOOL bResume = m_bIsPaused;
    m_bIsPaused = FALSE;
    m_bScrollHorizontal = bHorizontal;
    m_nScrollFlags = nFlags;
    m_nScrollTransitionType = nTransitionType;
    m_dblScrollDuration = dblSeconds;
    m_dblScrollDelay = dblDelaySeconds;
    m_bIsStopped = FALSE;
    if (pParams != NULL) {
        for (int i = 0; i < 4; ++i)
            m_arTransitionParams[i] = pParams[i];
    }

    // The content is measured with the owner's graphics manager, so scrolling needs a visual
    // control whose window exists.
    CZaraBaseVisualCtrl* pCtrl = DYNAMIC_DOWNCAST(CZaraBaseVisualCtrl, GetOwner());
    if (pCtrl == NULL || pCtrl->GetSafeHwnd() == NULL)
        return FALSE;
    CZaraGraphicsManager* pGM = pCtrl->GetGraphicsManager();
    if (pGM == NULL)
        pGM = pCtrl->SetGraphicsManager(0);

    const CZaraSize sizeContent = GetContentSize(pGM);
    const double dblLength = bHorizontal ? sizeContent.cx : sizeContent.cy;
    if (dblLength <= 0.0)
        return FALSE;
    const double dblExtent = bHorizontal ? m_rect.Width() : m_rect.Height();
    // The distance to travel is the part that does not fit; content that fits is not scrolled.
    double dblTarget = dblLength - dblExtent;
    if (dblTarget <= 0.0)
        return FALSE;
    // With repeat, a scroll already at its end runs back. Content of 300 in a gauge of 100 goes
    // from 0 to 200, then from 200 to 0, and so on.
    if (dblTarget <= m_dblContentOffset && (nFlags & ScrollRepeat) != 0)
        dblTarget = 0.0;
    // A resumed scroll gets time in proportion to the distance left. At offset 150 of 200 with 10
    // seconds for the whole way, it gets 50 * 10 / 200 = 2.5 seconds. The stored duration stays
    // whole for later runs.
    if (bResume)
        dblSeconds = std::fabs(dblTarget - m_dblContentOffset) * dblSeconds / (dblLength - dblExtent);

    CZaraAnimationParams params;
    params.m_dAccelerationRatio = m_arTransitionParams[0];
    params.m_dDecelerationRatio = m_arTransitionParams[1];
    params.m_dFinalVelocity = m_arTransitionParams[2];
    params.m_dAcceleration = m_arTransitionParams[3];
    // The delay applies between repeated runs; the first run starts at once.
    if (!pDriver->StartAnimation(m_dblContentOffset, dblTarget, dblSeconds, nTransitionType, &params,
                                 m_bIsRepeating ? m_dblScrollDelay : 0.0))
        return FALSE;
    m_nAnimationState = AnimationScrolling;
    return TRUE;
}

BOOL CZaraStaticGaugeImpl::StopScrolling(BOOL bResetOffset)
{
    if (IsScrolling()) {
        // Must be set before the stop, or the finish callback would start the next repeat or
        // report a normal end.
        m_bIsStopped = TRUE;
        // The finished animation repaints at once, which may close the view.
        CZaraAliveCheck alive(m_lifeline);
        GetDriver()->StopAnimation(TRUE);
        if (alive.IsGone())
            return FALSE;
        m_bIsRepeating = FALSE;
        m_nAnimationState = AnimationNone;
        if (bResetOffset)
            m_dblContentOffset = 0.0;
        return Redraw();
    }
    // A scroll that has ended by itself leaves its offset behind, so a reset may still be needed.
    if (bResetOffset && m_dblContentOffset != 0.0) {
        m_dblContentOffset = 0.0;
        return Redraw();
    }
    return TRUE;
}

void CZaraStaticGaugeImpl::OnDataAnimationValueChanged(CZaraVisualDataObject* pDataObject)
{
    if (pDataObject == NULL)
        return;
    // A scroll takes the driver's value as its offset, while for flashing the value is ignored and
    // each call flips the phase.
    if (m_nAnimationState == AnimationScrolling)
        m_dblContentOffset = pDataObject->GetCurrentValue();
    else if (m_nAnimationState == AnimationFlashing)
        m_bFlashPhase = !m_bFlashPhase;
}

void CZaraStaticGaugeImpl::OnDataAnimationFinished(CZaraVisualDataObject*)
{
    if (m_nAnimationState != AnimationScrolling)
        return;
    if (m_bIsStopped) {
        m_bIsRepeating = FALSE;
        m_nAnimationState = AnimationNone;
        return;
    }
    if ((m_nScrollFlags & ScrollRepeat) != 0) {
        m_bIsRepeating = TRUE;
        // Cleared first, as StartScrolling refuses while IsScrolling still holds.
        m_nAnimationState = AnimationNone;
        StartScrolling(m_dblScrollDuration, m_dblScrollDelay, m_bScrollHorizontal, m_nScrollFlags,
                       m_nScrollTransitionType, NULL);
        return;
    }
    m_bIsRepeating = FALSE;
    m_nAnimationState = AnimationNone;
    CWnd* pWnd = GetOwner();
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    // Reached when a scroll without repeat ends by itself. The messages are posted, so their
    // handlers run after this callback has returned.
    pWnd->PostMessage(ZARA_ON_GAUGE_SCROLL_FINISHED, static_cast<WPARAM>(GetID()), 0);
    CWnd* pOwner = pWnd->GetOwner();
    if (pOwner != NULL && pOwner->GetSafeHwnd() != NULL)
        pOwner->PostMessage(ZARA_ON_GAUGE_SCROLL_FINISHED, static_cast<WPARAM>(GetID()), 0);
}

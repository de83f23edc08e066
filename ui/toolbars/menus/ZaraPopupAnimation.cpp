/*
 * Does the popup's arithmetic without a window or stored state. For each timer tick the elapsed
 * time becomes a number of steps, and StepAnimation applies them to the caller's PopupAnimation
 * until it returns FALSE. The hit test and the wheel function stand apart from that and from each
 * other.
 */
#include "ZaraPopupAnimation.h"

#include <cstdlib>

namespace zara {

int AnimationSteps(long nElapsedMs, int nSpeedMs)
{
    // Keeps a zero speed out of the division below.
    if (nSpeedMs <= 0)
        return 1;
    // Less than half a step rounds to 0: after 5 ms at 15 ms a sliding popup does not grow.
    return (int)((double)nElapsedMs / nSpeedMs + 0.5);
}

BOOL StepAnimation(PopupAnimation& anim, int nSteps)
{
    BOOL bContinue = FALSE;
    switch (anim.nType) {
    case AnimUnfold:
        anim.sizeAnim.cx += anim.nColumnWidth * nSteps;
        anim.sizeAnim.cy += anim.nRowHeight * nSteps;
        // Unfolding ends as soon as one dimension is reached. With a final width of 100 and a
        // shadow of 4, a shown width of 104 ends it even if the height is short; the last step
        // below then sets the full size.
        bContinue = anim.sizeAnim.cy - anim.nShadow < anim.sizeFinal.cy &&
                    anim.sizeAnim.cx - anim.nShadow < anim.sizeFinal.cx;
        break;
    case AnimSlide:
        anim.sizeAnim.cy += anim.nRowHeight * nSteps;
        bContinue = anim.sizeAnim.cy - anim.nShadow < anim.sizeFinal.cy;
        break;
    case AnimFade:
        // Fading adds ten a tick whatever nSteps is. 100 still continues, and the tick after it
        // ends the animation.
        anim.nFadePercent += 10;
        if (anim.nFadePercent > 100 + 10 * nSteps)
            anim.nFadePercent = 101;
        bContinue = anim.nFadePercent <= 100;
        break;
    default:
        break;
    }
    if (!bContinue)
        anim.sizeAnim = CSize(anim.sizeFinal.cx + anim.nShadow, anim.sizeFinal.cy + anim.nShadow);
    return bContinue;
}

int EffectiveAnimationType(int nType, BOOL bSysMenuAnimation, BOOL bSysMenuFade)
{
    if (nType != AnimSystem)
        return nType;
    if (!bSysMenuAnimation)
        return AnimNone;
    return bSysMenuFade ? AnimFade : AnimSlide;
}

PopupArea PopupHitTest(CPoint ptClient, const CRect& rectClient, int nShadow, int nSideSize, int nSideLocation,
                       const CRect& rectTearOff)
{
    if (!rectClient.PtInRect(ptClient))
        return AreaOutside;
    // Tested before the shadow, so a point in both the strip and the shadow band belongs to the
    // strip.
    if (nSideSize > 0) {
        CRect rectStrip = rectClient;
        switch (nSideLocation) {
        case 0: rectStrip.right = rectStrip.left + nSideSize; break;
        case 1: rectStrip.left = rectStrip.right - nSideSize; break;
        case 2: rectStrip.bottom = rectStrip.top + nSideSize; break;
        default: rectStrip.top = rectStrip.bottom - nSideSize; break;
        }
        if (rectStrip.PtInRect(ptClient))
            return AreaSideStrip;
    }
    // PtInRect has already left out the right edge itself: with right at 100 and a shadow of 4, x
    // from 97 to 99 is shadow.
    if (ptClient.x > rectClient.right - nShadow)
        return AreaShadowRight;
    if (ptClient.y > rectClient.bottom - nShadow)
        return AreaShadowBottom;
    if (rectTearOff.PtInRect(ptClient))
        return AreaTearOffCaption;
    return AreaMenu;
}

int WheelRows(int nDelta)
{
    // Whole division drops a part notch: 180 gives -1, -240 gives 2 and 60 gives 0.
    const int nRows = std::abs(nDelta) / WHEEL_DELTA;
    return nDelta > 0 ? -nRows : nRows;
}

}  // namespace zara

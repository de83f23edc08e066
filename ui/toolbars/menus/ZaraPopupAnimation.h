#pragma once
// The opening animation's steps, the popup's hit-test areas and the mouse
// wheel's rows: rules of the popup menu that depend only on numbers.

#include <afxwin.h>

namespace zara {

enum PopupAnimationType { AnimNone = 0, AnimUnfold = 1, AnimSlide = 2, AnimFade = 3, AnimSystem = 999 };

// The animation in progress. Slow painting skips steps: each timer tick
// advances by the steps the elapsed time holds.
struct PopupAnimation {
    int nType = AnimNone;
    CSize sizeAnim;        // shown part, shadow included
    CSize sizeFinal;       // the popup without shadow
    int nShadow = 0;
    int nColumnWidth = 0;  // unfold grows by a column...
    int nRowHeight = 0;    // ...and a row per step
    int nFadePercent = 0;
};

// Whole steps in the elapsed time, rounded: 40 ms at 15 ms is 3.
int AnimationSteps(long nElapsedMs, int nSpeedMs);
// One timer tick; FALSE when the animation has reached its end (the shown
// part is then the whole popup).
BOOL StepAnimation(PopupAnimation& anim, int nSteps);
// The animation type in effect: nType, or for the system default the
// system's settings (none, fade, else slide).
int EffectiveAnimationType(int nType, BOOL bSysMenuAnimation, BOOL bSysMenuFade);

// Areas of a popup for the frames' mouse handling.
enum PopupArea { AreaMenu = 0, AreaShadowRight = 1, AreaShadowBottom = 2, AreaSideStrip = 3, AreaOutside = 4,
                 AreaTearOffCaption = 5 };
// ptClient and every rectangle in the popup's client coordinates; the side
// strip lies at nSideLocation (0 left, 1 right, 2 top, 3 bottom).
PopupArea PopupHitTest(CPoint ptClient, const CRect& rectClient, int nShadow, int nSideSize, int nSideLocation,
                       const CRect& rectTearOff);

// Rows the wheel asks for: one per full 120 units, negative scrolls up.
int WheelRows(int nDelta);

}  // namespace zara

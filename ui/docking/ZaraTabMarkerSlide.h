#pragma once
// The slide of a tab window's active-tab marker (divider and underline
// styles). The library that animates values registers a maker of slides;
// until one is registered the marker moves at once.

#include <afxwin.h>

class CZaraTabWnd;

namespace zara {

class TabMarkerSlide {
public:
    virtual ~TabMarkerSlide() {}
    // Slides from one x to another; the tab window hears of every value
    // (OnAnimationValueChanged) and of the end (OnAnimationFinished).
    virtual BOOL Start(double dblFrom, double dblTo, double dblSeconds, int nType) = 0;
    virtual void Stop(BOOL bNotify) = 0;
};

using TabMarkerSlideMaker = TabMarkerSlide* (*)(CZaraTabWnd* pOwner);
void SetTabMarkerSlideMaker(TabMarkerSlideMaker pfnMaker);  // null: none
TabMarkerSlideMaker GetTabMarkerSlideMaker();

}  // namespace zara

#pragma once
// The animated change of a page (a property sheet's, the backstage view's).
// The library that animates (the visual containers) registers a maker of
// transitions; until one is registered, or when a transition cannot start,
// the page changes at once.

#include <afxwin.h>

namespace zara {

class PageTransitionListener {
public:
    virtual ~PageTransitionListener() {}
    virtual void OnPageTransitionFinished() = 0;
};

class PageTransition {
public:
    virtual ~PageTransition() {}
    // Snapshots the pages (in index order) inside the host and starts the
    // animation; FALSE when it cannot.
    virtual BOOL Start(CWnd* pHost, const CList<HWND, HWND>& lstPages, BOOL bBackward, int nLeftOffset) = 0;
    // From one page window to another at the same place, over the pages'
    // rectangle with its width replaced by nWidth when that is not 0; the
    // snapshots are filled with clrBackground first unless it is -1.
    virtual BOOL StartBetween(CWnd* pHost, HWND hwndFrom, HWND hwndTo, BOOL bBackward, int nWidth,
                              COLORREF clrBackground) = 0;
    virtual void Stop() = 0;
    // The current frame, over the page rectangle.
    virtual void Draw(CDC* pDC) = 0;
    // Empty while no transition runs.
    virtual CRect GetPageRect() const = 0;
};

struct PageTransitionSettings {
    int nEffect;     // 0 none
    int nDuration;   // milliseconds
    int nStyle;      // animation style
    BYTE params[32]; // effect parameters: four doubles (acceleration and deceleration ratios,
                     // final velocity, acceleration)
    // Wizards animate only with the system's animation objects, not by timer.
    BOOL bNeedsAnimationObjects;
    BOOL bParamsGiven;  // FALSE: the transition keeps its own parameters
};

using PageTransitionMaker = PageTransition* (*)(const PageTransitionSettings& settings,
                                                 PageTransitionListener* pListener);
void SetPageTransitionMaker(PageTransitionMaker pfnMaker);  // null: none
PageTransitionMaker GetPageTransitionMaker();

}  // namespace zara

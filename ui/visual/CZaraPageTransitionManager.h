#pragma once
// Animates the change from one page window to another inside a host
// window: the pages are printed into snapshots when the transition starts,
// and every animation step repaints the host's page area from the
// snapshots alone. The manager has no window; the host calls
// DrawPageTransition from its paint code and hears of the end through
// OnPageTransitionFinished.

#include <afxwin.h>

#include "CZaraAnimationManager.h"
#include "CZaraToolBarImages.h"

enum ZaraPageTransitionEffect {
    PageTransitionNone = 0,
    PageTransitionSlideAll = 1,
    PageTransitionSlide = 2,
    PageTransitionPop = 3,
    PageTransitionFade = 4,
    PageTransitionSlideVerticalAll = 5,
    PageTransitionSlideVertical = 6,
    PageTransitionSlideFade = 7
};

class CZaraPageTransitionManager : public CZaraAnimationManager {
public:
    CZaraPageTransitionManager();
    ~CZaraPageTransitionManager() override;

    BOOL StartPageTransition(HWND hwndHost, HWND hwndPageFrom, HWND hwndPageTo, BOOL bReverse = FALSE,
                             const CSize* pOffset = nullptr, const CSize* pMaxSize = nullptr);
    // The pages in ascending page order; bReverse goes from the last to the first.
    BOOL StartPageTransition(HWND hwndHost, const CArray<HWND, HWND>& arPages, BOOL bReverse = FALSE,
                             const CSize* pOffset = nullptr, const CSize* pMaxSize = nullptr);
    void StopPageTransition(BOOL bNotify = TRUE);
    // The current step; bOffscreen: the DC's origin is the page rectangle's corner.
    void DrawPageTransition(CDC* pDC, BOOL bOffscreen = FALSE);

    BOOL IsRunning() const { return !::IsRectEmpty(&m_rectPage); }
    const RECT& GetPageRect() const { return m_rectPage; }
    int GetCurrentStep() const { return m_nCurrentValue; }
    int GetExtent() const { return m_nExtent; }
    CZaraToolBarImages& GetSnapshots() { return m_Snapshots; }

    int m_nEffect;
    int m_nDuration;  // milliseconds
    int m_nAnimationType;
    CZaraAnimationParams m_TransitionParams;
    COLORREF m_clrBackground;  // -1: none

protected:
    BOOL StartPageTransition(BOOL bReverse);
    BOOL CapturesPage(int nIndex, int nCount, BOOL bReverse) const;
    void Clear();
    void RepaintHost();

    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;
    virtual void OnPageTransitionFinished() {}

    CZaraToolBarImages m_Snapshots;
    RECT m_rectPage;
    int m_nCurrentValue;
    int m_nExtent;
    int m_nFromSnapshot;
    int m_nToSnapshot;
    HWND m_hwndHost;
};

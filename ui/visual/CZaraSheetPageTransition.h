#pragma once
// Page transitions of the library's property sheets and backstage view,
// run by the page transition manager. RegisterSheetPageTransition makes
// them use it.

#include "CZaraPageTransitionManager.h"
#include "ZaraPageTransition.h"

class CZaraSheetPageTransition : public CZaraPageTransitionManager, public zara::PageTransition {
public:
    CZaraSheetPageTransition(const zara::PageTransitionSettings& settings, zara::PageTransitionListener* pListener);

    BOOL Start(CWnd* pHost, const CList<HWND, HWND>& lstPages, BOOL bBackward, int nLeftOffset) override;
    BOOL StartBetween(CWnd* pHost, HWND hwndFrom, HWND hwndTo, BOOL bBackward, int nWidth,
                      COLORREF clrBackground) override;
    void Stop() override { StopPageTransition(FALSE); }
    // The sheet paints into a buffer that keeps its client coordinates.
    void Draw(CDC* pDC) override { DrawPageTransition(pDC, FALSE); }
    CRect GetPageRect() const override { return CRect(m_rectPage); }

protected:
    void OnPageTransitionFinished() override;
    // Wizards animate only with the system's animation objects.
    BOOL CanAnimate() const { return !m_bNeedsAnimationObjects || IsAnimationManagerAvailable(); }

    zara::PageTransitionListener* m_pListener;
    BOOL m_bNeedsAnimationObjects;
};

namespace zara {
void RegisterSheetPageTransition();
}  // namespace zara

#pragma once
// Page transitions of the library's property sheets, run by the page
// transition manager. RegisterSheetPageTransition makes the sheets use it.

#include "CZaraPageTransitionManager.h"
#include "ZaraPageTransition.h"

class CZaraSheetPageTransition : public CZaraPageTransitionManager, public zara::PageTransition {
public:
    CZaraSheetPageTransition(const zara::PageTransitionSettings& settings, zara::PageTransitionListener* pListener);

    BOOL Start(CWnd* pHost, const CList<HWND, HWND>& lstPages, BOOL bBackward, int nLeftOffset) override;
    void Stop() override { StopPageTransition(FALSE); }
    // The sheet paints into a buffer that keeps its client coordinates.
    void Draw(CDC* pDC) override { DrawPageTransition(pDC, FALSE); }
    CRect GetPageRect() const override { return CRect(m_rectPage); }

protected:
    void OnPageTransitionFinished() override;

    zara::PageTransitionListener* m_pListener;
    BOOL m_bNeedsAnimationObjects;
};

namespace zara {
void RegisterSheetPageTransition();
}  // namespace zara

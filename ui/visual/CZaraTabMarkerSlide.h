#pragma once
// Slides a tab window's active-tab marker with the library's value
// animation. RegisterTabMarkerSlide makes the tab windows use it.

#include "CZaraAnimationManager.h"
#include "ZaraTabMarkerSlide.h"

class CZaraTabMarkerSlide : public CZaraAnimationManager, public zara::TabMarkerSlide {
public:
    explicit CZaraTabMarkerSlide(CZaraTabWnd* pOwner) : m_pOwner(pOwner) {}

    BOOL Start(double dblFrom, double dblTo, double dblSeconds, int nType) override;
    void Stop(BOOL bNotify) override;

protected:
    void OnAnimationValueChanged(double dblOldValue, double dblNewValue) override;
    void OnAnimationFinished() override;

    CZaraTabWnd* m_pOwner;
};

namespace zara {
void RegisterTabMarkerSlide();
}  // namespace zara

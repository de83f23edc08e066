#pragma once
// The soft drop shadow of a top-level window: four layered side windows
// against its edges, outside it, showing between them one shadow image.
// The owner calls UpdatePosition after each move, Show or SetColor as its
// state changes, and deletes the manager when it no longer wants a shadow.

#include "CZaraShadowRenderer.h"
#include "ZaraWindowShadow.h"

#include <afxwin.h>

class CZaraShadowSideWnd;

class CZaraShadowManager : public zara::IWindowShadow {
public:
    CZaraShadowManager(CWnd* pOwner, BOOL bCanResize);
    ~CZaraShadowManager() override;
    CZaraShadowManager(const CZaraShadowManager&) = delete;
    CZaraShadowManager& operator=(const CZaraShadowManager&) = delete;

    // Builds the image and the four side windows (hidden). size (0, 0) or
    // with a side of 0: the thickness of the owner's borders; opacities in
    // percent, -1 for the defaults; factors 0 for the defaults. FALSE when
    // a side window could not be made (no layered windows, 8-bit display).
    BOOL Create(const CSize& size, int nMinOpacity, int nMaxOpacity, double dblSmooth, double dblDarkRatio) override;
    // (COLORREF)-1: the look's colour.
    void SetColor(COLORREF clr) override;
    // Wants or stops wanting the shadow.
    void Show(BOOL bShow) override;
    // Places and shows the side windows, or hides them.
    void UpdateVisibility(BOOL bShow) override;
    void UpdatePosition() override;
    CSize GetShadowSize() const;
    BOOL IsVisible() const { return m_bVisible; }

    CWnd* GetOwner() const { return m_pOwner; }
    BOOL CanResize() const { return m_bCanResize; }
    int GetAlpha() const { return m_nAlpha; }
    int GetMinOpacity() const { return m_nMinOpacity; }
    int GetMaxOpacity() const { return m_nMaxOpacity; }
    double GetSmooth() const { return m_dblSmooth; }
    double GetDarkRatio() const { return m_dblDarkRatio; }
    // 0 left, 1 top, 2 right, 3 bottom; null when not made.
    CZaraShadowSideWnd* GetSideWnd(int nSide) const { return m_arSideWnd[nSide]; }
    CZaraShadowRenderer& GetRenderer() { return m_Renderer; }
    // Dialogs and property sheets take the activation back from their shadow.
    static BOOL IsDialogOwner(CWnd* pOwner);

protected:
    CWnd* m_pOwner;
    int m_nAlpha;
    BOOL m_bCanResize;
    CZaraShadowRenderer m_Renderer;
    BOOL m_bVisible;
    CSize m_sizeShadow;
    int m_nMinOpacity;
    int m_nMaxOpacity;
    double m_dblSmooth;
    double m_dblDarkRatio;
    CZaraShadowSideWnd* m_arSideWnd[4];
};

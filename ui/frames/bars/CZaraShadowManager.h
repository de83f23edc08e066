#pragma once
// The soft drop shadow of a top-level window: four layered side windows
// against its edges. For now only what the frames use when they take a
// shadow down or show and hide it; making the side windows comes with the
// looks that draw frame captions.

#include <afxwin.h>

class CZaraShadowManager {
public:
    CZaraShadowManager(CWnd* pOwner, BOOL bCanResize);
    virtual ~CZaraShadowManager();
    CZaraShadowManager(const CZaraShadowManager&) = delete;
    CZaraShadowManager& operator=(const CZaraShadowManager&) = delete;

    // Wants or stops wanting the shadow.
    void Show(BOOL bShow);
    // Places and shows the side windows, or hides them.
    void UpdateVisibility(BOOL bShow);
    void UpdatePosition();
    BOOL IsVisible() const { return m_bVisible; }

protected:
    CWnd* m_pOwner;
    int m_nAlpha;
    BOOL m_bCanResize;
    BOOL m_bVisible;
    CSize m_sizeShadow;
    int m_nMinOpacity;
    int m_nMaxOpacity;
    double m_dblSmooth;
    double m_dblDarkRatio;
    CWnd* m_arSideWnd[4];
};

#pragma once
// A layered, never activated popup beside another window (its owner) that
// shows a soft drop shadow with per-pixel alpha, so the shadow blends with
// whatever lies beneath without copying the screen. The owner creates it,
// places it after every move of its own and destroys it.

#include "CZaraShadowRenderer.h"

#include <afxwin.h>
#include <afxext.h>

class CZaraShadowWnd : public CMiniFrameWnd {
public:
    // nDepth: the shadow's offset from the owner; nRendererDepth: the blur
    // (nDepth when 0). rectDeflate shrinks the owner's rectangle first.
    CZaraShadowWnd(CWnd* pOwner, int nDepth, int nRendererDepth = 0, const CSize& sizeCorner = CSize(0, 0),
                   const CRect& rectDeflate = CRect(0, 0, 0, 0));
    ~CZaraShadowWnd() override;

    // FALSE without layered windows, at 8 bits of colour or less, or when
    // the window is not made.
    virtual BOOL Create();
    // Moves the shadow beside the owner and shows it without activation.
    void UpdatePosition();
    // Renders the shadow and hands it to the system.
    void Repaint();
    void SetAlpha(BYTE nAlpha);
    // Leaves the polygon (owner coordinates) out of the shadow.
    void SetShadowRegion(const POINT* pts, int nCount);
    // The owner's pointer to this shadow, cleared as the window goes: the
    // window that owns both may destroy the shadow before its owner, and
    // the frame deletes itself with its window.
    void SetKeeper(CZaraShadowWnd** ppKeeper) { m_ppKeeper = ppKeeper; }

    // Where the shadow goes for an owner at rectOwner.
    CRect ShadowRect(const CRect& rectOwner) const;
    BYTE GetAlpha() const { return m_nAlpha; }
    BOOL IsRTL() const { return m_bIsRTL; }
    int GetDepth() const { return m_nDepth; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
    void PostNcDestroy() override;

    CWnd* m_pOwner;
    int m_nDepth;
    int m_nRendererDepth;
    CSize m_sizeCorner;
    CRect m_rectDeflate;
    CZaraShadowRenderer m_Renderer;
    BOOL m_bIsRTL;
    BYTE m_nAlpha;
    CRgn m_rgnExclude;
    CZaraShadowWnd** m_ppKeeper = nullptr;
};

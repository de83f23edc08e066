#pragma once
// A marker of the smart-docking central group (kinds 4..8: left, right,
// top, bottom, centre). It has no window of its own: the group's window
// draws it at its place, and it may be disabled (neither drawn nor hit).

#include "CZaraSmartDockingMarker.h"

class CZaraSDCentralGroup;

class CZaraSDCentralGroupMarker : public CZaraSmartDockingMarker {
    DECLARE_DYNCREATE(CZaraSDCentralGroupMarker)
public:
    CZaraSDCentralGroupMarker();

    // The window-based operations belong to the edge markers.
    void Create(int, CWnd*) override {}
    void Destroy() override {}
    void Show(BOOL) override {}
    void SetPosition(CRect) override {}
    void Highlight(BOOL bOn) override;
    BOOL HitTest(CPoint ptScreen) override;

    virtual void Create(int nKind, CZaraSDCentralGroup* pGroup);
    virtual void DestroyRegion();
    virtual void Draw(CDC& dc, BOOL bAlpha = FALSE);

    void Enable(BOOL bEnable = TRUE, BOOL bRedraw = FALSE);
    BOOL IsEnabled() const { return m_bEnabled; }
    // The shape, in the group window's client coordinates.
    const CRgn& GetShape() const { return m_rgn; }
    CPoint GetPosition() const { return CPoint(m_nOffsetX, m_nOffsetY); }

protected:
    CZaraSDCentralGroup* m_pGroup;
    CPen m_penFrame;
    CPen m_penHighlight;
    COLORREF m_clrFrame;
    int m_nOffsetX;
    int m_nOffsetY;
    BOOL m_bEnabled;
};

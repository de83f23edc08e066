#pragma once
// A coloured lamp, round or rectangular, kept square and centred unless
// stretched; while flashing it shows lighter copies of its brushes.

#include "CZaraStaticGaugeImpl.h"

class CZaraColorIndicatorImpl : public CZaraStaticGaugeImpl {
    DECLARE_DYNCREATE(CZaraColorIndicatorImpl)

public:
    enum { StyleEllipse = 0, StyleRectangle = 1 };

    explicit CZaraColorIndicatorImpl(CZaraVisualContainer* pParent = NULL);
    CZaraColorIndicatorImpl(const CZaraBrush& brFill, const CZaraBrush& brOutline,
                            CZaraVisualContainer* pParent = NULL);

    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    void CopyFrom(const CZaraBaseVisualObject& src) override;
    CZaraSize GetDefaultGaugeSize(CZaraGraphicsManager* pGM, const CZaraBaseVisualObject* pParent) override;
    void SetOpacity(double dblOpacity, BOOL bRedraw = FALSE) override;

    // The lamp's default brushes: a lime green gradient and its darker outline.
    static CZaraBrush GetDefaultFillBrush();
    static CZaraBrush GetDefaultOutlineBrush();

    // Nothing when both brushes are those in use; the flash brushes follow.
    void SetColor(const CZaraBrush& brFill, const CZaraBrush& brOutline, BOOL bRedraw = FALSE);
    const CZaraBrush& GetLampFillBrush() const { return m_brLampFill; }
    const CZaraBrush& GetLampOutlineBrush() const { return m_brLampOutline; }
    const CZaraBrush& GetFlashFillBrush() const { return m_brFlashFill; }
    const CZaraBrush& GetFlashOutlineBrush() const { return m_brFlashOutline; }
    void SetStyle(int nStyle) { m_nStyle = nStyle; SetDirty(TRUE, FALSE); }
    int GetStyle() const { return m_nStyle; }
    void SetStretched(BOOL bSet) { m_bStretched = bSet; SetDirty(TRUE, FALSE); }
    BOOL IsStretched() const { return m_bStretched; }

protected:
    void DeriveFlashBrushes();

    CZaraBrush m_brLampFill;
    CZaraBrush m_brLampOutline;
    CZaraBrush m_brFlashFill;
    CZaraBrush m_brFlashOutline;
    int m_nStyle;
    BOOL m_bStretched;
};

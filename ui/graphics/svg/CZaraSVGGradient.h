/*
 * Divides the work between a shared base and two concrete classes. The base constructor settles
 * the reference, transform, units and stops first; the linear or radial constructor then reads its
 * own points and fills m_brGradient from both. A gradient paints nothing and reports empty bounds,
 * so it can sit among shapes without adding to the group's box.
 */
#pragma once
// Gradient paint servers: their stops and points become a gradient brush
// that paints naming them by url use.

#include "CZaraSVGBase.h"

class CZaraSVGGradient : public CZaraSVGBase {
    DECLARE_DYNAMIC(CZaraSVGGradient)

public:
    BOOL Draw(CZaraGraphicsManager*) override { return TRUE; }
    void SetColorTheme(COLORREF clrBase, COLORREF clrTheme, BOOL bKeepLightness) override;
    void InvertColors() override;
    void MakeGray(double dblRatio) override;
    void MakeLighter(double dblRatio) override;
    void MakeDarker(double dblRatio) override;
    void MakeBlackWhite() override;
    CZaraRect GetBoundsRect() override { return CZaraRect(); }
    void CopyFrom(const CZaraSVGBase& src) override;

    static void ReadStops(const CZaraXmlNode& node, CZaraBrushGradientStops& arStops);

    CZaraSVGBrush m_brGradient;
    CZaraBrushGradientStops m_arStops;
    // Set only when the reference names a gradient found at construction; copies hold NULL.
    CZaraSVGGradient* m_pRefGradient;  // not owned
    BOOL m_bUserSpaceOnUse;
    int m_nSpreadMethod;  // 0 pad, 1 repeat, 2 reflect

protected:
    CZaraSVGGradient();
    CZaraSVGGradient(CZaraSVGBase* pParent, const CZaraXmlElement& element);
    // A gradient point: user units when bAbsolute, else percentages.
    CZaraBrushGradientPoint ReadPoint(const CZaraXmlElement& element, LPCTSTR lpszX, LPCTSTR lpszY, double dblX,
                                      double dblY);
};

class CZaraSVGLinearGradient : public CZaraSVGGradient {
    DECLARE_DYNCREATE(CZaraSVGLinearGradient)

public:
    // Run-time creation needs this constructor; the brush stays empty until CopyFrom fills it.
    CZaraSVGLinearGradient() {}
    CZaraSVGLinearGradient(CZaraSVGBase* pParent, const CZaraXmlElement& element);
};

class CZaraSVGRadialGradient : public CZaraSVGGradient {
    DECLARE_DYNCREATE(CZaraSVGRadialGradient)

public:
    CZaraSVGRadialGradient() {}
    CZaraSVGRadialGradient(CZaraSVGBase* pParent, const CZaraXmlElement& element);
};

/*
 * Turns a gradient element into a brush while it is being constructed. The base constructor
 * resolves the reference, reads the transform and collects the stops; the derived constructor then
 * reads the points and passes everything to m_brGradient. Colour operations afterwards change both
 * the brush and m_arStops. CopyFrom carries the finished result over without reading the element
 * again.
 */
#include "CZaraSVGGradient.h"

#include "ZaraSvgSyntax.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CZaraSVGGradient, CZaraSVGBase)
IMPLEMENT_DYNCREATE(CZaraSVGLinearGradient, CZaraSVGGradient)
IMPLEMENT_DYNCREATE(CZaraSVGRadialGradient, CZaraSVGGradient)

CZaraSVGGradient::CZaraSVGGradient() : m_pRefGradient(NULL), m_bUserSpaceOnUse(FALSE), m_nSpreadMethod(0) {}

CZaraSVGGradient::CZaraSVGGradient(CZaraSVGBase* pParent, const CZaraXmlElement& element)
    : CZaraSVGBase(pParent, element), m_pRefGradient(NULL), m_bUserSpaceOnUse(FALSE), m_nSpreadMethod(0)
{
    CString strHref = element.GetAttribute(_T("xlink:href"));
    if (strHref.IsEmpty())
        strHref = element.GetAttribute(_T("href"));
    if (!strHref.IsEmpty()) {
        // Only ids inside the document; another file or a URL is not found.
        strHref = strHref.Mid(1);
        // An ancestor that is still loading is not yet in its parent's child list, so a search
        // from the root can miss what it has loaded; the walk up the parents finds that. Mid(1)
        // above dropped the '#'.
        CZaraSVGBase* pFound = GetRoot()->FindById(strHref, FALSE);
        for (CZaraSVGBase* p = pParent; pFound == NULL && p != NULL; p = p->m_pParent)
            pFound = p->FindById(strHref, FALSE);
        // A reference to something other than a gradient counts as none.
        m_pRefGradient = DYNAMIC_DOWNCAST(CZaraSVGGradient, pFound);
    }
    ReadTransform(element, _T("gradientTransform"), FALSE);
    m_bUserSpaceOnUse = element.GetAttribute(_T("gradientUnits")) == _T("userSpaceOnUse");
    const CString strSpread = element.GetAttribute(_T("spreadMethod"));
    m_nSpreadMethod = strSpread == _T("repeat") ? 1 : strSpread == _T("reflect") ? 2 : 0;
    ReadStops(element, m_arStops);
    // Own stops win; otherwise the nearest gradient along the references that has stops supplies
    // them. They are copied, so later colour changes to one gradient do not touch the other.
    for (const CZaraSVGGradient* p = m_pRefGradient; m_arStops.IsEmpty() && p != NULL; p = p->m_pRefGradient)
        if (!p->m_arStops.IsEmpty())
            m_arStops.Copy(p->m_arStops);
}

void CZaraSVGGradient::ReadStops(const CZaraXmlNode& node, CZaraBrushGradientStops& arStops)
{
    arStops.RemoveAll();
    // Offsets are kept as written, in document order: each back end holds
    // them to what it can draw.
    for (CZaraXmlNode child = node.GetFirstChild(); !child.IsEmpty(); child = child.GetNextSibling()) {
        const CZaraXmlElement stop(child);
        if (stop.IsEmpty() || stop.GetNodeName() != _T("stop"))
            continue;
        const CString strStyle = stop.GetAttribute(_T("style"));
        CString strColor = zara_svg::GetCssProperty(strStyle, _T("stop-color"));
        CString strOpacity = zara_svg::GetCssProperty(strStyle, _T("stop-opacity"));
        // A declaration in the style attribute beats the plain attribute, separately for colour
        // and opacity.
        if (strColor.IsEmpty())
            strColor = stop.GetAttribute(_T("stop-color"));
        if (strOpacity.IsEmpty())
            strOpacity = stop.GetAttribute(_T("stop-opacity"));
        const double dblOpacity = zara_svg::ParseOpacity(strOpacity, 1.0);
        const COLORREF clr = zara_svg::ParseColor(strColor);
        const CString strOffset = stop.GetAttribute(_T("offset"));
        double dblOffset = zara_svg::ParseNumber(strOffset, 0.0);
        // An offset of 25% becomes 0.25, the same as one written 0.25.
        if (strOffset.Find('%') >= 0)
            dblOffset *= 0.01;
        arStops.Add(CZaraBrushGradientStop(CZaraColor(clr, dblOpacity), dblOffset));
    }
}

CZaraBrushGradientPoint CZaraSVGGradient::ReadPoint(const CZaraXmlElement& element, LPCTSTR lpszX, LPCTSTR lpszY,
                                                    double dblX, double dblY)
{
    BOOL bAbsX = FALSE, bAbsY = FALSE;
    const double x = ReadNumber(element, lpszX, dblX, &bAbsX, TRUE);
    const double y = ReadNumber(element, lpszY, dblY, &bAbsY, TRUE);
    // Both coordinates must be absolute for the point to be; (0, 0) is marked as percentages even
    // when both read as absolute.
    return CZaraBrushGradientPoint(x, y, bAbsX && bAbsY && !(x == 0.0 && y == 0.0));
}

CZaraSVGLinearGradient::CZaraSVGLinearGradient(CZaraSVGBase* pParent, const CZaraXmlElement& element)
    : CZaraSVGGradient(pParent, element)
{
    const CZaraBrushGradientPoint ptStart = ReadPoint(element, _T("x1"), _T("y1"), 0.0, 0.0);
    // Without attributes the line runs from (0, 0) to (100, 0) in percentages, from left to right.
    const CZaraBrushGradientPoint ptEnd = ReadPoint(element, _T("x2"), _T("y2"), 100.0, 0.0);
    m_brGradient.SetLinearGradientStops(m_arStops, ptStart, ptEnd, m_arTransforms, m_nSpreadMethod);
}

CZaraSVGRadialGradient::CZaraSVGRadialGradient(CZaraSVGBase* pParent, const CZaraXmlElement& element)
    : CZaraSVGGradient(pParent, element)
{
    const CZaraBrushGradientPoint ptCenter = ReadPoint(element, _T("cx"), _T("cy"), 50.0, 50.0);
    // A focus without its own values sits on the centre, in the centre's units:
    // (0, 0) is a box corner, not the user-space origin.
    BOOL bAbsFx = ptCenter.bAbsolute, bAbsFy = ptCenter.bAbsolute;
    const double fx = ReadNumber(element, _T("fx"), ptCenter.x, &bAbsFx, TRUE);
    const double fy = ReadNumber(element, _T("fy"), ptCenter.y, &bAbsFy, TRUE);
    const CZaraBrushGradientPoint ptFocus(fx, fy, bAbsFx && bAbsFy);
    BOOL bAbsR = FALSE;
    double r = ReadNumber(element, _T("r"), 50.0, &bAbsR, TRUE);
    // With the centre or focus in percentages, an absolute r would be in other units than they
    // are. Outside user space it is scaled to match: r=1 becomes 100 percent.
    if ((!ptCenter.bAbsolute || !ptFocus.bAbsolute) && bAbsR && !m_bUserSpaceOnUse) {
        r *= 100.0;
        bAbsR = FALSE;
    }
    m_brGradient.SetRadialGradientStops(m_arStops, ptCenter, CZaraBrushGradientPoint(r, r, bAbsR), ptFocus,
                                        m_arTransforms, m_nSpreadMethod);
}

void CZaraSVGGradient::SetColorTheme(COLORREF clrBase, COLORREF clrTheme, BOOL bKeepLightness)
{
    // The brush got its stops at construction, so recolouring m_arStops alone would not change
    // what is painted, and recolouring the brush alone would leave old colours for gradients that
    // copy the stops.
    m_brGradient.AdjustHue(clrBase, clrTheme, bKeepLightness);
    for (INT_PTR i = 0; i < m_arStops.GetSize(); ++i)
        m_arStops[i].color.AdjustHue(clrBase, clrTheme, bKeepLightness);
}

void CZaraSVGGradient::InvertColors()
{
    m_brGradient.MakeInverted();
    for (INT_PTR i = 0; i < m_arStops.GetSize(); ++i)
        m_arStops[i].color.MakeInverted();
}

void CZaraSVGGradient::MakeGray(double dblRatio)
{
    m_brGradient.MakeGray(dblRatio);
    for (INT_PTR i = 0; i < m_arStops.GetSize(); ++i)
        m_arStops[i].color.MakeGray(dblRatio);
}

void CZaraSVGGradient::MakeLighter(double dblRatio)
{
    m_brGradient.MakeLighter(dblRatio);
    for (INT_PTR i = 0; i < m_arStops.GetSize(); ++i)
        m_arStops[i].color.MakeLighter(dblRatio);
}

void CZaraSVGGradient::MakeDarker(double dblRatio)
{
    m_brGradient.MakeDarker(dblRatio);
    for (INT_PTR i = 0; i < m_arStops.GetSize(); ++i)
        m_arStops[i].color.MakeDarker(dblRatio);
}

void CZaraSVGGradient::MakeBlackWhite()
{
    m_brGradient.MakeBlackOrWhite();
    for (INT_PTR i = 0; i < m_arStops.GetSize(); ++i)
        m_arStops[i].color.MakeBlackOrWhite();
}

void CZaraSVGGradient::CopyFrom(const CZaraSVGBase& src)
{
    CZaraSVGBase::CopyFrom(src);
    const CZaraSVGGradient* p = DYNAMIC_DOWNCAST(CZaraSVGGradient, const_cast<CZaraSVGBase*>(&src));
    if (p == NULL)
        return;
    m_brGradient = p->m_brGradient;
    m_arStops.Copy(p->m_arStops);
    // The stops copied above already include any taken by reference, so the copy does not need the
    // pointer and does not depend on how long that gradient lives.
    m_pRefGradient = NULL;
    m_bUserSpaceOnUse = p->m_bUserSpaceOnUse;
    m_nSpreadMethod = p->m_nSpreadMethod;
}

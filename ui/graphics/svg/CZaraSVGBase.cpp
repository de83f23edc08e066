/*
 * Holds what SVG elements share: reading attributes and style rules into fields, and working out
 * the values to draw with. Fields that were not given stay marked as unset, and the effective
 * values are looked for at the element first and then up the parent chain. Style rules known at
 * construction are applied while the attributes are read; ResolveOwnClassStyles handles the others
 * later, ancestors first. For drawing, CZaraSVGPaintContext collects brushes and stroke style; it
 * may change the opacity of brushes that several elements share, and its destructor puts them back
 * before the next element draws.
 */
#include "CZaraSVGBase.h"

#include <cfloat>
#include <algorithm>
#include <cmath>

#include "CZaraSVG.h"
#include "CZaraGeometry.h"
#include "CZaraSVGGradient.h"
#include "CZaraSVGGroup.h"
#include "CZaraSVGMarker.h"
#include "CZaraSVGSymbol.h"
#include "ZaraSvgSyntax.h"

IMPLEMENT_DYNAMIC(CZaraSVGBase, CObject)

namespace {
// Set while a group resolves the brush of a mask: the alpha-mask handling
// of effective brushes is suspended meanwhile.
BOOL g_bResolvingMaskBrush = FALSE;

// One static brush, so that Fill and Stroke can return a reference that stays valid after the
// call.
const CZaraBrush& EmptyBrush()
{
    static const CZaraBrush s_brush;
    return s_brush;
}
}  // namespace

void CZaraSVGBase::SetResolvingMaskBrush(BOOL bSet) { g_bResolvingMaskBrush = bSet; }

CZaraSVGBase::CZaraSVGBase() : m_pParent(NULL) { SetDefaults(); }

CZaraSVGBase::CZaraSVGBase(CZaraSVGBase* pParent, const CZaraXmlElement& element, LPCTSTR lpszTypeName)
    : m_pParent(pParent)
{
    // The defaults must come before the attributes, because several reads pass the current field
    // as their fallback: a missing "stroke-width" has to leave -1 there.
    SetDefaults();
    // Set before the attributes are read, since a class or id rule found there empties the type
    // name again.
    if (lpszTypeName != NULL)
        m_strTypeName = lpszTypeName;
    ReadAttributes(element, FALSE);
}

void CZaraSVGBase::SetDefaults()
{
    // A negative value means "not given" and sends the effective getters to the parent. Zero could
    // not serve for this, because an opacity or width of 0 is a real setting.
    m_dblOpacity = -1.0;
    m_dblStrokeOpacity = -1.0;
    m_dblStrokeWidth = -1.0;
    m_dblFillOpacity = -1.0;
    m_bOwnTextFormat = FALSE;
    m_bVisible = TRUE;
    m_bDisplayed = TRUE;
    m_dblMarkerStartAngle = 0.0;
    m_dblMarkerEndAngle = 0.0;
}

// ---- tree

CZaraSVGBase* CZaraSVGBase::GetRoot()
{
    CZaraSVGBase* p = this;
    while (p->m_pParent != NULL)
        p = p->m_pParent;
    return p;
}

// Counts the parents: 0 for the root, 1 for its children. CreateCopy checks the nesting bound with
// it.
int CZaraSVGBase::GetDepth() const
{
    int n = 0;
    for (const CZaraSVGBase* p = m_pParent; p != NULL; p = p->m_pParent)
        ++n;
    return n;
}

CStringArray* CZaraSVGBase::GetErrorList() { return m_pParent != NULL ? m_pParent->GetErrorList() : NULL; }

BOOL CZaraSVGBase::IsAlphaMaskPass() const { return m_pParent != NULL ? m_pParent->IsAlphaMaskPass() : FALSE; }

void CZaraSVGBase::AddError(const CString& strMessage)
{
    CStringArray* pErrors = GetErrorList();
    if (pErrors != NULL)
        pErrors->Add(strMessage);
}

// An empty id matches nothing; otherwise a missing reference would find the first element that has
// no id.
CZaraSVGBase* CZaraSVGBase::FindById(const CString& strId, BOOL)
{
    return !strId.IsEmpty() && strId == m_strId ? this : NULL;
}

// The request climbs until a class that overrides this method answers it. If none does, the value
// becomes 0, so a bare percentage is not taken for a length.
BOOL CZaraSVGBase::ResolvePercent(double& dblValue, BOOL bHorz, BOOL bSize)
{
    if (m_pParent != NULL)
        return m_pParent->ResolvePercent(dblValue, bHorz, bSize);
    dblValue = 0.0;
    return FALSE;
}

CZaraSVGBase* CZaraSVGBase::CreateCopy(CZaraSVGBase* pNewParent)
{
    // A copy counts as a loaded element of the tree it joins, so repeated references cannot grow a
    // document past its bounds. Under a parent at depth 3 the copy is counted at depth 4. NULL
    // comes back once the root refuses, and callers must expect it.
    CZaraSVG* pRoot = DYNAMIC_DOWNCAST(CZaraSVG, pNewParent != NULL ? pNewParent->GetRoot() : GetRoot());
    const int nDepth = pNewParent != NULL ? pNewParent->GetDepth() + 1 : 0;
    if (pRoot != NULL && !pRoot->CountLoadedElement(nDepth))
        return NULL;

    CRuntimeClass* pClass = GetRuntimeClass();
    // A used symbol is drawn: its copy is a plain view box.
    if (pClass == RUNTIME_CLASS(CZaraSVGSymbol))
        pClass = RUNTIME_CLASS(CZaraSVGViewBox);
    // CreateObject gives NULL for a class that is not declared for dynamic creation. The new
    // object belongs to the caller, except on the failing path below, which deletes it.
    CObject* pObject = pClass->CreateObject();
    if (pObject == NULL)
        return NULL;
    CZaraSVGBase* pCopy = DYNAMIC_DOWNCAST(CZaraSVGBase, pObject);
    if (pCopy == NULL) {
        delete pObject;
        return NULL;
    }
    // The parent is in place while CopyFrom runs, so that anything there that looks upwards
    // reaches the new tree and not the old one.
    pCopy->m_pParent = pNewParent;
    pCopy->CopyFrom(*this);
    pCopy->m_pParent = pNewParent;
    return pCopy;
}

void CZaraSVGBase::CopyFrom(const CZaraSVGBase& src)
{
    // The class and type names go along, so that style rules can still be resolved on the copy.
    // The parent link is not copied, since it belongs to the place in the tree.
    m_strId = src.m_strId;
    m_strClass = src.m_strClass;
    m_strTypeName = src.m_strTypeName;
    m_dblOpacity = src.m_dblOpacity;
    m_dblStrokeOpacity = src.m_dblStrokeOpacity;
    m_brStroke = src.m_brStroke;
    m_brStrokeMask = src.m_brStrokeMask;
    m_dblStrokeWidth = src.m_dblStrokeWidth;
    m_StrokeStyle = src.m_StrokeStyle;
    m_dblFillOpacity = src.m_dblFillOpacity;
    m_brFill = src.m_brFill;
    m_strFillRule = src.m_strFillRule;
    m_brFillMask = src.m_brFillMask;
    m_brColor = src.m_brColor;
    m_ptLocation = src.m_ptLocation;
    m_TextFormat = src.m_TextFormat;
    m_bOwnTextFormat = src.m_bOwnTextFormat;
    m_bVisible = src.m_bVisible;
    m_bDisplayed = src.m_bDisplayed;
    // Append adds to what is there, so the list is emptied first.
    m_arTransforms.RemoveAll();
    m_arTransforms.Append(src.m_arTransforms);
    m_strClipPathId = src.m_strClipPathId;
    m_strMaskId = src.m_strMaskId;
    m_strMarkerStartId = src.m_strMarkerStartId;
    m_ptMarkerStart = src.m_ptMarkerStart;
    m_dblMarkerStartAngle = src.m_dblMarkerStartAngle;
    m_strMarkerEndId = src.m_strMarkerEndId;
    m_ptMarkerEnd = src.m_ptMarkerEnd;
    m_dblMarkerEndAngle = src.m_dblMarkerEndAngle;
}

// ---- attributes

void CZaraSVGBase::ReadAttributes(const CZaraXmlElement& element, BOOL bAppendTransforms)
{
    m_strId = element.GetAttribute(_T("id"));
    const CString strClass = element.GetAttribute(_T("class"));
    // The selector is stored with its sign: class "a b" becomes ".a b", which
    // ResolveOwnClassStyles later splits into words. The id takes the place of the class only if
    // no class is given.
    if (!strClass.IsEmpty())
        m_strClass = _T(".") + strClass;
    else if (!m_strId.IsEmpty())
        m_strClass = _T("#") + m_strId;
    // A rule that is already known is applied now, ahead of the attributes below. Both names are
    // then emptied, so that ResolveOwnClassStyles finds nothing to look up and does not apply the
    // same rule again over those attributes.
    if (!m_strClass.IsEmpty()) {
        CZaraSVGStyle style;
        if (GetRoot()->LookupStyle(m_strClass, style)) {
            ApplyStyle(style);
            m_strClass.Empty();
            m_strTypeName.Empty();
        }
    }

    zara_svg::ParsePaint(element.GetAttribute(_T("stroke")), m_brStroke);
    zara_svg::ParsePaint(element.GetAttribute(_T("fill")), m_brFill);
    zara_svg::ParsePaint(element.GetAttribute(_T("color")), m_brColor);

    m_strFillRule = element.GetAttribute(_T("fill-rule"));
    // Emptying the value is what makes it inherited: GetEffectiveFillRule passes over empty
    // strings and goes on to the parent.
    if (m_strFillRule == _T("inherit"))
        m_strFillRule.Empty();
    m_strMarkerStartId = zara_svg::ExtractUrlId(element.GetAttribute(_T("marker-start")));
    m_strMarkerEndId = zara_svg::ExtractUrlId(element.GetAttribute(_T("marker-end")));

    // Plain numbers: "inherit" reads as 0, "50%" as 50. Opacities are held
    // to [0, 1] as read: -1 means unset.
    m_dblStrokeWidth = ReadNumber(element, _T("stroke-width"), m_dblStrokeWidth);
    m_dblOpacity = zara_svg::ParseOpacity(element.GetAttribute(_T("opacity")), m_dblOpacity);
    m_dblFillOpacity = zara_svg::ParseOpacity(element.GetAttribute(_T("fill-opacity")), m_dblFillOpacity);
    m_dblStrokeOpacity = zara_svg::ParseOpacity(element.GetAttribute(_T("stroke-opacity")), m_dblStrokeOpacity);
    m_bVisible = element.GetAttribute(_T("visibility")) != _T("hidden");
    m_bDisplayed = zara_svg::TrimBlanks(element.GetAttribute(_T("display"))) != _T("none");

    ReadStyleAttribute(element);
    ReadTransform(element, _T("transform"), bAppendTransforms);
    ReadStrokeAttributes(element);

    for (int i = 0; i < 2; ++i) {
        CString str = element.GetAttribute(i == 0 ? _T("clip-path") : _T("mask"));
        if (str.IsEmpty())
            continue;
        // Blanks inside the reference would end up in the id, so "url( #a )" is first made into
        // "url(#a)".
        str.Remove(' ');
        str.Remove('\t');
        str.Remove('\r');
        str.Remove('\n');
        (i == 0 ? m_strClipPathId : m_strMaskId) = zara_svg::ExtractUrlId(str);
    }
    ReadFontAttributes(element);
}

double CZaraSVGBase::ReadNumber(const CZaraXmlElement& element, LPCTSTR lpszName, double dblDefault,
                                BOOL* pbAbsolute, BOOL bFractionIsPercent)
{
    const CString str = element.GetAttribute(lpszName);
    double value = zara_svg::ParseNumber(str, dblDefault);
    // The flag is written only when the attribute is present, so the caller has to give it a
    // starting value.
    if (pbAbsolute != NULL && !str.IsEmpty()) {
        *pbAbsolute = str.Find('%') < 0;
        // With this option a plain number above 0 and up to 1 is a fraction of the whole: "0.25"
        // returns 25 with the flag FALSE, just like "25%". A plain "2" stays 2 and absolute.
        if (bFractionIsPercent && *pbAbsolute && value > 0.0 && value <= 1.0) {
            *pbAbsolute = FALSE;
            value *= 100.0;
        }
    }
    return value;
}

double CZaraSVGBase::ReadLength(const CZaraXmlElement& element, LPCTSTR lpszName, BOOL bHorz, BOOL bSize,
                                double dblDefault)
{
    const CString str = element.GetAttribute(lpszName);
    double value = zara_svg::ParseNumber(str, dblDefault);
    // A percentage of 0 is 0 whatever it refers to, so no ancestor is asked. For other values
    // ResolvePercent replaces the number in place.
    if (str.Find('%') >= 0 && value != 0.0)
        ResolvePercent(value, bHorz, bSize);
    return value;
}

BOOL CZaraSVGBase::ReadTransform(const CZaraXmlElement& element, LPCTSTR lpszName, BOOL bAppend)
{
    // Without bAppend the old list goes even if the attribute is missing, so FALSE can also mean
    // that the element now has no transforms. With bAppend new entries follow those already held.
    if (!bAppend)
        m_arTransforms.RemoveAll();
    const CString str = element.GetAttribute(lpszName);
    if (str.IsEmpty())
        return FALSE;
    zara_svg::ParseTransformList(str, m_arTransforms);
    return TRUE;
}

BOOL CZaraSVGBase::ReadStrokeAttributes(const CZaraXmlElement& element)
{
    m_StrokeStyle.Destroy();
    for (int nProperty : {CZaraSVGStyle::STROKE_LINECAP, CZaraSVGStyle::STROKE_LINEJOIN, CZaraSVGStyle::STROKE_DASHARRAY,
                          CZaraSVGStyle::STROKE_DASHOFFSET})
        SetStrokeProperty(nProperty, element.GetAttribute(CZaraSVGStyle::GetPropertyName(nProperty)));
    return m_StrokeStyle != CZaraStrokeStyle();
}

void CZaraSVGBase::SetStrokeProperty(int nProperty, const CString& strValue)
{
    CString str = strValue;
    str.Trim();
    // An empty value leaves the stroke style as it is, which lets ApplyStyle hand over properties
    // without first testing whether they were given.
    if (str.IsEmpty())
        return;
    switch (nProperty) {
    case CZaraSVGStyle::STROKE_LINECAP: zara_svg::ParseLineCap(str, m_StrokeStyle); break;
    case CZaraSVGStyle::STROKE_LINEJOIN: zara_svg::ParseLineJoin(str, m_StrokeStyle); break;
    case CZaraSVGStyle::STROKE_DASHARRAY: zara_svg::ParseDashArray(str, m_StrokeStyle); break;
    case CZaraSVGStyle::STROKE_DASHOFFSET: zara_svg::ParseDashOffset(str, m_StrokeStyle); break;
    default: break;
    }
}

BOOL CZaraSVGBase::ReadFontAttributes(const CZaraXmlElement& element)
{
    static const int s_props[] = {CZaraSVGStyle::FONT_FAMILY, CZaraSVGStyle::FONT_SIZE, CZaraSVGStyle::TEXT_ANCHOR,
                                  CZaraSVGStyle::FONT_WEIGHT, CZaraSVGStyle::FONT_STYLE,
                                  CZaraSVGStyle::TEXT_DECORATION};
    // The attributes go through a temporary style, so that ApplyStyle is the one place that reads
    // font values. Its other entries stay empty and therefore change nothing.
    CZaraSVGStyle style;
    for (int nProp : s_props)
        style.m_arValues[nProp] = element.GetAttribute(CZaraSVGStyle::GetPropertyName(nProp));
    ApplyStyle(style);
    return m_bOwnTextFormat && !m_TextFormat.GetFontFamily().IsEmpty() && m_TextFormat.GetFontSize() != 0.0f;
}

BOOL CZaraSVGBase::ReadStyleAttribute(const CZaraXmlElement& element, LPCTSTR lpszName)
{
    return ApplyStyleText(element.GetAttribute(lpszName));
}

// ---- styles

BOOL CZaraSVGBase::ApplyStyleText(const CString& strDeclarations)
{
    if (strDeclarations.IsEmpty())
        return FALSE;
    CZaraSVGStyle style;
    style.Parse(strDeclarations);
    ApplyStyle(style);
    return TRUE;
}

void CZaraSVGBase::ApplyStyle(CZaraSVGStyle style)
{
    // Only properties with a value are written, so rules can be applied one after another: a later
    // one replaces what it names and keeps the rest.
    const CString* v = style.m_arValues;
    auto given = [&](int n) { return !v[n].IsEmpty(); };
    auto urlId = [](CString str) {
        str.Remove(' ');
        str.Remove('\t');
        str.Remove('\r');
        str.Remove('\n');
        return zara_svg::ExtractUrlId(str);
    };
    if (given(CZaraSVGStyle::FILL))
        zara_svg::ParsePaint(v[CZaraSVGStyle::FILL], m_brFill);
    if (given(CZaraSVGStyle::FILL_RULE))
        m_strFillRule = v[CZaraSVGStyle::FILL_RULE];
    if (given(CZaraSVGStyle::OPACITY))
        m_dblOpacity = zara_svg::ParseOpacity(v[CZaraSVGStyle::OPACITY], 0.0);
    if (given(CZaraSVGStyle::FILL_OPACITY))
        m_dblFillOpacity = zara_svg::ParseOpacity(v[CZaraSVGStyle::FILL_OPACITY], 0.0);
    if (given(CZaraSVGStyle::STROKE))
        zara_svg::ParsePaint(v[CZaraSVGStyle::STROKE], m_brStroke);
    if (given(CZaraSVGStyle::STROKE_WIDTH))
        m_dblStrokeWidth = zara_svg::ParseNumber(v[CZaraSVGStyle::STROKE_WIDTH], 0.0);
    SetStrokeProperty(CZaraSVGStyle::STROKE_DASHARRAY, v[CZaraSVGStyle::STROKE_DASHARRAY]);
    SetStrokeProperty(CZaraSVGStyle::STROKE_DASHOFFSET, v[CZaraSVGStyle::STROKE_DASHOFFSET]);
    if (given(CZaraSVGStyle::STROKE_OPACITY))
        m_dblStrokeOpacity = zara_svg::ParseOpacity(v[CZaraSVGStyle::STROKE_OPACITY], 0.0);
    SetStrokeProperty(CZaraSVGStyle::STROKE_LINECAP, v[CZaraSVGStyle::STROKE_LINECAP]);
    SetStrokeProperty(CZaraSVGStyle::STROKE_LINEJOIN, v[CZaraSVGStyle::STROKE_LINEJOIN]);
    if (given(CZaraSVGStyle::CLIP_PATH))
        m_strClipPathId = urlId(v[CZaraSVGStyle::CLIP_PATH]);
    if (given(CZaraSVGStyle::MASK))
        m_strMaskId = urlId(v[CZaraSVGStyle::MASK]);
    // The loop relies on the font properties having consecutive numbers from FONT_FAMILY to
    // TEXT_ANCHOR. The default branch stands for TEXT_ANCHOR, so a property added inside this
    // range needs a case of its own.
    for (int n = CZaraSVGStyle::FONT_FAMILY; n <= CZaraSVGStyle::TEXT_ANCHOR; ++n) {
        if (!given(n))
            continue;
        // The inherited font is copied before one part of it is changed. An element that gives
        // just a size of 20 thus keeps the family, weight and style of its parent.
        EnsureOwnTextFormat();
        switch (n) {
        case CZaraSVGStyle::FONT_FAMILY:
            m_TextFormat.SetFontFamily(v[n]);
            break;
        case CZaraSVGStyle::FONT_SIZE:
            m_TextFormat.SetFontSize((float)zara_svg::ParseNumber(v[n], 0.0));
            break;
        case CZaraSVGStyle::FONT_WEIGHT:
            zara_svg::ParseFontWeight(v[n], m_TextFormat);
            break;
        case CZaraSVGStyle::FONT_STYLE:
            zara_svg::ParseFontStyle(v[n], m_TextFormat);
            break;
        case CZaraSVGStyle::TEXT_DECORATION:
            zara_svg::ParseTextDecoration(v[n], m_TextFormat);
            break;
        default:
            zara_svg::ParseTextAnchor(v[n], m_TextFormat);
            break;
        }
    }
    if (given(CZaraSVGStyle::VISIBILITY))
        m_bVisible = v[CZaraSVGStyle::VISIBILITY] != _T("hidden");
    if (given(CZaraSVGStyle::DISPLAY))
        m_bDisplayed = zara_svg::TrimBlanks(v[CZaraSVGStyle::DISPLAY]) != _T("none");
    if (given(CZaraSVGStyle::MARKER_START))
        m_strMarkerStartId = zara_svg::ExtractUrlId(v[CZaraSVGStyle::MARKER_START]);
    if (given(CZaraSVGStyle::MARKER_END))
        m_strMarkerEndId = zara_svg::ExtractUrlId(v[CZaraSVGStyle::MARKER_END]);
}

void CZaraSVGBase::ResolveClassStyles() { ResolveOwnClassStyles(); }

void CZaraSVGBase::ResolveOwnClassStyles()
{
    // Ancestors go first because EnsureOwnTextFormat takes a copy of the parent's font. If a child
    // were resolved before its parent, that copy would lack what the parent's rule sets.
    if (m_pParent != NULL)
        m_pParent->ResolveOwnClassStyles();
    CZaraSVGBase* pRoot = GetRoot();
    BOOL bFound = FALSE;
    const CString strClass = zara_svg::TrimBlanks(m_strClass);
    if (!strClass.IsEmpty()) {
        CStringArray arWords;
        zara_svg::Tokenize(strClass, arWords, NULL);
        for (INT_PTR i = 0; i < arWords.GetSize(); ++i) {
            // The first word already has its "." or "#" from ReadAttributes, while the others
            // still need the dot: ".a b" is looked up as ".a" and then ".b". Where both set a
            // property, the later word wins.
            const CString strSelector = i == 0 ? arWords[i] : _T(".") + arWords[i];
            CZaraSVGStyle style;
            if (pRoot->LookupStyle(strSelector, style)) {
                ApplyStyle(style);
                bFound = TRUE;
            }
        }
    }
    // A rule for the type name is a fallback, used when no class or id rule was found.
    if (!bFound && !m_strTypeName.IsEmpty()) {
        CZaraSVGStyle style;
        if (pRoot->LookupStyle(m_strTypeName, style))
            ApplyStyle(style);
    }
}

// ---- colour operations

void CZaraSVGBase::SetColorTheme(COLORREF clrBase, COLORREF clrTheme, BOOL bKeepLightness)
{
    m_brStroke.AdjustHue(clrBase, clrTheme, bKeepLightness);
    // An unset fill has no colour whose hue could be moved. When the base colour is black, it is
    // made an explicit black first; a fill of "none" is left alone.
    if (m_brFill.IsUnset() && !m_brFill.m_bNone && clrBase == 0)
        m_brFill.SetColor(CZaraColor(0.0, 0.0, 0.0, 1.0), 1.0);
    m_brFill.AdjustHue(clrBase, clrTheme, bKeepLightness);
    m_brColor.AdjustHue(clrBase, clrTheme, bKeepLightness);
}

void CZaraSVGBase::InvertColors()
{
    // Changes the brushes held here, not the effective ones. An inherited colour belongs to an
    // ancestor and would otherwise be inverted once for each element that uses it. The colour
    // methods below work the same way.
    for (CZaraSVGBrush* p : {&m_brStroke, &m_brFill, &m_brColor})
        p->MakeInverted();
}

void CZaraSVGBase::MakeGray(double dblRatio)
{
    for (CZaraSVGBrush* p : {&m_brStroke, &m_brFill, &m_brColor})
        p->MakeGray(dblRatio);
}

void CZaraSVGBase::MakeLighter(double dblRatio)
{
    for (CZaraSVGBrush* p : {&m_brStroke, &m_brFill, &m_brColor})
        p->MakeLighter(dblRatio);
}

void CZaraSVGBase::MakeDarker(double dblRatio)
{
    for (CZaraSVGBrush* p : {&m_brStroke, &m_brFill, &m_brColor})
        p->MakeDarker(dblRatio);
}

void CZaraSVGBase::MakeBlackWhite()
{
    for (CZaraSVGBrush* p : {&m_brStroke, &m_brFill, &m_brColor})
        p->MakeBlackOrWhite();
}

// ---- effective values

CZaraSVGBrush* CZaraSVGBase::ResolvePaint(BOOL bFill)
{
    // The element's own paint comes first, then its currentColor, then the ancestors from the
    // nearest up. The result is never null and stays owned by the element that holds it; if
    // nothing is found, it is this element's own unset brush.
    CZaraSVGBrush* pBrush = bFill ? &m_brFill : &m_brStroke;
    if (!pBrush->IsUnset() || pBrush->m_bNone)
        return pBrush;
    if (pBrush->m_bCurrentColor)
        return FindColor(pBrush);
    // An ancestor whose currentColor finds no colour answers nothing, and
    // the one above it is asked next.
    for (CZaraSVGBase* pUp = m_pParent; pUp != NULL; pUp = pUp->m_pParent) {
        CZaraSVGBrush* pUpBrush = bFill ? &pUp->m_brFill : &pUp->m_brStroke;
        if (!pUpBrush->IsUnset() || pUpBrush->m_bNone)
            return pUpBrush;
        // currentColor is resolved from the ancestor that names it, not from this element. If a
        // group has fill "currentColor" and color red, a child with color blue and no fill of its
        // own is filled red.
        if (pUpBrush->m_bCurrentColor) {
            CZaraSVGBrush* pColor = pUp->FindColor(pUpBrush);
            // FindColor returns its argument when no colour is found, so getting the same pointer
            // back means the search goes on.
            if (pColor != pUpBrush)
                return pColor;
        }
    }
    return pBrush;
}

CZaraSVGBrush* CZaraSVGBase::FindColor(CZaraSVGBrush* pNotFound)
{
    for (CZaraSVGBase* p = this; p != NULL; p = p->m_pParent)
        if (!p->m_brColor.IsUnset())
            return &p->m_brColor;
    return pNotFound;
}

CZaraSVGBrush* CZaraSVGBase::GetEffectiveBrush(BOOL bFill, BOOL bUseDefault)
{
    // The ancestors are asked without side effects: only the brush found
    // takes this element's opacity.
    CZaraSVGBrush* pBrush = ResolvePaint(bFill);
    // Reached with an unset brush only if no ancestor gives a fill either. A stroke has no
    // default, and neither has a currentColor that found no colour. The default is written into
    // this element's own brush, so an ancestor's brush is not changed.
    if (pBrush->IsUnset() && !pBrush->m_bNone && !pBrush->m_bCurrentColor && bFill && bUseDefault) {
        CZaraSVG* pRoot = DYNAMIC_DOWNCAST(CZaraSVG, GetRoot());
        m_brFill.SetColor(pRoot != NULL ? pRoot->m_clrDefaultFill : CZaraColor(0.0, 0.0, 0.0, 1.0), 1.0);
        pBrush = &m_brFill;
    }
    // The gradient's brush is the same object for each element that refers to it, so an opacity
    // set on it below must be undone after drawing. If the id leads to no gradient, the referring
    // brush is kept.
    if (!pBrush->m_strRefId.IsEmpty()) {
        CZaraSVGGradient* pGradient = DYNAMIC_DOWNCAST(CZaraSVGGradient, GetRoot()->FindById(pBrush->m_strRefId, TRUE));
        if (pGradient != NULL)
            pBrush = &pGradient->m_brGradient;
    }
    if (pBrush->m_bNone)
        return pBrush;

    const double dblOpacity = bFill ? GetEffectiveFillOpacity() : GetEffectiveStrokeOpacity();
    if (IsAlphaMaskPass() && !g_bResolvingMaskBrush) {
        // The mask brush is a copy held by this element, so turning it into an opacity mask leaves
        // the possibly shared original unchanged, and there is nothing to restore.
        CZaraSVGBrush& mask = bFill ? m_brFillMask : m_brStrokeMask;
        mask = *pBrush;
        if (!mask.IsEmpty())
            mask.ConvertToOpacityMask(dblOpacity);
        return &mask;
    }
    // The old opacity is recorded only when it changes, and a record of 0 or more tells the paint
    // context to restore it. A brush at 1 under a fill opacity of 0.5 records 1 and is set to 0.5.
    // There is room for one record, so another opacity may be asked of the same brush only after
    // it is restored or the record is saved, as the paint context does.
    if (dblOpacity >= 0.0 && pBrush->GetOpacity() != dblOpacity && !pBrush->IsEmpty()) {
        pBrush->m_dblAppliedOpacity = pBrush->GetOpacity();
        pBrush->SetOpacity(dblOpacity);
    }
    return pBrush;
}

double CZaraSVGBase::Opacity(double dblOwn, double dblOpacity)
{
    // Both set: their product, so "opacity: 0" hides whatever the fill
    // opacity says.
    if (dblOwn >= 0.0 && dblOpacity >= 0.0)
        return dblOwn * dblOpacity;
    // At most one of the two is set here. If neither is, the result is negative, which tells the
    // callers to ask the parent.
    return dblOwn < 0.0 ? dblOpacity : dblOwn;
}

double CZaraSVGBase::GetEffectiveFillOpacity() const
{
    // The search ends at the first element that sets either value, and those above it are not
    // multiplied in. Own values of 0.5 and 0.4 give 0.2; an element with neither takes its
    // parent's result. The stroke version follows the same path.
    const double d = Opacity(m_dblFillOpacity, m_dblOpacity);
    return d < 0.0 && m_pParent != NULL ? m_pParent->GetEffectiveFillOpacity() : d;
}

double CZaraSVGBase::GetEffectiveStrokeOpacity() const
{
    const double d = Opacity(m_dblStrokeOpacity, m_dblOpacity);
    return d < 0.0 && m_pParent != NULL ? m_pParent->GetEffectiveStrokeOpacity() : d;
}

double CZaraSVGBase::GetEffectiveStrokeWidth(BOOL bDefaultOne) const
{
    // A width of 0 counts as given and ends the search. When no element sets one, bDefaultOne
    // chooses between 1 and the negative "unset" value.
    if (m_dblStrokeWidth >= 0.0)
        return m_dblStrokeWidth;
    if (m_pParent != NULL)
        return m_pParent->GetEffectiveStrokeWidth(bDefaultOne);
    return bDefaultOne ? 1.0 : m_dblStrokeWidth;
}

CZaraStrokeStyle* CZaraSVGBase::FindStrokeStyle()
{
    // The style goes whole: the nearest element that sets any part of it
    // gives all of it.
    const CZaraStrokeStyle styleDefault;
    for (CZaraSVGBase* p = this; p != NULL; p = p->m_pParent)
        if (p->m_StrokeStyle != styleDefault)
            return &p->m_StrokeStyle;
    return NULL;
}

// When bCreated comes back TRUE, the style is a new object that the caller must delete. Otherwise
// it is NULL or points into the tree and must not be deleted.
CZaraStrokeStyle* CZaraSVGBase::GetEffectiveStrokeStyle(double dblWidth, BOOL& bCreated)
{
    bCreated = FALSE;
    CZaraStrokeStyle* pFound = FindStrokeStyle();
    if (pFound != NULL && pFound->GetDashStyle() == CZaraStrokeStyle::DASH_CUSTOM &&
        !zara_svg::IsDrawableDashPattern(pFound->GetCustomDashes())) {
        // An empty, negative or all-zero pattern would stall or fail a pen:
        // the line is drawn solid.
        CZaraStrokeStyle* pSolid = new CZaraStrokeStyle(*pFound);
        bCreated = TRUE;
        pSolid->SetCustomDashes(CZaraDashArray());
        pSolid->SetDashStyle(CZaraStrokeStyle::DASH_SOLID, pFound->GetDashOffset());
        return pSolid;
    }
    // Widths up to 1 take the style as it stands. This also keeps a width of 0 away from the
    // divisions below.
    if (pFound == NULL || dblWidth <= 1.0 ||
        (pFound->GetCustomDashes().IsEmpty() && pFound->GetDashOffset() == 0.0f))
        return pFound;
    // Dashes are in user units; the managers take them in line widths.
    CZaraStrokeStyle* pStyle = new CZaraStrokeStyle(*pFound);
    bCreated = TRUE;
    if (!pFound->GetCustomDashes().IsEmpty()) {
        CZaraDashArray dashes;
        dashes.Copy(pFound->GetCustomDashes());
        // At a line width of 2, dashes of 10 and 5 become 5 and 2.5, and an offset of 4 becomes 2.
        // The division is done on a copy, because the original may serve elements with other
        // widths.
        for (INT_PTR i = 0; i < dashes.GetSize(); ++i)
            dashes[i] = (float)(dashes[i] / dblWidth);
        pStyle->SetCustomDashes(dashes);
    }
    pStyle->SetDashOffset((float)(pFound->GetDashOffset() / dblWidth));
    return pStyle;
}

CString CZaraSVGBase::GetEffectiveFillRule() const
{
    for (const CZaraSVGBase* p = this; p != NULL; p = p->m_pParent)
        if (!p->m_strFillRule.IsEmpty())
            return p->m_strFillRule;
    return CString();
}

const CZaraTextFormat& CZaraSVGBase::GetEffectiveTextFormat()
{
    // A format counts only with both a family and a size; one that lacks either is passed over in
    // favour of the parent's.
    if (!m_TextFormat.GetFontFamily().IsEmpty() && m_TextFormat.GetFontSize() != 0.0f)
        return m_TextFormat;
    if (m_pParent != NULL)
        return m_pParent->GetEffectiveTextFormat();
    // At the top of the chain the document supplies its default font. A tree without a CZaraSVG at
    // its top has none, so the incomplete format is returned.
    CZaraSVG* pRoot = DYNAMIC_DOWNCAST(CZaraSVG, this);
    if (pRoot != NULL)
        return pRoot->GetDefaultTextFormat();
    return m_TextFormat;
}

void CZaraSVGBase::EnsureOwnTextFormat()
{
    // The copy is made once. A second one could replace values set here since: after a size of 0,
    // for instance, the effective format is the parent's again.
    if (m_bOwnTextFormat)
        return;
    m_TextFormat = GetEffectiveTextFormat();
    m_bOwnTextFormat = TRUE;
}

BOOL CZaraSVGBase::PushTransforms(CZaraGraphicsManager* pGM)
{
    // TRUE means that a transform was pushed and the caller has to pop it; after FALSE there must
    // be no pop.
    if (m_arTransforms.IsEmpty() || pGM == NULL)
        return FALSE;
    pGM->PushTransform();
    for (INT_PTR i = 0; i < m_arTransforms.GetSize(); ++i) {
        const CZaraTransformMatrix& m = m_arTransforms[i];
        const CZaraPoint& c = m.center;
        // A centre at the origin or with both coordinates at either DBL_MAX limit needs no
        // translations around the matrix.
        const BOOL bCenter = !(c.x == -DBL_MAX && c.y == -DBL_MAX) && !(c.x == DBL_MAX && c.y == DBL_MAX) &&
                             !(c.x == 0.0 && c.y == 0.0);
        CZaraTransformMatrices one;
        if (bCenter) {
            CZaraTransformMatrix t;
            t.SetTranslate(c.x, c.y);
            one.Add(t);
            pGM->SetMatrixTransform(one);
            one.RemoveAll();
        }
        // A transform about a centre is sent as three steps: move to the centre, the matrix, move
        // back. For a rotation about (10, 20) these are a translation by (10, 20), the rotation
        // and a translation by (-10, -20), so that point stays where it is. The centre is cleared
        // in the copy because the translations already account for it.
        CZaraTransformMatrix own = m;
        own.center = CZaraPoint();
        one.Add(own);
        pGM->SetMatrixTransform(one);
        if (bCenter) {
            one.RemoveAll();
            CZaraTransformMatrix t;
            t.SetTranslate(-c.x, -c.y);
            one.Add(t);
            pGM->SetMatrixTransform(one);
        }
    }
    return TRUE;
}

BOOL CZaraSVGBase::DrawMarkers(CZaraGraphicsManager* pGM)
{
    BOOL bDrawn = FALSE;
    // Markers are looked up by id from the root at each call. An id that is unknown or names
    // another kind of element is skipped, and the result is TRUE if at least one marker was found.
    // Positions and angles have to be set beforehand.
    CZaraSVGBase* pRoot = GetRoot();
    if (!m_strMarkerStartId.IsEmpty()) {
        CZaraSVGMarker* pMarker = DYNAMIC_DOWNCAST(CZaraSVGMarker, pRoot->FindById(m_strMarkerStartId, FALSE));
        if (pMarker != NULL) {
            pMarker->DrawAt(pGM, m_ptMarkerStart, m_dblMarkerStartAngle);
            bDrawn = TRUE;
        }
    }
    if (!m_strMarkerEndId.IsEmpty()) {
        CZaraSVGMarker* pMarker = DYNAMIC_DOWNCAST(CZaraSVGMarker, pRoot->FindById(m_strMarkerEndId, FALSE));
        if (pMarker != NULL) {
            pMarker->DrawAt(pGM, m_ptMarkerEnd, m_dblMarkerEndAngle);
            bDrawn = TRUE;
        }
    }
    return bDrawn;
}

CZaraRect CZaraSVGBase::GetCachedPointsBounds(CZaraRect& rectCache)
{
    // A rectangle of four zeros means "not computed yet", so whoever owns the cache must zero it
    // when the geometry changes. Bounds that really are all zero are computed again at each call.
    if (rectCache.left == 0.0 && rectCache.top == 0.0 && rectCache.right == 0.0 && rectCache.bottom == 0.0)
        rectCache = GetPointsBounds();
    return rectCache;
}

CZaraRect CZaraSVGBase::GetPointsBounds()
{
    CZaraGeometry* pGeometry = GetGeometry();
    if (pGeometry == NULL)
        return CZaraRect();
    CZaraPolygonPoints arPoints;
    CZaraPolygonCounts arCounts;
    pGeometry->GetPolygonPoints(arPoints, arCounts);
    if (arPoints.GetSize() == 0)
        return CZaraRect();
    // Starts from the first point, not from 0, or a shape away from the origin would get bounds
    // that reach back to it. Points (10, 20) and (30, 5) give left 10, top 5, right 30, bottom 20.
    // The coordinates are whole numbers, and so are the bounds.
    LONG l = arPoints[0].x, t = arPoints[0].y, r = l, b = t;
    for (INT_PTR i = 1; i < arPoints.GetSize(); ++i) {
        l = std::min(l, arPoints[i].x);
        r = std::max(r, arPoints[i].x);
        t = std::min(t, arPoints[i].y);
        b = std::max(b, arPoints[i].y);
    }
    return CZaraRect(l, t, r, b);
}

// ---- paint context

CZaraSVGPaintContext::CZaraSVGPaintContext(CZaraSVGBase* pElement)
    : m_pFillBrush(pElement->GetEffectiveBrush(TRUE, TRUE)), m_pStrokeBrush(NULL)
{
    // Saved before the stroke is resolved, because that call may change the same brush. Take a
    // shared gradient at opacity 1 with fill 0.5 and stroke 0.2: the first call records 1 and sets
    // 0.5, the second records 0.5 and sets 0.2. The stroke's copy keeps 0.2, the gradient goes
    // back to 0.5 with 1 on record, and the destructor restores 1.
    const double dblFillOpacity = m_pFillBrush->GetOpacity();
    const double dblFillRecorded = m_pFillBrush->m_dblAppliedOpacity;
    m_pStrokeBrush = pElement->GetEffectiveBrush(FALSE, TRUE);
    if (m_pStrokeBrush == m_pFillBrush) {
        // Fill and stroke share one brush (one gradient, or both the current
        // colour): the stroke draws with a copy at its own opacity, and the
        // shared brush keeps the fill's and what it had before.
        m_brSharedStroke = *m_pStrokeBrush;
        m_brSharedStroke.SetOpacity(m_pStrokeBrush->GetOpacity());
        m_pFillBrush->SetOpacity(dblFillOpacity);
        m_pFillBrush->m_dblAppliedOpacity = dblFillRecorded;
        m_pStrokeBrush = &m_brSharedStroke;
    }
    m_dblStrokeWidth = pElement->GetEffectiveStrokeWidth(TRUE);
    m_pStrokeStyle = pElement->GetEffectiveStrokeStyle(m_dblStrokeWidth, m_bOwnStrokeStyle);
}

CZaraSVGPaintContext::~CZaraSVGPaintContext()
{
    // The flag was set by GetEffectiveStrokeStyle; without it the style belongs to an element of
    // the tree.
    if (m_bOwnStrokeStyle)
        delete m_pStrokeStyle;
    CZaraSVGBrush* brushes[2] = {m_pFillBrush, m_pStrokeBrush};
    for (CZaraSVGBrush* p : brushes)
        if (p != NULL && p->m_dblAppliedOpacity >= 0.0) {
            p->SetOpacity(p->m_dblAppliedOpacity);
            // Clearing the record keeps a later context, which may not change the opacity at all,
            // from restoring an outdated value.
            p->m_dblAppliedOpacity = -1.0;
        }
}

const CZaraBrush& CZaraSVGPaintContext::Fill() const
{
    // The reference may point to a brush in the tree whose opacity is set for this drawing, so it
    // should be used only while the context exists.
    return m_pFillBrush != NULL && !m_pFillBrush->m_bNone ? *m_pFillBrush : EmptyBrush();
}

// A stroke of opacity 0 draws nothing, also on back ends whose outlines know
// no opacity (GDI's pens).
const CZaraBrush& CZaraSVGPaintContext::Stroke() const
{
    return m_pStrokeBrush != NULL && !m_pStrokeBrush->m_bNone && m_pStrokeBrush->GetOpacity() != 0.0
               ? *m_pStrokeBrush
               : EmptyBrush();
}

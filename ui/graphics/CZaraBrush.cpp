/*
 * Describes a fill (plain colour, two-colour gradient, gradient with stops, or texture image)
 * apart from the native brush that a graphics manager makes from it. Changes to the description
 * drop the native brush: DestroyKeepLink does so and puts the manager link back, while
 * Destroy(TRUE) also detaches the brush from its manager. SetOpacity instead hands the new opacity
 * to the manager. Both ways of dropping reset m_bTransformsApplied, since a new native brush has
 * not had m_arTransforms applied.
 */
#include "CZaraBrush.h"

#include "CZaraGraphicsManager.h"
#include "CZaraToolBarImages.h"

namespace {

const CZaraColor kBrushWhite(1.0, 1.0, 1.0, 1.0);

// Arrays are equal when they have the same length and equal elements in the same order; T needs
// only operator==.
template <class T>
bool BrushSameArrays(const CArray<T, const T&>& a, const CArray<T, const T&>& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        if (!(a[i] == b[i]))
            return false;
    }
    return true;
}

}  // namespace

// Each constructor runs this before setting its own fields. The NULL in m_pImageList matters most:
// GetImageList tests it and the destructor deletes it.
void CZaraBrush::Init()
{
    m_dOpacity = 1.0;
    m_nGradientType = 0;
    m_nPenWidth = 0;
    m_nPenStyle = 0;
    m_nBevelSize = -1;
    m_pImageList = NULL;
    m_bWatermark = FALSE;
    m_bImageAnchored = FALSE;
    m_bTransformsApplied = FALSE;
    m_nSpreadMethod = 0;
}

CZaraBrush::CZaraBrush()
{
    Init();
}

CZaraBrush::CZaraBrush(const CZaraColor& color, double dOpacity)
{
    Init();
    m_color1 = color;
    m_dOpacity = dOpacity;
}

CZaraBrush::CZaraBrush(const CZaraColor& color1, const CZaraColor& color2, int nGradientType,
                       double dOpacity)
{
    Init();
    m_color1 = color1;
    m_color2 = color2;
    m_nGradientType = nGradientType;
    m_dOpacity = dOpacity;
}

CZaraBrush::CZaraBrush(const CZaraColor& color1, int nGradientType, double dOpacity)
{
    Init();
    m_color1 = color1;
    // This form takes no second colour; the gradient's other colour is white.
    m_color2 = kBrushWhite;
    m_nGradientType = nGradientType;
    m_dOpacity = dOpacity;
}

// The base part is default-constructed, not copied, so the source's manager link isn't taken over.
CZaraBrush::CZaraBrush(const CZaraBrush& src) : CZaraGraphicsResource()
{
    Init();
    CopyFields(src);
}

CZaraBrush::~CZaraBrush()
{
    // Detaching comes first, so that the manager isn't left with a pointer to a brush that is
    // gone.
    Destroy(TRUE);
    delete m_pImageList;
}

// Creates the list on first use, even on a const brush. The brush owns it, and CopyFields doesn't
// share it with copies.
CZaraToolBarImages& CZaraBrush::GetImageList() const
{
    if (m_pImageList == NULL)
        m_pImageList = new CZaraToolBarImages;
    return *m_pImageList;
}

// Copies the description only and leaves m_pManager and m_pImageList alone. A brush that may
// already have a native brush must drop it before calling this, as operator= does.
void CZaraBrush::CopyFields(const CZaraBrush& src)
{
    m_nGradientType = src.m_nGradientType;
    m_dOpacity = src.m_dOpacity;
    m_color1 = src.m_color1;
    m_color2 = src.m_color2;
    m_nPenWidth = src.m_nPenWidth;
    m_nPenStyle = src.m_nPenStyle;
    m_nBevelSize = src.m_nBevelSize;
    m_image.CopyDescription(src.m_image);
    m_image.Destroy(TRUE);
    m_bWatermark = src.m_bWatermark;
    m_bImageAnchored = src.m_bImageAnchored;
    m_arStops.Copy(src.m_arStops);
    m_ptGradient1 = src.m_ptGradient1;
    m_ptGradient2 = src.m_ptGradient2;
    m_ptGradient3 = src.m_ptGradient3;
    m_arTransforms.Copy(src.m_arTransforms);
    m_nSpreadMethod = src.m_nSpreadMethod;
    m_bTransformsApplied = FALSE;
}

CZaraBrush& CZaraBrush::operator=(const CZaraBrush& src)
{
    // An equal brush returns here and so keeps its native brush instead of having it made again.
    if (this == &src || *this == src)
        return *this;
    Destroy(TRUE);
    CopyFields(src);
    return *this;
}

// m_pImageList, m_bTransformsApplied and the manager link are left out: they are working state, so
// brushes tied to different managers can still be equal. A new field that shapes the fill must be
// added both here and in CopyFields, or assignment will skip it.
bool CZaraBrush::operator==(const CZaraBrush& other) const
{
    // Every field that shapes the fill takes part, so that assigning a brush
    // that differs only in its stops, gradient points or transforms copies them.
    return BrushSameArrays(m_arStops, other.m_arStops) && m_nGradientType == other.m_nGradientType &&
           m_dOpacity == other.m_dOpacity && m_color1 == other.m_color1 &&
           m_color2 == other.m_color2 && m_nPenWidth == other.m_nPenWidth &&
           m_nPenStyle == other.m_nPenStyle && m_nBevelSize == other.m_nBevelSize &&
           m_image == other.m_image && m_bWatermark == other.m_bWatermark &&
           m_bImageAnchored == other.m_bImageAnchored &&
           m_nSpreadMethod == other.m_nSpreadMethod && m_ptGradient1 == other.m_ptGradient1 &&
           m_ptGradient2 == other.m_ptGradient2 && m_ptGradient3 == other.m_ptGradient3 &&
           BrushSameArrays(m_arTransforms, other.m_arTransforms);
}

// Without a manager there is nothing native to free, but the transform flag is reset even then.
// DestroyBrush is called through m_pManager after DetachResource, so detaching has to leave that
// pointer set.
void CZaraBrush::Destroy(BOOL bDetach)
{
    m_bTransformsApplied = FALSE;
    if (m_pManager == NULL)
        return;
    if (bDetach)
        m_pManager->DetachResource(this);
    m_pManager->DestroyBrush(*this);
}

void CZaraBrush::DestroyKeepLink()
{
    m_bTransformsApplied = FALSE;
    // Saved up front because the link is put back after DestroyBrush. The setters use this so that
    // a brush in use stays tied to its manager while its description changes.
    CZaraGraphicsManager* pManager = m_pManager;
    if (pManager == NULL)
        return;
    pManager->DestroyBrush(*this);
    RestoreManagerLink(pManager);
}

// Opacity and gradient type don't count: a coloured brush with opacity 0 is not empty.
BOOL CZaraBrush::IsEmpty() const
{
    return m_color1.IsEmpty() && m_color2.IsEmpty() && m_image.IsEmpty() && m_arStops.IsEmpty();
}

void CZaraBrush::Empty()
{
    SetColor(CZaraColor(), 1.0);
    m_image.Clear();
    m_arStops.RemoveAll();
}

// Passes an empty second colour and gradient type 0, which makes a plain fill.
void CZaraBrush::SetColor(const CZaraColor& color, double dOpacity)
{
    SetColors(color, CZaraColor(), 0, dOpacity);
}

void CZaraBrush::SetColors(const CZaraColor& color1, const CZaraColor& color2, int nGradientType,
                           double dOpacity)
{
    const bool bSameColors = color1 == m_color1 && color2 == m_color2;
    // A stop gradient is not the plain colours even when they match.
    if (bSameColors && nGradientType == m_nGradientType && dOpacity == m_dOpacity &&
        m_arStops.IsEmpty())
        return;

    if (!m_image.IsEmpty()) {
        // With a texture, m_color1 is the tint. Asking for the colours it already has keeps the
        // picture and changes only the opacity; other colours replace the picture.
        if (bSameColors) {
            SetOpacity(dOpacity);
            return;
        }
        m_image.Clear();
    }

    DestroyKeepLink();
    m_nGradientType = nGradientType;
    m_dOpacity = dOpacity;
    m_color1 = color1;
    m_color2 = color2;
    // Left in place, old stops would defeat the early return above and keep IsEmpty from being
    // true.
    m_arStops.RemoveAll();
    m_bTransformsApplied = FALSE;
}

void CZaraBrush::SetOpacity(double dOpacity)
{
    if (dOpacity == m_dOpacity)
        return;
    m_dOpacity = dOpacity;
    // The one setter that keeps the native brush. Without a manager the value just waits in
    // m_dOpacity.
    if (m_pManager != NULL)
        m_pManager->SetBrushOpacity(*this);
}

void CZaraBrush::SetTextureImage(const CZaraImage& image, const CZaraColor& clrTint,
                                 BOOL bWatermark, BOOL bImageAnchored)
{
    // Opacity is not a parameter here and keeps its value.
    if (image == m_image && clrTint == m_color1 && bWatermark == m_bWatermark &&
        bImageAnchored == m_bImageAnchored)
        return;

    DestroyKeepLink();
    m_color1 = clrTint;
    m_color2 = CZaraColor();
    m_arStops.RemoveAll();
    m_nGradientType = 0;
    m_image.CopyDescription(image);
    m_image.Destroy(TRUE);
    m_bWatermark = bWatermark;
    m_bImageAnchored = bImageAnchored;
    m_bTransformsApplied = FALSE;
}

// Doesn't compare with the present gradient, so each call drops the native brush. m_color1 and
// m_color2 keep their old values, which is why SetColors also checks for stops before it returns
// early.
void CZaraBrush::SetLinearGradientStops(const CZaraBrushGradientStops& stops,
                                        const CZaraBrushGradientPoint& ptStart,
                                        const CZaraBrushGradientPoint& ptEnd,
                                        const CZaraTransformMatrices& transforms,
                                        int nSpreadMethod)
{
    DestroyKeepLink();
    m_nGradientType = 2;
    m_arStops.Copy(stops);
    m_ptGradient1 = ptStart;
    m_ptGradient2 = ptEnd;
    m_arTransforms.Copy(transforms);
    m_bTransformsApplied = FALSE;
    m_nSpreadMethod = nSpreadMethod;
}

void CZaraBrush::SetRadialGradientStops(const CZaraBrushGradientStops& stops,
                                        const CZaraBrushGradientPoint& ptCenter,
                                        const CZaraBrushGradientPoint& ptRadius,
                                        const CZaraBrushGradientPoint& ptFocal,
                                        const CZaraTransformMatrices& transforms,
                                        int nSpreadMethod)
{
    DestroyKeepLink();
    m_nGradientType = 8;
    m_arStops.Copy(stops);
    m_ptGradient1 = ptCenter;
    // The storage order differs from the parameter order: the focal point goes into m_ptGradient2
    // and the radius into m_ptGradient3.
    m_ptGradient2 = ptFocal;
    m_ptGradient3 = ptRadius;
    m_arTransforms.Copy(transforms);
    m_bTransformsApplied = FALSE;
    m_nSpreadMethod = nSpreadMethod;
}

void CZaraBrush::SetBevelSize(int nSize)
{
    if (nSize == m_nBevelSize)
        return;
    DestroyKeepLink();
    m_nBevelSize = nSize;
}

// Applies op in place to both colours and to each stop, and compares every colour with a copy
// taken before. The result is TRUE if at least one really changed, which tells callers whether the
// native brush is out of date.
template <class Op>
BOOL CZaraBrush::ForEachColor(Op op)
{
    BOOL bChanged = FALSE;
    auto apply = [&](CZaraColor& color) {
        const CZaraColor before = color;
        op(color);
        if (color != before)
            bChanged = TRUE;
    };
    apply(m_color1);
    apply(m_color2);
    for (INT_PTR i = 0; i < m_arStops.GetSize(); ++i)
        apply(m_arStops[i].color);
    return bChanged;
}

// Drops the native brush without asking whether a colour changed, because the image is altered too
// and ForEachColor doesn't report on it. MakeDarker and MakePale do the same.
void CZaraBrush::MakeLighter(double dRatio)
{
    Destroy(TRUE);
    m_image.MakeLighter(dRatio);
    ForEachColor([dRatio](CZaraColor& c) { c.MakeLighter(dRatio); });
}

void CZaraBrush::MakeDarker(double dRatio)
{
    Destroy(TRUE);
    m_image.MakeDarker(dRatio);
    ForEachColor([dRatio](CZaraColor& c) { c.MakeDarker(dRatio); });
}

void CZaraBrush::MakePale(double dLightness)
{
    Destroy(TRUE);
    m_image.MakePale(dLightness);
    ForEachColor([dLightness](CZaraColor& c) { c.MakePale(dLightness); });
}

// Works on the colours only and not on the image, so the native brush is dropped just when
// ForEachColor reports a change. MakeInverted, MakeBlackOrWhite and MakeGray follow the same rule.
void CZaraBrush::AdjustHue(COLORREF clrFrom, COLORREF clrTo, BOOL bKeepLightness)
{
    if (ForEachColor([=](CZaraColor& c) { c.AdjustHue(clrFrom, clrTo, bKeepLightness); }))
        Destroy(TRUE);
}

void CZaraBrush::MakeInverted()
{
    if (ForEachColor([](CZaraColor& c) { c.MakeInverted(); }))
        Destroy(TRUE);
}

void CZaraBrush::MakeBlackOrWhite()
{
    if (ForEachColor([](CZaraColor& c) { c.MakeBlackOrWhite(); }))
        Destroy(TRUE);
}

void CZaraBrush::MakeGray(double dWeight)
{
    if (ForEachColor([dWeight](CZaraColor& c) { c.MakeGray(dWeight); }))
        Destroy(TRUE);
}

void CZaraBrush::MixWith(const CZaraBrush& other, double dRatio)
{
    // Written as a negated test so that a NaN ratio also becomes 0.
    if (!(dRatio >= 0.0))
        dRatio = 0.0;
    else if (dRatio > 1.0)
        dRatio = 1.0;

    const CZaraColor clr1 = m_color1;
    const CZaraColor clr2 = m_color2;
    const double dOpacity = m_dOpacity;
    m_color1.MixWith(other.m_color1, dRatio);
    m_color2.MixWith(other.m_color2, dRatio);
    // dRatio is the share of this brush: 1 keeps its own opacity and 0 takes the other's. With
    // 0.25, an own opacity of 1.0 and another of 0.2, the result is 0.25 + 0.75 * 0.2 = 0.4.
    m_dOpacity = dRatio * m_dOpacity + (1.0 - dRatio) * other.m_dOpacity;
    // The native brush shows the old colours: make it again.
    if (clr1 != m_color1 || clr2 != m_color2 || dOpacity != m_dOpacity)
        DestroyKeepLink();
}

// Turns the colours white and moves their alpha into opacity. A negative dOpacity stands for the
// brush's own opacity.
void CZaraBrush::ConvertToOpacityMask(double dOpacity)
{
    if (dOpacity < 0.0)
        dOpacity = m_dOpacity;

    if (m_arStops.IsEmpty()) {
        const double a = m_color1.a;
        // An alpha outside 0 to 1, or exactly 1, leaves the opacity as it is. With opacity 0.8 and
        // alpha 0.5, the white fill gets 0.4.
        if (a >= 0.0 && a < 1.0)
            dOpacity *= a;
        SetColor(kBrushWhite, dOpacity);
        return;
    }

    for (INT_PTR i = 0; i < m_arStops.GetSize(); ++i) {
        CZaraColor& color = m_arStops[i].color;
        // Each stop keeps its own opacity in its alpha, since one value for the brush couldn't
        // hold a fade: at 0.8, stops with alpha 1.0 and 0.5 become white with 0.8 and 0.4.
        const double v = (color.a >= 0.0 && color.a < 1.0) ? dOpacity * color.a : dOpacity;
        color = CZaraColor(1.0, 1.0, 1.0, v);
    }
    // The native brush shows the old stop colours: make it again.
    DestroyKeepLink();
}

/*
 * Stacks a caption band and one band per text row from the top of the rectangle, and derives
 * drawing, hit testing and port positions from that stack. A band is as high as its text's stored
 * size plus a scaled padding, so those sizes must be measured before bands or ports are right.
 * They come either from RecalcLayout, which measures through the owner window, or from
 * DrawShapeTexts, which measures with the manager it draws with. The layout-dirty flag tells the
 * other methods whether measuring is still due.
 */
#include "CZaraDiagramTableShape.h"

#include <algorithm>
#include <memory>

#include "CZaraDiagramVisualContainer.h"
#include "CZaraGraphicsManager.h"
#include "CZaraMemDC.h"
#include "CZaraRectangleGeometry.h"
#include "CZaraRoundedRectangleGeometry.h"

IMPLEMENT_DYNCREATE(CZaraDiagramTableShape, CZaraDiagramShape)

namespace {

const double kBandPadding = 4.0;
const double kTableRadius = 5.0;
const int kCombineUnion = 2;

}  // namespace

CZaraDiagramTableShape::CZaraDiagramTableShape()
    : CZaraDiagramShape(),
      m_bLayoutDirty(TRUE),
      m_bCaption(TRUE),
      m_dataCaption(NULL, CZaraColor(RGB(0, 0, 0), 1.0)),
      m_bShowConnectionPorts(FALSE)
{
}

CZaraDiagramTableShape::~CZaraDiagramTableShape() {}

void CZaraDiagramTableShape::CopyFrom(const CZaraBaseVisualObject& src)
{
    CZaraDiagramShape::CopyFrom(src);
    const CZaraDiagramTableShape* pSrc = DYNAMIC_DOWNCAST(CZaraDiagramTableShape, const_cast<CZaraBaseVisualObject*>(&src));
    // A source of another class gives only what the base copies; copying from itself ends here.
    if (pSrc == NULL || pSrc == this)
        return;
    m_bLayoutDirty = pSrc->m_bLayoutDirty;
    m_bCaption = pSrc->m_bCaption;
    // The caption's measured size comes along with its text, so it agrees with the dirty flag
    // copied above.
    m_dataCaption.CopyFrom(pSrc->m_dataCaption);
    m_brCaption = pSrc->m_brCaption;
}

void CZaraDiagramTableShape::OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld)
{
    CZaraDiagramShape::OnScaleRatioChanged(sizeScaleRatioOld);
    // The caption is not in the data-object list, so its format is scaled here by itself. The old
    // sizes no longer fit the scaled text, hence the dirty flag.
    m_dataCaption.ScaleTextFormat(GetScaleRatio().cy);
    m_bLayoutDirty = TRUE;
}

// ---- layout

void CZaraDiagramTableShape::MeasureCaption(CZaraGraphicsManager* pGM)
{
    if (!m_dataCaption.GetText().IsEmpty()) {
        m_dataCaption.SetTextSize(m_dataCaption.CalcTextSize(pGM, this));
        return;
    }
    // An empty caption keeps the band one line high.
    CZaraDiagramTextDataObject probe(m_dataCaption);
    // The probe is a copy, so it measures in the caption's own format while the caption's text
    // stays empty. This overload of SetText marks no owner dirty, so measuring cannot set off
    // another layout.
    probe.SetText(CString(_T("Wq")));
    m_dataCaption.SetTextSize(probe.CalcTextSize(pGM, this));
}

void CZaraDiagramTableShape::MeasureTexts(CZaraGraphicsManager* pGM)
{
    MeasureCaption(pGM);
    for (int i = 0; i < GetDataCount(); ++i) {
        if (CZaraDiagramTextDataObject* pText = GetTextData(i))
            pText->SetTextSize(pText->CalcTextSize(pGM, this));
    }
}

void CZaraDiagramTableShape::RecalcLayout()
{
    CZaraVisualContainer* pContainer = GetParentContainer();
    CWnd* pOwner = GetOwner();
    // Without a container or a live owner window there is no device context to measure with. The
    // flag then stays dirty, and the next caller that needs the sizes tries again.
    if (pContainer == NULL || pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return;
    CClientDC dcWindow(pOwner);
    CZaraMemDC dcMem(dcWindow, pOwner);
    const RECT rc = pContainer->GetRect().ToRect();
    // The manager lets go of the DC before the buffer does.
    auto measure = [&]() {
        std::unique_ptr<CZaraGraphicsManager> pGM(CZaraGraphicsManager::CreateInstance());
        if (!pGM)
            return FALSE;
        pGM->BindDCWithRect(&dcMem.GetDC(), CRect(rc));
        // Some back ends measure text only inside a drawing session.
        if (pGM->IsBindFailed() || !pGM->BeginDraw())
            return FALSE;
        MeasureTexts(pGM.get());
        pGM->EndDraw();
        pGM->ReleaseResources(TRUE);
        return TRUE;
    };
    const BOOL bMeasured = measure();
    // Only measured on: the untouched buffer must not be copied over the
    // window's picture.
    dcMem.Discard();
    if (bMeasured)
        m_bLayoutDirty = FALSE;
}

// Walks the bands from the top and stops at the first match: by position when pPt is given,
// otherwise by part number. It uses the sizes as last stored and does not measure. A NULL row
// takes no height but keeps its index, so the part numbers of later rows do not shift.
BOOL CZaraDiagramTableShape::FindBand(int nPart, const CZaraPoint* pPt, int& nFoundPart, CZaraRect& rectBand)
{
    const CZaraRect n = GetRect().Normalized();
    const double q = GetScaleFactor();
    double y = n.top;
    auto inBand = [&](int nBandPart, double dblHeight) {
        const CZaraRect band(n.left, y, n.right, y + dblHeight);
        // Moves on before the test, so a band that does not match still pushes the next one down.
        y += dblHeight;
        const BOOL bHit = pPt != NULL ? band.PtInRect(*pPt) : nBandPart == nPart;
        if (bHit) {
            nFoundPart = nBandPart;
            rectBand = band;
        }
        return bHit;
    };
    if (m_bCaption && inBand(TextPartCaption, GetCaptionHeight() + kBandPadding * q))
        return TRUE;
    for (int i = 0; i < GetDataCount(); ++i) {
        const CZaraDiagramTextDataObject* pText = GetTextData(i);
        if (pText != NULL && inBand(TextPartData + i, pText->GetTextSize().cy + kBandPadding * q))
            return TRUE;
    }
    return FALSE;
}

int CZaraDiagramTableShape::HitTestTextPart(const CZaraPoint& pt)
{
    if (!GetRect().Normalized().PtInRect(pt))
        return TextPartNone;
    int nPart = TextPartNone;
    CZaraRect band;
    // A point inside the rectangle but below the last band belongs to the shape itself, not to a
    // row.
    return FindBand(0, &pt, nPart, band) ? nPart : TextPartInside;
}

BOOL CZaraDiagramTableShape::GetTextPartRect(int nPart, CZaraRect& rect)
{
    int nFound = TextPartNone;
    if (!FindBand(nPart, NULL, nFound, rect)) {
        rect = CZaraRect();
        return FALSE;
    }
    // Bands are stacked without regard to the shape's height, so a row cut by the lower edge is
    // shortened to its visible part.
    rect.bottom = std::min(rect.bottom, GetRect().Normalized().bottom);
    return TRUE;
}

CZaraDiagramTextDataObject* CZaraDiagramTableShape::GetTextPart(int nPart)
{
    // Reverses the numbering used by FindBand, where row i is TextPartData + i.
    return nPart == TextPartCaption ? &m_dataCaption : GetTextData(nPart - TextPartData);
}

UINT CZaraDiagramTableShape::HitTestConnectionPort(const CZaraPoint& pt)
{
    const CZaraRect n = GetRect().Normalized();
    if (!n.PtInRect(pt))
        return 0;
    const int nRow = HitTestTextPart(pt) - TextPartData;
    // The half of the row decides the end: a point in the right half of row 2 gives 32 + 4 + 1 =
    // 37, and the centre line itself counts as left.
    if (nRow >= 0 && nRow < GetDataCount())
        return static_cast<UINT>(PortRowFirst + 2 * nRow + (pt.x <= n.CenterPoint().x ? 0 : 1));
    return PortCenter;
}

void CZaraDiagramTableShape::UpdateConnectionPorts()
{
    // The port heights below are sums of text sizes, so those must be current first.
    if (m_bLayoutDirty)
        RecalcLayout();
    CZaraRect r = GetRect().Normalized() - GetDrawOffset();
    if (IsBelowDefaultSize(r))
        return;
    const double q = GetScaleFactor();
    r.left += kBandPadding * q;
    r.right -= kBandPadding * q;
    double y = r.top + (m_bCaption ? GetCaptionHeight() + kBandPadding * q : 0.0);
    m_mapConnectionPorts.SetAt(PortCenter, r.CenterPoint());
    for (int i = 0; i < GetDataCount(); ++i) {
        const CZaraDiagramTextDataObject* pText = GetTextData(i);
        if (pText == NULL)
            continue;
        const double dblBand = pText->GetTextSize().cy + kBandPadding * q;
        // Each port sits at mid-band. With top 0, scale 1, a caption 16 high and a row text 12
        // high, the row's band runs from 20 to 36 and its ports lie at 28. Rows past the lower
        // edge have their ports held on that edge, so connectors do not end outside the table.
        const double yc = std::min(y + dblBand / 2.0, r.bottom);
        m_mapConnectionPorts.SetAt(static_cast<UINT>(PortRowFirst + 2 * i), CZaraPoint(r.left, yc, 0.0));
        m_mapConnectionPorts.SetAt(static_cast<UINT>(PortRowFirst + 2 * i + 1), CZaraPoint(r.right, yc, 0.0));
        y += dblBand;
    }
}

// ---- drawing

void CZaraDiagramTableShape::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags)
{
    if (pGM == NULL)
        return;
    // Without a caption brush there is no band to paint, and the base draws the shape. The code
    // after this block replaces that drawing, so it tests the draw flag and paints the shadow
    // itself.
    if (m_brCaption.IsEmpty()) {
        CZaraDiagramShape::OnDraw(pGM, rectClip, dwFlags);
        if (m_bShowConnectionPorts)
            DrawConnectionPorts(pGM, m_brOutline, m_brOutline);
        return;
    }
    if ((dwFlags & 1) == 0)
        return;
    const double q = GetScaleFactor();
    const double d = (pGM->GetFeatures() & 1) != 0 ? 3.0 : 0.0;
    const CZaraRect rect = GetRect();
    if (m_shapeType == ShapeRoundedRectangle) {
        const double dblRadius = kTableRadius * q;
        if (d != 0.0) {
            CZaraRect rectShadow = rect;
            rectShadow.Offset(CZaraPoint(d * q, d * q));
            pGM->FillRoundedRectangle(CZaraRoundedRect(rectShadow, dblRadius, dblRadius), m_brShadow);
        }
        pGM->FillRoundedRectangle(CZaraRoundedRect(rect, dblRadius, dblRadius), m_brFill);
        if (m_bCaption) {
            // The band's height comes from the measured caption, and the texts are drawn only
            // later.
            if (m_bLayoutDirty)
                RecalcLayout();
            const CZaraRect band(rect.left, rect.top, rect.right, rect.top + GetCaptionHeight() + kBandPadding * q);
            // Joined with the rounded band, this squares off the lower corners and leaves the
            // upper ones round. For a band from 0 to 20 with radius 5 it covers 5 to 20.
            const CZaraRect square(band.left, band.top + dblRadius, band.right, band.bottom);
            CZaraGeometry geometryBand;
            pGM->CombineGeometry(geometryBand, CZaraRoundedRectangleGeometry(CZaraRoundedRect(band, dblRadius, dblRadius)),
                                 CZaraRectangleGeometry(square), kCombineUnion);
            pGM->FillGeometry(geometryBand, m_brCaption);
        }
        // Stroked after the band, which would otherwise paint over the outline's inner half.
        pGM->DrawRoundedRectangle(CZaraRoundedRect(rect, dblRadius, dblRadius), m_brOutline, m_dblThickness * q,
                                  &m_strokeStyle);
    }
    // The texts go first because drawing them stores new sizes, which the ports then use. If the
    // clip leaves no text to draw, a dirty layout is measured by UpdateConnectionPorts instead.
    DrawShapeTexts(pGM, rectClip);
    UpdateConnectionPorts();
    if (m_bShowConnectionPorts)
        DrawConnectionPorts(pGM, m_brOutline, m_brOutline);
}

void CZaraDiagramTableShape::DrawShapeTexts(CZaraGraphicsManager* pGM, const CZaraRect& rectClip)
{
    if (pGM == NULL)
        return;
    const double q = GetScaleFactor();
    const CZaraRect rect = GetRect();
    const CZaraRect inner(rect.left + 2.0 * q, rect.top + 2.0 * q, rect.right - 2.0 * q, rect.bottom - 2.0 * q);
    CZaraRect rectTextClip;
    // Leaves before the clip is pushed, so every push below meets its pop.
    if (!rectTextClip.IntersectRect(inner, rectClip))
        return;
    // Narrows the host's clip and gives it back afterwards.
    pGM->PushClipArea(CZaraRectangleGeometry(rectTextClip));

    double y = inner.top;
    if (m_bCaption) {
        MeasureCaption(pGM);
        const double h = GetCaptionHeight();
        m_dataCaption.OnDraw(pGM, CZaraRect(inner.left, y, inner.right, y + h), rectTextClip);
        // The text starts 2 units into its band and the full padding is 4, which leaves 2 below
        // it. At scale 1 from top 0, a caption 16 high fills 2 to 18, the line falls on the band's
        // edge at 20 and the first row's text starts at 22.
        y += h + kBandPadding * q;
        if (!m_brOutline.IsEmpty())
            pGM->DrawLineXY(inner.left, y - 2.0 * q, inner.right, y - 2.0 * q, m_brOutline, q, NULL);
    }
    for (int i = 0; i < GetDataCount(); ++i) {
        if (CZaraDiagramTextDataObject* pText = GetTextData(i)) {
            pText->SetTextSize(pText->CalcTextSize(pGM, this));
            const double h = pText->GetTextSize().cy;
            pText->OnDraw(pGM, CZaraRect(inner.left, y, inner.right, y + h), rectTextClip);
            y += h + kBandPadding * q;
        }
        // Later rows would start below the visible area. The loop is left rather than the method,
        // so the clip is still popped.
        if (y >= rectTextClip.bottom)
            break;
    }
    pGM->PopClipArea();
    m_bLayoutDirty = FALSE;
}

/*
 * Maps the coordinates of a view box onto a viewport and draws a group's children in it.
 * ReadViewBox takes the box, the location and the viewport size, derives the scales from them and
 * then loads the children, which may ask ResolvePercent for lengths while they load. Draw applies
 * the stored scales as transforms around the group's own drawing.
 */
#include "CZaraSVGViewBox.h"

#include <algorithm>

#include "CZaraSVG.h"
#include "ZaraSvgSyntax.h"

IMPLEMENT_DYNCREATE(CZaraSVGViewBox, CZaraSVGGroup)

BOOL CZaraSVGViewBox::KeepXmlSource = FALSE;

CZaraSVGViewBox::CZaraSVGViewBox() { SetViewBoxDefaults(); }

CZaraSVGViewBox::CZaraSVGViewBox(CZaraSVGBase* pParent, const CZaraXmlElement& element, LPCTSTR lpszTypeName)
    : CZaraSVGGroup(pParent, element, FALSE, FALSE, lpszTypeName)
{
    // Must come before ReadViewBox, which leaves the scales and the aspect flag alone when the
    // element gives no usable sizes.
    SetViewBoxDefaults();
    ReadViewBox(element, FALSE);
}

void CZaraSVGViewBox::SetViewBoxDefaults()
{
    m_bPreserveAspectRatio = FALSE;
    m_dblScaleX = 1.0;
    m_dblScaleY = 1.0;
    m_bMirror = FALSE;
}

BOOL CZaraSVGViewBox::ReadViewBox(const CZaraXmlElement& element, BOOL bResolveStyles)
{
    // Emptied first, so that reading again with KeepXmlSource off leaves no old text.
    m_strXmlSource.Empty();
    if (KeepXmlSource)
        element.GetXml(m_strXmlSource);
    CStringArray ar;
    // Counts other than four are ignored as a whole, and the box keeps its former value.
    if (zara_svg::SplitValueList(element.GetAttribute(_T("viewBox")), ar, _T(",")) == 4) {
        const double x = zara_svg::ParseNumber(ar[0], 0.0), y = zara_svg::ParseNumber(ar[1], 0.0);
        const double w = zara_svg::ParseNumber(ar[2], 0.0), h = zara_svg::ParseNumber(ar[3], 0.0);
        m_rectViewBox = CZaraRect(x, y, x + w, y + h);
        // The box's size is the default for a missing width or height, which makes the scale in
        // that direction 1.
        m_sizeViewport = CZaraSize(w, h);
        m_bPreserveAspectRatio = element.GetAttribute(_T("preserveAspectRatio")) != _T("none");
    }
    m_ptLocation.x = ReadLength(element, _T("x"), TRUE, FALSE, 0.0);
    m_ptLocation.y = ReadLength(element, _T("y"), FALSE, FALSE, 0.0);
    m_sizeViewport.cx = ReadLength(element, _T("width"), TRUE, TRUE, m_sizeViewport.cx);
    m_sizeViewport.cy = ReadLength(element, _T("height"), FALSE, TRUE, m_sizeViewport.cy);
    // Keeps zero sizes out of the divisions. A box of 100 by 50 in a viewport of 200 by 200 gives
    // scales of 2 and 4; keeping the aspect ratio takes 2 for both.
    if (m_sizeViewport.cx != 0.0 && m_sizeViewport.cy != 0.0 && m_rectViewBox.Width() != 0.0 &&
        m_rectViewBox.Height() != 0.0) {
        m_dblScaleX = m_sizeViewport.cx / m_rectViewBox.Width();
        m_dblScaleY = m_sizeViewport.cy / m_rectViewBox.Height();
        if (m_bPreserveAspectRatio)
            m_dblScaleX = m_dblScaleY = std::min(m_dblScaleX, m_dblScaleY);
    }
    ReadAttributes(element, FALSE);
    // The inline style wins over the attributes read after its own step.
    ReadStyleAttribute(element);
    // The children are read here, once, so that their percentages resolve
    // against this view box.
    if (!LoadChildren(element))
        return FALSE;
    // The load can be refused at the root, so its state is asked for even after the children
    // reported success.
    CZaraSVG* pRoot = DYNAMIC_DOWNCAST(CZaraSVG, GetRoot());
    if (pRoot != NULL && pRoot->IsLoadRefused())
        return FALSE;
    if (bResolveStyles)
        ResolveClassStyles();
    return TRUE;
}

BOOL CZaraSVGViewBox::Draw(CZaraGraphicsManager* pGM)
{
    const double sx = GetScale() * m_dblScaleX, sy = GetScale() * m_dblScaleY;
    const BOOL bMirror = m_bMirror && m_rectViewBox.Width() > 0.0;
    // Nothing is pushed when the mapping would change nothing. The same flag decides the pop at
    // the end, which keeps the two in balance.
    const BOOL bViewTransform = m_rectViewBox.left != 0.0 || m_rectViewBox.top != 0.0 || sx != 1.0 || sy != 1.0 ||
                                m_ptLocation != CZaraPoint() || bMirror;
    if (bViewTransform) {
        pGM->PushTransform();
        // The order matters: the box's corner moves to the origin, is scaled, then goes to the
        // location. With left 5, scale 2 and location 10, x 8 lands at 10 + 2 * 3 = 16.
        if (m_ptLocation != CZaraPoint())
            pGM->SetTranslateTransform(CZaraSize(m_ptLocation.x, m_ptLocation.y));
        if (sx != 1.0 || sy != 1.0)
            pGM->SetScaleTransform(CZaraSize(sx, sy), CZaraPoint(-1.0, -1.0));
        if (m_rectViewBox.left != 0.0 || m_rectViewBox.top != 0.0)
            pGM->SetTranslateTransform(CZaraSize(-m_rectViewBox.left, -m_rectViewBox.top));
        if (bMirror) {
            // Flips x within the box: from left 10 to right 110, x 20 becomes 120 - 20 = 100.
            pGM->SetTranslateTransform(CZaraSize(m_rectViewBox.left + m_rectViewBox.right, 0.0));
            pGM->SetScaleTransform(CZaraSize(-1.0, 1.0), CZaraPoint(-1.0, -1.0));
        }
    }
    // PushTransforms is called here just for a view box without a parent. The result of the
    // group's Draw is held back so that the pops run in reverse order before returning.
    const BOOL bOwn = m_pParent == NULL && PushTransforms(pGM);
    const BOOL bResult = CZaraSVGGroup::Draw(pGM);
    if (bOwn)
        pGM->PopTransform();
    if (bViewTransform)
        pGM->PopTransform();
    return bResult;
}

CZaraRect CZaraSVGViewBox::GetBoundsRect()
{
    // A box with an area counts as the bounds even if the children reach beyond it.
    if (m_rectViewBox.Width() != 0.0 && m_rectViewBox.Height() != 0.0)
        return m_rectViewBox;
    return CZaraSVGGroup::GetBoundsRect();
}

BOOL CZaraSVGViewBox::ResolvePercent(double& dblValue, BOOL bHorz, BOOL bSize)
{
    // The base for percentages is the view box, else the viewport, else the parent's answer; with
    // no parent the value becomes 0.
    if (m_rectViewBox.Width() == 0.0 || m_rectViewBox.Height() == 0.0) {
        if (m_sizeViewport.cx == 0.0 || m_sizeViewport.cy == 0.0) {
            if (m_pParent != NULL)
                return m_pParent->ResolvePercent(dblValue, bHorz, bSize);
            dblValue = 0.0;
            return TRUE;
        }
        dblValue = (bHorz ? m_sizeViewport.cx : m_sizeViewport.cy) / 100.0 * dblValue;
        return TRUE;
    }
    // Positions also get the box's origin: 10 percent of a width of 200 is 20 as a size, but 70 as
    // a position when left is 50.
    dblValue = dblValue * (bHorz ? m_rectViewBox.Width() : m_rectViewBox.Height()) / 100.0;
    if (!bSize)
        dblValue += bHorz ? m_rectViewBox.left : m_rectViewBox.top;
    return TRUE;
}

void CZaraSVGViewBox::CopyFrom(const CZaraSVGBase& srcBase)
{
    CZaraSVGGroup::CopyFrom(srcBase);
    const CZaraSVGViewBox* pSrc = DYNAMIC_DOWNCAST(CZaraSVGViewBox, const_cast<CZaraSVGBase*>(&srcBase));
    if (pSrc == NULL)
        return;
    // The scales are copied as computed, so the copy needs no element to read from.
    m_rectViewBox = pSrc->m_rectViewBox;
    m_bPreserveAspectRatio = pSrc->m_bPreserveAspectRatio;
    m_sizeViewport = pSrc->m_sizeViewport;
    m_dblScaleX = pSrc->m_dblScaleX;
    m_dblScaleY = pSrc->m_dblScaleY;
    m_strXmlSource = pSrc->m_strXmlSource;
    m_bMirror = pSrc->m_bMirror;
}

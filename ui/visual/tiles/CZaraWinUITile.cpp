/*
 * Measures, lays out and paints one tile, and keeps its badge, picture and colours consistent as
 * they are set. OnDraw is the centre: it asks the virtual size methods for the parts, places name
 * and badge at the bottom and header, text and picture above them, then calls the matching draw
 * methods. A size of (0, 0) marks a part as absent. Brushes and colours the tile does not have
 * come from the owning view. A picture fade changes the opacity step by step and repaints through
 * the owner.
 */
#include "CZaraWinUITile.h"

#include <algorithm>

#include "CZaraGlobalUtils.h"
#include "CZaraGraphicsManager.h"
#include "CZaraRoundedRect.h"
#include "CZaraWinUITiles.h"

IMPLEMENT_DYNCREATE(CZaraWinUITile, CZaraWinUIBaseObject)

namespace {

const int kBadgeGlyphSize = CZaraWinUITile::kBadgeGlyphSize;

// One zero side is enough to treat a part as absent.
BOOL HasArea(const CZaraSize& size) { return size.cx != 0.0 && size.cy != 0.0; }

// A measured string, (0, 0) when empty.
CZaraSize MeasureTileText(CZaraGraphicsManager* pGM, const CString& str, const CZaraTextFormat& format,
                          double dblMaxWidth)
{
    return str.IsEmpty() ? CZaraSize() : pGM->GetTextSize(str, format, dblMaxWidth);
}

}  // namespace

CZaraWinUITile::CZaraWinUITile()
    : m_dblInsetH(15.0),
      m_dblInsetV(5.0),
      m_nBadgeNumber(-1),
      m_nBadgeGlyph(-1),
      m_nCustomBadgeGlyph(-1),
      m_nImageVertAlign(IMAGE_CENTER),
      m_bImageStretch(FALSE),
      m_dblImageOpacity(1.0),
      m_nGroup(0),
      m_nImportance(0),
      m_nType(TYPE_REGULAR),
      m_dblBorderWidth(2.0),
      m_bImageScaled(FALSE)
{
}

CZaraWinUITile::CZaraWinUITile(const CString& strName, int nType, const CZaraColor& clrText, const CZaraBrush& brFill,
                               const CZaraColor& clrBorder)
    : CZaraWinUITile()
{
    m_strName = strName;
    m_nType = nType;
    m_clrText = clrText;
    m_brFill = brFill;
    // Goes through the setter rather than assigning the member, so that the focus border colour is
    // derived as well.
    SetBorderColor(clrBorder);
}

CZaraWinUITile::~CZaraWinUITile() {}

CString CZaraWinUITile::GetAccName() const
{
    if (!m_strName.IsEmpty())
        return m_strName;
    return m_strHeader.IsEmpty() ? m_strToolTip : m_strHeader;
}

CZaraSize CZaraWinUITile::GetSize() const
{
    if (m_pOwner == NULL)
        return CZaraSize();
    const CZaraSize& sq = m_pOwner->GetSquareSize();
    // With a square of 150 by 150, a wide tile is 300 by 150; a large one is 300 by 300 in a
    // horizontal layout but 300 by 150 otherwise. Unknown types count as regular.
    switch (m_nType) {
    case TYPE_WIDE:
        return CZaraSize(2.0 * sq.cx, sq.cy);
    case TYPE_LARGE:
        return CZaraSize(2.0 * sq.cx, m_pOwner->IsHorizontalLayout() ? 2.0 * sq.cy : sq.cy);
    default:
        return sq;
    }
}

void CZaraWinUITile::SetGroup(int nGroup, BOOL bRedraw)
{
    if (nGroup == m_nGroup)
        return;
    m_nGroup = nGroup;
    if (bRedraw && m_pOwner != NULL)
        m_pOwner->SetDirty(TRUE, TRUE);
}

void CZaraWinUITile::SetBadgeNumber(int nNumber)
{
    m_nBadgeNumber = nNumber;
    // A tile shows one badge at most, so a real number drops both glyphs. A negative number clears
    // just the number: with glyph 3 set, SetBadgeNumber(-1) leaves the glyph showing.
    if (nNumber >= 0)
        m_nBadgeGlyph = m_nCustomBadgeGlyph = -1;
}

void CZaraWinUITile::SetBadgeGlyph(int nGlyph)
{
    m_nBadgeGlyph = nGlyph;
    // Here -1 alone means no glyph, unlike the number and the custom glyph, where any negative
    // value does.
    if (nGlyph != -1)
        m_nBadgeNumber = m_nCustomBadgeGlyph = -1;
}

void CZaraWinUITile::SetCustomBadgeGlyph(int nGlyph)
{
    m_nCustomBadgeGlyph = nGlyph;
    if (nGlyph >= 0)
        m_nBadgeNumber = m_nBadgeGlyph = -1;
}

void CZaraWinUITile::SetBorderColor(const CZaraColor& clr)
{
    m_clrBorder = clr;
    m_clrFocusBorder = clr;
    // No colour of its own: the view's focus colour applies.
    if (IsNoColor(clr))
        return;
    // The focus frame is drawn right inside the border, so its colour is moved away from the
    // border's: darker for a light border, paler for a dark one.
    if (clr.IsLight())
        m_clrFocusBorder.MakeDarker(0.5);
    else
        m_clrFocusBorder.MakePale(0.97);
}

void CZaraWinUITile::SetImage(const CZaraImage& image, BOOL bAnimate, int nDurationMs, BOOL bStretch)
{
    if (IsAnimating()) {
        StopAnimation(TRUE);
        // The tiles own the tile: gone with them when the paint closed the view.
        if (m_pOwner != NULL && !m_pOwner->Redraw())
            return;
    }
    nDurationMs = std::max(nDurationMs, 50);
    m_image = image;
    m_bImageStretch = bStretch;
    if (bAnimate && m_pOwner != NULL) {
        // Set to transparent before the fade starts, so a paint in between does not show the new
        // picture at full strength. The duration is passed in seconds: 1000 ms becomes 1.0.
        m_dblImageOpacity = 0.0;
        StartAnimation(0.0, 1.0, nDurationMs * 0.001, 4);
    }
}

void CZaraWinUITile::OnAnimationValueChanged(double, double dblNewValue)
{
    // Clamped so that a value outside the range cannot reach the drawing call as an opacity.
    m_dblImageOpacity = std::min(std::max(dblNewValue, 0.0), 1.0);
    // Kept as the last step, because a repaint can end with the view closed and this tile gone.
    if (m_pOwner != NULL)
        m_pOwner->Redraw();
}

// ---- parts

void CZaraWinUITile::GetNameSize(CZaraSize& size, CZaraGraphicsManager* pGM, const CZaraTextFormat& format,
                                 double dblMaxWidth)
{
    size = MeasureTileText(pGM, m_strName, format, dblMaxWidth);
}

void CZaraWinUITile::GetHeaderSize(CZaraSize& size, CZaraGraphicsManager* pGM, const CZaraTextFormat& format,
                                   double dblMaxWidth)
{
    size = MeasureTileText(pGM, m_strHeader, format, dblMaxWidth);
}

void CZaraWinUITile::GetBodyTextSize(CZaraSize& size, CZaraGraphicsManager* pGM, const CZaraTextFormat& format,
                                     double dblMaxWidth)
{
    size = MeasureTileText(pGM, m_strText, format, dblMaxWidth);
}

void CZaraWinUITile::DrawName(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraTextFormat& format,
                              const CZaraColor& clr)
{
    pGM->DrawText(m_strName, rect, format, CZaraBrush(clr, 1.0));
}

void CZaraWinUITile::DrawHeader(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraTextFormat& format,
                                const CZaraColor& clr)
{
    pGM->DrawText(m_strHeader, rect, format, CZaraBrush(clr, 1.0));
}

void CZaraWinUITile::DrawBodyText(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraTextFormat& format,
                                  const CZaraColor& clr)
{
    pGM->DrawText(m_strText, rect, format, CZaraBrush(clr, 1.0));
}

CZaraSize CZaraWinUITile::GetBadgeSize(CZaraGraphicsManager* pGM, const CZaraTextFormat& format)
{
    // The number is tested first, and in the same order as in DrawBadge, so the measured size
    // belongs to the badge that gets drawn.
    if (m_nBadgeNumber >= 0) {
        CString str;
        str.Format(_T("%d"), m_nBadgeNumber);
        return pGM->GetTextSize(str, format, 0.0);
    }
    if (m_nBadgeGlyph == -1 && m_nCustomBadgeGlyph < 0)
        return CZaraSize();
    const CSize size = DpiScaleSize(CSize(kBadgeGlyphSize, kBadgeGlyphSize));
    return CZaraSize(size.cx, size.cy);
}

void CZaraWinUITile::DrawBadge(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraTextFormat& format,
                               const CZaraColor& clr)
{
    if (m_nBadgeNumber >= 0) {
        CString str;
        str.Format(_T("%d"), m_nBadgeNumber);
        pGM->DrawText(str, rect, format, CZaraBrush(clr, 1.0));
        return;
    }
    if ((m_nBadgeGlyph == -1 && m_nCustomBadgeGlyph < 0) || m_pOwner == NULL)
        return;
    const BOOL bCustom = m_nCustomBadgeGlyph >= 0;
    const CZaraImage& strip = bCustom ? m_pOwner->GetCustomBadgeGlyphs() : m_pOwner->GetBadgeGlyphs();
    const int nIndex = bCustom ? m_nCustomBadgeGlyph : m_nBadgeGlyph;
    // The source is cut in unscaled strip pixels, while the target size is scaled for the DPI.
    // Glyph 2 is taken from x 30 to 45.
    const CZaraRect rectSrc(kBadgeGlyphSize * nIndex, 0, kBadgeGlyphSize * nIndex + kBadgeGlyphSize, kBadgeGlyphSize);
    const CSize size = DpiScaleSize(CSize(kBadgeGlyphSize, kBadgeGlyphSize));
    pGM->DrawImage(strip, rect.TopLeft(), CZaraSize(size.cx, size.cy), 1.0, 1, rectSrc);
}

CZaraSize CZaraWinUITile::GetTileImageSize(CZaraGraphicsManager* pGM)
{
    // Reset on each call, since DrawTileImage reads the flag right after measuring and must not
    // see an earlier result.
    m_bImageScaled = FALSE;
    const CZaraSize sizeCell = GetSize();
    // A stretched picture takes the whole cell whatever its own size. Without an owner the cell is
    // (0, 0), and the picture's natural size is used instead.
    if (m_bImageStretch && HasArea(sizeCell)) {
        m_image.SetDestSize(sizeCell);
        return sizeCell;
    }
    CZaraSize size = m_image.IsEmpty() ? CZaraSize() : pGM->GetImageSize(m_image);
    const double dblScale = m_pOwner != NULL ? m_pOwner->GetImageScale() : 1.0;
    // Pictures are enlarged but not shrunk: 32 by 32 at a scale of 1.5 becomes 48 by 48, and a
    // scale of 1.0 or less leaves the size alone.
    if (HasArea(size) && dblScale > 1.0) {
        size = CZaraSize(size.cx * dblScale, size.cy * dblScale);
        m_bImageScaled = TRUE;
    }
    return size;
}

void CZaraWinUITile::DrawTileImage(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    // Measured again here not just for the size: the call also sets the scaled flag and the
    // stretched destination that the drawing below relies on.
    const CZaraSize size = GetTileImageSize(pGM);
    if (!HasArea(size))
        return;
    // Centred, but not moved left of the rectangle: a picture 48 wide in 150 starts at 51, one 200
    // wide starts at 0 and runs over the right side.
    const double x = std::max(0.0, (rect.Width() - size.cx) * 0.5);
    double y = 0.0;
    if (m_nImageVertAlign == IMAGE_BOTTOM)
        y = std::max(0.0, rect.Height() - size.cy);
    else if (m_nImageVertAlign == IMAGE_CENTER)
        y = std::max(0.0, (rect.Height() - size.cy) * 0.5);
    // An explicit size is passed just for a picture enlarged for the DPI; a stretched one already
    // carries its size from SetDestSize.
    const CZaraSize sizeDest = !m_bImageStretch && m_bImageScaled ? size : CZaraSize();
    pGM->DrawImage(m_image, CZaraPoint(rect.left + x, rect.top + y), sizeDest, m_dblImageOpacity, 1);
}

// ---- drawing

void CZaraWinUITile::OnDraw(CZaraWinUITiles* pOwner, CZaraGraphicsManager* pGM, BOOL bFocused, BOOL bHot)
{
    if (m_rect.Width() == 0.0 || m_rect.Height() == 0.0 || pOwner == NULL)
        return;
    // Derived at the first paint that finds no highlight brush, then kept. A highlight that was
    // set beforehand is left as it is.
    if (!m_brFill.IsEmpty() && m_brHighlighted.IsEmpty()) {
        m_brHighlighted = m_brFill;
        m_brHighlighted.MakeDarker(0.1);
    }

    const BOOL bRounded = pOwner->IsRoundedShapes();
    const double dblRadius = pOwner->GetCornerRadius();
    const CZaraBrush& brNormal = m_brFill.IsEmpty() ? pOwner->GetDefaultTileBrush() : m_brFill;
    const CZaraBrush& brHot = m_brHighlighted.IsEmpty() ? pOwner->GetDefaultHighlightedTileBrush() : m_brHighlighted;
    // Focus and hover share the highlighted background; the focus frame at the end tells them
    // apart.
    const CZaraBrush& brBack = bHot || bFocused ? brHot : brNormal;
    if (bRounded)
        pGM->FillRoundedRectangle(CZaraRoundedRect(m_rect, dblRadius, dblRadius), brBack);
    else
        pGM->FillRectangle(m_rect, brBack);

    CZaraRect rectContent(m_rect);
    rectContent.DeflateRect(CZaraSize(m_dblInsetH, m_dblInsetV));
    const CZaraColor clrText = IsNoColor(m_clrText) ? pOwner->GetDefaultTextColor() : m_clrText;
    const double dblMaxWidth = rectContent.Width();

    CZaraSize sizeName, sizeHeader, sizeText;
    GetNameSize(sizeName, pGM, pOwner->GetTileNameFormat(), dblMaxWidth);
    GetHeaderSize(sizeHeader, pGM, pOwner->GetTileHeaderFormat(), dblMaxWidth);
    GetBodyTextSize(sizeText, pGM, pOwner->GetTileTextFormat(), dblMaxWidth);
    const CZaraSize sizeBadge = GetBadgeSize(pGM, pOwner->GetBadgeFormat());

    CZaraRect rectName(rectContent.left, rectContent.bottom - sizeName.cy, rectContent.right, rectContent.bottom);
    const double d = DpiScaleDouble(m_dblBorderWidth);
    // Half the border width is kept free on the right and below. The default width of 2 at 100%
    // DPI shifts the badge by 1.
    const double dblBadgeRight = rectContent.right - d / 2.0;
    const double dblBadgeBottom = rectContent.bottom - d / 2.0;
    CZaraRect rectBadge(dblBadgeRight - sizeBadge.cx, dblBadgeBottom - sizeBadge.cy, dblBadgeRight, dblBadgeBottom);
    // The name gives way to the badge, with a gap of 5 between them.
    if (HasArea(sizeBadge))
        rectName.right = rectBadge.left - 5.0;
    // The top of whichever reaches higher, name or badge. Body text ends here, and a picture must
    // fit above it to be placed beside the texts.
    const double u = std::min(rectName.top, rectBadge.top);

    CZaraRect rectHeader(rectContent.left, rectContent.top, rectContent.right, rectContent.top + sizeHeader.cy);
    // Text follows directly under the header; without a header it starts two vertical insets down,
    // 10 with the default inset of 5.
    CZaraRect rectText(rectContent.left,
                       sizeHeader.cy != 0.0 ? rectHeader.bottom : rectContent.top + 2.0 * m_dblInsetV,
                       rectContent.right, u);

    const CZaraSize sizeImage = GetTileImageSize(pGM);
    BOOL bImageFills = FALSE;
    if (HasArea(sizeImage)) {
        CZaraRect rectImage;
        // The picture must be strictly smaller than the free space both ways. In a tile 150 wide,
        // the default insets leave 120: a picture 48 wide can fit, one 120 wide is drawn over the
        // whole tile instead.
        if (rectContent.Width() > sizeImage.cx && u - rectContent.top > sizeImage.cy) {
            rectImage = CZaraRect(rectContent.left, rectContent.top, rectContent.right, rectName.top);
            if (!m_strHeader.IsEmpty() || !m_strText.IsEmpty()) {
                // With header or body text present, the picture shrinks to a column on the left
                // and both texts start one horizontal inset after it. Alone, it is centred across
                // the full width.
                rectImage.right = rectContent.left + sizeImage.cx;
                rectHeader.left = rectText.left = rectImage.right + m_dblInsetH;
            }
            DrawTileImage(pGM, rectImage);
        } else {
            bImageFills = TRUE;
            // Clipped to the tile's own shape, as the picture would otherwise cover the rounded
            // corners. The clip is released before the texts are drawn.
            if (bRounded)
                pGM->SetClipRoundedRect(CZaraRoundedRect(m_rect, dblRadius, dblRadius),
                                        CZaraGraphicsManager::CLIP_REPLACE);
            DrawTileImage(pGM, m_rect);
            if (bRounded)
                pGM->ReleaseClipArea();
        }
    }
    // With no body text and no picture beside it, the header gets all the room above the name and
    // badge instead of just its measured height.
    if ((!HasArea(sizeImage) || bImageFills) && !HasArea(sizeText))
        rectHeader = CZaraRect(rectContent.left, rectContent.top, rectContent.right, u);

    DrawName(pGM, rectName, pOwner->GetTileNameFormat(), clrText);
    DrawHeader(pGM, rectHeader, pOwner->GetTileHeaderFormat(), clrText);
    DrawBodyText(pGM, rectText, pOwner->GetTileTextFormat(), clrText);

    // A patch slightly larger than the badge keeps it readable on top of a filling picture. It
    // uses the normal brush even while the tile is hot.
    if (bImageFills && HasArea(sizeBadge)) {
        CZaraRect rectPatch(rectBadge);
        rectPatch.InflateRect(CZaraSize(4.0, 3.0));
        pGM->FillRectangle(rectPatch, brNormal);
    }
    DrawBadge(pGM, rectBadge, pOwner->GetBadgeFormat(), clrText);

    // The tile's own colour wins, then the view's hot colour while hovered, then the view's
    // default. If none is set or the width is not positive, neither the border nor the focus frame
    // is drawn.
    CZaraColor clrFrame = m_clrBorder;
    if (bHot && IsNoColor(clrFrame))
        clrFrame = pOwner->GetDefaultHotBorderColor();
    if (IsNoColor(clrFrame))
        clrFrame = pOwner->GetDefaultBorderColor();
    if (IsNoColor(clrFrame) || d <= 0.0)
        return;

    auto outline = [&](const CZaraRect& rect, const CZaraColor& clr) {
        if (bRounded)
            pGM->DrawRoundedRectangle(CZaraRoundedRect(rect, dblRadius, dblRadius), CZaraBrush(clr, 1.0), d);
        else
            pGM->DrawRectangle(rect, CZaraBrush(clr, 1.0), d);
    };
    CZaraRect rectFrame(m_rect);
    // Moved in by half the line width, so a stroke centred on the rectangle stays within the tile.
    rectFrame.DeflateRect(CZaraSize(d / 2.0, d / 2.0));
    // A filling picture goes without the plain border but still gets the focus frame.
    if (!bImageFills)
        outline(rectFrame, clrFrame);
    if (bFocused) {
        const CZaraColor clrFocus =
            IsNoColor(m_clrFocusBorder) ? pOwner->GetDefaultFocusBorderColor() : m_clrFocusBorder;
        // Moved in by another half width: for a tile from 0 to 150 and a width of 2, the border
        // runs at 1 and 149, the focus frame at 2 and 148.
        rectFrame.DeflateRect(CZaraSize(d / 2.0, d / 2.0));
        outline(rectFrame, clrFocus);
    }
}

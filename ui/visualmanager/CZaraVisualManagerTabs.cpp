// The default look of tab windows.

#include "CZaraVisualManager.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "MenuGlyphSet.h"
#include "ZaraLookHelpers.h"
#include "ZaraLookTabQueries.h"
#include "ZaraLookTabsTable.h"

#include <algorithm>
#include <vector>

// Paints tab windows in a plain bevelled look and answers the colour questions asked about them.
// OnDrawTab picks an outline by style, has OnFillTab paint the inside, then passes what is left of
// the rectangle to OnDrawTabContent for the close glyph, image and label. What the tab window
// knows is read through a table of function pointers, and small helpers give neutral answers when
// the window or an entry is null. The value (COLORREF)-1 means "no colour" throughout and sends
// the choice on to the next fallback. Shared colours and brushes come from g_globalData.
void CZaraVisualManager::OnEraseTabsArea(CDC* pDC, CRect rect, const CZaraBaseTabWnd* /*pTabWnd*/)
{
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
}

namespace {

// The tab window's answers, with the plain answers while no tab window has
// registered.
const zara::LookTabsTable& Tabs()
{
    return zara::LookTabs();
}

// Style 0, the answer for a null window or an empty entry, matches none of the special cases in
// OnDrawTab and so gives an upright box.
int TabStyle(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnStyle != nullptr ? Tabs().pfnStyle(p) : 0;
}

// With 0 the tab hangs from its top edge and is narrow at the bottom; otherwise it stands on its
// bottom edge. Callers test both for 0 and for 1, so another value would be handled differently
// from place to place.
int TabLocation(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnLocation != nullptr ? Tabs().pfnLocation(p) : 0;
}

// On FALSE from a null window or empty entry, tab is left as it was. OnDrawTab and
// OnDrawTabContent ignore the result and carry on with whatever a fresh LookTab holds.
BOOL GetLookTab(const CZaraBaseTabWnd* p, int iTab, zara::LookTab& tab)
{
    return p != nullptr && Tabs().pfnTab != nullptr && Tabs().pfnTab(p, iTab, tab);
}

// The -1 is handed straight to TabColor by GetTabFrameColors and OnFillTabBorder, so pfnTab can be
// asked about index -1.
int ActiveTab(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnActiveTab != nullptr ? Tabs().pfnActiveTab(p) : -1;
}

// The -1 cannot clash with a real colour, because RGB leaves the top byte zero and -1 has it set.
COLORREF TabColor(const CZaraBaseTabWnd* p, int iTab)
{
    zara::LookTab tab;
    return GetLookTab(p, iTab, tab) ? tab.clrBack : (COLORREF)-1;
}

BOOL IsDialogColors(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnIsDialogColors != nullptr && Tabs().pfnIsDialogColors(p);
}

// An empty rectangle stands for "not known"; the box and slant code in OnDrawTab tests for it and
// falls back on the tab's own rectangle.
CRect TabsArea(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnTabsArea != nullptr ? Tabs().pfnTabsArea(p) : CRect(0, 0, 0, 0);
}

int TabsHeight(const CZaraBaseTabWnd* p)
{
    return p != nullptr && Tabs().pfnTabsHeight != nullptr ? Tabs().pfnTabsHeight(p) : 0;
}

// For these styles OnDrawTab draws no outline and OnFillTab returns at once, so whatever ground
// the tab gets comes from OnDrawTabContent.
BOOL IsFlatStyle(int nStyle)
{
    return nStyle == 8 || nStyle == 10;
}

// Each channel is scaled in whole numbers and capped at 255, since a larger value would be cut to
// its low byte by RGB. At 120 percent, 200 becomes 240 and 230 becomes 276, hence 255. There is no
// lower cap, so the percentage must not be negative.
COLORREF ScaleColor(COLORREF clr, int nPercent)
{
    auto scale = [nPercent](int c) { return std::min(255, c * nPercent / 100); };
    return RGB(scale(GetRValue(clr)), scale(GetGValue(clr)), scale(GetBValue(clr)));
}

// Draws a line through the points with the pen.
void Lines(CDC* pDC, CPen& pen, std::initializer_list<CPoint> points)
{
    // LineTo leaves out its end pixel, so the last point given is not drawn. Callers that change
    // pens along one outline start the next stroke on the point where the last one ended.
    CPen* pOld = pDC->SelectObject(&pen);
    bool bFirst = true;
    for (const CPoint& pt : points) {
        if (bFirst)
            pDC->MoveTo(pt);
        else
            pDC->LineTo(pt);
        bFirst = false;
    }
    // The caller's pen must be out of the DC before it is destroyed, as GDI cannot delete an
    // object that is still selected.
    pDC->SelectObject(pOld);
}

}  // namespace

// Styles 1 and 2 give a trapezium, 6 and 7 a stepped curve, 8 and 10 no shape, and the rest an
// upright box or a slanted tab. Each shape moves rectLabel clear of its sloping parts where
// needed. The content comes last because the fills would cover it.
void CZaraVisualManager::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                   const CZaraBaseTabWnd* pTabWnd)
{
    const int nStyle = TabStyle(pTabWnd);
    const int nLocation = TabLocation(pTabWnd);
    const COLORREF clrTab = TabColor(pTabWnd, iTab);
    CRect rectLabel = rectTab;

    if (nStyle == 1 || nStyle == 2) {
        // Each side leans in by half the strip height. With a height of 20, a standing tab from x
        // 0 to 80 has its narrow edge from 10 to 70.
        const int s = TabsHeight(pTabWnd) / 2;
        POINT pts[4];
        if (nLocation != 0) {
            pts[0] = CPoint(rectTab.left + s, rectTab.top + 1);
            pts[1] = CPoint(rectTab.left, rectTab.bottom);
            pts[2] = CPoint(rectTab.right, rectTab.bottom);
            pts[3] = CPoint(rectTab.right - s, rectTab.top + 1);
            rectLabel.left += 2;
        } else {
            pts[0] = CPoint(rectTab.left, rectTab.top);
            pts[1] = CPoint(rectTab.left + s, rectTab.bottom - 1);
            pts[2] = CPoint(rectTab.right - s, rectTab.bottom - 1);
            pts[3] = CPoint(rectTab.right, rectTab.top);
        }
        // An active tab without a colour tries GetTabActiveTextColor as its fill. If that is -1
        // too, as it is in this class, no brush is selected and Polygon fills with the one already
        // in the DC.
        COLORREF clrFill = clrTab;
        if (bIsActive && clrFill == (COLORREF)-1)
            clrFill = GetTabActiveTextColor(pTabWnd);
        CBrush brFill;
        CBrush* pOldBrush = nullptr;
        if (clrFill != (COLORREF)-1) {
            brFill.CreateSolidBrush(clrFill);
            pOldBrush = pDC->SelectObject(&brFill);
        }
        pDC->Polygon(pts, 4);
        if (pOldBrush != nullptr)
            pDC->SelectObject(pOldBrush);
    } else if (nStyle == 6 || nStyle == 7) {
        // Both sides step down one pixel per two, then curve into the free
        // edge. Each pair of points is one stroke of the outline: a left
        // one, a right one, and so on, the last pair being the free edge.
        std::vector<CPoint> pts;
        // The order left start, left end, right start, right end matters: the outline walk below
        // steps through pts in fours and relies on it.
        auto addPairs = [&pts](CPoint l1, CPoint l2, CPoint r1, CPoint r2) {
            pts.insert(pts.end(), {l1, l2, r1, r2});
        };
        int x1 = rectTab.left, x2 = rectTab.right;
        addPairs(CPoint(x1, rectTab.top), CPoint(x1, rectTab.top + 2), CPoint(x2, rectTab.top),
                 CPoint(x2, rectTab.top + 2));
        x1 = rectTab.left + 1;
        x2 = rectTab.right - 1;
        // Built as a hanging tab first. For a tab 60 wide and 20 high, y runs from 2 to 14 here,
        // leaving x1 at 8, x2 at 52 and y at 16. The curve then takes rows 16 to 18, or just two
        // rows when the height is odd.
        int y = rectTab.top + 2;
        for (; y < rectTab.bottom - 4; y += 2) {
            addPairs(CPoint(x1, y), CPoint(x1, y + 2), CPoint(x2, y), CPoint(x2, y + 2));
            ++x1;
            --x2;
        }
        if (nLocation == 1) {
            --x1;
            ++x2;
        }
        for (; y < rectTab.bottom - 1; ++y) {
            addPairs(CPoint(x1, y), CPoint(x1 + 1, y + 1), CPoint(x2, y), CPoint(x2 - 1, y + 1));
            // The last curved row gets an extra flat stroke two pixels long on each side, which
            // leads into the free edge. In the 60 by 20 example these end at x 13 and 48.
            if (y == rectTab.bottom - 2)
                addPairs(CPoint(x1 + 1, y + 1), CPoint(x1 + 3, y + 1), CPoint(x2, y + 1), CPoint(x2 - 2, y + 1));
            ++x1;
            --x2;
        }
        // These two points must stay last, because the outline walk finds the free edge by taking
        // the final pair.
        pts.push_back(CPoint(x1 + 2, rectTab.bottom));
        pts.push_back(CPoint(x2 - 2, rectTab.bottom));
        // A standing tab is the same shape turned upside down within the rectangle: with top 0 and
        // bottom 20, y 2 becomes 18.
        if (nLocation == 1)
            for (CPoint& pt : pts)
                pt.y = rectTab.top + rectTab.bottom - pt.y;

        // The fill follows the outline round: down the left strokes, along
        // the free edge, up the right ones. (The strokes in their own order
        // cross the tab, and a fill of them leaves stripes of it out.)
        const size_t nSides = pts.size() - 2;
        std::vector<CPoint> outline;
        for (size_t i = 0; i < nSides; i += 4)
            outline.insert(outline.end(), {pts[i], pts[i + 1]});
        outline.insert(outline.end(), {pts[nSides], pts[nSides + 1]});
        // The right strokes are taken from last to first and each from end to start, so the path
        // climbs back up. With two strokes a side the points come out as 0, 1, 4, 5, then 8, 9 for
        // the free edge, then 7, 6, 3, 2.
        for (size_t i = nSides; i >= 4; i -= 4)
            outline.insert(outline.end(), {pts[i - 1], pts[i - 2]});
        CRgn rgn;
        rgn.CreatePolygonRgn(outline.data(), (int)outline.size(), WINDING);
        // RGN_AND keeps the clip already in force, so a tab partly outside it does not spill over.
        // Clip regions are in device units, so this needs a DC whose logical and device
        // coordinates agree.
        pDC->SelectClipRgn(&rgn, RGN_AND);
        CBrush brFill(clrTab != (COLORREF)-1 ? clrTab : g_globalData.m_clrBtnFace);
        OnFillTab(pDC, rectTab, &brFill, iTab, bIsActive, pTabWnd);
        // Passing nullptr drops clipping altogether, the earlier clip included, which is why the
        // tab area has to be selected again before the outline is drawn.
        pDC->SelectClipRgn(nullptr);
        if (Tabs().pfnWnd != nullptr && pTabWnd != nullptr) {
            // Back to the clip the tab window painted with.
            CRect rectArea = TabsArea(pTabWnd);
            rectArea.InflateRect(1, 2);
            CRgn rgnArea;
            rgnArea.CreateRectRgnIndirect(rectArea);
            pDC->SelectClipRgn(&rgnArea);
        }
        CPen pen(PS_SOLID, 1, g_globalData.m_clrBarShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        const int xCenter = rectTab.CenterPoint().x;
        for (size_t i = 0; i + 1 < pts.size(); i += 2) {
            CPoint a = pts[i], b = pts[i + 1];
            // The right edge of a rectangle lies one pixel outside it, so strokes wholly right of
            // the centre move left by one: x 60 is drawn at 59. The free edge crosses the centre
            // and stays put.
            if (a.x > xCenter && b.x > xCenter) {
                --a.x;
                --b.x;
            }
            pDC->MoveTo(a);
            pDC->LineTo(b);
        }
        pDC->SelectObject(pOldPen);
        // From the first step in to the last step in.
        rectLabel.left = rectTab.left;
        // In the 60 by 20 example x2 ends at 49, so the label runs from 0 to 50. The max keeps a
        // very narrow tab from getting a right edge left of its left one.
        rectLabel.right = std::max(x2 + 1, (int)rectLabel.left);
    } else if (!IsFlatStyle(nStyle)) {
        // The first visible tab and the active one stay upright.
        const BOOL bSlanted = (nStyle == 4 || nStyle == 5) && !bIsActive &&
                              !(Tabs().pfnIsFirstVisibleTab != nullptr && Tabs().pfnIsFirstVisibleTab(pTabWnd, iTab));
        const CRect rectArea = TabsArea(pTabWnd);
        // Shapes are cut at the right end of the tab area. A tab that reaches past it counts as
        // clipped and loses its inner 3D line.
        const int xMax = rectArea.IsRectEmpty() ? rectTab.right : (int)rectArea.right;
        const BOOL bClipped = rectTab.right > xMax;

        std::vector<CPoint> pts;
        CRect rectShape = rectTab;
        if (bSlanted) {
            // The slant runs as far sideways as the tab is high. A tab 100 by 20 climbs from
            // (2,20) to (20,2), meets the top at (24,0) and turns down at (98,0).
            const int h = rectTab.Height();
            pts = {CPoint(rectTab.left, rectTab.bottom),      CPoint(rectTab.left, rectTab.bottom),
                   CPoint(rectTab.left + 2, rectTab.bottom),  CPoint(rectTab.left + h, rectTab.top + 2),
                   CPoint(rectTab.left + h + 4, rectTab.top), CPoint(rectTab.right - 2, rectTab.top),
                   CPoint(rectTab.right, rectTab.top + 2),    CPoint(rectTab.right, rectTab.bottom)};
            // Points past the area are pulled back to xMax, so a cut tab ends in an upright edge
            // there. A hanging tab is mirrored with one pixel less, which puts y 0 at 19, the last
            // row inside a height of 20.
            for (CPoint& pt : pts) {
                pt.x = std::min((int)pt.x, xMax);
                if (nLocation == 0)
                    pt.y = rectTab.top + rectTab.bottom - pt.y - 1;
            }
        } else {
            // The outline is drawn on rectShape's right edge and, for a hanging tab, on its bottom
            // edge. Shrinking first keeps those lines inside rectTab: x 0 to 100 becomes 1 to 99.
            rectShape.DeflateRect(1, 0);
            if (nLocation != 0)
                rectShape.top++;
            else
                rectShape.bottom--;
            rectShape.right = std::min((int)rectShape.right, xMax);
        }

        // The one tab left unfilled is an active one without a colour, unless m_bFillTabsAlways is
        // set; it shows the ground already erased beneath it.
        if (!bIsActive || clrTab != (COLORREF)-1 || bSlanted || m_bFillTabsAlways) {
            CBrush brFill(clrTab != (COLORREF)-1 ? clrTab : g_globalData.m_clrBtnFace);
            if (bSlanted) {
                CRgn rgn;
                rgn.CreatePolygonRgn(pts.data(), (int)pts.size(), WINDING);
                pDC->SelectClipRgn(&rgn, RGN_AND);
                OnFillTab(pDC, rectTab, &brFill, iTab, bIsActive, pTabWnd);
                pDC->SelectClipRgn(nullptr);
                CRect rectClip = rectArea.IsRectEmpty() ? rectTab : rectArea;
                rectClip.InflateRect(1, 2);
                CRgn rgnArea;
                rgnArea.CreateRectRgnIndirect(rectClip);
                pDC->SelectClipRgn(&rgnArea);
            } else {
                OnFillTab(pDC, rectShape, &brFill, iTab, bIsActive, pTabWnd);
            }
        }

        COLORREF clrLight = g_globalData.m_clrBarHilite;
        COLORREF clrDark = g_globalData.m_clrBarShadow;
        COLORREF clrDarkest = g_globalData.m_clrBarDkShadow;
        // On a dark theme the light and dark ends of the bevel change places, so the edges still
        // stand out from the face.
        if (IsDarkTheme()) {
            clrLight = g_globalData.m_clrBarDkShadow;
            clrDark = g_globalData.m_clrBarLight;
            clrDarkest = g_globalData.m_clrBarHilite;
        }
        // A coloured inactive tab takes its edges from its own colour, given more than 256 colours
        // and no high contrast. RGB(100,200,240) gets a light edge of (120,240,255) and a darkest
        // one of (95,190,228).
        if (!bIsActive && clrTab != (COLORREF)-1 && g_globalData.m_nBitsPerPixel > 8 && !zara::look::IsHighContrast()) {
            clrLight = ScaleColor(clrTab, 120);
            clrDark = clrTab;
            clrDarkest = ScaleColor(clrTab, 95);
        }
        CPen penLight(PS_SOLID, 1, clrLight);
        CPen penDark(PS_SOLID, 1, clrDark);
        CPen penDarkest(PS_SOLID, 1, clrDarkest);

        // Points 0 and 1 serve just to close the fill. The slant and top are light, the cut corner
        // dark and the far side darkest.
        if (bSlanted) {
            Lines(pDC, penLight, {pts[2], pts[3], pts[4], pts[5]});
            Lines(pDC, penDark, {pts[5], pts[6]});
            Lines(pDC, penDarkest, {pts[6], pts[7]});
            if (m_bTabs3DLook && !bClipped) {
                // One pixel in from the slant and from the top; "in" is
                // downwards on a tab standing on its bottom edge.
                const int dy = nLocation != 0 ? 1 : -1;
                Lines(pDC, penLight, {CPoint(pts[2].x + 1, pts[2].y), CPoint(pts[3].x + 1, pts[3].y),
                                      CPoint(pts[4].x, pts[4].y + dy), CPoint(pts[5].x, pts[5].y + dy)});
            }
            // The label starts where the slant ends, one tab height in from the left.
            rectLabel.left += rectTab.Height();
        } else {
            const CRect& r = rectShape;
            if (nLocation != 0) {
                Lines(pDC, penLight, {CPoint(r.left, r.bottom), CPoint(r.left, r.top + 2), CPoint(r.left + 2, r.top),
                                      CPoint(r.right - 2, r.top)});
                Lines(pDC, penDark, {CPoint(r.right - 2, r.top), CPoint(r.right, r.top + 2)});
                Lines(pDC, penDarkest, {CPoint(r.right, r.top + 2), CPoint(r.right, r.bottom)});
                if (m_bTabs3DLook && !bIsActive && !bClipped)
                    Lines(pDC, penLight, {CPoint(r.left + 1, r.bottom), CPoint(r.left + 1, r.top + 2),
                                          CPoint(r.left + 2, r.top + 1), CPoint(r.right - 2, r.top + 1)});
            } else {
                Lines(pDC, penLight, {CPoint(r.left, r.top), CPoint(r.left, r.bottom - 2)});
                Lines(pDC, penDark, {CPoint(r.left, r.bottom - 2), CPoint(r.left + 2, r.bottom),
                                     CPoint(r.right - 2, r.bottom)});
                // The end point is one above r.top because LineTo omits it; ending on r.top would
                // leave the side a pixel short.
                Lines(pDC, penDarkest, {CPoint(r.right - 2, r.bottom), CPoint(r.right, r.bottom - 2),
                                        CPoint(r.right, r.top - 1)});
                if (m_bTabs3DLook && !bIsActive && !bClipped)
                    Lines(pDC, penLight, {CPoint(r.left + 1, r.top), CPoint(r.left + 1, r.bottom - 2)});
            }
        }
    }

    zara::LookTab tab;
    GetLookTab(pTabWnd, iTab, tab);
    OnDrawTabContent(pDC, rectLabel, iTab, bIsActive, pTabWnd, tab.clrText);
}

// Active tabs of styles 4 to 7 without a colour get the window brush and pbrFill is ignored,
// except in high contrast. For styles 4 and 5 OnDrawTab gets here in that case just when
// m_bFillTabsAlways is set.
void CZaraVisualManager::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                   const CZaraBaseTabWnd* pTabWnd)
{
    const int nStyle = TabStyle(pTabWnd);
    if (IsFlatStyle(nStyle))
        return;
    if (bIsActive && !zara::look::IsHighContrast() && nStyle >= 4 && nStyle <= 7 && TabColor(pTabWnd, iTab) == (COLORREF)-1) {
        pDC->FillRect(rectFill, &g_globalData.m_brWindow);
        return;
    }
    pDC->FillRect(rectFill, pbrFill);
}

void CZaraVisualManager::OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive,
                                          const CZaraBaseTabWnd* pTabWnd, COLORREF clrText)
{
    // The glyph call below is given no tab index, so this field carries it while the content is
    // drawn. It goes back to -1 at the end, and a new early return would have to reset it as well.
    m_nTabCloseButtonState = iTab;
    const int nStyle = TabStyle(pTabWnd);
    zara::LookTab tab;
    GetLookTab(pTabWnd, iTab, tab);
    // Only the plain window text gives way to the active tab's colour; a
    // tab without a colour (-1) takes the look's label colour or the dc's.
    if (bIsActive && clrText == g_globalData.m_clrWindowText && Tabs().pfnActiveTabTextColor != nullptr &&
        pTabWnd != nullptr)
        clrText = Tabs().pfnActiveTabTextColor(pTabWnd);

    // OnFillTab skips style 8, so a coloured tab of that style has its ground painted here, ahead
    // of the glyph and label.
    if (nStyle == 8 && tab.clrBack != (COLORREF)-1) {
        if (bIsActive && !zara::look::IsHighContrast())
            pDC->FillRect(rectTab, &g_globalData.m_brWindow);
        else
            pDC->FillSolidRect(rectTab, tab.clrBack);
    }

    // Cutting the right edge back to the glyph keeps the image and text from running under it.
    if (!tab.rectClose.IsRectEmpty()) {
        OnDrawTabCloseGlyph(pDC, tab.rectClose, pTabWnd, tab.bCloseHighlighted, tab.bClosePressed, FALSE);
        rectTab.right = tab.rectClose.left;
    }

    COLORREF clrLabel = clrText;
    // The caller's colour comes first, then the look's, then the one already in the DC. Reading
    // the current colour when nothing is set lets the restore at the end run in either case.
    if (clrLabel == (COLORREF)-1)
        clrLabel = GetTabLabelTextColor(pTabWnd, iTab, bIsActive);
    const COLORREF clrOld = clrLabel != (COLORREF)-1 ? pDC->SetTextColor(clrLabel) : pDC->GetTextColor();

    // These styles centre the label and show no image. DT_NOPREFIX makes an ampersand print as
    // itself rather than underline the next letter.
    if (nStyle == 1 || nStyle == 2) {
        UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (pTabWnd != nullptr && Tabs().pfnIsLabelsNoPrefix != nullptr && Tabs().pfnIsLabelsNoPrefix(pTabWnd))
            nFormat |= DT_NOPREFIX;
        pDC->DrawText(tab.strLabel, rectTab, nFormat);
    } else {
        CImageList* pImages = pTabWnd != nullptr && Tabs().pfnImageList != nullptr ? Tabs().pfnImageList(pTabWnd)
                                                                                   : nullptr;
        // A zero width means "draw no image". It becomes positive just when there is an icon or an
        // image list, so pImages cannot be null at the Draw call below.
        CSize sizeImage(0, 0);
        if (tab.hIcon != nullptr) {
            ICONINFO info;
            // GetIconInfo hands over copies of both bitmaps, which must be deleted here or each
            // paint would leak them. An icon without a colour bitmap keeps size zero and is not
            // drawn.
            if (::GetIconInfo(tab.hIcon, &info)) {
                BITMAP bmp;
                if (info.hbmColor != nullptr && ::GetObject(info.hbmColor, sizeof(bmp), &bmp) != 0)
                    sizeImage = CSize(bmp.bmWidth, bmp.bmHeight);
                if (info.hbmColor != nullptr)
                    ::DeleteObject(info.hbmColor);
                if (info.hbmMask != nullptr)
                    ::DeleteObject(info.hbmMask);
            }
        } else if (pImages != nullptr && tab.iImage >= 0 && Tabs().pfnImageSize != nullptr) {
            sizeImage = Tabs().pfnImageSize(pTabWnd);
        }
        const int nMargin = DpiScaleValue(4);
        // The image needs its own width and a margin on both sides: 16 pixels with margins of 4
        // need 24. In a narrower tab it is left out and the text gets the room.
        if (sizeImage.cx > 0 && rectTab.Width() >= sizeImage.cx + 2 * nMargin) {
            const int x = rectTab.left + nMargin;
            const int y = rectTab.top + std::max(0, (rectTab.Height() - (int)sizeImage.cy) / 2);
            if (tab.hIcon != nullptr)
                ::DrawIconEx(pDC->GetSafeHdc(), x, y, tab.hIcon, 0, 0, 0, nullptr, DI_NORMAL);
            else
                pImages->Draw(pDC, tab.iImage, CPoint(x, y), ILD_TRANSPARENT);
            rectTab.left = x + sizeImage.cx;
        }
        CRect rectText = rectTab;
        rectText.DeflateRect(DpiScaleValue(3), 0);
        pDC->DrawText(tab.strLabel, rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    pDC->SetTextColor(clrOld);
    m_nTabCloseButtonState = -1;
}

// Draws both the close and the pin buttons. Ground and frame appear just while highlighted, so a
// pressed button that is not highlighted shows the bare glyph. Swapping the two frame colours
// makes it look sunk.
void CZaraVisualManager::OnDrawTabCloseButton(CDC* pDC, CRect rect, const CZaraBaseTabWnd* /*pTabWnd*/, int nImage,
                                              BOOL bIsHighlighted, BOOL bIsPressed, BOOL /*bIsDisabled*/)
{
    if (bIsHighlighted)
        pDC->FillRect(rect, &g_globalData.m_brBarFace);
    MenuGlyphSet::Draw(pDC, nImage, rect, MenuGlyphSet::StateBlack);
    if (bIsHighlighted) {
        if (bIsPressed)
            pDC->Draw3dRect(rect, g_globalData.m_clrBarShadow, g_globalData.m_clrBarHilite);
        else
            pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
    }
}

void CZaraVisualManager::OnDrawTabCloseGlyph(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd,
                                             BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled)
{
    OnDrawTabCloseButton(pDC, rect, pTabWnd, MenuGlyphSet::IdClose, bIsHighlighted, bIsPressed, bIsDisabled);
}

void CZaraVisualManager::OnDrawTabPinButton(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd, BOOL bIsPinned,
                                            BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled)
{
    OnDrawTabCloseButton(pDC, rect, pTabWnd, bIsPinned ? MenuGlyphSet::IdPinVert : MenuGlyphSet::IdPinHorz,
                         bIsHighlighted, bIsPressed, bIsDisabled);
}

void CZaraVisualManager::OnEraseTabsButton(CDC* pDC, CRect rect, CWnd* /*pButton*/, CZaraBaseTabWnd* /*pWndTab*/)
{
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
}

// On return rect is the space left for the caller's content. From 0,0,20,20 a raised button leaves
// 2,2,18,18 and a sunk one 4,4,18,18, so the content shifts when pressed.
void CZaraVisualManager::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CWnd* pButton, UINT uiState,
                                                CZaraBaseTabWnd* /*pWndTab*/)
{
    // A button pressed under the mouse is drawn before the system's push
    // state exists: its own flags say it is down.
    BOOL bPushed = FALSE, bHighlighted = FALSE;
    zara::look::TabButtonState(pButton, bPushed, bHighlighted);
    // By its own flags a button is down just while also highlighted; ODS_SELECTED alone is enough
    // too.
    if ((bPushed && bHighlighted) || (uiState & ODS_SELECTED)) {
        pDC->Draw3dRect(rect, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarHilite);
        rect.left += 2;
        rect.top += 2;
    } else {
        pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarDkShadow);
    }
    rect.DeflateRect(2, 2);
}

// Brush and pen are each optional. The line follows the left edge when bVertical is set and the
// top edge otherwise, and the caller keeps ownership of both objects.
void CZaraVisualManager::OnEraseTabsFrame(CDC* pDC, const CZaraBaseTabWnd* /*pTabWnd*/, BOOL bVertical,
                                          CRect rect, CBrush* pBrush, CPen* pPen)
{
    if (pBrush != nullptr)
        pDC->FillRect(rect, pBrush);
    if (pPen == nullptr)
        return;
    CPen* pOld = pDC->SelectObject(pPen);
    pDC->MoveTo(rect.left, rect.top);
    if (bVertical)
        pDC->LineTo(rect.left, rect.bottom);
    else
        pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(pOld);
}

void CZaraVisualManager::OnDrawTabDivider(CDC* pDC, CZaraTabWnd* pTabWnd, CRect rect, int nMarkerSize,
                                          CRect rectActiveTab)
{
    // The cast does not adjust the address, so it holds just while CZaraBaseTabWnd lies at the
    // very start of CZaraTabWnd.
    const CZaraBaseTabWnd* pBase = reinterpret_cast<const CZaraBaseTabWnd*>(pTabWnd);
    const COLORREF clr = GetTabFrameColor(pBase);
    const BOOL bTop = TabLocation(pBase) == 1;
    const int y = bTop ? rect.bottom - nMarkerSize / 2 : rect.top + nMarkerSize / 2;
    CZaraDrawManager dm(*pDC);
    if (rectActiveTab.IsRectEmpty()) {
        dm.DrawLine(rect.left, y, rect.right, y, clr);
        return;
    }
    const int c = rectActiveTab.CenterPoint().x;
    // For a marker size of 10, f is 4: the notch runs from c - 4 to c + 3 and its tip lies 4
    // pixels off the line, upwards for location 1 and downwards otherwise.
    const int f = (nMarkerSize - nMarkerSize / 5) / 2;
    const int xLeft = c - f;
    const int xRight = c + nMarkerSize - f - nMarkerSize / 5 - 1;
    const int yTip = bTop ? y - f : y + f;
    dm.DrawLine(rect.left, y, xLeft, y, clr);
    // A mirrored window gets the same two sides, each drawn from its other end. The window
    // returned by pfnWnd is used directly, so it must not be null.
    const BOOL bRTL = Tabs().pfnWnd != nullptr && pBase != nullptr &&
                      (Tabs().pfnWnd(pBase)->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    if (!bRTL) {
        dm.DrawLine(xLeft, y, c, yTip, clr);
        dm.DrawLine(c, yTip, xRight, y, clr);
    } else {
        dm.DrawLine(xRight, y, c, yTip, clr);
        dm.DrawLine(c, yTip, xLeft, y, clr);
    }
    dm.DrawLine(xRight, y, rect.right, y, clr);
}

BOOL CZaraVisualManager::IsTabHotTracking()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsTabHighlightOnHover()
{
    return FALSE;
}

// With -1 OnDrawTabContent keeps the text colour already in the DC.
COLORREF CZaraVisualManager::GetTabLabelTextColor(const CZaraBaseTabWnd* /*pTabWnd*/, int /*iTab*/,
                                                  BOOL /*bIsActive*/)
{
    return (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetTabTextColor(const CZaraBaseTabWnd* /*pTabWnd*/, int /*iTab*/,
                                             BOOL /*bIsActive*/)
{
    return 0;
}

int CZaraVisualManager::GetTabButtonMargin(const CZaraBaseTabWnd* /*pTabWnd*/)
{
    return DpiScaleValue(2);
}

// OnDrawTab uses this answer as a fill, not for text: -1 leaves an active uncoloured trapezium
// with the DC's own brush.
COLORREF CZaraVisualManager::GetTabActiveTextColor(const CZaraBaseTabWnd* /*pTabWnd*/)
{
    return (COLORREF)-1;
}

void CZaraVisualManager::OnFillDockingTabsArea(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, CRect rect)
{
    const BOOL bInactive = pTabWnd != nullptr && Tabs().pfnIsInactiveDockingTabs != nullptr &&
                           Tabs().pfnIsInactiveDockingTabs(pTabWnd);
    CBrush br(bInactive ? g_globalData.m_clrBarShadow : g_globalData.m_clrHilite);
    pDC->FillRect(rect, &br);
}

// Two nested frames: an even dark outline, then a raised bevel one pixel further in.
void CZaraVisualManager::OnDrawTabScrollButton(CDC* pDC, CWnd* /*pButton*/, CRect rect)
{
    pDC->FillRect(rect, &g_globalData.m_brBarFace);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarDkShadow, g_globalData.m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
}

BOOL CZaraVisualManager::IsTabDrawnOnLeft()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsRibbonButtonThemed()
{
    return FALSE;
}

int CZaraVisualManager::GetTabHighlightColor(const CZaraBaseTabWnd* /*pTabWnd*/)
{
    return 0;
}

int CZaraVisualManager::GetTabFlatStyleColor(const CZaraBaseTabWnd* /*pTabWnd*/, CWnd* /*pButton*/)
{
    return -1;
}

// Does not ask which tab is active. TRUE means a style 8 tab with its own colour, the same case in
// which OnDrawTabContent paints the ground.
BOOL CZaraVisualManager::IsTabActive(const CZaraBaseTabWnd* pTabWnd, int iTab)
{
    return TabStyle(pTabWnd) == 8 && TabColor(pTabWnd, iTab) != (COLORREF)-1;
}

COLORREF CZaraVisualManager::GetTabFrameColor(const CZaraBaseTabWnd* /*pTabWnd*/)
{
    return g_globalData.m_clrBarShadow;
}

void CZaraVisualManager::OnDrawTabBackground(CDC* pDC, CZaraTabWnd* pTabWnd, int nShape, CRect rect, int iTab,
                                             BOOL bIsHighlighted, BOOL bIsSelected)
{
    const CZaraBaseTabWnd* pBase = reinterpret_cast<const CZaraBaseTabWnd*>(pTabWnd);
    const BOOL bDialog = IsDialogColors(pBase);
    COLORREF clr = bDialog ? g_globalData.m_clrBtnShadow : g_globalData.m_clrBarShadow;
    if (bIsHighlighted || bIsSelected)
        clr = g_globalData.m_clrHilite;
    COLORREF clrFill = clr;
    const COLORREF clrTab = TabColor(pBase, iTab);
    // The tab's own colour shows just in markers wider than 7 pixels. One neither highlighted nor
    // selected also shrinks by 2 on each side, so a width of 10 becomes 6.
    if (rect.Width() > 7 && clrTab != (COLORREF)-1) {
        clrFill = clrTab;
        if (!bIsHighlighted && !bIsSelected)
            rect.DeflateRect(2, 2);
    }
    CZaraDrawManager dm(*pDC);
    if (nShape == 0)
        dm.DrawEllipse(rect, clrFill, clr);
    else
        dm.DrawRect(rect, clrFill, clr);
}

// Fills in all eight outputs on every path. The brushes point into g_globalData, so the caller
// must not delete them. A coloured active tab in style 4 changes clrFace alone; pbrFace keeps the
// ordinary face. In style 5 the highlight equals the shadow, which flattens the bevel.
void CZaraVisualManager::GetTabFrameColors(const CZaraBaseTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                           COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    const int nStyle = TabStyle(pTabWnd);
    const BOOL bDialog = IsDialogColors(pTabWnd);
    const COLORREF clrActiveTab = TabColor(pTabWnd, ActiveTab(pTabWnd));
    if (nStyle == 4 && clrActiveTab != (COLORREF)-1)
        clrFace = clrActiveTab;
    else
        clrFace = bDialog ? g_globalData.m_clrBtnFace : g_globalData.m_clrBarFace;
    if (bDialog) {
        clrDark = g_globalData.m_clrBtnShadow;
        clrBlack = g_globalData.m_clrBtnText;
        clrHighlight = nStyle == 5 ? g_globalData.m_clrBtnShadow : g_globalData.m_clrBtnHilite;
        clrDarkShadow = g_globalData.m_clrBtnDkShadow;
        clrLight = g_globalData.m_clrBtnLight;
        pbrFace = &g_globalData.m_brBtnFace;
    } else {
        clrDark = g_globalData.m_clrBarShadow;
        clrBlack = g_globalData.m_clrBarText;
        clrHighlight = nStyle == 5 ? g_globalData.m_clrBarShadow : g_globalData.m_clrBarHilite;
        clrDarkShadow = g_globalData.m_clrBarDkShadow;
        clrLight = g_globalData.m_clrBarLight;
        pbrFace = &g_globalData.m_brBarFace;
    }
    pbrBlack = &g_globalData.m_brBtnDkShadow;
}

void CZaraVisualManager::OnDrawTabsAreaBorder(CDC* pDC, const CZaraBaseTabWnd* pTabWnd, CRect rect,
                                              COLORREF clrLine, CPen* pPen)
{
    pDC->Draw3dRect(rect, clrLine, clrLine);
    if (TabStyle(pTabWnd) == 4 || pPen == nullptr)
        return;
    // The pen line covers the frame's top row for location 1 and its bottom row otherwise,
    // stopping short of the buttons: with right at 200 and 30 pixels of buttons, x is 169.
    const int y = TabLocation(pTabWnd) == 1 ? rect.top : rect.bottom - 1;
    int x = rect.right - 1;
    if (pTabWnd != nullptr && Tabs().pfnButtonsWidth != nullptr)
        x -= Tabs().pfnButtonsWidth(pTabWnd);
    CPen* pOld = pDC->SelectObject(pPen);
    pDC->MoveTo(rect.left, y);
    pDC->LineTo(x, y);
    pDC->SelectObject(pOld);
}

// FALSE means that nothing was painted because the active tab has no colour of its own.
BOOL CZaraVisualManager::OnFillTabBorder(CDC* pDC, CRect rect, const CZaraBaseTabWnd* pTabWnd)
{
    const COLORREF clr = TabColor(pTabWnd, ActiveTab(pTabWnd));
    if (clr == (COLORREF)-1)
        return FALSE;
    pDC->FillSolidRect(rect, clr);
    return TRUE;
}

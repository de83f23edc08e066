// The Office 2007 look's ribbon status bar: pane buttons, the zoom slider
// (buttons, channel, thumb in six shapes) and progress bars with their
// chunk, extension and marquee images.

#include "CZaraVisualManager2007.h"

#include "ZaraLookRibbonTable.h"

#include <commctrl.h>

#include <algorithm>

// Paints the pane's button image if it needs one and returns the text colour. A disabled pane can
// still get an image, since only the colour depends on that flag.
COLORREF CZaraVisualManager2007::OnDrawRibbonStatusBarPaneBorder(CDC* pDC, CZaraRibbonStatusBar* pBar,
                                                                 CZaraRibbonStatusBarPane* pPane)
{
    if (pDC == nullptr || pPane == nullptr || !IsStyleActive())
        return CZaraVisualManager2003::OnDrawRibbonStatusBarPaneBorder(pDC, pBar, pPane);
    const zara::LookRibbonElement e =
        zara::look::RibbonState(zara::look::RibbonElement(pPane, zara::RibbonKindStatusBarPane));
    // Keyboard focus counts the same as the mouse being over the pane, for both the image and the
    // text colour.
    const BOOL bHot = e.bHighlighted || e.bFocused;
    if (bHot || e.bChecked) {
        // Image 1 is used for a hot pane that is pressed and for a checked pane that is neither
        // hot nor pressed. The other cases take image 0, so a checked pane changes from 1 to 0
        // when the mouse moves over it.
        int nState = 0;
        if (e.bPressed)
            nState = bHot ? 1 : 0;
        else
            nState = e.bChecked && !bHot ? 1 : 0;
        CRect rect = e.rect;
        // Leaves a one-pixel gap between the image and the pane's edge.
        rect.DeflateRect(1, 1);
        m_ctrlRibbonBtnStatusPane.Draw(pDC, rect, nState);
    }
    if (e.bDisabled)
        return e.bExtended ? m_clrExtenedStatusBarTextDisabled : m_clrStatusBarTextDisabled;
    return bHot ? m_clrToolBarBtnTextHighlighted : m_clrStatusBarText;
}

COLORREF CZaraVisualManager2007::GetRibbonStatusBarTextColor(CZaraRibbonStatusBar* pStatusBar)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetRibbonStatusBarTextColor(pStatusBar);
    return m_clrStatusBarText;
}

namespace look_2007_status {

// Picks the image index for a zoom button. Disabled wins over the rest, and pressed counts only
// together with highlighted: a button held down while not highlighted shows image 0.
int ButtonState(BOOL bHighlighted, BOOL bPressed, BOOL bDisabled)
{
    if (bDisabled)
        return 3;
    if (bHighlighted)
        return bPressed ? 2 : 1;
    return 0;
}

}  // namespace look_2007_status

// The slider itself is needed only by the base class; here the flags passed in settle both the
// image set and the state.
void CZaraVisualManager2007::OnDrawRibbonSliderZoom(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect,
                                                    BOOL bIsZoomOut, BOOL bIsHighlighted, BOOL bIsPressed,
                                                    BOOL bIsDisabled)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawRibbonSliderZoom(pDC, pSlider, rect, bIsZoomOut, bIsHighlighted, bIsPressed,
                                                       bIsDisabled);
        return;
    }
    CZaraControlRenderer& renderer = bIsZoomOut ? m_ctrlRibbonSliderBtnMinus : m_ctrlRibbonSliderBtnPlus;
    renderer.FillInterior(pDC, rect, ImageAlignHorzCenter, ImageAlignVertCenter,
                          look_2007_status::ButtonState(bIsHighlighted, bIsPressed, bIsDisabled));
}

void CZaraVisualManager2007::OnDrawRibbonSliderChannel(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawRibbonSliderChannel(pDC, pSlider, rect);
        return;
    }
    const BOOL bVert =
        zara::look::RibbonState(zara::look::RibbonElement(pSlider, zara::RibbonKindSlider)).bVertical;
    // The last argument is TRUE for lines that run horizontally. The channel follows the slider's
    // direction, and the mark below passes the opposite value.
    OnDrawSeparatorLines(pDC, rect, &m_penToolbarEdgeLight, &m_penMenuSeparator2, !bVert);
    // The mark at the channel's middle, across it.
    if (bVert) {
        rect.top += rect.Height() / 2 - 1;
        rect.bottom = rect.top + 2;
        rect.InflateRect(2, 0);
    } else {
        // A mark two pixels wide, reaching 2 pixels past the channel on both sides: for a channel
        // from 0 to 100 it covers 49 to 51. The vertical branch does the same with top and bottom.
        rect.left += rect.Width() / 2 - 1;
        rect.right = rect.left + 2;
        rect.InflateRect(0, 2);
    }
    OnDrawSeparatorLines(pDC, rect, &m_penToolbarEdgeLight, &m_penMenuSeparator2, bVert);
}

void CZaraVisualManager2007::OnDrawRibbonSliderThumb(CDC* pDC, CZaraRibbonSlider* pSlider, CRect rect,
                                                     BOOL bIsHighlighted, BOOL bIsPressed, BOOL bIsDisabled)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawRibbonSliderThumb(pDC, pSlider, rect, bIsHighlighted, bIsPressed,
                                                        bIsDisabled);
        return;
    }
    // These values stand when there is no slider, which gives the plain horizontal thumb.
    BOOL bVert = FALSE, bTop = FALSE, bBottom = FALSE;
    if (pSlider != nullptr) {
        const zara::LookRibbonElement e =
            zara::look::RibbonState(zara::look::RibbonElement(pSlider, zara::RibbonKindSlider));
        bVert = e.bVertical;
        // TBS_BOTTOM is zero and cannot be tested as a bit, so the bottom side is inferred from
        // TBS_TOP being absent. On a vertical slider the same bit means left.
        bTop = (e.dwSliderStyle & TBS_BOTH) != 0 || (e.dwSliderStyle & TBS_TOP) != 0;
        bBottom = (e.dwSliderStyle & TBS_BOTH) != 0 || (e.dwSliderStyle & TBS_TOP) == 0;
    }
    // 0 plain, 1 both sides, 2 top (left); the vertical shapes follow.
    int nShape = bTop && bBottom ? 1 : (bTop ? 2 : 0);
    // Keeps the index within the six entries: the highest is 2 + 3 = 5, a vertical thumb pointing
    // left. The order of the array must match this numbering.
    if (bVert)
        nShape += 3;
    CZaraControlRenderer* shapes[6] = {&m_ctrlRibbonSliderThumb,     &m_ctrlRibbonSliderThumbA[0],
                                       &m_ctrlRibbonSliderThumbA[1], &m_ctrlRibbonSliderThumbA[2],
                                       &m_ctrlRibbonSliderThumbA[3], &m_ctrlRibbonSliderThumbA[4]};
    // Unlike the zoom buttons, a pressed thumb shows image 2 even when it is not highlighted, as
    // it can be while being dragged.
    int nState = 0;
    if (bIsDisabled)
        nState = 3;
    else if (bIsPressed)
        nState = 2;
    else if (bIsHighlighted)
        nState = 1;
    shapes[nShape]->FillInterior(pDC, rect, ImageAlignHorzCenter, ImageAlignVertCenter, nState);
}

// Draws the background first, then either one marquee image or the filled chunk with its
// extension. The early returns leave just the background on screen.
void CZaraVisualManager2007::OnDrawRibbonProgressBar(CDC* pDC, CZaraRibbonProgressBar* pProgress,
                                                     CRect rectProgress, CRect rectChunk, BOOL bInfiniteMode)
{
    if (pDC == nullptr || !IsStyleActive()) {
        CZaraVisualManager2003::OnDrawRibbonProgressBar(pDC, pProgress, rectProgress, rectChunk, bInfiniteMode);
        return;
    }
    zara::LookRibbonElement e;
    zara::look::ProgressBarState(pProgress, e);
    const BOOL bVert = e.bVertical;
    CZaraControlRenderer& back = bVert ? m_ctrlRibbonProgressBackV : m_ctrlRibbonProgressBack;
    CZaraControlRenderer& normal = bVert ? m_ctrlRibbonProgressNormalV : m_ctrlRibbonProgressNormal;
    CZaraControlRenderer& ext = bVert ? m_ctrlRibbonProgressNormalExtV : m_ctrlRibbonProgressNormalExt;
    CZaraControlRenderer& infinity = bVert ? m_ctrlRibbonProgressInfinityV : m_ctrlRibbonProgressInfinity;

    back.Draw(pDC, rectProgress, 0);
    // The background's corner sizes bound the inner area, and everything drawn later is confined
    // to it.
    const CRect& corners = back.GetParams().Corners;
    CRect rectInner(rectProgress.left + corners.left, rectProgress.top + corners.top,
                    rectProgress.right - corners.right, rectProgress.bottom - corners.bottom);

    if (bInfiniteMode) {
        if (e.nRangeMax == e.nRangeMin)
            return;
        // In doubles: the span of a full int range, or of a reversed one
        // (max one below min), overflows or is zero in ints.
        const double dblSpan = double(e.nRangeMax) - double(e.nRangeMin) + 1.0;
        if (dblSpan == 0.0)
            return;
        const int nImages = infinity.GetImageCount();
        // With a range of 0 to 99, position 50 and 10 images, the part is 50 / 100 and the index
        // 5.
        const double dblPart = (double(e.nPos) - double(e.nRangeMin)) / dblSpan;
        const double dblIndex = nImages * dblPart;
        // Clamped before the cast: a position below the range gives the first image, and one past
        // its end gives the last.
        const int nState = !(dblIndex >= 0.0) ? 0 : (dblIndex >= nImages - 1 ? nImages - 1 : (int)dblIndex);
        infinity.Draw(pDC, rectInner, nState);
        return;
    }

    rectChunk.IntersectRect(rectChunk, rectInner);
    // An empty chunk alone is not enough to stop. A position off the minimum may still be too
    // small to fill a pixel, and that case goes on below.
    if (rectChunk.IsRectEmpty() && e.nPos == e.nRangeMin)
        return;

    // The clip set below belongs to the saved state, so each path from here must reach RestoreDC.
    const int nSaved = pDC->SaveDC();
    CRect rectClip;
    // SelectClipRgn replaces the clip instead of narrowing it, so the current clip box is
    // intersected with the inner area first.
    pDC->GetClipBox(rectClip);
    if (rectClip.IsRectEmpty())
        rectClip = rectInner;
    else
        rectClip.IntersectRect(rectClip, rectInner);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(rectClip);
    pDC->SelectClipRgn(&rgn);

    if (rectChunk.IsRectEmpty()) {
        // Nothing filled yet: the extension starts at the inner edge.
        rectChunk = rectInner;
        if (bVert)
            rectChunk.bottom = rectInner.top;
        else
            rectChunk.right = rectInner.left;
    } else if (bVert) {
        // The image keeps the full inner height and slides with the chunk's top, so it is not
        // rescaled as the bar grows. For an inner area from 10 to 110 and a chunk from 60 to 110
        // it is drawn from 60 to 160, and the clip cuts it at 110.
        normal.Draw(pDC,
                    CRect(rectChunk.left, rectChunk.top, rectChunk.right,
                          rectInner.bottom + rectChunk.top - rectInner.top),
                    0);
    } else {
        // The same sliding to the left: with an inner area from 3 to 103 and a chunk ending at 53,
        // the image spans -47 to 53 and the clip hides what lies before 3.
        normal.Draw(pDC, CRect(rectChunk.right - rectInner.Width(), rectChunk.top, rectChunk.right, rectChunk.bottom),
                    0);
    }

    // The extension continues the bar past its leading edge at its image's own size, upwards or to
    // the right. It is left out once the chunk reaches the end, and the clip trims any overrun.
    const CRect& rectImage = ext.GetParams().ImageRect;
    if (bVert && rectChunk.top != rectInner.top)
        ext.Draw(pDC, CRect(rectChunk.left, rectChunk.top - rectImage.Height(), rectChunk.right, rectChunk.top), 0);
    else if (!bVert && rectChunk.right != rectInner.right)
        ext.Draw(pDC, CRect(rectChunk.right, rectChunk.top, rectChunk.right + rectImage.Width(), rectChunk.bottom), 0);

    pDC->SelectClipRgn(nullptr);
    // Brings back the caller's clip. GDI works on a copy of the selected region, so rgn can be
    // destroyed on return.
    pDC->RestoreDC(nSaved);
}

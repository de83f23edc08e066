// The legend's drawing in layers, its hit testing and its mouse handling.

#include <algorithm>

#include "CZaraAliveCheck.h"
#include "CZaraChartDrawingScope.h"
#include "CZaraChartLegendCell.h"
#include "CZaraChartLegendEntry.h"
#include "CZaraChartLegendVisualObject.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"
#include "ZaraChartGlobals.h"

void CZaraChartLegendVisualObject::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& /*rectClip*/, DWORD dwFlags)
{
    // Drawing calls out to the owner, who may ask for another draw; m_bDrawing turns such a nested
    // call away.
    if (m_bDrawing || pGM == NULL)
        return;
    CZaraChartDrawingScope scope(m_bDrawing, m_lifeline);
    // Without the lowest flag bit nothing is painted, but the owner still hears the after-draw
    // event.
    if ((dwFlags & 1) == 0) {
        FireAfterDrawEvent(pGM, dwFlags);
        return;
    }
    // A legend tied to no chart has no rows to show and is a plain white rectangle.
    if (m_relatedCharts.IsEmpty()) {
        pGM->FillRectangle(m_rect, CZaraBrush(CZaraColor(RGB(255, 255, 255), 1.0), 1.0));
        return;
    }
    CZaraChartVisualObject* pChart = GetRelatedChart(0);
    if (pChart == NULL)
        return;
    // Asking for the size may build the rows and so tell the owner, who may delete the legend. The
    // scope is therefore checked before another member is touched.
    const CZaraSize size = GetLegendSize(FALSE, pGM);
    if (scope.IsGone() || size.cx == 0.0 || size.cy == 0.0)
        return;
    // The order matters: RecalcLayout sets m_rectContent, against which ClampScrollOffset limits
    // the scrolling, and the clamp comes last because it hides a button at either end of the range
    // that Reposition may have shown.
    if (IsDirty()) {
        RecalcLayout(pGM);
        LayoutScrollButtons(pGM);
        ClampScrollOffset(pGM);
    }
    SetDirty(FALSE, FALSE);
    ApplyColorTheme(FALSE, pChart);
    OnFillBackground(pGM, m_rect);
    // With no proper content rectangle there is room for the background alone; the after-draw
    // event is still sent.
    if (!m_rectContent.IsProper()) {
        FireAfterDrawEvent(pGM, dwFlags);
        return;
    }
    OnFillContentBackground(pGM, m_rectContent);
    CZaraRect rectTitle = m_rectContent;
    // A hidden title has a height of zero, so the title rectangle collapses and the rows start at
    // the top of the content.
    rectTitle.bottom = m_rectContent.top + m_sizeTitle.cy;
    OnDrawTitle(pGM, rectTitle);

    CZaraRect rectRows = m_rectContent;
    rectRows.top = rectTitle.bottom;
    // Scrolled rows can reach beyond their area; the clip keeps them from painting over the title
    // or outside the content.
    pGM->SetClipRect(rectRows, CZaraGraphicsManager::CLIP_REPLACE);
    OnDrawEntries(pGM);
    OnDrawGridLines(pGM);
    pGM->ReleaseClipArea();

    // Separator, border and buttons come after the clip is released, so they lie over the rows and
    // are not cut off at the row area.
    OnDrawTitleSeparator(pGM, rectTitle);
    OnDrawBorder(pGM, m_rectContent);
    m_btnBack.Draw(pGM, this);
    m_btnForward.Draw(pGM, this);
    // The event stays last because its receiver may delete the legend; no member is used after it.
    FireAfterDrawEvent(pGM, dwFlags);
}

void CZaraChartLegendVisualObject::OnFillBackground(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    if (!m_tableFormat.m_brBackground.IsEmpty())
        pGM->FillRectangle(rect, m_tableFormat.m_brBackground);
}

void CZaraChartLegendVisualObject::OnFillContentBackground(CZaraGraphicsManager* pGM, const CZaraRect& rect)
{
    if (!m_tableFormat.m_brContent.IsEmpty())
        pGM->FillRectangle(rect, m_tableFormat.m_brContent);
}

void CZaraChartLegendVisualObject::OnDrawTitle(CZaraGraphicsManager* pGM, const CZaraRect& rectTitle)
{
    if (!m_tableFormat.m_bShowTitle)
        return;
    const DAROChartFormatLabel& title = m_tableFormat.m_titleFormat;
    if (!title.Fill().IsEmpty())
        pGM->FillRectangle(rectTitle, title.Fill());
    // The clip is narrowed by the padding while the text is laid out in the full title rectangle,
    // so a title that is too long is cut at the padding.
    CZaraRect rectClip = rectTitle;
    rectClip.DeflateRect(title.GetContentPadding(TRUE));
    pGM->SetClipRect(rectClip, CZaraGraphicsManager::CLIP_REPLACE);
    pGM->DrawText(m_strTitle, rectTitle, title.m_textFormat, title.m_brText);
    pGM->ReleaseClipArea();
}

void CZaraChartLegendVisualObject::OnDrawBorder(CZaraGraphicsManager* pGM, const CZaraRect& rectContent)
{
    if (!m_tableFormat.m_bDrawBorder)
        return;
    const DAROChartFormatLine& line = m_tableFormat.m_lineFormat;
    pGM->DrawRectangle(rectContent, line.m_brLine, line.GetDrawingWidth(), &line.m_strokeStyle);
}

void CZaraChartLegendVisualObject::OnDrawTitleSeparator(CZaraGraphicsManager* pGM, const CZaraRect& rectTitle)
{
    if (!m_tableFormat.m_bTitleSeparator || !m_tableFormat.m_bShowTitle)
        return;
    const DAROChartFormatLine& line = m_tableFormat.m_lineFormat;
    pGM->DrawLine(CZaraPoint(rectTitle.left, rectTitle.bottom), CZaraPoint(rectTitle.right, rectTitle.bottom),
                  line.m_brLine, line.GetDrawingWidth(), &line.m_strokeStyle);
}

CZaraRect CZaraChartLegendVisualObject::GetEntryDrawRect(const CZaraChartLegendEntry* pEntry) const
{
    // Positions are stored unscrolled and the offset is added here, so scrolling needs no change
    // to the rows. Once clamped the offset is zero or negative: in a vertical legend a row at 60
    // with an offset of -25 is drawn at 35.
    CZaraRect rect(pEntry->GetPosition(), pEntry->GetSize());
    if (m_bVerticalLayout)
        rect.OffsetRect(0.0, m_dblScrollOffset);
    else
        rect.OffsetRect(m_dblScrollOffset, 0.0);
    return rect;
}

void CZaraChartLegendVisualObject::OnDrawEntries(CZaraGraphicsManager* pGM)
{
    for (POSITION pos = m_entries.GetHeadPosition(); pos != NULL;) {
        CZaraChartLegendEntry* pEntry = static_cast<CZaraChartLegendEntry*>(m_entries.GetNext(pos));
        pEntry->Draw(pGM, GetEntryDrawRect(pEntry));
    }
}

void CZaraChartLegendVisualObject::OnDrawGridLines(CZaraGraphicsManager* pGM)
{
    for (POSITION pos = m_entries.GetHeadPosition(); pos != NULL;) {
        CZaraChartLegendEntry* pEntry = static_cast<CZaraChartLegendEntry*>(m_entries.GetNext(pos));
        pEntry->DrawGridLines(pGM, GetEntryDrawRect(pEntry));
    }
}

// Returns FALSE only for a missing pHit. A point outside the content also gives TRUE, with
// HIT_NONE, so callers have to look at m_nHit.
BOOL CZaraChartLegendVisualObject::HitTestLegend(const CZaraPoint& pt, DAROChartLegendHitInfo* pHit)
{
    if (pHit == NULL)
        return FALSE;
    pHit->m_pt = pt;
    pHit->m_pCell = NULL;
    pHit->m_nHit = DAROChartLegendHitInfo::HIT_NONE;
    if (!m_rectContent.PtInRect(pt))
        return TRUE;
    // The title is tested before the cells because a row scrolled up beneath it still has a drawn
    // rectangle there.
    if (m_sizeTitle.cy > 0.0 && pt.y <= m_rectContent.top + m_sizeTitle.cy) {
        pHit->m_nHit = DAROChartLegendHitInfo::HIT_TITLE;
        return TRUE;
    }
    if (m_btnBack.HitTest(pt))
        pHit->m_nHit = DAROChartLegendHitInfo::HIT_BACK_BUTTON;
    if (m_btnForward.HitTest(pt))
        pHit->m_nHit = DAROChartLegendHitInfo::HIT_FORWARD_BUTTON;
    pHit->m_pCell = HitTestCell(pt);
    // The cell code is added to the button code, not stored over it: a button lying over a cell
    // reports the sum of both, and m_pCell names the cell beneath.
    if (pHit->m_pCell != NULL)
        pHit->m_nHit += DAROChartLegendHitInfo::HIT_CELL;
    return TRUE;
}

CZaraChartLegendCell* CZaraChartLegendVisualObject::HitTestCell(const CZaraPoint& pt) const
{
    for (POSITION pos = m_entries.GetHeadPosition(); pos != NULL;) {
        CZaraChartLegendCell* pCell = static_cast<CZaraChartLegendEntry*>(m_entries.GetNext(pos))->HitTestCell(pt);
        if (pCell != NULL)
            return pCell;
    }
    return NULL;
}

BOOL CZaraChartLegendVisualObject::FireMouseMessage(UINT nMessage, int nButton, const CZaraPoint& pt,
                                                    BOOL bNoHitTest)
{
    // Without owner windows the message counts as not handled, and the legend goes on with its own
    // mouse handling.
    if (!HasOwnerWindows())
        return FALSE;
    // With bNoHitTest set, the hit and cell found by an earlier test are sent again; the button
    // and the point are still refreshed below.
    if (!bNoHitTest)
        HitTestLegend(pt, &m_hitInfo);
    m_hitInfo.m_nMouseButton = nButton;
    m_hitInfo.m_pt = pt;
    // The receiver gets the address of the legend's own m_hitInfo, which the next mouse message
    // overwrites and which goes away with the legend.
    return SendOwnerMessage(nMessage, static_cast<WPARAM>(GetID()), reinterpret_cast<LPARAM>(&m_hitInfo)) != 0;
}

BOOL CZaraChartLegendVisualObject::OnMouseDown(int nButton, const CZaraPoint& pt)
{
    CZaraAliveCheck alive(m_lifeline);
    // The owner hears of a press of any button first and can take it over by returning nonzero;
    // the legend itself reacts to button 0 alone.
    const BOOL bHandled = FireMouseMessage(zara::chart::MsgLegendMouseDown(), nButton, pt, FALSE);
    // FALSE for a legend its owner deleted in the message: nothing to capture.
    if (alive.IsGone() || bHandled || nButton != 0)
        return FALSE;
    // The pressed state is settled before scrolling, since the scroll redraws at once and the
    // button should already appear pressed.
    m_btnBack.m_bPressed = FALSE;
    m_btnForward.m_bPressed = FALSE;
    if (m_btnForward.HitTest(pt))
        m_btnForward.m_bPressed = TRUE;
    else if (m_btnBack.HitTest(pt))
        m_btnBack.m_bPressed = TRUE;
    // A scroll redraws the legend at once; its owner may delete it on
    // hearing it was drawn.
    const BOOL bScrolled = OnScrollButton(pt);
    if (alive.IsGone())
        return FALSE;
    const CZaraLegendScrollButton* pButton =
        m_btnForward.m_bPressed ? &m_btnForward : (m_btnBack.m_bPressed ? &m_btnBack : NULL);
    // Holding starts even if this press moved nothing. TRUE tells the caller that a button is held
    // and the mouse is to be captured.
    if (pButton != NULL) {
        SetClickAndHoldEvent(pButton->m_rect, SCROLL_EVENT_ID);
        return TRUE;
    }
    if (!bScrolled) {
        CZaraChartLegendCell* pCell = HitTestCell(pt);
        // The cell's handler may delete the legend too; nothing of the legend is used after this
        // call.
        if (pCell != NULL)
            pCell->OnMouseDown(pt);
    }
    return FALSE;
}

void CZaraChartLegendVisualObject::OnMouseUp(int nButton, const CZaraPoint& pt)
{
    CZaraAliveCheck alive(m_lifeline);
    const BOOL bHandled = FireMouseMessage(zara::chart::MsgLegendMouseUp(), nButton, pt, FALSE);
    if (alive.IsGone() || bHandled || nButton != 0)
        return;
    // The cell's handler is the application's and may delete the legend.
    CZaraChartLegendCell* pCell = HitTestCell(pt);
    if (pCell != NULL)
        pCell->OnMouseUp(pt);
    if (alive.IsGone())
        return;
    ReleaseScrollButtons();
}

void CZaraChartLegendVisualObject::OnCancelMode()
{
    ReleaseScrollButtons();
}

void CZaraChartLegendVisualObject::ReleaseScrollButtons()
{
    // Remembered before the flags are cleared, so that a mouse release with no button held costs
    // no redraw. Redraw comes last, as the owner may delete the legend on hearing it was drawn.
    const BOOL bWasPressed = m_btnBack.m_bPressed || m_btnForward.m_bPressed;
    m_btnBack.m_bPressed = FALSE;
    m_btnForward.m_bPressed = FALSE;
    if (bWasPressed)
        Redraw();
}

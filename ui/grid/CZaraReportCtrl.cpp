/*
 * Keeps the heights of report rows in step with the descriptions that wrap under their cells.
 * GetRowHeightFor builds the rectangle a row will get and passes it to the row's AdjustRowRect,
 * which measures the text through GetMeasureDC and caches the result in the row. Changes of font,
 * zoom, indents or preview go through ResetPreviewHeights, and the rows are then measured again
 * when next asked. Printing uses separate heights in printer pixels.
 */
#include "CZaraReportCtrl.h"

#include "AfxMsgMap.h"

#include "CZaraGlobalUtils.h"

IMPLEMENT_DYNAMIC(CZaraReportCtrl, CZaraGridCtrl)

BEGIN_MESSAGE_MAP(CZaraReportCtrl, CZaraGridCtrl)
    ON_MESSAGE(WM_SETFONT, &CZaraReportCtrl::OnSetFont)
END_MESSAGE_MAP()

CZaraReportCtrl::CZaraReportCtrl()
    : m_bPreviewEnabled(FALSE), m_nPreviewLines(3), m_nDescriptionAreaHeight(0), m_pMeasureDC(nullptr)
{
    m_bReportOption = TRUE;
    m_bWholeRowSel = TRUE;
    m_bWholeRowMarking = TRUE;
    m_bFocusRect = TRUE;
    m_bItemBorders = FALSE;
    m_bGridLines = FALSE;
}

CZaraReportCtrl::~CZaraReportCtrl() { delete m_pMeasureDC; }

CZaraGridRow* CZaraReportCtrl::CreateEmptyRow() { return new CZaraReportRow(); }

CZaraGridRow* CZaraReportCtrl::CreateCaptionRow(CString strCaption) { return new CZaraReportRow(strCaption); }

void CZaraReportCtrl::EnablePreview(BOOL bEnable)
{
    // The cached heights are dropped before the layout runs, so heights asked for from here on are
    // measured under the new setting.
    CZaraGridThreadRule::Check(this, __func__);
    m_bPreviewEnabled = bEnable;
    ResetPreviewHeights();
    AdjustLayout();
}

void CZaraReportCtrl::RecalcPrintRowHeights(CDC* pDC)
{
    GridPrintState& s = GetPrintState();
    // Needs s.nRowHeight to be set for the current print layout already.
    s.nGroupRowHeight = s.nRowHeight + PrintScaleY(16);
    m_nPrintDescriptionAreaHeight = 0;
    if (m_bPreviewEnabled && pDC != nullptr) {
        CFont* pOld = SelectGridFont(pDC);
        TEXTMETRICW tm = {};
        pDC->GetTextMetrics(&tm);
        m_nPrintDescriptionAreaHeight = m_nPreviewLines * tm.tmHeight + PrintScaleY(2);
        pDC->SelectObject(pOld);
    }
}

void CZaraReportCtrl::RecalcRowHeights()
{
    // The base class goes first because the group height and the preview margins build on
    // m_nRowHeight.
    CZaraGridCtrl::RecalcRowHeights();
    // On paper the print hook has set the report's own heights.
    if (IsPrinting() && GetPrintDC() != nullptr)
        return;
    m_nGroupRowHeight = m_nRowHeight + DpiScaleValue(16);
    m_nDescriptionAreaHeight = 0;
    if (m_bPreviewEnabled && GetSafeHwnd() != nullptr) {
        CClientDC dc(this);
        CFont* pOld = SelectGridFont(&dc);
        TEXTMETRICW tm = {};
        dc.GetTextMetrics(&tm);
        // This is the cap for one description: 3 lines of 16-pixel text with a scaled gap of 2
        // give 3 * 16 + 2 = 50.
        m_nDescriptionAreaHeight = m_nPreviewLines * tm.tmHeight + DpiScaleValue(2);
        dc.SelectObject(pOld);
    }
}

void CZaraReportCtrl::OnScaleChanged(double dblOldScale)
{
    // The measuring DC still has the old zoom's font selected; the next GetMeasureDC call makes a
    // new one.
    delete m_pMeasureDC;
    m_pMeasureDC = nullptr;
    ResetPreviewHeights();
    CZaraGridCtrl::OnScaleChanged(dblOldScale);
}

LRESULT CZaraReportCtrl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The measuring DC lets go of the old font before the grid replaces it.
    delete m_pMeasureDC;
    m_pMeasureDC = nullptr;
    ResetPreviewHeights();
    return CZaraGridCtrl::OnSetFont(wParam, lParam);
}

void CZaraReportCtrl::ResetPreviewHeights()
{
    for (CZaraGridRow* pRow : ShownRows())
        if (CZaraReportRow* pReportRow = DYNAMIC_DOWNCAST(CZaraReportRow, pRow))
            pReportRow->ResetDescriptionHeight();
    // Row tops add up the heights above them, so they are stale once a height is forgotten.
    m_nTopsValid = 0;
}

int CZaraReportCtrl::GetRowCellsHeight(const CZaraGridRow* pRow) const
{
    // One line per row: the report ignores the line count.
    if (pRow == nullptr)
        return 0;
    return pRow->IsGroup() ? m_nGroupRowHeight : m_nRowHeight;
}

int CZaraReportCtrl::GetRowHeightFor(const CZaraGridRow* pRow) const
{
    if (pRow == nullptr)
        return 0;
    const int nHeight = GetRowCellsHeight(pRow);
    // The const is cast away because AdjustRowRect may store the measured height in the row:
    // asking for a height can fill the cache.
    CZaraReportRow* pReportRow = DYNAMIC_DOWNCAST(CZaraReportRow, const_cast<CZaraGridRow*>(pRow));
    if (pReportRow == nullptr || pRow->IsGroup())
        return nHeight;
    // The row's own placing decides its height: asked here before the row
    // is placed, it measures its description for the rectangle it will get.
    CRect rect = GetPlacedRowRect(nHeight);
    pReportRow->AdjustRowRect(rect);
    // Still negative after AdjustRowRect means the rectangle was empty. The flag makes
    // OnColumnsArranged discard the row tops once rows have a width.
    if (pReportRow->GetDescriptionHeight() < 0 && !IsPrinting())
        m_bDescriptionsUnmeasured = TRUE;
    // An empty rectangle has height 0, so the cells' height is the lower limit. A 20-pixel band
    // with a 20-pixel description gives 40.
    return std::max(nHeight, (int)rect.Height());
}

CRect CZaraReportCtrl::GetPlacedRowRect(int nHeight) const
{
    // No row is placed while the rows area is empty.
    if (m_rectList.IsRectEmpty())
        return CRect();
    // Scrolling moves both edges alike, so the width, and with it the wrapping, does not depend on
    // the scroll offset.
    const int nLeft = m_rectList.left - m_nHorzScrollOffset;
    return CRect(nLeft, 0, nLeft + m_Columns.GetTotalWidth(), nHeight);
}

void CZaraReportCtrl::OnColumnsArranged()
{
    UpdatePreviewIndent();
    // Rows that had no width when their heights were taken have one now.
    if (m_bDescriptionsUnmeasured && !GetPlacedRowRect(m_nRowHeight).IsRectEmpty()) {
        m_bDescriptionsUnmeasured = FALSE;
        m_nTopsValid = 0;
    }
}

CRect CZaraReportCtrl::GetPreviewMargins(CZaraGridRow* pRow) const
{
    // The four members are margins, not corners. With a row height of 20 and both indents at -1
    // they are 10, 20, 10 and the scaled 2; a check box raises the left one to at least 23.
    CRect rect(m_nPreviewLeftIndent >= 0 ? m_nPreviewLeftIndent : m_nRowHeight / 2, m_nRowHeight,
               m_nPreviewRightIndent >= 0 ? m_nPreviewRightIndent : m_nRowHeight / 2, DpiScaleValue(2));
    if (pRow != nullptr && pRow->IsGroup())
        rect.top = m_nGroupRowHeight;
    if (pRow != nullptr && pRow->HasCheckBox())
        rect.left = std::max((int)rect.left, m_nRowHeight + DpiScaleValue(3));
    return rect;
}

void CZaraReportCtrl::SetPreviewIndents(int nLeft, int nRight)
{
    // While the preview follows the anchor column, the next UpdatePreviewIndent replaces this left
    // value.
    m_nPreviewLeftIndent = nLeft;
    m_nPreviewRightIndent = nRight;
    ResetPreviewHeights();
}

void CZaraReportCtrl::UpdatePreviewIndent()
{
    if (!m_bPreviewFollowsAnchor)
        return;
    const int nIndent = m_Columns.GetPreviewOffset() + DpiScaleValue(3);
    // Descriptions measured for the old indent would keep their heights.
    if (nIndent != m_nPreviewLeftIndent) {
        m_nPreviewLeftIndent = nIndent;
        ResetPreviewHeights();
    }
}

int CZaraReportCtrl::CalcDescriptionHeight(CZaraReportRow* pRow)
{
    if (pRow == nullptr)
        return 0;
    // The height is returned without being stored; caching is left to AdjustRowRect.
    const CRect rect = GetPlacedRowRect(GetRowCellsHeight(pRow));
    return rect.IsRectEmpty() ? 0 : pRow->CalcDescriptionHeight(rect);
}

CDC* CZaraReportCtrl::GetMeasureDC()
{
    if (m_pMeasureDC == nullptr && GetSafeHwnd() != nullptr) {
        // The control owns this DC and callers only borrow it. The font stays selected for the
        // DC's whole life, so a font or zoom change has to delete it.
        m_pMeasureDC = new CClientDC(this);
        SelectGridFont(m_pMeasureDC);
    }
    return m_pMeasureDC;
}

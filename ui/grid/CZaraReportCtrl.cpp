#include "CZaraReportCtrl.h"

#include "AfxMsgMap.h"

#include "CZaraGlobalUtils.h"

IMPLEMENT_DYNAMIC(CZaraReportCtrl, CZaraGridCtrl)

BEGIN_MESSAGE_MAP(CZaraReportCtrl, CZaraGridCtrl)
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
    CZaraGridThreadRule::Check(this, __func__);
    m_bPreviewEnabled = bEnable;
    ResetPreviewHeights();
    AdjustLayout();
}

void CZaraReportCtrl::RecalcPrintRowHeights(CDC* pDC)
{
    GridPrintState& s = GetPrintState();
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
        m_nDescriptionAreaHeight = m_nPreviewLines * tm.tmHeight + DpiScaleValue(2);
        dc.SelectObject(pOld);
    }
}

void CZaraReportCtrl::OnScaleChanged(double dblOldScale)
{
    delete m_pMeasureDC;
    m_pMeasureDC = nullptr;
    ResetPreviewHeights();
    CZaraGridCtrl::OnScaleChanged(dblOldScale);
}

void CZaraReportCtrl::ResetPreviewHeights()
{
    for (CZaraGridRow* pRow : ShownRows())
        if (CZaraReportRow* pReportRow = DYNAMIC_DOWNCAST(CZaraReportRow, pRow))
            pReportRow->ResetDescriptionHeight();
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
    int nHeight = GetRowCellsHeight(pRow);
    if (pRow->IsGroup())
        return nHeight;
    CZaraReportRow* pReportRow = DYNAMIC_DOWNCAST(CZaraReportRow, const_cast<CZaraGridRow*>(pRow));
    if (pReportRow != nullptr && m_bPreviewEnabled) {
        if (pReportRow->GetDescriptionHeight() < 0)
            pReportRow->SetDescriptionHeight(const_cast<CZaraReportCtrl*>(this)->CalcDescriptionHeight(pReportRow));
        nHeight += std::max(0, pReportRow->GetDescriptionHeight());
    }
    return nHeight;
}

CRect CZaraReportCtrl::GetPreviewMargins(CZaraGridRow* pRow) const
{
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
    if (pRow == nullptr || GetSafeHwnd() == nullptr)
        return 0;
    if (m_pMeasureDC == nullptr) {
        m_pMeasureDC = new CClientDC(this);
        SelectGridFont(m_pMeasureDC);
    }
    // Without variable row heights a row has no room for a description.
    if (pRow->IsGroup() || !m_bReportOption || !m_bPreviewEnabled || pRow->GetDescription().IsEmpty())
        return 0;
    // The row spans its columns.
    const CRect margins = GetPreviewMargins(pRow);
    const int nRowWidth = m_Columns.GetTotalWidth();
    const int nWidth = std::max(0, (int)(nRowWidth - GetLeftMarginWidth() - GetRowLevelIndent(pRow) - margins.left -
                                         margins.right));
    CRect rect(0, 0, nWidth, m_nDescriptionAreaHeight - DpiScaleValue(2));
    m_pMeasureDC->DrawText(pRow->GetDescription(), rect, DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS | DT_CALCRECT);
    if (rect.Height() <= 0)
        return 0;
    return std::min((int)rect.Height() + 2 * DpiScaleValue(2), m_nDescriptionAreaHeight);
}

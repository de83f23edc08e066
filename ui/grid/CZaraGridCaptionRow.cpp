/*
 * Draws, prints and stores a grid row that has one caption in place of cells. The visual manager
 * fills the row first and may supply the text colour; the caption follows in the grid's bold font.
 */
#include "CZaraGridCaptionRow.h"

#include "CZaraGlobalUtils.h"
#include "CZaraGridCtrl.h"
#include "CZaraVisualManager.h"

IMPLEMENT_SERIAL(CZaraGridCaptionRow, CZaraGridRow, VERSIONABLE_SCHEMA | 1)

CZaraGridCaptionRow::CZaraGridCaptionRow() : CZaraGridRow(CString(), 0, 10)
{
    m_bGroup = FALSE;
}

CZaraGridCaptionRow::CZaraGridCaptionRow(const CString& strCaption, DWORD_PTR dwData)
    : CZaraGridRow(strCaption, dwData, 10), m_strCaption(strCaption)
{
    m_bGroup = FALSE;
}

CZaraGridCaptionRow::~CZaraGridCaptionRow() {}

void CZaraGridCaptionRow::OnDrawName(CDC* pDC, CRect rect)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr)
        return;
    const COLORREF clrText = CZaraVisualManager::GetInstance()->OnFillGridCaptionRow(pGrid, pDC, rect);
    rect.DeflateRect(DpiScaleValue(3), 0);
    // A result of -1 means no colour of its own; the current one is then just read, so the restore
    // below fits both cases.
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
    const HFONT hBold = pGrid->GetBoldFont(TRUE);
    CFont* pOldFont = hBold != nullptr ? pDC->SelectObject(CFont::FromHandle(hBold)) : nullptr;
    pDC->DrawText(m_strCaption, rect, DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    // Measured while the bold font is still selected; a caption 100 wide in 80 counts as
    // truncated.
    m_bNameTruncated = rect.Width() < pDC->GetTextExtent(m_strCaption).cx;
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
    pDC->SetTextColor(clrOld);
}

void CZaraGridCaptionRow::OnPrintName(CDC* pDC, CRect rect) { PrintNameText(pDC, rect, m_strCaption); }

BOOL CZaraGridCaptionRow::ReadFromArchive(CArchive& ar, BOOL bSkip)
{
    CZaraGridRow::ReadFromArchive(ar, bSkip);
    CString strCaption;
    // Read even when skipping, to leave the archive at the next object.
    ar >> strCaption;
    if (!bSkip)
        m_strCaption = strCaption;
    return TRUE;
}

void CZaraGridCaptionRow::WriteToArchive(CArchive& ar)
{
    CZaraGridRow::WriteToArchive(ar);
    ar << m_strCaption;
}

/*
 * Measures and draws a grid row that has either a description under its cells or a caption instead
 * of cells. AdjustRowRect makes the row taller by a cached description height, measured with the
 * owning report's DC and reset to -1 when the text changes. OnDrawName chooses the drawing path:
 * rows with cells go on to OnDrawPreview, the others get a caption band, which OnDrawExpandBox
 * continues under the expand box. OnPrintName draws that band on paper. Group bands are taller
 * than rows, so their contents are shifted down by half the difference.
 */
#include "CZaraReportRow.h"

#include "CZaraReportCtrl.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CZaraReportRow, CZaraGridRow)

CZaraReportRow::CZaraReportRow() : CZaraGridRow(0, 0, 10), m_nDescriptionHeight(-1) {}

// The caption goes to the base row and into m_strName as well; GetName and the drawing here read
// only m_strName.
CZaraReportRow::CZaraReportRow(const CString& strGroupName, DWORD_PTR dwData)
    : CZaraGridRow(strGroupName, dwData, 10), m_strName(strGroupName), m_nDescriptionHeight(-1)
{
}

CZaraReportRow::~CZaraReportRow() {}

void CZaraReportRow::SetDescription(const CString& strDescription)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_strDescription = strDescription;
    // The marker is -1 because 0 is a valid result, meaning that there is nothing to show under
    // the cells.
    m_nDescriptionHeight = -1;
    // The row is measured again, and the rows below it move.
    InvalidateRunningHeights();
}

// Expects rect to hold the cells' band only: passing an already adjusted rectangle would add the
// description a second time.
void CZaraReportRow::AdjustRowRect(CRect& rect)
{
    const CZaraGridCtrl* pGrid = GetOwnerList();
    // The cached height is in screen pixels and would be wrong in printer units, so on paper
    // neither the rectangle nor the cache is touched.
    if (pGrid != nullptr && pGrid->IsPrinting())
        return;
    // A row without width would measure its text a word to a line.
    if (m_nDescriptionHeight < 0 && !rect.IsRectEmpty())
        m_nDescriptionHeight = CalcDescriptionHeight(rect);
    // For example, a band from 0 to 20 with a description height of 20 ends at 40; heights of 0
    // and -1 leave it as it was.
    if (m_nDescriptionHeight > 0)
        rect.bottom += m_nDescriptionHeight;
}

int CZaraReportRow::CalcDescriptionHeight(const CRect& rect)
{
    CZaraReportCtrl* pReport = DYNAMIC_DOWNCAST(CZaraReportCtrl, GetOwnerList());
    if (pReport == nullptr || pReport->GetSafeHwnd() == nullptr)
        return 0;
    CDC* pDC = pReport->GetMeasureDC();
    if (IsGroup() || !pReport->GetReportOption() || !pReport->IsPreviewEnabled() || m_strDescription.IsEmpty())
        return 0;
    const CRect margins = pReport->GetPreviewMargins(this);
    CRect rectText(rect.left + pReport->GetLeftMarginWidth() + pReport->GetRowLevelIndent(this) + margins.left,
                   rect.bottom, rect.right - margins.right,
                   rect.bottom - DpiScaleValue(2) + pReport->GetDescriptionAreaHeight());
    // Deep indents in a narrow row can push the left edge past the right one; the rectangle then
    // gets width 0 instead of a negative width.
    rectText.right = std::max(rectText.left, rectText.right);
    // DT_CALCRECT only measures and draws nothing. The wrapping flags must match those in
    // OnDrawPreview, or the drawn text would break into other lines than the measured text.
    const int nHeight = pDC != nullptr ? pDC->DrawText(m_strDescription, rectText,
                                                        DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS)
                                       : 0;
    if (nHeight <= 0)
        return 0;
    // One 16-pixel line with two scaled gaps of 2 takes 20. Four lines would need 68 but are cut
    // to the report's area, 50 for three preview lines; OnDrawPreview then ends the text with an
    // ellipsis.
    return std::min(nHeight + 2 * DpiScaleValue(2), pReport->GetDescriptionAreaHeight());
}

int CZaraReportRow::GetHierarchyLevel() const
{
    const int nLevel = CZaraGridRow::GetHierarchyLevel();
    // Ordinary rows move up one level, matching the report's group indent, which leaves out the
    // first grouping level. A row at level 1 becomes 0, while a group row at level 1 stays at 1.
    return !IsGroup() && nLevel > 0 ? nLevel - 1 : nLevel;
}

BOOL CZaraReportRow::HasCheckBox() const
{
    const CZaraReportCtrl* pReport = DYNAMIC_DOWNCAST(CZaraReportCtrl, GetOwnerList());
    // Group rows made by grouping need a report owner with group check boxes switched on; for
    // other rows the base class decides alone.
    if (IsAutoGroup() && (pReport == nullptr || !pReport->HasGroupCheckBoxes()))
        return FALSE;
    return CZaraGridRow::HasCheckBox();
}

CRect CZaraReportRow::GetNameRect() const
{
    CRect rect = CZaraGridRow::GetNameRect();
    const CZaraReportCtrl* pReport = DYNAMIC_DOWNCAST(CZaraReportCtrl, GetOwnerList());
    // An empty rectangle is passed on unchanged. Otherwise only the top moves: with a group height
    // of 36 and a row height of 20 it goes down by 8.
    if (IsGroup() && pReport != nullptr && !rect.IsRectEmpty())
        rect.top += (pReport->GetGroupRowHeight() - pReport->GetRowHeight()) / 2;
    return rect;
}

CRect CZaraReportRow::GetCheckBoxRect(int nLevelIndent) const
{
    CRect rect = CZaraGridRow::GetCheckBoxRect(nLevelIndent);
    const CZaraGridCtrl* pGrid = GetOwnerList();
    if (pGrid == nullptr || rect.IsRectEmpty())
        return rect;
    if (IsGroup()) {
        rect.top += std::max(0, (pGrid->GetGroupRowHeight() - pGrid->GetRowHeight()) / 2);
    } else {
        // The box stands in the cells' band, not beside the description.
        rect.bottom = std::min((int)rect.bottom, (int)rect.top + pGrid->GetRowHeight());
    }
    return rect;
}

void CZaraReportRow::OnFillGroupBackground(CDC* pDC, CRect rect, BOOL bUnderline)
{
    CZaraGridCtrl* pGrid = GetOwnerList();
    // In the group-row style the row's own drawing shows through.
    if (pGrid == nullptr || pGrid->IsGroupRowStyle())
        return;
    const DARO_GRID_COLOR_DATA& colors = pGrid->GetColorTheme();
    // The sources are tried in turn: the theme entry, whose Draw returns FALSE while its fill is
    // not set, then the selection brush for a selected row, then the base class.
    if ((IsSelected() ? colors.m_GroupSelColors : colors.m_GroupColors).Draw(pDC, rect))
        return;
    if (IsSelected() && pGrid->GetSelectionBrush().GetSafeHandle() != nullptr) {
        pDC->FillRect(rect, &pGrid->GetSelectionBrush());
        return;
    }
    CZaraGridRow::OnFillGroupBackground(pDC, rect, bUnderline);
}

void CZaraReportRow::OnDrawName(CDC* pDC, CRect rect)
{
    CZaraReportCtrl* pReport = DYNAMIC_DOWNCAST(CZaraReportCtrl, GetOwnerList());
    if (pReport == nullptr)
        return;
    if (HasCells()) {
        if (pReport->IsPreviewEnabled())
            OnDrawPreview(pDC, rect);
        return;
    }
    // A caption band.
    const BOOL bSelected = IsSelected();
    const DARO_GRID_COLOR_DATA& colors = pReport->GetColorTheme();
    const ZaraGridColorData::ColorData& entry = bSelected ? colors.m_GroupSelColors : colors.m_GroupColors;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CRect rectBand = rect;
    if (bSelected) {
        rectBand.top++;
        if (IsGroup())
            rectBand.bottom--;
    }
    // -1 means that no colour was chosen, and the text keeps the colour already set in the DC.
    COLORREF clrText = (COLORREF)-1;
    if (!IsGroup() && !bSelected) {
        clrText = pLook->OnFillReportCtrlRowBackground(pReport, pDC, rectBand, FALSE, FALSE);
    } else if (entry.m_clrText != (COLORREF)-1) {
        // The entry's text colour wins over the one the look returns. The look fills the band only
        // when the entry has no fill of its own; a set fill is left to OnFillGroupBackground.
        clrText = entry.m_clrText;
        if (entry.m_clrBackground == (COLORREF)-1)
            pLook->OnFillReportCtrlRowBackground(pReport, pDC, rectBand, bSelected, IsGroup());
    } else if (entry.m_clrBackground == (COLORREF)-1) {
        clrText = pLook->OnFillReportCtrlRowBackground(pReport, pDC, rectBand, bSelected, IsGroup());
    } else {
        clrText = pReport->GetGroupRowTextColor(bSelected);
    }
    // The check box takes a square as wide as a row is high, so the caption starts to its right.
    if (HasCheckBox())
        rect.left += pReport->GetRowHeight();
    rect.DeflateRect(DpiScaleValue(3), 0);
    if (IsGroup())
        rect.top += std::max(0, (pReport->GetGroupRowHeight() - pReport->GetRowHeight()) / 2);
    // Keeps the width from going negative. In a 10-pixel band with a 20-pixel check box and an
    // inset of 3, left is 23 and right is 7, so left becomes 7.
    rect.left = std::min(rect.left, rect.right);
    const COLORREF clrOld = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : pDC->GetTextColor();
    pDC->DrawText(m_strName, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // Compares the full text with the space left after all insets; it needs the same font selected
    // as the drawing above.
    m_bNameTruncated = pDC->GetTextExtent(m_strName).cx > rect.Width();
    pDC->SetTextColor(clrOld);
}

void CZaraReportRow::OnPrintName(CDC* pDC, CRect rect)
{
    CZaraReportCtrl* pReport = DYNAMIC_DOWNCAST(CZaraReportCtrl, GetOwnerList());
    if (pReport == nullptr || HasCells())
        return;
    const GridPrintState& s = pReport->GetPrintState();
    const CRect& rectClip = pReport->GetPrintClipRect();
    CRect rectBand = rect;
    // OnDrawExpandBox trims its printed band by the same amounts, so the two fills line up.
    rectBand.top += s.range.nRatioY;
    if (IsGroup())
        rectBand.bottom -= s.range.nRatioY;
    // Trimming can turn a very low band upside down, and IntersectRect needs normalized
    // rectangles.
    rectBand.NormalizeRect();
    CRect rectVisible;
    if (rectVisible.IntersectRect(rectBand, rectClip) && rectVisible.Width() > 0)
        pDC->FillSolidRect(rectVisible, pReport->GetPrintColors().clrCaptionBand);
    CRect rectText = rect;
    rectText.DeflateRect(pReport->PrintScaleX(3), 0);
    if (IsGroup())
        rectText.top += std::max(0, (s.nGroupRowHeight - s.nRowHeight) / 2);
    // rectVisible is reused here as a test only: a caption wholly outside the print clip is
    // skipped.
    if (!rectVisible.IntersectRect(rectText, rectClip))
        return;
    const COLORREF clrOld = pDC->SetTextColor(pReport->GetPrintColors().clrText);
    // Alignment 0 is left and top, so the y passed below is the top of the text cell.
    const UINT uOldAlign = pDC->SetTextAlign(0);
    TEXTMETRICW tm = {};
    pDC->GetTextMetrics(&tm);
    // Centres the part above the baseline. In a height of 40 with a text height of 30 and a
    // descent of 6 the offset is (40 - 30 + 6) / 2 = 8, which leaves 8 above the ascent and 8
    // below the baseline.
    pDC->ExtTextOut(rectText.left, rectText.top + (rectText.Height() - tm.tmHeight + tm.tmDescent) / 2, ETO_CLIPPED,
                    rectText, m_strName, nullptr);
    pDC->SetTextAlign(uOldAlign);
    pDC->SetTextColor(clrOld);
}

void CZaraReportRow::OnDrawExpandBox(CDC* pDC, CRect rect)
{
    CZaraReportCtrl* pReport = DYNAMIC_DOWNCAST(CZaraReportCtrl, GetOwnerList());
    if (pReport == nullptr)
        return;
    if (pReport->IsPrinting()) {
        // On paper the box sits on the caption band's print colour.
        const GridPrintState& s = pReport->GetPrintState();
        CRect rectBand = rect;
        rectBand.top += s.range.nRatioY;
        if (IsGroup())
            rectBand.bottom -= s.range.nRatioY;
        if (rectBand.Width() > 0 && rectBand.Height() > 0)
            pDC->FillSolidRect(rectBand, pReport->GetPrintColors().clrCaptionBand);
        // The band is filled at full height first; only the box itself moves to the lower part.
        if (IsGroup())
            rect.top += std::max(0, (s.nGroupRowHeight - s.nRowHeight) / 2);
        CZaraGridRow::OnDrawExpandBox(pDC, rect);
        return;
    }
    const BOOL bSelected = IsSelected();
    const DARO_GRID_COLOR_DATA& colors = pReport->GetColorTheme();
    CRect rectBand = rect;
    if (bSelected)
        rectBand.top++;
    if (IsGroup())
        rectBand.bottom--;
    // The look paints behind the box only when the theme entry has no fill, the same condition
    // OnDrawName uses for group captions.
    if ((bSelected ? colors.m_GroupSelColors : colors.m_GroupColors).m_clrBackground == (COLORREF)-1)
        CZaraVisualManager::GetInstance()->OnFillReportCtrlRowBackground(pReport, pDC, rectBand, bSelected, IsGroup());
    if (IsGroup())
        rect.top += std::max(0, (pReport->GetGroupRowHeight() - pReport->GetRowHeight()) / 2);
    CZaraGridRow::OnDrawExpandBox(pDC, rect);
}

void CZaraReportRow::OnDrawPreview(CDC* pDC, CRect rect)
{
    CZaraReportCtrl* pReport = DYNAMIC_DOWNCAST(CZaraReportCtrl, GetOwnerList());
    if (pReport == nullptr || !pReport->IsPreviewEnabled())
        return;
    // The description area takes the row's background under the cells.
    CRect rectRow = GetRect();
    // The fill covers the whole row, cells' band included, and leaves the top pixel line free. It
    // uses GetRect, not the rect passed in.
    rectRow.top++;
    const DARO_GRID_COLOR_DATA& colors = pReport->GetColorTheme();
    COLORREF clrText = colors.m_clrText != (COLORREF)-1 ? colors.m_clrText : g_globalData.m_clrWindowText;
    if (IsSelected()) {
        clrText = pReport->OnFillSelItem(pDC, rectRow);
    } else {
        const int nRow = GetRowId();
        const ZaraGridColorData::ColorData& entry =
            pReport->IsEvenRow(nRow) ? colors.m_EvenColors : colors.m_OddColors;
        BOOL bFilled = FALSE;
        // A negative row id belongs to no even or odd stripe, so such rows take the plain
        // background.
        if (nRow >= 0 && pReport->IsAlternateRowColors()) {
            // TRUE leaves out the entry's border, which would otherwise frame every striped row.
            bFilled = entry.Draw(pDC, rectRow, TRUE);
            // The entry's text colour holds whether or not it fills.
            if (entry.m_clrText != (COLORREF)-1)
                clrText = entry.m_clrText;
        } else {
            // The grid's own background shows already.
            bFilled = colors.m_clrBackground != (COLORREF)-1;
        }
        if (!bFilled) {
            // Only the look returns a text colour to go with its fill; with a background brush the
            // colour chosen above stays.
            if (pReport->GetBackgroundBrush().GetSafeHandle() == nullptr)
                clrText = CZaraVisualManager::GetInstance()->OnFillGridItem(pReport, pDC, rectRow, FALSE, FALSE, FALSE);
            else
                pDC->FillRect(rectRow, &pReport->GetBackgroundBrush());
        }
    }
    // Checked after the fill, so a row without a description still gets its background.
    if (m_strDescription.IsEmpty())
        return;
    CRect rectText = GetRect();
    const CRect margins = pReport->GetPreviewMargins(this);
    // The top margin is the height of the cells' band, so the text starts under it. A row of 300
    // by 40 with margins 10, 20, 10 and 2 leaves 280 by 18.
    rectText.DeflateRect(margins.left, margins.top, margins.right, margins.bottom);
    if (rectText.IsRectEmpty())
        return;
    // A preview colour, when set, overrides the text colour that came with the background.
    COLORREF clr = pReport->GetPreviewTextColor(IsSelected());
    if (clr == (COLORREF)-1)
        clr = clrText;
    const COLORREF clrOld = clr != (COLORREF)-1 ? pDC->SetTextColor(clr) : pDC->GetTextColor();
    pDC->DrawText(m_strDescription, rectText, DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
}

BOOL CZaraReportRow::GetAccessibilityData(CWnd* pGrid, CZaraAccessibilityData& data)
{
    const BOOL bFilled = CZaraGridRow::GetAccessibilityData(pGrid, data);
    // Set after the base call so that the base cannot overwrite it, and also when the base returns
    // FALSE.
    data.m_strDescription = m_strDescription;
    return bFilled;
}

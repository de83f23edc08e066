#include "CZaraReportRow.h"

#include "CZaraReportCtrl.h"
#include "CZaraVisualManager.h"

IMPLEMENT_DYNCREATE(CZaraReportRow, CZaraGridRow)

CZaraReportRow::CZaraReportRow() : CZaraGridRow(0, 0, 10), m_nDescriptionHeight(-1) {}

CZaraReportRow::CZaraReportRow(const CString& strGroupName, DWORD_PTR dwData)
    : CZaraGridRow(strGroupName, dwData, 10), m_strName(strGroupName), m_nDescriptionHeight(-1)
{
}

CZaraReportRow::~CZaraReportRow() {}

void CZaraReportRow::SetDescription(const CString& strDescription)
{
    CZaraGridThreadRule::Check(this, __func__);
    m_strDescription = strDescription;
    m_nDescriptionHeight = -1;
}

int CZaraReportRow::GetHierarchyLevel() const
{
    const int nLevel = CZaraGridRow::GetHierarchyLevel();
    return !IsGroup() && nLevel > 0 ? nLevel - 1 : nLevel;
}

BOOL CZaraReportRow::HasCheckBox() const
{
    if (IsAutoGroup())
        return FALSE;
    return CZaraGridRow::HasCheckBox();
}

void CZaraReportRow::OnFillGroupBackground(CDC* pDC, CRect rect, BOOL bUnderline)
{
    CZaraReportCtrl* pReport = DYNAMIC_DOWNCAST(CZaraReportCtrl, GetOwnerList());
    if (pReport == nullptr) {
        CZaraGridRow::OnFillGroupBackground(pDC, rect, bUnderline);
        return;
    }
    const DARO_GRID_COLOR_DATA& colors = pReport->GetColorTheme();
    if ((IsSelected() ? colors.m_GroupSelColors : colors.m_GroupColors).Draw(pDC, rect))
        return;
    if (IsSelected() && pReport->GetSelectionBrush().GetSafeHandle() != nullptr) {
        pDC->FillRect(rect, &pReport->GetSelectionBrush());
        return;
    }
    if (pReport->GetGroupBrush().GetSafeHandle() != nullptr) {
        pDC->FillRect(rect, &pReport->GetGroupBrush());
        return;
    }
    CZaraVisualManager::GetInstance()->OnFillReportCtrlRowBackground(pReport, pDC, rect, IsSelected(), IsGroup());
}

void CZaraReportRow::OnDrawPreview(CDC* pDC, CRect rect)
{
    CZaraReportCtrl* pReport = DYNAMIC_DOWNCAST(CZaraReportCtrl, GetOwnerList());
    if (pReport == nullptr || !pReport->IsPreviewEnabled() || m_strDescription.IsEmpty())
        return;
    CRect rectText = GetRect();
    const CRect margins = pReport->GetPreviewMargins(this);
    rectText.DeflateRect(margins.left, margins.top, margins.right, margins.bottom);
    if (rectText.IsRectEmpty())
        return;
    const COLORREF clr = CZaraVisualManager::GetInstance()->GetGridPreviewTextColor(pReport);
    const COLORREF clrOld = clr != (COLORREF)-1 ? pDC->SetTextColor(clr) : pDC->GetTextColor();
    pDC->DrawText(m_strDescription, rectText, DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
}

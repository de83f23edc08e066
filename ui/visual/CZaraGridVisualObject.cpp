/*
 * Hosts a grid window inside a visual object and keeps a private copy of its colour scheme, so
 * colours set before the window exists reach it when CreateHostedWnd builds it. Later changes of
 * theme or scale go straight to the live grid.
 */
#include "CZaraGridVisualObject.h"

#include <algorithm>

#include "CZaraGridCtrl.h"

IMPLEMENT_DYNCREATE(CZaraGridVisualObject, CZaraWndHostVisualObject)

CZaraGridVisualObject::CZaraGridVisualObject(CZaraVisualContainer* pParent, CRuntimeClass* pWndClass)
    : CZaraWndHostVisualObject(pParent, pWndClass), m_pColorTheme(new DARO_GRID_COLOR_DATA)
{
}

CZaraGridVisualObject::~CZaraGridVisualObject() { delete m_pColorTheme; }

CZaraGridCtrl* CZaraGridVisualObject::GetGridCtrl() { return DYNAMIC_DOWNCAST(CZaraGridCtrl, GetHostedWnd()); }

void CZaraGridVisualObject::SetColorTheme(const DARO_GRID_COLOR_DATA& theme)
{
    // The stored copy is updated first, whether or not a window exists, as CreateHostedWnd reads
    // it.
    m_pColorTheme->CopyFrom(theme);
    CZaraGridCtrl* pGrid = DYNAMIC_DOWNCAST(CZaraGridCtrl, m_pWnd);
    if (pGrid != NULL && pGrid->GetSafeHwnd() != NULL)
        pGrid->SetColorTheme(*m_pColorTheme, TRUE, TRUE);
}

CWnd* CZaraGridVisualObject::CreateHostedWnd(const CRect& rect, UINT nID, CWnd* pParent)
{
    CZaraGridCtrl* pGrid = NULL;
    if (m_pWndClass != NULL) {
        // The static_cast below relies on this check; a class not derived from the grid yields no
        // window.
        if (!m_pWndClass->IsDerivedFrom(RUNTIME_CLASS(CZaraGridCtrl)))
            return NULL;
        pGrid = static_cast<CZaraGridCtrl*>(m_pWndClass->CreateObject());
        if (pGrid == NULL)
            return NULL;
    } else {
        pGrid = new CZaraGridCtrl;
    }
    if (!pGrid->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rect, pParent, nID)) {
        delete pGrid;
        return NULL;
    }
    pGrid->SetScrollBarsStyle(1);
    pGrid->SetColorTheme(*m_pColorTheme, TRUE, TRUE);
    // The grid takes one factor, so the larger axis wins: ratios 1.5 and 2.0 give 2.0.
    pGrid->SetScale(std::max(m_sizeScaleRatio.cx, m_sizeScaleRatio.cy));
    return pGrid;
}

void CZaraGridVisualObject::OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld)
{
    CZaraWndHostVisualObject::OnScaleRatioChanged(sizeScaleRatioOld);
    CZaraGridCtrl* pGrid = DYNAMIC_DOWNCAST(CZaraGridCtrl, m_pWnd);
    if (pGrid != NULL && pGrid->GetSafeHwnd() != NULL)
        pGrid->SetScale(std::max(m_sizeScaleRatio.cx, m_sizeScaleRatio.cy));
}

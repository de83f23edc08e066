// The chart's own objects (drawn over or under the series) and the series'
// 3-D side formats that a new colour theme makes stale.

#include <afxtempl.h>

#include "CZaraAliveCheck.h"
#include "CZaraChartObject.h"
#include "CZaraChartSeries.h"
#include "CZaraChartVisualObject.h"
#include "CZaraGraphicsManager.h"

void CZaraChartVisualObject::AddChartObject(CZaraChartObject* pObject)
{
    if (pObject == NULL)
        return;
    m_chartObjects.AddTail(pObject);
    SetDirty(TRUE, FALSE);
}

void CZaraChartVisualObject::RemoveAllChartObjects()
{
    while (!m_chartObjects.IsEmpty())
        delete m_chartObjects.RemoveHead();
}

void CZaraChartVisualObject::OnDrawChartObjects(CZaraGraphicsManager* pGM, BOOL bForeground)
{
    // Objects in front wait until animated series have settled.
    if (pGM == NULL || (bForeground && IsAnySeriesAnimating()))
        return;
    // An object's drawing may take objects out of the list or delete the
    // chart: walk a copy and draw only those still in the list.
    CZaraAliveCheck alive(GetLifeline());
    CArray<CZaraChartObject*, CZaraChartObject*> arObjects;
    for (POSITION pos = m_chartObjects.GetHeadPosition(); pos != NULL;)
        arObjects.Add(m_chartObjects.GetNext(pos));
    for (INT_PTR i = 0; i < arObjects.GetSize(); i++) {
        CZaraChartObject* pObject = arObjects[i];
        if (m_chartObjects.Find(pObject) == NULL)
            continue;
        if (!pObject->m_bForeground != !bForeground || pObject->m_rectBounds.IsRectEmpty())
            continue;
        pGM->SetClipRect(pObject->m_rectBounds, CZaraGraphicsManager::CLIP_REPLACE);
        pObject->OnDraw(pGM, m_diagramAreaRect);
        pGM->ReleaseClipArea();
        if (alive.IsGone())
            return;
    }
}

CZaraChartObject* CZaraChartVisualObject::HitTestChartObjects(const CZaraPoint& pt) const
{
    // Objects in front first.
    for (BOOL bForeground : {TRUE, FALSE}) {
        for (POSITION pos = m_chartObjects.GetHeadPosition(); pos != NULL;) {
            CZaraChartObject* pObject = m_chartObjects.GetNext(pos);
            if (!pObject->m_bForeground == !bForeground && pObject->m_bVisible && pObject->HitTest(pt))
                return pObject;
        }
    }
    return NULL;
}

void CZaraChartVisualObject::ResetSeries3DFormats()
{
    for (int i = 0; i < GetSeriesCount(TRUE); i++) {
        if (CZaraChartSeries* pSeries = SeriesInSlot(i))
            pSeries->UpdateShapes3D();
    }
}

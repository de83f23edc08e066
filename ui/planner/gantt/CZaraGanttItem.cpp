/*
 * Gives a Gantt item its default span of one day, passes its changes on to the storage it belongs
 * to, and writes and reads its fields through an MFC archive.
 */
#include "CZaraGanttItem.h"
#include "CZaraGanttItemStorageBase.h"

IMPLEMENT_SERIAL(CZaraGanttItem, CObject, 1)

CZaraGanttItem::CZaraGanttItem()
    : m_dtStart(COleDateTime::GetCurrentTime()), m_dtFinish(m_dtStart + COleDateTimeSpan(1, 0, 0, 0))
{
}

void CZaraGanttItem::Update()
{
    if (m_pStorage != nullptr)
        m_pStorage->OnItemChanged(this, 0);
}

void CZaraGanttItem::Serialize(CArchive& ar)
{
    // The archive holds bare values, so both branches must name the fields in the same order.
    if (ar.IsStoring()) {
        ar << m_strText1 << m_dtStart << m_dtFinish << m_dValue << m_nNumber4 << m_bFlag1 << m_bFlag2 << m_nNumber2
           << m_strText2 << m_clrColor1 << m_clrColor2 << m_nNumber3 << m_nNumber5 << m_dwKey;
    } else {
        ar >> m_strText1 >> m_dtStart >> m_dtFinish >> m_dValue >> m_nNumber4 >> m_bFlag1 >> m_bFlag2 >> m_nNumber2 >>
            m_strText2 >> m_clrColor1 >> m_clrColor2 >> m_nNumber3 >> m_nNumber5 >> m_dwKey;
    }
}

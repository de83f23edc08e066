/*
 * Starts a merged area's shared record with ordered corners and counts its holders down.
 */
#include "CZaraGridMergedCells.h"

CZaraGridMergedCells::CZaraGridMergedCells(const CZaraGridRange& range, BOOL bAutoDelete)
    : m_range(range), m_idDrawn(-1, -1), m_bSeen(FALSE), m_bNeedsDrawing(FALSE), m_nRefs(0),
      m_bAutoDelete(bAutoDelete)
{
    m_range.Normalize();
}

// With auto-delete, the object may be gone on return.
void CZaraGridMergedCells::Release()
{
    m_nRefs--;
    if (m_bAutoDelete && m_nRefs <= 0)
        delete this;
}

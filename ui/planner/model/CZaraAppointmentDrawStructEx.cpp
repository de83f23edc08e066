/*
 * Clears the base state, then what drawing had recorded.
 */
#include "CZaraAppointmentDrawStructEx.h"

void CZaraAppointmentDrawStructEx::Reset()
{
    CZaraAppointmentDrawStruct::Reset();
    m_bTextTruncated = FALSE;
    m_rectEdit.SetRectEmpty();
    m_rectText.SetRectEmpty();
}

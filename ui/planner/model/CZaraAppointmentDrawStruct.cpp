/*
 * Resets a piece to empty, borderless and hidden.
 */
#include "CZaraAppointmentDrawStruct.h"

void CZaraAppointmentDrawStruct::Reset()
{
    m_rect.SetRectEmpty();
    m_nBorder = 0;
    m_bVisible = FALSE;
}

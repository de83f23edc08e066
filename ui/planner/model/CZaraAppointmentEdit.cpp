/*
 * Turns keys and the loss of focus into a call to the owning appointment, which stores or drops
 * the text and deletes the edit. Keys that the base class has handled are left alone.
 */
#include "CZaraAppointmentEdit.h"

#include "CZaraAppointment.h"

IMPLEMENT_DYNAMIC(CZaraAppointmentEdit, CEdit)

BEGIN_MESSAGE_MAP(CZaraAppointmentEdit, CEdit)
    ON_CONTROL_REFLECT(EN_KILLFOCUS, &CZaraAppointmentEdit::OnKillFocus)
END_MESSAGE_MAP()

BOOL CZaraAppointmentEdit::PreTranslateMessage(MSG* pMsg)
{
    const BOOL bHandled = CEdit::PreTranslateMessage(pMsg);
    // Outside the keyboard messages wParam is not a key code, so it must not reach the switch.
    if (bHandled || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return bHandled;
    // Ending the edit deletes this object: nothing touches it afterwards.
    switch (pMsg->wParam) {
    case VK_TAB:
    case VK_RETURN:
        m_pOwner->EndInplaceEdit(FALSE);
        return TRUE;
    case VK_ESCAPE:
        m_pOwner->EndInplaceEdit(TRUE);
        return TRUE;
    default:
        return bHandled;
    }
}

void CZaraAppointmentEdit::OnKillFocus()
{
    m_pOwner->EndInplaceEdit(FALSE);
}

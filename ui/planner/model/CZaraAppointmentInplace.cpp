// Editing an appointment's description in place.
#include "CZaraAppointment.h"

#include "CZaraAliveCheck.h"

#include "CZaraAppointmentEdit.h"
#include "ZaraAppointmentEditHost.h"

namespace {

const UINT kInplaceEditID = 2;

}  // namespace

CWnd* CZaraAppointment::GetInplaceEdit() const
{
    return m_pInplaceEdit;
}

// Needs a selected appointment without an open editor. The editor is placed at m_rectEdit, which
// drawing or SetRectEditFromPoint must have filled before.
BOOL CZaraAppointment::BeginInplaceEdit(CWnd* pParent)
{
    if (pParent == nullptr || !m_bSelected || m_pInplaceEdit != nullptr)
        return FALSE;
    CWnd* pEdit = CreateInplaceEdit(pParent);
    if (pEdit == nullptr)
        return FALSE;
    pEdit->SetWindowText(m_strDescription);
    return TRUE;
}

CWnd* CZaraAppointment::CreateInplaceEdit(CWnd* pParent)
{
    if (m_pInplaceEdit != nullptr || pParent == nullptr)
        return nullptr;
    // Taller than a row of the planner's view: room for several lines.
    DWORD dwStyle = ES_AUTOHSCROLL;
    const zara::planner::AppointmentEditHost& host = zara::planner::GetAppointmentEditHost();
    // With a row height of 20, an edit area 40 high gets several lines, while one 20 high stays a
    // single line.
    if (zara::planner::IsPlannerCtrl(pParent) && host.pfnGetRowHeight != nullptr &&
        host.pfnGetRowHeight(pParent) < m_rectEdit.Height())
        dwStyle = ES_MULTILINE | ES_AUTOVSCROLL;

    auto* pEdit = new CZaraAppointmentEdit(this);
    if (!pEdit->Create(WS_CHILD | WS_VISIBLE | dwStyle, m_rectEdit, pParent, kInplaceEditID)) {
        delete pEdit;
        return nullptr;
    }
    // Stored after Create has succeeded, so a failure leaves no pointer to a deleted edit, and
    // before SetFocus, so an early loss of focus can already find it.
    m_pInplaceEdit = pEdit;
    // A new edit does not take over its parent's font by itself.
    pEdit->SendMessage(WM_SETFONT, pParent->SendMessage(WM_GETFONT), TRUE);
    pEdit->SetFocus();
    return pEdit;
}

// FALSE means that no editor was open. A refused update still closes the editor and returns TRUE.
BOOL CZaraAppointment::EndInplaceEdit(BOOL bCancel)
{
    if (m_pInplaceEdit == nullptr)
        return FALSE;
    CString strText;
    m_pInplaceEdit->GetWindowText(strText);
    CWnd* pParent = m_pInplaceEdit->GetParent();
    const CString strOld = m_strDescription;

    if (!bCancel && strText != m_strDescription) {
        SetDescription(strText);
        const BOOL bOldException = m_bRecurrenceException;
        // Marked before the update, so that the planner already receives the changed occurrence as
        // an exception.
        if (m_bRecurrenceClone)
            m_bRecurrenceException = TRUE;
        const zara::planner::AppointmentEditHost& host = zara::planner::GetAppointmentEditHost();
        if (zara::planner::IsPlannerCtrl(pParent) && host.pfnUpdateAppointment != nullptr) {
            // The planner's owner hears of the change and may close the
            // planner, which takes this appointment and its editor along.
            CZaraAliveCheck alive(pParent);
            const BOOL bUpdated = host.pfnUpdateAppointment(pParent, this, m_dtStart);
            // This appointment is gone as well, so no member may be touched from here on.
            if (alive.IsGone())
                return TRUE;
            if (!bUpdated) {
                // A refused change is taken back whole: the text and the exception mark.
                SetDescription(strOld);
                m_bRecurrenceException = bOldException;
            }
        }
    }

    // Goes before SetFocus: moving the focus away from a live editor would call this method again.
    DestroyInplaceEdit();
    if (pParent != nullptr) {
        pParent->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        pParent->SetFocus();
    }
    return TRUE;
}

void CZaraAppointment::DestroyInplaceEdit()
{
    if (m_pInplaceEdit == nullptr)
        return;
    // Cleared first: the kill-focus that the destruction raises finds no
    // editor.
    CZaraAppointmentEdit* pEdit = m_pInplaceEdit;
    m_pInplaceEdit = nullptr;
    pEdit->DestroyWindow();
    // Destroying the window does not free a CEdit object, so it is deleted here.
    delete pEdit;
}

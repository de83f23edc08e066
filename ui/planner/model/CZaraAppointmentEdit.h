#pragma once
#include "afxwin.h"

class CZaraAppointment;

// The borderless edit over an appointment while its description is edited
// in place. Tab and Enter keep the text, Escape drops it, losing the focus
// keeps it; each ends the edit, which deletes this object.
class CZaraAppointmentEdit : public CEdit {
    DECLARE_DYNAMIC(CZaraAppointmentEdit)
public:
    explicit CZaraAppointmentEdit(CZaraAppointment* pOwner) : m_pOwner(pOwner) {}

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    CZaraAppointment* m_pOwner;
};

#pragma once
#include "CZaraAppointmentDrawStruct.h"

// A screen piece: what drawing it found out, for tool tips and in-place
// editing.
class CZaraAppointmentDrawStructEx : public CZaraAppointmentDrawStruct {
public:
    CZaraAppointmentDrawStructEx() { Reset(); }

    void Reset() override;

    void SetTextTruncated(BOOL bTruncated) { m_bTextTruncated = bTruncated; }
    BOOL IsTextTruncated() const { return m_bTextTruncated; }
    void SetRectEdit(const CRect& rect) { m_rectEdit = rect; }
    const CRect& GetRectEdit() const { return m_rectEdit; }
    void SetRectText(const CRect& rect) { m_rectText = rect; }
    const CRect& GetRectText() const { return m_rectText; }

private:
    BOOL m_bTextTruncated = FALSE;
    CRect m_rectEdit;
    CRect m_rectText;
};

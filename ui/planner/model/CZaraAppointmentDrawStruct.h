#pragma once
#include "afxwin.h"

// Where one piece of an appointment lies on screen or paper, and whether it
// holds the appointment's start and finish.
class CZaraAppointmentDrawStruct {
public:
    enum Border { BorderStart = 0x1, BorderFinish = 0x2, BorderAll = BorderStart | BorderFinish };

    CZaraAppointmentDrawStruct() { Reset(); }
    virtual ~CZaraAppointmentDrawStruct() = default;

    virtual void Reset();

    void SetRect(const CRect& rect) { m_rect = rect; }
    const CRect& GetRect() const { return m_rect; }
    void SetBorder(int nBorder) { m_nBorder = nBorder; }
    int GetBorder() const { return m_nBorder; }
    void SetVisible(BOOL bVisible) { m_bVisible = bVisible; }
    BOOL IsVisible() const { return m_bVisible; }

private:
    CRect m_rect;
    int m_nBorder = 0;
    BOOL m_bVisible = FALSE;
};

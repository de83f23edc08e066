#pragma once
// A cell that holds a date and time (VT_DATE), shown in the user's short
// date and time formats and edited in a date-time control.

#include "CZaraGridItem.h"

class CZaraDateTimeCtrl;

class CZaraGridDateTimeItem : public CZaraGridItem {
    DECLARE_SERIAL(CZaraGridDateTimeItem)
public:
    BOOL ReadFromArchive(CArchive& ar, BOOL bSkip) override;
    void WriteToArchive(CArchive& ar) override;
    // Flags: what the cell shows (neither date nor time: both).
    enum { ShowDate = 0x002, ShowTime = 0x004, ShowSeconds = 0x100 };

    explicit CZaraGridDateTimeItem(DATE date = 0.0, DWORD dwDateTimeFlags = 0, DWORD_PTR dwData = 0);

    void SetDateTimeFlags(DWORD dwFlags);
    DWORD GetDateTimeFlags() const { return m_dwDateTimeFlags; }

    CString FormatItem() override;
    // The control's date when the grid takes it; a different date is
    // reported even when the grid refuses it.
    BOOL UpdateValueFromEdit() override;
    // The character goes to the control as the key it names.
    BOOL OnTypeChar(UINT nChar) override;
    // Switches the control's parts by the cell's flags.
    virtual void ApplyControlState(CZaraDateTimeCtrl* pCtrl);
    // Moved or (un)selected, the cell is drawn again at once.
    void OnPosSizeChanged(CRect rectOld) override;
    void OnSelectChanged(BOOL bSelected) override;

protected:
    CWnd* CreateInPlaceEdit(CRect rectEdit, BOOL& bDefaultFormat) override;
    void AdjustInPlaceEditRect(CRect& rectEdit, CRect& rectSpin) override;

    DWORD m_dwDateTimeFlags;
};

#pragma once
// A row that shows one caption across its whole width instead of cells.
// It cannot be selected and has no indent, expand box or check box.

#include "CZaraGridRow.h"

class CZaraGridCaptionRow : public CZaraGridRow {
    DECLARE_SERIAL(CZaraGridCaptionRow)
public:
    BOOL ReadFromArchive(CArchive& ar, BOOL bSkip) override;
    void WriteToArchive(CArchive& ar) override;
    CZaraGridCaptionRow();
    explicit CZaraGridCaptionRow(const CString& strCaption, DWORD_PTR dwData = 0);
    ~CZaraGridCaptionRow() override;

    const CString& GetCaption() const { return m_strCaption; }
    CString GetName() override { return m_strCaption; }
    BOOL IsSelectable() const override { return FALSE; }
    BOOL HasCheckBox() const override { return FALSE; }
    CRect GetIndentRect(int) const override { return CRect(); }
    CRect GetExpandBoxRect(int) const override { return CRect(); }
    CRect GetCheckBoxRect(int) const override { return CRect(); }
    // Nothing here to edit or type into: the grid's current cell belongs
    // to another row.
    BOOL OnEdit(LPPOINT) override { return FALSE; }
    BOOL OnTypeChar(UINT) override { return FALSE; }
    CRect GetNameAreaRect(int) const override
    {
        CRect rect = GetRect();
        rect.OffsetRect(GetPartsLeft(FALSE) - rect.left, 0);
        return rect;
    }
    // The look fills the row; the caption in bold on it.
    void OnDrawName(CDC* pDC, CRect rect) override;
    // On paper: the caption, as a row without cells prints its name.
    void OnPrintName(CDC* pDC, CRect rect) override;

protected:
    CString m_strCaption;
};

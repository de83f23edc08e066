#pragma once
// A row of a report control: a grid row that may carry a caption (a row
// without cells) and a description text.

#include "CZaraGridRow.h"

class CZaraReportRow : public CZaraGridRow {
    DECLARE_DYNCREATE(CZaraReportRow)
public:
    CZaraReportRow();
    // A group row without cells showing the caption.
    explicit CZaraReportRow(const CString& strGroupName, DWORD_PTR dwData = 0);
    ~CZaraReportRow() override;

    CString GetName() override { return m_strName; }
    void SetName(const CString& strName) override
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_strName = strName;
    }
    CString GetDescription() const override { return m_strDescription; }
    void SetDescription(const CString& strDescription);
    // The grid row's answers, described by the description text.
    BOOL GetAccessibilityData(CWnd* pGrid, CZaraAccessibilityData& data) override;
    BOOL HasCells() const override { return GetItemCount() > 0; }
    int GetHierarchyLevel() const override;
    BOOL HasCheckBox() const override;
    // A group row's name stands in the lower part of its taller band.
    CRect GetNameRect() const override;
    // The box in the cells' band (a group row's: in the lower part).
    CRect GetCheckBoxRect(int nLevelIndent) const override;
    void OnFillGroupBackground(CDC* pDC, CRect rect, BOOL bUnderline) override;
    void OnDrawPreview(CDC* pDC, CRect rect) override;
    void OnDrawName(CDC* pDC, CRect rect) override;
    void OnDrawExpandBox(CDC* pDC, CRect rect) override;
    // On paper: the caption band and its name, lower in a group band.
    void OnPrintName(CDC* pDC, CRect rect) override;
    // On screen the row is taller by its description, measured once for the
    // first non-empty rectangle the row is given.
    void AdjustRowRect(CRect& rect) override;
    // The height of the description under a row placed at rect (its cells'
    // band): 0 without a report owner, a description or the preview.
    int CalcDescriptionHeight(const CRect& rect);
    // -1 until measured.
    int GetDescriptionHeight() const { return m_nDescriptionHeight; }
    void ResetDescriptionHeight() { m_nDescriptionHeight = -1; }
    void SetDescriptionHeight(int nHeight) { m_nDescriptionHeight = nHeight; }

protected:
    CString m_strName;
    CString m_strDescription;
    // Cached height of the description area, -1 until measured.
    int m_nDescriptionHeight;
};

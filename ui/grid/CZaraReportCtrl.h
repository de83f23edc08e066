#pragma once
// The grid preset for list-style reports: whole rows are selected, cells are
// never edited in place, no grid lines, report rows.

#include "CZaraGridCtrl.h"
#include "CZaraReportRow.h"

#include <algorithm>

class CZaraReportCtrl : public CZaraGridCtrl {
    DECLARE_DYNAMIC(CZaraReportCtrl)
public:
    CZaraReportCtrl();
    ~CZaraReportCtrl() override;

    CZaraGridRow* CreateRow(int nColumns) override { return CZaraGridCtrl::CreateRow(nColumns); }
    // A CZaraReportRow.
    CZaraGridRow* CreateEmptyRow() override;
    BOOL IsReportStyle() const override { return TRUE; }
    // Column borders are dragged in the header only.
    BOOL AllowColumnResizeInRows() const override { return FALSE; }
    BOOL IsEditable() const override { return FALSE; }
    // Rows are marked whole: never the focused cell in them, whatever the
    // selection mode.
    BOOL IsFocusedCellMarked() const override { return FALSE; }

    // A report row without cells showing the caption.
    CZaraGridRow* CreateCaptionRow(CString strCaption) override;
    // Report rows have no left margin; the first grouping level no indent.
    int GetLeftMarginWidth() const override { return 0; }
    int GetGroupIndentWidth() const override
    {
        return std::max(0, m_Columns.GetGroupColumnCount() - 1) * GetBaseHeight();
    }
    int GetRowHeightFor(const CZaraGridRow* pRow) const override;
    int GetRowCellsHeight(const CZaraGridRow* pRow) const override;

    BOOL IsPreviewEnabled() const override { return m_bPreviewEnabled; }
    void EnablePreview(BOOL bEnable = TRUE);
    int GetPreviewLineCount() const { return m_nPreviewLines; }
    // The most a description takes under a row's cells (0 while off).
    int GetDescriptionAreaHeight() const { return m_nDescriptionAreaHeight; }
    // The same on paper, in printer pixels, set by each print layout.
    int GetPrintDescriptionAreaHeight() const { return m_nPrintDescriptionAreaHeight; }
    CRect GetPreviewMargins(CZaraGridRow* pRow) const override;
    // The height of a row's description as the row's placing measures it
    // (0 while the row would have no width).
    int CalcDescriptionHeight(CZaraReportRow* pRow);
    // The client DC descriptions are measured with, the grid font selected;
    // made on first use and kept until the zoom changes.
    CDC* GetMeasureDC();
    // Forgets every measured description height.
    void ResetPreviewHeights();
    // Indents of the description from the row's edges (-1: half the row
    // height); the left one may follow the preview anchor column instead.
    void SetPreviewIndents(int nLeft, int nRight);
    void SetPreviewFollowsAnchorColumn(BOOL bFollow) { m_bPreviewFollowsAnchor = bFollow; }
    int GetPreviewLeftIndent() const { return m_nPreviewLeftIndent; }
    void UpdatePreviewIndent();
    void OnColumnsArranged() override;
    // The group rows made by grouping show check boxes too (off by default).
    void EnableGroupCheckBoxes(BOOL bEnable = TRUE) { m_bGroupCheckBoxes = bEnable; }
    BOOL HasGroupCheckBoxes() const { return m_bGroupCheckBoxes; }

protected:
    void RecalcRowHeights() override;
    // Group bands are taller on paper too; the description area is measured
    // in the print font.
    void RecalcPrintRowHeights(CDC* pDC) override;
    void OnScaleChanged(double dblOldScale) override;
    // The descriptions are measured again in the new font.
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL m_bPreviewEnabled;
    int m_nPreviewLines;
    int m_nDescriptionAreaHeight;
    int m_nPrintDescriptionAreaHeight = 0;
    CClientDC* m_pMeasureDC;
    BOOL m_bPreviewFollowsAnchor = FALSE;
    BOOL m_bGroupCheckBoxes = FALSE;
    int m_nPreviewLeftIndent = -1;
    int m_nPreviewRightIndent = -1;
    // A row's description was left unmeasured while rows had no width.
    mutable BOOL m_bDescriptionsUnmeasured = FALSE;

private:
    // Where a row is placed, its cells' band nHeight high (at the top 0);
    // empty while the rows area is.
    CRect GetPlacedRowRect(int nHeight) const;
};

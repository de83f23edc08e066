#pragma once
// The grid preset for list-style reports: whole rows are selected, cells are
// never edited in place, no grid lines, report rows.

#include "CZaraGridCtrl.h"
#include "CZaraReportRow.h"

class CZaraReportCtrl : public CZaraGridCtrl {
    DECLARE_DYNAMIC(CZaraReportCtrl)
public:
    CZaraReportCtrl();
    ~CZaraReportCtrl() override;

    CZaraGridRow* CreateRow(int nColumns) override { return CZaraGridCtrl::CreateRow(nColumns); }
    // A CZaraReportRow.
    CZaraGridRow* CreateEmptyRow() override;
    BOOL IsReportStyle() const override { return TRUE; }
    BOOL IsEditable() const override { return FALSE; }

    BOOL IsPreviewEnabled() const { return m_bPreviewEnabled; }
    void EnablePreview(BOOL bEnable = TRUE)
    {
        CZaraGridThreadRule::Check(this, __func__);
        m_bPreviewEnabled = bEnable;
    }
    int GetPreviewLineCount() const { return m_nPreviewLines; }

protected:
    DECLARE_MESSAGE_MAP()

    BOOL m_bPreviewEnabled;
    int m_nPreviewLines;
};

#pragma once
// A report grid with a check box in every row and one in the header that
// checks or clears them all. The header shows 0 (none checked), 1 (all) or
// 2 (some); from "some" a header click follows the last row click.

#include "CZaraReportCtrl.h"

class CCheckBoxDAROReportCtrl : public CZaraReportCtrl {
    DECLARE_DYNAMIC(CCheckBoxDAROReportCtrl)
public:
    CCheckBoxDAROReportCtrl();

    // TRUE when any row is checked.
    BOOL HasCheckedRow() const;
    int GetHeaderCheckState() const { return GetColumnsInfo().GetHeaderCheckState(); }
    int GetRememberedState() const { return m_nRememberedState; }

    // Both are handled here; the owner hears nothing of them.
    void OnRowCheckBoxClick(CZaraGridRow* pRow) override;
    void OnHeaderCheckBoxClick(int nColumn) override;

private:
    void SetHeaderState(int nState);

    int m_nRememberedState;
    int m_nRowsAtLastUpdate;
};

#pragma once
// The filter popup of a grid column: its value list edits the column's
// record of a filter object, and its command goes to the grid.

#include "CZaraBaseFilterPopupMenu.h"

class CZaraGridCtrl;
struct DARO_FILTER_COLUMN_INFO;

class CZaraGridFilterPopupMenu : public CZaraBaseFilterPopupMenu {
    DECLARE_DYNAMIC(CZaraGridFilterPopupMenu)
public:
    CZaraGridFilterPopupMenu(UINT nCommand, const CStringList& lstValues, DARO_FILTER_COLUMN_INFO* pInfo,
                             CZaraGridCtrl* pGrid);

    BOOL IsAllSelected() const override;
    void SetAllSelected(BOOL bAll) override;
    BOOL IsValueChecked(const CString& strValue) const override;
    void AddCheckedValue(const CString& strValue) override;
    // Command 102 (lay out again) goes to the grid while it has a window,
    // any other to the target.
    void SendCommand(CWnd* pTarget, UINT nCommand) override;

    DARO_FILTER_COLUMN_INFO* GetColumnInfo() const { return m_pInfo; }

protected:
    DARO_FILTER_COLUMN_INFO* m_pInfo;
    CZaraGridCtrl* m_pGrid;
};

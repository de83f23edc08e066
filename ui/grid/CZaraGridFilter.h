#pragma once
// The column filter: per column, either every value passes or only the
// listed cell texts do. The grid asks its row-test callback, installed with
// the filter object, whether a row is hidden; such a callback can ask
// IsRowFilteredOut for each record.

#include "afxwin.h"
#include "afxcoll.h"

class CZaraGridRow;

struct DARO_FILTER_COLUMN_INFO {
    int nColumn = -1;
    CString strText;
    BOOL bAll = TRUE;  // every value passes
    CStringList lstValues;  // else the texts shown

    void Reset()
    {
        nColumn = -1;
        strText.Empty();
        bAll = TRUE;
        lstValues.RemoveAll();
    }
};

class CZaraGridFilter : public CObject {
    DECLARE_DYNAMIC(CZaraGridFilter)
public:
    CZaraGridFilter() = default;
    ~CZaraGridFilter() override;

    void Serialize(CArchive&) override {}
    // The column's record, made (all values) when missing; in one-column
    // mode a new record first drops every other one.
    virtual DARO_FILTER_COLUMN_INFO* GetColumnInfo(int nColumn);
    // Whether the record hides the row: its cell's displayed text is not
    // among the listed values (exact match). Group rows, rows without the
    // column's cell and all-values records hide nothing.
    virtual BOOL IsRowFilteredOut(CZaraGridRow* pRow, const DARO_FILTER_COLUMN_INFO* pInfo);

    void SetOneColumn(BOOL bOneColumn) { m_bOneColumn = bOneColumn; }
    BOOL IsOneColumn() const { return m_bOneColumn; }
    int GetColumnCount() const { return (int)m_mapColumns.GetCount(); }
    // The record of a column, or null (nothing is made).
    DARO_FILTER_COLUMN_INFO* LookupColumnInfo(int nColumn) const;
    void RemoveAll();

protected:
    DWORD m_dwData = 0;
    CMap<int, int, DARO_FILTER_COLUMN_INFO*, DARO_FILTER_COLUMN_INFO*> m_mapColumns;
    BOOL m_bOneColumn = FALSE;
};

#pragma once
// The column set of a grid: one record per column index (fixed from
// insertion on) with caption, width and flags.

#include "afxwin.h"
#include "afxtempl.h"

class CZaraGridCtrl;

class CZaraGridColumnsItem : public CObject {
public:
    CZaraGridColumnsItem(LPCTSTR lpszName, int nWidth, int iImage, BOOL bHideName)
        : m_strName(lpszName), m_nDefaultSize(nWidth), m_iImage(iImage),
          m_bHideName(bHideName && iImage != -1), m_nAlign(0), m_nHeaderAlign(0),
          m_bVisible(TRUE), m_bLocked(FALSE)
    {
    }

    CString m_strName;
    int m_nDefaultSize;  // stored width, unzoomed pixels
    int m_iImage;
    BOOL m_bHideName;
    int m_nAlign;        // HDF_LEFT, HDF_RIGHT, HDF_CENTER of the cells
    int m_nHeaderAlign;
    BOOL m_bVisible;
    BOOL m_bLocked;
};

class CZaraGridColumnsInfo : public CObject {
public:
    CZaraGridColumnsInfo();
    ~CZaraGridColumnsInfo() override;
    CZaraGridColumnsInfo(const CZaraGridColumnsInfo&) = delete;
    CZaraGridColumnsInfo& operator=(const CZaraGridColumnsInfo&) = delete;

    void SetOwnerList(CZaraGridCtrl* pWndList) { m_pWndList = pWndList; }

    // Appends at nPos == count, else inserts before the column at nPos;
    // returns nPos, or -1 (nothing inserted) for a position outside 0..count.
    int InsertColumn(int nPos, LPCTSTR lpszColumn, int nWidth, int iImage = -1, BOOL bHideNameWithImage = TRUE);
    void DeleteAllColumns();
    int GetColumnCount(BOOL bVisibleOnly = FALSE) const;

    // Queries answer a neutral value for a bad index (noted per operation).
    CString GetColumnName(int nColumn) const;   // ""
    int GetColumnWidth(int nColumn) const;      // 0; hidden columns 0
    BOOL SetColumnWidth(int nColumn, int nWidth);
    int GetColumnAlign(int nColumn) const;      // 0
    BOOL SetColumnAlign(int nColumn, int nAlign);
    BOOL IsColumnVisible(int nColumn) const;    // FALSE
    BOOL SetColumnVisible(int nColumn, BOOL bVisible);
    BOOL IsColumnLocked(int nColumn) const;     // TRUE
    BOOL SetColumnLocked(int nColumn, BOOL bLock);
    int GetColumnImage(int nColumn) const;      // -1

    void EnableAutoSize(BOOL bEnable = TRUE) { m_bAutoSize = bEnable; }
    BOOL IsAutoSize() const { return m_bAutoSize; }

protected:
    CZaraGridColumnsItem* Column(int nColumn) const
    {
        return nColumn >= 0 && nColumn < m_arrColumns.GetSize() ? m_arrColumns[nColumn] : nullptr;
    }

    CArray<CZaraGridColumnsItem*, CZaraGridColumnsItem*> m_arrColumns;
    BOOL m_bAutoSize;
    CZaraGridCtrl* m_pWndList;
};

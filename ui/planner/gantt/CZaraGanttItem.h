#pragma once
#include "afx.h"
#include "afxdisp.h"
#include <commctrl.h>

class CZaraGanttItemStorageBase;

// One task bar of a Gantt chart: two texts, a start and a finish, a real
// value, two colours, two flags, numbers and a key. What the chart makes of
// each is the chart's business; the item keeps them and stores them.
class CZaraGanttItem : public CObject {
    DECLARE_SERIAL(CZaraGanttItem)
public:
    // Starts now and lasts a day.
    CZaraGanttItem();
    CZaraGanttItem(const CZaraGanttItem&) = delete;
    CZaraGanttItem& operator=(const CZaraGanttItem&) = delete;

    void Serialize(CArchive& ar) override;
    // Tells the storage that the item changed.
    virtual void Update();

    CZaraGanttItemStorageBase* GetStorage() const { return m_pStorage; }
    void SetStorage(CZaraGanttItemStorageBase* pStorage) { m_pStorage = pStorage; }

    BOOL m_bFlag1 = TRUE;
    BOOL m_bFlag2 = TRUE;
    int m_nNumber1 = 0;  // not stored
    int m_nNumber2 = 0;
    int m_nNumber3 = 0;
    CString m_strText1;
    CString m_strText2;
    COleDateTime m_dtStart;
    COleDateTime m_dtFinish;
    double m_dValue = 0.0;
    COLORREF m_clrColor1 = CLR_DEFAULT;
    COLORREF m_clrColor2 = CLR_DEFAULT;
    int m_nNumber4 = 0;
    int m_nNumber5 = 0;
    DWORD m_dwKey = 0;

private:
    CZaraGanttItemStorageBase* m_pStorage = nullptr;  // not owned
};

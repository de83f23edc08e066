#pragma once
#include "CZaraPlannerPrint.h"

class CZaraPlannerPrintDay;
class CZaraPlannerPrintWeek;

// Two pages on one sheet: the current day on the left half, the week that
// holds it on the right. Each half has its own header; the sheet has the
// one footer.
class CZaraPlannerPrintDual : public CZaraPlannerPrint {
    DECLARE_DYNCREATE(CZaraPlannerPrintDual)
public:
    CZaraPlannerPrintDual();
    ~CZaraPlannerPrintDual() override;

    void SetDrawOption(BOOL bDraw) override;
    BOOL GetDrawOption() const override;
    void BeginPrinting(CDC* pDC, CPrintInfo* pInfo, CZaraPlannerManagerCtrl* pPlanner) override;
    void PrintPage(CDC* pDC, CPrintInfo* pInfo) override;
    void SetDrawPageHeader(BOOL bDraw) override;
    // The sheet has no header band of its own.
    void CalculatePageHeaderRect(CDC* pDC) override;

    CZaraPlannerPrintDay* GetDayPage() const { return m_pDayPage; }
    CZaraPlannerPrintWeek* GetWeekPage() const { return m_pWeekPage; }

protected:
    CZaraPlannerPrintDay* m_pDayPage = nullptr;
    CZaraPlannerPrintWeek* m_pWeekPage = nullptr;
};

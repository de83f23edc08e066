#pragma once
// The library tab window of property sheets: a tab window placed in the
// sheet, whose tab area the looks paint in the dialog's colours. A click on
// a tab switches the sheet's page; the sheet then fits the page into the
// tab window's page area.

#include "CZaraTabWnd.h"

class CZaraPropertySheet;

class CZaraPropSheetTab : public CZaraTabWnd {
    DECLARE_DYNAMIC(CZaraPropSheetTab)
public:
    CZaraPropSheetTab();
    ~CZaraPropSheetTab() override;

    // Activates the sheet's page first; FALSE when the page refuses.
    BOOL SetActiveTab(int iTab) override;
    // Activates the active tab again, so that its page is fitted again.
    void RestoreActiveTab() { SetActiveTab(GetActiveTab()); }
    // The tab follows a page activated in another way.
    BOOL FollowActivePage(int iTab);

    CZaraPropertySheet* m_pParent;  // the owning sheet

protected:
    void FitPage(int iTab);
};

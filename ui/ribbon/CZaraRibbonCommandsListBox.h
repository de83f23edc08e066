#pragma once
// The list of ribbon commands a customisation page shows. Each command is
// listed once, except that a list that allows duplicates takes a command
// again where the one already listed opens a menu (the same command may
// stand once as a button and once as the menu it opens).

#include <afxwin.h>

class CZaraRibbonCommandsListBox : public CListBox {
    DECLARE_DYNAMIC(CZaraRibbonCommandsListBox)
public:
    explicit CZaraRibbonCommandsListBox(BOOL bAllowDuplicates = FALSE) : m_bAllowDuplicates(bAllowDuplicates) {}

    BOOL AreDuplicatesAllowed() const { return m_bAllowDuplicates; }
    void AllowDuplicates(BOOL bAllow = TRUE) { m_bAllowDuplicates = bAllow; }

protected:
    BOOL m_bAllowDuplicates;
};

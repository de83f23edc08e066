#pragma once
// One page of a tasks pane: a name and the pane that owns it.

#include <afxext.h>

#include "CZaraBaseAccessibleObject.h"

class CZaraTasksPane;

class CZaraTasksPanePage : public CZaraBaseAccessibleObject {
public:
    CZaraTasksPanePage(LPCTSTR lpszName, CZaraTasksPane* pPane) : m_strName(lpszName), m_pTaskPane(pPane) {}

    // A page tab named after the page.
    BOOL GetAccessibilityData(CWnd* pOwner, CZaraAccessibilityData& data) override;

    CString m_strName;
    CZaraTasksPane* m_pTaskPane;
};

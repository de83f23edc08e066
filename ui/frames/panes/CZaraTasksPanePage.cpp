/*
 * Describes a tasks pane page to accessibility clients as a page tab that bears the page's name.
 */
#include "CZaraTasksPanePage.h"

#include <oleacc.h>

BOOL CZaraTasksPanePage::GetAccessibilityData(CWnd* /*pOwner*/, CZaraAccessibilityData& data)
{
    data.Clear();
    data.m_strName = m_strName;
    data.m_nRole = ROLE_SYSTEM_PAGETAB;
    data.m_dwState = STATE_SYSTEM_DEFAULT;
    data.m_nAccHit = 1;
    return TRUE;
}

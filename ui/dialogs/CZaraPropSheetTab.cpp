#include "CZaraPropSheetTab.h"

IMPLEMENT_DYNAMIC(CZaraPropSheetTab, CZaraTabWnd)

CZaraPropSheetTab::CZaraPropSheetTab()
{
    m_bIsDlgControl = TRUE;
}

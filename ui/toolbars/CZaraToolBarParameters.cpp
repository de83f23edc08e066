// The options every toolbar shares, kept under one parameters key.

#include "CZaraToolBar.h"

#include "CZaraRegistry.h"

BOOL CZaraToolBar::LoadLargeIconsState(LPCTSTR lpszProfileName)
{
    CString strKey;
    strKey.Format(L"%sDIZToolbarParameters", lpszProfileName != nullptr ? lpszProfileName : L"");
    CZaraRegistry reg(FALSE, TRUE);
    if (!reg.Open(strKey))
        return FALSE;
    // Read before the toolbars are made; the sizes follow when they are.
    return reg.Read(L"LargeIcons", m_bLargeIcons);
}

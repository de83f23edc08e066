/*
 * Keeps recent file paths in a fixed array, newest at index 0 and unused slots as empty strings at
 * the end. Add and Remove shift entries to keep that order, ReadList and WriteList move them to
 * and from the application's profile, and UpdateMenu rebuilds the menu items from them with names
 * shortened by GetDisplayName. ReadList has to run before UpdateMenu for saved entries to show.
 */
#include "CRecentFileList.h"
#include "CWinApp.h"
#include "CCmdUI.h"
#include "CMenu.h"

// A size below 1 becomes 1, so slot 0 exists for Add and UpdateMenu, which use it without a check.
CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat,
                                 int nSize, int nMaxDispLen)
    : m_nSize(nSize > 0 ? nSize : 1), m_arrNames(new CString[nSize > 0 ? nSize : 1]),
      m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nStart(nStart),
      m_nMaxDisplayLength(nMaxDispLen)
{
}

CRecentFileList::~CRecentFileList() { delete[] m_arrNames; }

CString& CRecentFileList::operator[](int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        AfxThrowInvalidArgException();
    return m_arrNames[nIndex];
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (!lpszPathName || !*lpszPathName)
        return;
    // Full path, so the same file is found however it was named.
    wchar_t szFull[MAX_PATH * 2];
    // The call returns 0 on failure and the needed size when the buffer is too small; in both
    // cases the path is stored as it was given.
    DWORD n = ::GetFullPathNameW(lpszPathName, (DWORD)_countof(szFull), szFull, nullptr);
    CString strPath = (n > 0 && n < _countof(szFull)) ? CString(szFull) : CString(lpszPathName);
    int iMRU;
    // The search leaves out the last slot, so an unknown path ends there and the shift below drops
    // the oldest entry. With four slots A B C D, adding C stops at 2 and gives C A B D; adding E
    // stops at 3 and gives E A B C.
    for (iMRU = 0; iMRU < m_nSize - 1; iMRU++) {
        if (m_arrNames[iMRU].CompareNoCase(strPath) == 0)
            break;
    }
    for (; iMRU > 0; iMRU--)
        m_arrNames[iMRU] = m_arrNames[iMRU - 1];
    m_arrNames[0] = strPath;
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    for (int i = nIndex; i < m_nSize - 1; i++)
        m_arrNames[i] = m_arrNames[i + 1];
    m_arrNames[m_nSize - 1].Empty();
}

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir,
                                     int nCurDir, BOOL bAtLeastName) const
{
    // FALSE for an empty slot is what ends the insertion loop in UpdateMenu.
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[nIndex].IsEmpty())
        return FALSE;
    const CString& strPath = m_arrNames[nIndex];
    // Files in the current folder show without it.
    if (lpszCurDir && nCurDir > 0 && strPath.GetLength() > nCurDir &&
        strPath.Left(nCurDir).CompareNoCase(lpszCurDir) == 0 &&
        strPath.Find(L'\\', nCurDir + 1) < 0) {
        strName = strPath.Mid(nCurDir);
        strName.TrimLeft(L'\\');
        return TRUE;
    }
    if (strPath.GetLength() <= m_nMaxDisplayLength) {
        strName = strPath;
        return TRUE;
    }
    int nSlash = strPath.ReverseFind(L'\\');
    CString strFile = strPath.Mid(nSlash + 1);
    // The 4 is the length of "...\", the least that would stand before the name.
    if (bAtLeastName && strFile.GetLength() + 4 >= m_nMaxDisplayLength) {
        strName = strFile;
        return TRUE;
    }
    // Root, "...", then as much of the tail as fits.
    int nRoot = strPath.Find(L'\\');
    CString strRoot = nRoot >= 0 ? strPath.Left(nRoot + 1) : CString();
    int nRoom = m_nMaxDisplayLength - strRoot.GetLength() - 3;
    CString strTail = strPath.Mid(nSlash);
    int nPos = nSlash;
    // Moves the start of the tail back one folder at a time while it still fits. For
    // C:\Projects\Alpha\Source\main.cpp (33 characters) and a limit of 30, nRoom is 24; the start
    // moves from 24 to 17 to 11 and stops at the root, giving C:\...\Alpha\Source\main.cpp, 28
    // characters.
    while (nPos > 0) {
        int nPrev = strPath.Left(nPos).ReverseFind(L'\\');
        if (nPrev <= nRoot || strPath.GetLength() - nPrev > nRoom)
            break;
        nPos = nPrev;
    }
    strName = strRoot + L"..." + strPath.Mid(nPos);
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    if (!pCmdUI)
        return;
    CMenu* pMenu = pCmdUI->m_pMenu;
    // The placeholder text must be saved before the first rebuild deletes the item that carries
    // it.
    if (m_strOriginal.IsEmpty() && pMenu) {
        wchar_t sz[256] = {};
        ::GetMenuStringW(pMenu->m_hMenu, pCmdUI->m_nID, sz, 255, MF_BYCOMMAND);
        m_strOriginal = sz;
    }
    if (m_arrNames[0].IsEmpty()) {
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (!pMenu)
        return;
    // Clears the previous items by command ID, so m_nSize consecutive IDs from m_nID must be
    // reserved for this list. It has to come before the insertion loop, which advances m_nID.
    for (int iMRU = 0; iMRU < m_nSize; iMRU++)
        ::DeleteMenu(pMenu->m_hMenu, pCmdUI->m_nID + iMRU, MF_BYCOMMAND);
    wchar_t szCurDir[MAX_PATH + 1] = {};
    DWORD nCurDir = ::GetCurrentDirectoryW(MAX_PATH, szCurDir);
    for (int iMRU = 0; iMRU < m_nSize; iMRU++) {
        CString strName;
        if (!GetDisplayName(strName, iMRU, szCurDir, (int)nCurDir))
            break;
        strName.Replace(L"&", L"&&");  // a file name never makes a mnemonic
        CString strItem;
        // With m_nStart 0 the first item is labelled 1 and the tenth 0, so each mnemonic is a
        // single digit.
        strItem.Format(L"&%d %s", (iMRU + 1 + (int)m_nStart) % 10, (LPCTSTR)strName);
        ::InsertMenuW(pMenu->m_hMenu, pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION,
                      pCmdUI->m_nID++, strItem);
    }
    // The loop leaves the index one past the last inserted item; step back onto that item.
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = (UINT)::GetMenuItemCount(pMenu->m_hMenu);
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    for (int iMRU = 0; iMRU < m_nSize; iMRU++) {
        CString strEntry;
        // Entry numbers start at 1, so a format of File%d yields File1 for slot 0. A missing entry
        // reads as an empty string.
        strEntry.Format(m_strEntryFormat, iMRU + 1);
        m_arrNames[iMRU] = pApp->GetProfileString(m_strSectionName, strEntry, L"");
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    // The section is rewritten whole, so removed entries go too.
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int iMRU = 0; iMRU < m_nSize; iMRU++) {
        if (m_arrNames[iMRU].IsEmpty())
            continue;
        CString strEntry;
        strEntry.Format(m_strEntryFormat, iMRU + 1);
        pApp->WriteProfileString(m_strSectionName, strEntry, m_arrNames[iMRU]);
    }
}

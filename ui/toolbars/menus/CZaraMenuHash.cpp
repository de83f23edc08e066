/*
 * Keeps serialized images of toolbars, one open temporary file per menu handle, and restores a bar
 * from them. Saving drops the old image, makes a fresh file and runs the bar's own Serialize over
 * it; loading rewinds that file and runs Serialize the other way. The map owns the open handles,
 * and closing one deletes its file.
 */
#include "CZaraMenuHash.h"

#include "CZaraToolBar.h"

CZaraMenuHash g_menuHash;

DWORD(WINAPI* CZaraMenuHash::s_pfnGetTempPath)(DWORD, LPWSTR) = &::GetTempPathW;

namespace {

const UINT kArchiveBuffer = 4096;

// Runs the bar's Serialize over the open file; FALSE on an archive,
// memory or file failure (the exception deleted) or a refused image.
BOOL SerializeBar(HANDLE hFile, CZaraToolBar* pBar, UINT nMode, BOOL& bSerializing)
{
    CFile file(hFile);
    BOOL bOk = TRUE;
    bSerializing = TRUE;
    try {
        CArchive ar(&file, nMode, kArchiveBuffer);
        pBar->Serialize(ar);
        ar.Close();
        if (nMode == CArchive::load && pBar->IsImageRefused())
            bOk = FALSE;
    } catch (CException* e) {
        e->Delete();
        bOk = FALSE;
    }
    bSerializing = FALSE;
    // The handle stays open: it keeps the file.
    file.m_hFile = CFile::hFileNull;
    return bOk;
}

}  // namespace

CZaraMenuHash::CZaraMenuHash() : m_bSerializing(FALSE)
{
    m_StoredMenus.InitHashTable(17);
}

CZaraMenuHash::~CZaraMenuHash()
{
    m_StoredMenus.RemoveAll();
}

BOOL CZaraMenuHash::SaveMenuBar(HMENU hMenu, CZaraToolBar* pBar)
{
    if (pBar == nullptr || pBar->GetCount() == 0)
        return FALSE;
    // Dropped before the new file is made, so a failure further down leaves the menu uncached
    // rather than paired with outdated buttons.
    RemoveMenu(hMenu);

    WCHAR szDir[MAX_PATH + 1] = {};
    const DWORD nDir = s_pfnGetTempPath(MAX_PATH, szDir);
    WCHAR szName[MAX_PATH + 1] = {};
    if (nDir == 0 || nDir > MAX_PATH || ::GetTempFileNameW(szDir, L"DIZ", 0, szName) == 0)
        return FALSE;
    // GetTempFileNameW has already created an empty file to reserve the name, hence CREATE_ALWAYS
    // here and the explicit delete when reopening fails. From here on, closing the handle is what
    // removes the file.
    const HANDLE hFile = ::CreateFileW(szName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        ::DeleteFileW(szName);
        return FALSE;
    }
    if (!SerializeBar(hFile, pBar, CArchive::store, m_bSerializing)) {
        ::CloseHandle(hFile);
        return FALSE;
    }
    m_StoredMenus.SetAt(hMenu, hFile);
    return TRUE;
}

BOOL CZaraMenuHash::LoadMenuBar(HMENU hMenu, CZaraToolBar* pBar)
{
    HANDLE hFile = nullptr;
    if (pBar == nullptr || !m_StoredMenus.Lookup(hMenu, hFile))
        return FALSE;
    // The save or an earlier load has moved the file position past the image's start, so each load
    // first goes back to byte 0.
    if (::SetFilePointer(hFile, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return FALSE;
    return SerializeBar(hFile, pBar, CArchive::load, m_bSerializing);
}

BOOL CZaraMenuHash::RemoveMenu(HMENU hMenu)
{
    HANDLE hFile = nullptr;
    if (!m_StoredMenus.Lookup(hMenu, hFile))
        return FALSE;
    ::CloseHandle(hFile);
    m_StoredMenus.RemoveKey(hMenu);
    return TRUE;
}

BOOL CZaraMenuHash::IsMenuCached(HMENU hMenu) const
{
    HANDLE hFile = nullptr;
    return m_StoredMenus.Lookup(hMenu, hFile);
}

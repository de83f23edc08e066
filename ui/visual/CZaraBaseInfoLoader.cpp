/*
 * Fetches a document's text from a resource, a file or a buffer and gives it to one info object.
 * Bytes from resources and files are decoded from UTF-8 first, and every path ends in
 * LoadFromBuffer, which returns the document's own verdict. The info object is held by reference,
 * so it must outlive the loader.
 */
#include "CZaraBaseInfoLoader.h"

#include "CZaraTagManager.h"

CZaraBaseInfoLoader::CZaraBaseInfoLoader(CZaraBaseInfo& info, LPCWSTR lpszDefaultType, DWORD dwFlags)
    : m_Info(info), m_lpszDefaultType(lpszDefaultType), m_hInstance(NULL)
{
    m_Info.SetFlags(dwFlags);
}

BOOL CZaraBaseInfoLoader::DecodeUtf8(const BYTE* pBytes, DWORD dwCount, CString& strText)
{
    // The converter takes the length as an int; a larger count would turn negative in the cast.
    if (pBytes == NULL || dwCount == 0 || dwCount > (DWORD)INT_MAX)
        return FALSE;
    LPCSTR lpszBytes = reinterpret_cast<LPCSTR>(pBytes);
    LPWSTR lpszWide = NULL;
    const int nChars = CZaraTagManager::Utf8ToWide(lpszBytes, lpszWide, (int)dwCount);
    if (lpszWide == NULL)
        return FALSE;
    // A count of 1 or less is refused as no text, and strText then keeps its old value.
    const BOOL bText = nChars > 1;
    if (bText)
        strText = CString(lpszWide, nChars);
    delete[] lpszWide;
    return bText;
}

BOOL CZaraBaseInfoLoader::LoadFromResource(LPCWSTR lpszResourceName, LPCWSTR lpszResourceType,
                                           HINSTANCE hInstance)
{
    if (lpszResourceName == NULL)
        return FALSE;
    if (lpszResourceType == NULL)
        lpszResourceType = m_lpszDefaultType;
    if (lpszResourceType == NULL)
        return FALSE;
    if (hInstance == NULL)
        hInstance = AfxGetResourceHandle();
    if (hInstance == NULL)
        return FALSE;
    // Stored before the lookup, so it stays set even when the resource is not found.
    m_hInstance = hInstance;

    HRSRC hRsrc = ::FindResourceW(hInstance, lpszResourceName, lpszResourceType);
    if (hRsrc == NULL)
        return FALSE;
    const DWORD dwSize = ::SizeofResource(hInstance, hRsrc);
    if (dwSize == 0)
        return FALSE;
    HGLOBAL hGlobal = ::LoadResource(hInstance, hRsrc);
    if (hGlobal == NULL)
        return FALSE;
    const BYTE* pBytes = static_cast<const BYTE*>(::LockResource(hGlobal));
    CString strText;
    const BOOL bText = DecodeUtf8(pBytes, dwSize, strText);
    ::FreeResource(hGlobal);
    return bText && LoadFromBuffer(strText);
}

BOOL CZaraBaseInfoLoader::LoadFromResourceId(UINT nResourceId, LPCWSTR lpszResourceType,
                                             HINSTANCE hInstance)
{
    // LOWORD keeps the low 16 bits, the range of a numeric resource name: 0x10065 looks up 101.
    return LoadFromResource(MAKEINTRESOURCEW(LOWORD(nResourceId)), lpszResourceType, hInstance);
}

BOOL CZaraBaseInfoLoader::LoadFromFile(LPCWSTR lpszFileName)
{
    if (lpszFileName == NULL || *lpszFileName == L'\0')
        return FALSE;
    HANDLE hFile = ::CreateFileW(lpszFileName, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    LARGE_INTEGER size = {};
    // An empty file fails here, and the upper limit keeps the later casts to DWORD exact.
    BOOL bRead = ::GetFileSizeEx(hFile, &size) && size.QuadPart > 0 && size.QuadPart < INT_MAX;
    CByteArray bytes;
    if (bRead) {
        bytes.SetSize((INT_PTR)size.QuadPart);
        DWORD dwRead = 0;
        // A short read counts as failure, so a cut-off document is not parsed.
        bRead = ::ReadFile(hFile, bytes.GetData(), (DWORD)size.QuadPart, &dwRead, NULL) &&
                dwRead == (DWORD)size.QuadPart;
    }
    ::CloseHandle(hFile);

    CString strText;
    return bRead && DecodeUtf8(bytes.GetData(), (DWORD)bytes.GetSize(), strText) && LoadFromBuffer(strText);
}

BOOL CZaraBaseInfoLoader::LoadFromBuffer(LPCWSTR lpszBuffer)
{
    if (lpszBuffer == NULL)
        return FALSE;
    return m_Info.ReadFromTag(CString(lpszBuffer));
}

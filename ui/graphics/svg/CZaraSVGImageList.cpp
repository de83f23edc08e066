/*
 * Fills an ordered list of pictures and can join them into one bitmap strip. A resource, file or
 * buffer ends up in LoadFromBuffer, which parses the XML once and gives each direct "svg" child of
 * the root to a new CZaraSVGImage; a list resource instead loads its entries one by one through
 * AddFromResource. The list owns its pictures, and since a failed list entry is stored as null,
 * code that walks the list has to allow for null pointers.
 */
#include "CZaraSVGImageList.h"

#include <algorithm>

#include "CZaraDrawManager.h"
#include "CZaraXmlDocument.h"
#include "CZaraXmlNodeList.h"

CZaraSVGImageList::CZaraSVGImageList(UINT nID, HINSTANCE hinst)
{
    if (nID != 0)
        LoadFromResourceId(nID, hinst);
}

CZaraSVGImageList::~CZaraSVGImageList() { RemoveAll(); }

void CZaraSVGImageList::RemoveAll()
{
    // Deleting a null entry does nothing, so failed entries need no check. The base call below is
    // qualified because a plain RemoveAll would call this method again.
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    CArray<CZaraSVGImage*, CZaraSVGImage*>::RemoveAll();
}

BOOL CZaraSVGImageList::LoadFromResourceId(UINT nID, HINSTANCE hinst) { return Load(MAKEINTRESOURCE(nID), hinst); }

BOOL CZaraSVGImageList::Load(LPCTSTR lpszName, HINSTANCE hinst)
{
    RemoveAll();
    if (hinst == NULL)
        hinst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResource(hinst, lpszName, _T("SVG"));
    if (hRes != NULL) {
        HGLOBAL hGlobal = ::LoadResource(hinst, hRes);
        const BYTE* pData = hGlobal != NULL ? static_cast<const BYTE*>(::LockResource(hGlobal)) : NULL;
        // Once an "SVG" resource is found and locked its result is final; the "SVGLIST" lookup is
        // not tried after a failed parse.
        if (pData != NULL)
            return LoadFromBuffer(pData, ::SizeofResource(hinst, hRes));
    }
    hRes = ::FindResource(hinst, lpszName, _T("SVGLIST"));
    HGLOBAL hGlobal = hRes != NULL ? ::LoadResource(hinst, hRes) : NULL;
    const BYTE* pData = hGlobal != NULL ? static_cast<const BYTE*>(::LockResource(hGlobal)) : NULL;
    if (pData == NULL)
        return FALSE;
    const DWORD nSize = ::SizeofResource(hinst, hRes);
    CString strEntry;
    // The loop runs one step past the data, where a space is assumed, so the last entry is added
    // even without a trailing separator. For the 7 bytes "12 logo", i = 2 adds "12" and i = 7 adds
    // "logo".
    for (DWORD i = 0; i <= nSize; ++i) {
        const TCHAR ch = i < nSize ? (TCHAR)pData[i] : ' ';
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
            if (!strEntry.IsEmpty())
                AddFromResource(strEntry, hinst);
            strEntry.Empty();
        } else {
            strEntry += ch;
        }
    }
    return GetSize() > 0;
}

BOOL CZaraSVGImageList::AddFromResource(const CString& strEntry, HINSTANCE hinst)
{
    // An entry made of digits alone is a resource number, anything else a name: "101" loads number
    // 101, "logo1" loads by name.
    BOOL bDigits = !strEntry.IsEmpty();
    for (int i = 0; i < strEntry.GetLength(); ++i)
        bDigits = bDigits && strEntry[i] >= '0' && strEntry[i] <= '9';
    CZaraSVGImage* pImage = new CZaraSVGImage;
    const BOOL bLoaded = bDigits ? pImage->LoadFromResourceId((UINT)_ttoi(strEntry), hinst)
                                 : pImage->LoadFromResource(strEntry, hinst);
    if (!bLoaded) {
        delete pImage;
        pImage = NULL;
    }
    // A failure still takes a place as null, so the entries after it keep the index they have in
    // the list resource.
    Add(pImage);
    return bLoaded;
}

BOOL CZaraSVGImageList::LoadFromFile(LPCTSTR lpszPath)
{
    RemoveAll();
    HANDLE hFile = ::CreateFile(lpszPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
        return FALSE;
    LARGE_INTEGER size = {};
    BOOL bResult = FALSE;
    // Pictures are small: a file beyond 64 MiB is refused unread.
    if (::GetFileSizeEx(hFile, &size) && size.QuadPart > 0 && size.QuadPart <= 64 * 1024 * 1024) {
        CArray<BYTE, BYTE> data;
        data.SetSize((INT_PTR)size.QuadPart);
        DWORD nRead = 0;
        // A short read counts as a failure, so a partly read file is not parsed. The list was
        // emptied at the start and then stays empty.
        if (::ReadFile(hFile, data.GetData(), (DWORD)size.QuadPart, &nRead, NULL) && nRead == (DWORD)size.QuadPart)
            bResult = LoadFromBuffer(data.GetData(), nRead);
    }
    ::CloseHandle(hFile);
    return bResult;
}

BOOL CZaraSVGImageList::LoadFromBuffer(const BYTE* pBytes, UINT nLength)
{
    m_arErrors.RemoveAll();
    CZaraXmlDocument doc;
    if (!CZaraSVGImage::LoadXml(doc, pBytes, nLength)) {
        m_arErrors.Add(CZaraSVGImage::LoadFailure(doc));
        return FALSE;
    }
    const CZaraXmlElement root = doc.GetDocumentElement();
    const CZaraXmlNodeList children = root.GetChildNodes();
    // Pictures already in the list stay in front; sorting and the location reset touch only those
    // from nFirst on.
    const INT_PTR nFirst = GetSize();
    BOOL bAny = FALSE;
    for (long i = 0; i < children.GetLength(); ++i) {
        const CZaraXmlElement element(children.GetItem(i));
        if (element.IsEmpty() || element.GetNodeName() != _T("svg"))
            continue;
        CZaraSVGImage* pImage = new CZaraSVGImage;
        if (!pImage->ReadDocument(element)) {
            m_arErrors.Append(pImage->GetErrors());
            delete pImage;
            continue;
        }
        bAny = TRUE;
        const CZaraPoint pt = pImage->GetDocument().m_ptLocation;
        // Insertion sort by y, then x; the strict comparisons keep pictures at the same spot in
        // document order. Locations (32,0), (0,16), (0,0) arrive in turn: the second is appended,
        // the third goes before the first, giving (0,0), (32,0), (0,16).
        INT_PTR nAt = GetSize();
        for (INT_PTR k = nFirst; k < GetSize(); ++k) {
            const CZaraPoint other = GetAt(k)->GetDocument().m_ptLocation;
            if (other.y > pt.y || (other.y == pt.y && other.x > pt.x)) {
                nAt = k;
                break;
            }
        }
        InsertAt(nAt, pImage);
    }
    // The locations were the sort keys, so they are zeroed only now that all pictures are placed.
    if (bAny) {
        for (INT_PTR k = nFirst; k < GetSize(); ++k)
            GetAt(k)->GetDocument().m_ptLocation = CZaraPoint();
    } else {
        // Reached when no nested "svg" could be read, whether there was none or all failed: the
        // root itself is then tried as the picture.
        CZaraSVGImage* pImage = new CZaraSVGImage;
        if (pImage->ReadDocument(root)) {
            Add(pImage);
        } else {
            m_arErrors.Append(pImage->GetErrors());
            delete pImage;
        }
    }
    return GetSize() > 0;
}

HBITMAP CZaraSVGImageList::ExportToBitmapStrip(double dblScale, COLORREF clrBackground)
{
    if (GetSize() == 0 || !(dblScale > 0.0))
        return NULL;
    // Sizes are checked while they are still doubles: a size from the
    // document may lie far beyond what an int holds.
    const auto fits = [](double d) { return d >= 0.0 && d < 32768.0; };
    double w = 0.0, h = 0.0;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        // One null entry refuses the whole strip, so the drawing loop below can use its entries
        // unchecked.
        if (GetAt(i) == NULL)
            return NULL;
        const CZaraSize size = GetAt(i)->GetDocument().m_sizeViewport;
        if (!fits(dblScale * size.cx + 0.5) || !fits(dblScale * size.cy + 0.5))
            return NULL;
        w += dblScale * size.cx;
        h = std::max(h, dblScale * size.cy);
    }
    if (!fits(w + 0.5) || !fits(h + 0.5))
        return NULL;
    const CSize sizeStrip((int)(w + 0.5), (int)(h + 0.5));
    if (sizeStrip.cx <= 0 || sizeStrip.cy <= 0)
        return NULL;
    HBITMAP hStrip = clrBackground == (COLORREF)-1 ? CZaraDrawManager::CreateBitmap32(sizeStrip)
                                                   : CZaraDrawManager::CreateBitmap24(sizeStrip);
    if (hStrip == NULL)
        return NULL;
    CDC dcDst, dcSrc;
    dcDst.CreateCompatibleDC(NULL);
    dcSrc.CreateCompatibleDC(NULL);
    HGDIOBJ hOldDst = ::SelectObject(dcDst.GetSafeHdc(), hStrip);
    int x = 0;
    // Pictures stand side by side with their tops at 0. SRCCOPY replaces pixels and does not
    // blend, so the alpha from Render is carried over. A picture that fails to render leaves a gap
    // of its width.
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const CZaraSize size = GetAt(i)->GetDocument().m_sizeViewport;
        const int cx = (int)(dblScale * size.cx + 0.5), cy = (int)(dblScale * size.cy + 0.5);
        HBITMAP hbmp = GetAt(i)->ExportToBitmapScaled(dblScale, clrBackground);
        if (hbmp != NULL) {
            HGDIOBJ hOldSrc = ::SelectObject(dcSrc.GetSafeHdc(), hbmp);
            ::BitBlt(dcDst.GetSafeHdc(), x, 0, cx, cy, dcSrc.GetSafeHdc(), 0, 0, SRCCOPY);
            ::SelectObject(dcSrc.GetSafeHdc(), hOldSrc);
            ::DeleteObject(hbmp);
        }
        x += cx;
    }
    ::SelectObject(dcDst.GetSafeHdc(), hOldDst);
    // The caller owns the strip and frees it with DeleteObject.
    return hStrip;
}

/*
 * Parses dialog templates in memory, plain and extended, and keeps an owned copy whose font can be
 * replaced. Reader steps through the variable-length data, and ReadHeader uses it to find the font
 * block and the first item as offsets from the template start. GetTemplateSize goes on through the
 * items to find the length, which the constructors and Load need before SetTemplate can copy.
 * SetFont builds a new block around those offsets. m_hTemplate and m_dwTemplateSize describe the
 * same block and must change together.
 */
#include "CDialogTemplate.h"
#include "CWinApp.h"
#include <cstring>

namespace afxdlgtemplate_detail {

// Reads a template with bounds; every step fails cleanly past the end.
class Reader {
public:
    // A size of 0 means no limit: m_pEnd stays null and the bounds tests are skipped, so the
    // caller must then pass a complete template.
    Reader(const BYTE* p, UINT cb) : m_pBase(p), m_p(p), m_pEnd(cb ? p + cb : nullptr) {}
    bool Skip(UINT n)
    {
        // Compares with the bytes left instead of advancing first, so a large n cannot carry the
        // pointer past the end.
        if (m_pEnd && (UINT)(m_pEnd - m_p) < n)
            return false;
        m_p += n;
        return true;
    }
    bool Word(WORD& w)
    {
        if (m_pEnd && m_pEnd - m_p < 2)
            return false;
        // Copied bytewise because the position may be odd after item data of odd length.
        std::memcpy(&w, m_p, 2);
        m_p += 2;
        return true;
    }
    // A name or an ordinal (0xFFFF then a WORD).
    bool SzOrOrd()
    {
        // The first word decides: 0 is an empty entry of two bytes, 0xFFFF brings one more word
        // for four bytes in all, and anything else starts a string that runs to its zero.
        WORD w;
        if (!Word(w))
            return false;
        if (w == 0xFFFF)
            return Skip(2);
        while (w != 0) {
            if (!Word(w))
                return false;
        }
        return true;
    }
    bool Sz(CString* pOut)
    {
        WORD w;
        CString str;
        for (;;) {
            if (!Word(w))
                return false;
            if (w == 0)
                break;
            str += (wchar_t)w;
        }
        // Set only once the terminator was found, so a cut-off string leaves the output untouched.
        if (pOut)
            *pOut = str;
        return true;
    }
    bool Align4()
    {
        // Alignment counts from the template start, not from the memory address. Offset 26 gives a
        // pad of 2 and moves to 28; at 28 the outer mask turns 4 into 0.
        UINT off = (UINT)(m_p - m_pBase);
        UINT pad = (4 - (off & 3)) & 3;
        if (m_pEnd && (UINT)(m_pEnd - m_p) < pad)
            m_p = m_pEnd;  // the last item may end unpadded
        else
            m_p += pad;
        return true;
    }
    UINT Offset() const { return (UINT)(m_p - m_pBase); }

private:
    const BYTE* m_pBase;
    const BYTE* m_p;
    const BYTE* m_pEnd;
};

struct Header {
    bool bEx = false;
    DWORD dwStyle = 0;
    WORD cItems = 0;
    short cx = 0, cy = 0;
    UINT offFont = 0;     // where the font block starts (or would)
    UINT offFontEnd = 0;  // where it ends
    UINT offItems = 0;    // first item
    WORD nFontSize = 0;
    CString strFace;
};

bool ReadHeader(const DLGTEMPLATE* pTemplate, UINT cbLimit, Header& h)
{
    const BYTE* p = (const BYTE*)pTemplate;
    Reader r(p, cbLimit);
    WORD ver = 0, sig = 0;
    // Also guarantees that the two words read next lie inside the limit.
    if (cbLimit && cbLimit < sizeof(DLGTEMPLATE))
        return false;
    std::memcpy(&ver, p, 2);
    std::memcpy(&sig, p + 2, 2);
    // A plain template has its style in these four bytes, so this pair of values is what marks the
    // extended layout.
    h.bEx = ver == 1 && sig == 0xFFFF;
    if (h.bEx) {
        if (!r.Skip(8))  // version, signature, help id
            return false;
        if (cbLimit && cbLimit < 26)
            return false;
        std::memcpy(&h.dwStyle, p + 12, 4);
        std::memcpy(&h.cItems, p + 16, 2);
        std::memcpy(&h.cx, p + 22, 2);
        std::memcpy(&h.cy, p + 24, 2);
        // The fields above were read at fixed offsets, so the reader has to catch up: 8 + 18 = 26
        // bytes here, 18 for a plain template.
        r.Skip(18);
    } else {
        std::memcpy(&h.dwStyle, p, 4);
        std::memcpy(&h.cItems, p + 8, 2);
        std::memcpy(&h.cx, p + 14, 2);
        std::memcpy(&h.cy, p + 16, 2);
        r.Skip(18);
    }
    // Menu, window class and title, in that order; only their length matters here.
    if (!r.SzOrOrd() || !r.SzOrOrd() || !r.Sz(nullptr))
        return false;
    // Recorded even when there is no font, since SetFont inserts its block at this place.
    h.offFont = r.Offset();
    if (h.dwStyle & DS_SETFONT) {
        if (!r.Word(h.nFontSize))
            return false;
        if (h.bEx && !r.Skip(4))  // weight, italic, charset
            return false;
        if (!r.Sz(&h.strFace))
            return false;
    }
    h.offFontEnd = r.Offset();
    // Items start on a four-byte boundary. A plain template with empty menu, class and title has
    // its font block at 24; size 8 and "Arial" take 2 + 12 bytes, ending at 38, so the items start
    // at 40.
    r.Align4();
    h.offItems = r.Offset();
    return true;
}

}  // namespace afxdlgtemplate_detail

using namespace afxdlgtemplate_detail;

BOOL PASCAL CDialogTemplate::IsDialogEx(const DLGTEMPLATE* pTemplate)
{
    const WORD* pw = (const WORD*)pTemplate;
    return pTemplate && pw[0] == 1 && pw[1] == 0xFFFF;
}

BOOL PASCAL CDialogTemplate::HasFont(const DLGTEMPLATE* pTemplate)
{
    Header h;
    return pTemplate && ReadHeader(pTemplate, 0, h) && (h.dwStyle & DS_SETFONT);
}

// Returns 0 when the template is null or runs past the limit, which SetTemplate then refuses.
UINT PASCAL CDialogTemplate::GetTemplateSize(const DLGTEMPLATE* pTemplate, UINT cbLimit)
{
    Header h;
    if (!pTemplate || !ReadHeader(pTemplate, cbLimit, h))
        return 0;
    const BYTE* p = (const BYTE*)pTemplate;
    Reader r(p, cbLimit);
    if (!r.Skip(h.offItems))
        return 0;
    for (WORD i = 0; i < h.cItems; i++) {
        if (!r.Skip(h.bEx ? 24 : 18) || !r.SzOrOrd() || !r.SzOrOrd())
            return 0;
        WORD cbExtra;
        if (!r.Word(cbExtra) || !r.Skip(cbExtra))
            return 0;
        // Padding belongs between items, so the size ends with the last item's data.
        if (i + 1 < h.cItems)
            r.Align4();
    }
    return r.Offset();
}

CDialogTemplate::CDialogTemplate(const DLGTEMPLATE* pTemplate)
    : m_hTemplate(nullptr), m_dwTemplateSize(0)
{
    if (pTemplate)
        SetTemplate(pTemplate, GetTemplateSize(pTemplate));
}

// Copies the contents, bounded by the size of the block; the caller still owns hGlobal.
CDialogTemplate::CDialogTemplate(HGLOBAL hGlobal)
    : m_hTemplate(nullptr), m_dwTemplateSize(0)
{
    if (!hGlobal)
        return;
    const DLGTEMPLATE* p = (const DLGTEMPLATE*)::GlobalLock(hGlobal);
    if (p)
        SetTemplate(p, GetTemplateSize(p, (UINT)::GlobalSize(hGlobal)));
    ::GlobalUnlock(hGlobal);
}

CDialogTemplate::~CDialogTemplate()
{
    if (m_hTemplate)
        ::GlobalFree(m_hTemplate);
}

BOOL CDialogTemplate::Load(LPCTSTR lpDialogTemplateID)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpDialogTemplateID, RT_DIALOG);
    HRSRC hRsrc = ::FindResourceW(hInst, lpDialogTemplateID, RT_DIALOG);
    if (!hRsrc)
        return FALSE;
    HGLOBAL hTemplate = ::LoadResource(hInst, hRsrc);
    const DLGTEMPLATE* pTemplate = (const DLGTEMPLATE*)::LockResource(hTemplate);
    // The resource size bounds the walk. A failure on the way leaves the template held so far in
    // place.
    UINT cbResource = (UINT)::SizeofResource(hInst, hRsrc);
    UINT cb = GetTemplateSize(pTemplate, cbResource);
    if (!cb)
        return FALSE;
    return SetTemplate(pTemplate, cb);
}

BOOL CDialogTemplate::SetTemplate(const DLGTEMPLATE* pTemplate, UINT cb)
{
    if (!pTemplate || cb < sizeof(DLGTEMPLATE))
        return FALSE;
    HGLOBAL hNew = ::GlobalAlloc(GPTR, cb);
    if (!hNew)
        AfxThrowMemoryException();
    // The copy is made before the old block is freed, so pTemplate may point into the current
    // template, and a failed allocation loses nothing.
    std::memcpy(::GlobalLock(hNew), pTemplate, cb);
    ::GlobalUnlock(hNew);
    if (m_hTemplate)
        ::GlobalFree(m_hTemplate);
    m_hTemplate = hNew;
    m_dwTemplateSize = cb;
    return TRUE;
}

// The outputs are written only on success; a template without DS_SETFONT gives FALSE.
BOOL AFX_CDECL CDialogTemplate::GetFont(const DLGTEMPLATE* pTemplate, CString& strFaceName, WORD& nFontSize)
{
    Header h;
    if (!pTemplate || !ReadHeader(pTemplate, 0, h) || !(h.dwStyle & DS_SETFONT))
        return FALSE;
    strFaceName = h.strFace;
    nFontSize = h.nFontSize;
    return TRUE;
}

BOOL CDialogTemplate::GetFont(CString& strFaceName, WORD& nFontSize) const
{
    if (!m_hTemplate)
        return FALSE;
    const DLGTEMPLATE* p = (const DLGTEMPLATE*)::GlobalLock(m_hTemplate);
    BOOL bResult = GetFont(p, strFaceName, nFontSize);
    ::GlobalUnlock(m_hTemplate);
    return bResult;
}

BOOL CDialogTemplate::SetFont(LPCTSTR lpFaceName, WORD nFontSize)
{
    if (!m_hTemplate || !lpFaceName)
        return FALSE;
    const BYTE* pOld = (const BYTE*)::GlobalLock(m_hTemplate);
    Header h;
    if (!ReadHeader((const DLGTEMPLATE*)pOld, m_dwTemplateSize, h)) {
        ::GlobalUnlock(m_hTemplate);
        return FALSE;
    }
    UINT cbFace = (UINT)((lstrlenW(lpFaceName) + 1) * sizeof(wchar_t));
    UINT cbFont = 2 + (h.bEx ? 4 : 0) + cbFace;
    // Rounds up to four. In an extended template with its font block at 32, "Arial" needs 2 + 4 +
    // 12 = 18 bytes, and (32 + 18 + 3) & ~3 gives 52. Old and new item offsets are both multiples
    // of four, so the padding inside the items stays right.
    UINT offNewItems = (h.offFont + cbFont + 3) & ~3u;
    UINT cbItems = m_dwTemplateSize > h.offItems ? m_dwTemplateSize - h.offItems : 0;
    UINT cbNew = offNewItems + cbItems;
    // GPTR zeroes the block, which also fills the gap before the items.
    HGLOBAL hNew = ::GlobalAlloc(GPTR, cbNew);
    if (!hNew) {
        ::GlobalUnlock(m_hTemplate);
        AfxThrowMemoryException();
    }
    BYTE* pNew = (BYTE*)::GlobalLock(hNew);
    std::memcpy(pNew, pOld, h.offFont);
    // Without this bit the new font block would be read as the first item.
    DWORD dwStyle = h.dwStyle | DS_SETFONT;
    std::memcpy(pNew + (h.bEx ? 12 : 0), &dwStyle, 4);
    BYTE* p = pNew + h.offFont;
    std::memcpy(p, &nFontSize, 2);
    p += 2;
    if (h.bEx) {
        // Keep weight, italic and charset when the old template had them.
        if (h.dwStyle & DS_SETFONT)
            std::memcpy(p, pOld + h.offFont + 2, 4);
        else {
            WORD wWeight = FW_NORMAL;
            std::memcpy(p, &wWeight, 2);
            p[2] = 0;
            p[3] = DEFAULT_CHARSET;
        }
        p += 4;
    }
    std::memcpy(p, lpFaceName, cbFace);
    std::memcpy(pNew + offNewItems, pOld + h.offItems, cbItems);
    ::GlobalUnlock(hNew);
    ::GlobalUnlock(m_hTemplate);
    ::GlobalFree(m_hTemplate);
    // From here on the old block and every offset in h are out of date.
    m_hTemplate = hNew;
    m_dwTemplateSize = cbNew;
    return TRUE;
}

void CDialogTemplate::GetSizeInDialogUnits(SIZE* pSize) const
{
    pSize->cx = pSize->cy = 0;
    if (!m_hTemplate)
        return;
    Header h;
    if (ReadHeader((const DLGTEMPLATE*)::GlobalLock(m_hTemplate), m_dwTemplateSize, h)) {
        pSize->cx = h.cx;
        pSize->cy = h.cy;
    }
    ::GlobalUnlock(m_hTemplate);
}

void CDialogTemplate::GetSizeInPixels(SIZE* pSize) const
{
    GetSizeInDialogUnits(pSize);
    CString strFace;
    WORD nFontSize = 0;
    int cxChar = 0, cyChar = 0;
    HDC hDC = ::GetDC(nullptr);
    if (GetFont(strFace, nFontSize)) {
        LOGFONTW lf = {};
        // A negative height asks for character height without internal leading: 8 points at 96 dpi
        // give -11.
        lf.lfHeight = -MulDiv(nFontSize, ::GetDeviceCaps(hDC, LOGPIXELSY), 72);
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lstrcpynW(lf.lfFaceName, strFace, LF_FACESIZE);
        HFONT hFont = ::CreateFontIndirectW(&lf);
        HGDIOBJ hOld = ::SelectObject(hDC, hFont);
        TEXTMETRICW tm;
        ::GetTextMetricsW(hDC, &tm);
        SIZE size;
        ::GetTextExtentPoint32W(hDC, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
        // Average width of the 52 letters, rounded: 338 pixels give 13, then (13 + 1) / 2 = 7.
        cxChar = (size.cx / 26 + 1) / 2;
        cyChar = tm.tmHeight;
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hFont);
    } else {
        // With no font in the template the system font's units apply, width in the low word and
        // height in the high.
        LONG lUnits = ::GetDialogBaseUnits();
        cxChar = LOWORD(lUnits);
        cyChar = HIWORD(lUnits);
    }
    ::ReleaseDC(nullptr, hDC);
    // Four horizontal units make one average character width and eight vertical units one height,
    // so 200 units at a width of 6 become 300 pixels.
    pSize->cx = MulDiv(pSize->cx, cxChar, 4);
    pSize->cy = MulDiv(pSize->cy, cyChar, 8);
}

// The caller takes over the block and must free it; the destructor then finds nothing to free.
HGLOBAL CDialogTemplate::Detach()
{
    HGLOBAL h = m_hTemplate;
    m_hTemplate = nullptr;
    m_dwTemplateSize = 0;
    return h;
}

/*
 * Derives two caption fonts from the shared regular font and caches each in a function-local
 * static. Each call reads the regular font's description again and remakes the caption font only
 * when that differs from the saved one, so no change notice is needed. The returned reference
 * stays valid, but the handle inside it may be replaced by a later call.
 */
#include "ZaraCaptionFonts.h"

#include "CZaraGlobalData.h"

#include <cstdlib>

namespace zara {
namespace {

int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM lParam)
{
    *reinterpret_cast<BOOL*>(lParam) = TRUE;
    // Zero ends the enumeration, as one match is enough.
    return 0;
}

BOOL HasFace(LPCWSTR lpszFace)
{
    LOGFONTW lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(lf.lfFaceName, lpszFace);
    BOOL bFound = FALSE;
    HDC hdc = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(hdc, &lf, FaceFound, reinterpret_cast<LPARAM>(&bFound), 0);
    ::ReleaseDC(nullptr, hdc);
    return bFound;
}

// One caption font, remade whenever the regular font it was made from changed.
struct CaptionFont {
    CFont font;
    LOGFONTW lfBase = {};
    BOOL bMade = FALSE;

    CFont& Get(BOOL bLarge)
    {
        LOGFONTW lf = {};
        if (g_globalData.m_fontRegular.GetSafeHandle() == nullptr ||
            g_globalData.m_fontRegular.GetLogFont(&lf) == 0)
            ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        if (bMade && memcmp(&lf, &lfBase, sizeof(lf)) == 0 && font.GetSafeHandle() != nullptr)
            return font;
        lfBase = lf;
        const int nBase = std::abs((int)lf.lfHeight) + 2;
        // A regular height of -12 gives nBase 14, so 42 for large and 21 for medium; the minus
        // sign asks for character height.
        lf.lfHeight = -(bLarge ? 3 * nBase : 3 * nBase / 2);
        lf.lfWeight = bLarge ? FW_LIGHT : FW_NORMAL;
        if (bLarge && HasFace(L"Segoe UI Light"))
            wcscpy_s(lf.lfFaceName, L"Segoe UI Light");
        font.DeleteObject();
        font.CreateFontIndirect(&lf);
        bMade = TRUE;
        return font;
    }
};

}  // namespace

CFont& MediumCaptionFont()
{
    static CaptionFont s_font;
    return s_font.Get(FALSE);
}

CFont& LargeCaptionFont()
{
    static CaptionFont s_font;
    return s_font.Get(TRUE);
}

}  // namespace zara

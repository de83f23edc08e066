/*
 * Holds the state shared by all strips, binds the msimg32 blending functions and fills rectangles
 * with the light brush. BindMsimg32 reads the Windows version directly, then loads the library and
 * stores function pointers, which stay null where a function is not available. The glass flag is
 * shared too, and it selects how FillDitheredRect paints.
 */
#include "CZaraToolBarImages.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"

BOOL CZaraToolBarImages::s_bIsDrawOnGlass = FALSE;
BOOL CZaraToolBarImages::s_bMirror = FALSE;
HMODULE CZaraToolBarImages::s_hmodMsimg32 = nullptr;
ZARA_ALPHABLEND CZaraToolBarImages::s_pfAlphaBlend = nullptr;
ZARA_TRANSPARENTBLT CZaraToolBarImages::s_pfTransparentBlt = nullptr;

namespace {

// The system as msimg32's binding needs it, read from the system itself: the
// first strip binds, and a library's static strips are made during the
// program's static initialisation, perhaps before the global data.
struct Msimg32System {
    // These defaults stand when the version query fails, so binding is still attempted.
    bool bLaterThan40NotNT4 = true;
    bool bWin9x = false;
};

Msimg32System ReadMsimg32System()
{
    Msimg32System sys;
    OSVERSIONINFOW vi = {};
    vi.dwOSVersionInfoSize = sizeof(vi);
    if (!::GetVersionExW(&vi))
        return sys;
    const bool bNT = vi.dwPlatformId == VER_PLATFORM_WIN32_NT;
    // Version 4.0 does not count as later, while 4.10 does; there AlphaBlend is bound but
    // TransparentBlt is not.
    const bool bLater = vi.dwMajorVersion > 4 || (vi.dwMajorVersion == 4 && vi.dwMinorVersion > 0);
    sys.bLaterThan40NotNT4 = bLater && !(bNT && vi.dwMajorVersion == 4);
    sys.bWin9x = vi.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    return sys;
}

}  // namespace

void CZaraToolBarImages::BindMsimg32()
{
    const Msimg32System sys = ReadMsimg32System();
    if (!sys.bLaterThan40NotNT4)
        return;
    HMODULE hOld = s_hmodMsimg32;
    // Loading before freeing the old handle keeps the module's reference count above zero on a
    // repeated call.
    s_hmodMsimg32 = ::LoadLibrary(L"msimg32.dll");
    if (hOld)
        ::FreeLibrary(hOld);
    s_pfAlphaBlend = s_hmodMsimg32 ? reinterpret_cast<ZARA_ALPHABLEND>(
                                         ::GetProcAddress(s_hmodMsimg32, "AlphaBlend"))
                                   : nullptr;
    s_pfTransparentBlt = nullptr;
    if (s_hmodMsimg32 && !sys.bWin9x)
        s_pfTransparentBlt = reinterpret_cast<ZARA_TRANSPARENTBLT>(
            ::GetProcAddress(s_hmodMsimg32, "TransparentBlt"));
}

void CZaraToolBarImages::FillDitheredRect(CDC* pDC, const CRect& rect)
{
    if (!pDC)
        return;
    // Plain GDI fills do not set alpha, which glass needs, so the draw manager paints the brush's
    // colour instead.
    if (s_bIsDrawOnGlass) {
        LOGBRUSH lb = {};
        g_globalData.m_brLight.GetLogBrush(&lb);
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, lb.lbColor, (COLORREF)-1);
        return;
    }
    pDC->FillRect(rect, &g_globalData.m_brLight);
}

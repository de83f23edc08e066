#include "CZaraToolBarImages.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"

BOOL CZaraToolBarImages::s_bIsDrawOnGlass = FALSE;
BOOL CZaraToolBarImages::s_bMirror = FALSE;
HMODULE CZaraToolBarImages::s_hmodMsimg32 = nullptr;
ZARA_ALPHABLEND CZaraToolBarImages::s_pfAlphaBlend = nullptr;
ZARA_TRANSPARENTBLT CZaraToolBarImages::s_pfTransparentBlt = nullptr;

// The first strip binds, and a library's static strips are made during the
// program's static initialisation, perhaps before the global data: no
// version flag is read here. A system without the library (NT before 2000)
// fails the load and keeps both pointers null.
void CZaraToolBarImages::BindMsimg32()
{
    HMODULE hOld = s_hmodMsimg32;
    s_hmodMsimg32 = ::LoadLibrary(L"msimg32.dll");
    if (hOld)
        ::FreeLibrary(hOld);
    s_pfAlphaBlend = s_hmodMsimg32 ? reinterpret_cast<ZARA_ALPHABLEND>(
                                         ::GetProcAddress(s_hmodMsimg32, "AlphaBlend"))
                                   : nullptr;
    s_pfTransparentBlt = nullptr;
    if (s_hmodMsimg32 && !g_globalData.m_bIsWin9x)
        s_pfTransparentBlt = reinterpret_cast<ZARA_TRANSPARENTBLT>(
            ::GetProcAddress(s_hmodMsimg32, "TransparentBlt"));
}

void CZaraToolBarImages::FillDitheredRect(CDC* pDC, const CRect& rect)
{
    if (!pDC)
        return;
    if (s_bIsDrawOnGlass) {
        LOGBRUSH lb = {};
        g_globalData.m_brLight.GetLogBrush(&lb);
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, lb.lbColor, (COLORREF)-1);
        return;
    }
    pDC->FillRect(rect, &g_globalData.m_brLight);
}

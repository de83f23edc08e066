#include "ZaraLookHelpers.h"

#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"
#include "afxext.h"

#include <afxres.h>

namespace zara {
namespace look {

BOOL IsHighContrast()
{
    return g_globalData.m_bIsBlackHighContrast || g_globalData.m_bIsWhiteHighContrast;
}

void ResetSolidBrush(CBrush& br, COLORREF clr)
{
    br.DeleteObject();
    br.CreateSolidBrush(clr);
}

void ResetSolidPen(CPen& pen, COLORREF clr)
{
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, clr);
}

BOOL IsOnGlass()
{
    return CZaraToolBarImages::s_bIsDrawOnGlass;
}

BOOL IsDisabledWindow(CWnd* pWnd)
{
    const HWND hwnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    return hwnd != nullptr && !::IsWindowEnabled(hwnd);
}

BOOL CreateCheckerBrush(CBrush& br)
{
    static const WORD kRows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    CBitmap bmp;
    return bmp.CreateBitmap(8, 8, 1, 1, kRows) && br.CreatePatternBrush(&bmp);
}

void FrameFlat(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
}

void FrameButtonRaised(CDC* pDC, CRect rect)
{
    pDC->Draw3dRect(rect, g_globalData.m_clrBarLight, g_globalData.m_clrBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
}

void DeflateByBorderStyle(CRect& rect, DWORD dwStyle)
{
    if (dwStyle & CBRS_BORDER_LEFT)
        ++rect.left;
    if (dwStyle & CBRS_BORDER_TOP)
        ++rect.top;
    if (dwStyle & CBRS_BORDER_RIGHT)
        --rect.right;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        --rect.bottom;
}

}  // namespace look
}  // namespace zara

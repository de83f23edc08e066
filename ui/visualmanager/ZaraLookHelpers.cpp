/*
 * Paints frames, lines, signs, text and tab outlines for the looks, and answers small questions
 * about the display mode and windows. The painting helpers keep no state: each takes the device
 * context, rectangle and colours from its caller, and selected pens, fonts and text settings are
 * put back before returning. The high-contrast and glass queries read global flags set elsewhere.
 * Rectangles follow the GDI rule that the right and bottom edges lie just outside the painted
 * area.
 */
#include "ZaraLookHelpers.h"

#include "CZaraDrawManager.h"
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
    // The old handle must go first, because an MFC brush object can own only one. On an empty
    // brush this call does nothing, so the first use works too. The brush must not be selected
    // into a DC at this point.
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
    // A null pointer or a wrapper without a window answers FALSE, so it counts as enabled.
    return hwnd != nullptr && !::IsWindowEnabled(hwnd);
}

BOOL CreateCheckerBrush(CBrush& br)
{
    // Rows of a monochrome bitmap are padded to 16 bits, so each WORD is one row and its low byte
    // holds the eight pixels: 0xAA is 10101010, 0x55 is 01010101.
    static const WORD kRows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    CBitmap bmp;
    // The brush must be empty on entry, since nothing is deleted here. A failed bitmap skips the
    // brush and returns FALSE.
    return bmp.CreateBitmap(8, 8, 1, 1, kRows) && br.CreatePatternBrush(&bmp);
}

void FrameFlat(CDC* pDC, const CRect& rect, COLORREF clr)
{
    pDC->Draw3dRect(rect, clr, clr);
}

void FrameButtonRaised(CDC* pDC, CRect rect)
{
    pDC->Draw3dRect(rect, g_globalData.m_clrBarLight, g_globalData.m_clrBarDkShadow);
    // The rectangle is a by-value copy, so the caller's stays as it was.
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, g_globalData.m_clrBarHilite, g_globalData.m_clrBarShadow);
}

void DeflateByBorderStyle(CRect& rect, DWORD dwStyle)
{
    // The bits are tested independently: (0, 0, 100, 20) with the top and bottom bits becomes (0,
    // 1, 100, 19).
    if (dwStyle & CBRS_BORDER_LEFT)
        ++rect.left;
    if (dwStyle & CBRS_BORDER_TOP)
        ++rect.top;
    if (dwStyle & CBRS_BORDER_RIGHT)
        --rect.right;
    if (dwStyle & CBRS_BORDER_BOTTOM)
        --rect.bottom;
}

void DrawCentreLine(CDC* pDC, const CRect& rect, CPen& pen)
{
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int y = rect.CenterPoint().y;
    pDC->MoveTo(rect.left, y);
    // LineTo leaves out its end point, so the last pixel painted is at right - 1, inside the
    // rectangle.
    pDC->LineTo(rect.right, y);
    pDC->SelectObject(pOldPen);
}

void DrawExpandSign(CDC* pDC, const CRect& rect, BOOL bOpened, COLORREF clr)
{
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    // Odd sizes give a symmetric sign: for 0 to 9 the centre is 4, with four pixels on either
    // side.
    const CPoint ptCentre = rect.CenterPoint();
    pDC->MoveTo(rect.left, ptCentre.y);
    pDC->LineTo(rect.right, ptCentre.y);
    if (!bOpened) {
        pDC->MoveTo(ptCentre.x, rect.top);
        pDC->LineTo(ptCentre.x, rect.bottom);
    }
    // The local pen must leave the DC before its destructor deletes it.
    pDC->SelectObject(pOldPen);
}

CSize ImageListIconSize(CImageList* pIcons)
{
    int cx = 0;
    int cy = 0;
    if (pIcons != nullptr && pIcons->GetSafeHandle() != nullptr)
        ::ImageList_GetIconSize(pIcons->GetSafeHandle(), &cx, &cy);
    return CSize(cx, cy);
}

void FrameFlatOnGlass(CDC* pDC, const CRect& rect, COLORREF clr)
{
    // Plain GDI drawing does not maintain the alpha channel that composited glass relies on, hence
    // the separate path.
    if (IsOnGlass())
        CZaraDrawManager(*pDC).DrawRect(rect, (COLORREF)-1, clr);
    else
        pDC->Draw3dRect(rect, clr, clr);
}

void DrawTransparentText(CDC* pDC, const CString& strText, CRect rect, UINT uiFormat, COLORREF clrText,
                         CFont* pFont)
{
    // With a null font nothing is selected, and the null old font later skips the restore.
    CFont* pOldFont = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, rect, uiFormat);
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void DrawTaskName(CDC* pDC, const CString& strName, CRect rect, BOOL bWrap, COLORREF clrText, CFont* pFont)
{
    if (bWrap) {
        DrawTransparentText(pDC, strName, rect, DT_WORDBREAK, clrText, pFont);
        return;
    }
    CString strText = strName;
    // Breaks are removed, not replaced by spaces: "One\r\nTwo" is drawn as "OneTwo".
    strText.Remove(_T('\n'));
    strText.Remove(_T('\r'));
    DrawTransparentText(pDC, strText, rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS, clrText, pFont);
}

void RibbonTabOutline(const CRect& rect, POINT pts[8])
{
    // The points run from bottom left over the top to bottom right. For (0, 0, 50, 20) they are
    // (0,20), (1,19), (1,2), (3,0), (47,0), (49,2), (49,19), (50,20). Below six pixels of width
    // the two top corners cross.
    const POINT outline[8] = {{rect.left, rect.bottom},          {rect.left + 1, rect.bottom - 1},
                              {rect.left + 1, rect.top + 2},     {rect.left + 3, rect.top},
                              {rect.right - 3, rect.top},        {rect.right - 1, rect.top + 2},
                              {rect.right - 1, rect.bottom - 1}, {rect.right, rect.bottom}};
    for (int i = 0; i < 8; ++i)
        pts[i] = outline[i];
}

void DrawPaletteBoxLines(CDC* pDC, const CRect& rect, BOOL bTopEdge, BOOL bBottomEdge, COLORREF clr)
{
    if (bTopEdge && bBottomEdge) {
        FrameFlat(pDC, rect, clr);
        return;
    }
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.left, rect.bottom);
    pDC->MoveTo(rect.right - 1, rect.top);
    // The right side is drawn at right - 1 and the bottom edge at bottom - 1, the same pixels
    // FrameFlat would use, so open and closed boxes line up.
    pDC->LineTo(rect.right - 1, rect.bottom);
    if (bTopEdge) {
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.right, rect.top);
    }
    if (bBottomEdge) {
        pDC->MoveTo(rect.left, rect.bottom - 1);
        pDC->LineTo(rect.right, rect.bottom - 1);
    }
    pDC->SelectObject(pOldPen);
}

}  // namespace look
}  // namespace zara

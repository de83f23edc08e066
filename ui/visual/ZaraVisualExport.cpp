/*
 * Renders drawing callbacks into 32-bit bitmaps, turns lengths into bitmap sides and puts a bitmap
 * on the clipboard.
 */
#include "ZaraVisualExport.h"

#include <afxwin.h>

#include <climits>
#include <cmath>

#include "CZaraDrawManager.h"
#include "CZaraGraphicsManager.h"
#include "CZaraToolBarImages.h"

namespace zara_visual {

HBITMAP RenderBitmap(CZaraGraphicsManager* pGM, int cx, int cy, const std::function<BOOL()>& draw)
{
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(CSize(cx, cy));
    if (hbmp == NULL)
        return NULL;
    CDC dcMem;
    dcMem.CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hbmp);
    const CRect rectBmp(0, 0, cx, cy);
    pGM->BindDCWithRect(&dcMem, rectBmp);
    pGM->BeginDraw();
    // The bitmap is deselected before it is deleted, as GDI does not delete a bitmap that is
    // selected into a device context.
    if (!draw()) {
        ::SelectObject(dcMem.GetSafeHdc(), hOld);
        ::DeleteObject(hbmp);
        return NULL;
    }
    pGM->EndDraw();
    ::SelectObject(dcMem.GetSafeHdc(), hOld);
    // Alpha is set only after EndDraw, so that it covers everything drawn.
    CZaraDrawManager::SetBitmapAlpha(rectBmp, hbmp, 255);
    pGM->BindDC(NULL, TRUE);
    return hbmp;
}

int BitmapSide(double dblLength)
{
    // NaN fails every comparison below and would reach the cast, which is undefined for it. The
    // bounds keep out-of-range values from the cast too: 12.9 gives 12, 1e12 gives INT_MAX.
    if (std::isnan(dblLength))
        return 0;
    if (dblLength >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (dblLength <= -static_cast<double>(INT_MAX))
        return -INT_MAX;
    return static_cast<int>(dblLength);
}

BOOL CopyBitmapToClipboard(HBITMAP hbmp)
{
    if (hbmp == NULL)
        return FALSE;
    CZaraToolBarImages images;
    images.AddImage(hbmp, TRUE);
    images.UpdateSvgImages(FALSE);
    return images.CopyToClipboard(0);
}

}  // namespace zara_visual

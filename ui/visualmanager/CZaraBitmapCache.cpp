/*
 * Renders each state of a control renderer into 32-bit bitmaps once per size, then draws from
 * those. CacheRenderer makes an entry and has Render fill it; callers fetch it with GetItem and
 * call Draw or DrawSliced. The size list and the entry list run in parallel, so an index from
 * FindSize also fits GetItem. The cache owns its entries.
 */
#include "CZaraBitmapCache.h"

#include <climits>

#include "CZaraControlRenderer.h"

void CZaraBitmapCache::CBitmapCacheItem::Render(CSize size, CZaraControlRenderer& renderer)
{
    m_Images.Clear();
    if (m_Images.GetTransparentColor() != (COLORREF)-1) {
        m_Images.SetTransparentColor((COLORREF)-1);
        m_Images.CreateStateImage(0);
        m_Images.CreateStateImage(1);
    }
    const int nCount = renderer.GetImageCount();
    if (nCount < 1)
        return;
    m_Images.SetImageSize(size);

    // No bitmap can be made for an empty size, nor for one whose bytes do
    // not fit the header's count.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    // The cast comes first so that the product cannot overflow an int: 30000 x 20000 x 4 is
    // 2,400,000,000, above INT_MAX, and is refused.
    const long long nBytes = (long long)size.cx * size.cy * 4;
    if (nBytes > INT_MAX)
        return;

    CWindowDC dcScreen(nullptr);
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dcScreen))
        return;

    // Read once before the loop, because Mirror() turns the renderer's own flag over at each call.
    // DrawSliced later uses it to pick the side a cap comes from.
    m_bMirror = renderer.IsMirror();
    for (int i = 0; i < nCount; i++) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = size.cx;
        bi.bmiHeader.biHeight = size.cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        bi.bmiHeader.biSizeImage = (DWORD)nBytes;
        void* pBits = nullptr;
        HBITMAP hBitmap = CreateDib(bi, &pBits);
        if (hBitmap == nullptr || pBits == nullptr) {
            if (hBitmap != nullptr)
                ::DeleteObject(hBitmap);
            // States rendered before the failure stay in the entry.
            break;
        }

        // A renderer that cannot turn round is neither drawn the wrong way
        // nor left turned: the entry keeps what it has so far.
        if (m_bMirror && !renderer.Mirror()) {
            ::DeleteObject(hBitmap);
            break;
        }
        // The old bitmap is selected back after drawing, since GDI does not delete a bitmap that
        // is still selected into a DC.
        HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), hBitmap);
        renderer.Draw(&dcMem, CRect(0, 0, size.cx, size.cy), i, 255);
        ::SelectObject(dcMem.GetSafeHdc(), hOld);
        const BOOL bTurnedBack = !m_bMirror || renderer.Mirror();

        // The handle stays with this method, which deletes it straight after adding.
        AddBitmap(hBitmap);
        ::DeleteObject(hBitmap);
        // This state was drawn properly and is kept, but the next would start from a renderer
        // turned the wrong way.
        if (!bTurnedBack)
            break;
    }
}

HBITMAP CZaraBitmapCache::CBitmapCacheItem::CreateDib(const BITMAPINFO& bi, void** ppBits)
{
    return ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, ppBits, nullptr, 0);
}

void CZaraBitmapCache::CBitmapCacheItem::AddBitmap(HBITMAP hBitmap)
{
    m_Images.AddImage(hBitmap, TRUE);
}

void CZaraBitmapCache::CBitmapCacheItem::Draw(CDC* pDC, CRect rect, int iImageIndex, BYTE alphaSrc)
{
    // Only the rectangle's left and top count; the extent comes from the stored images.
    const CSize size = m_Images.GetImageSize();
    const CRect rectDest(rect.left, rect.top, rect.left + size.cx, rect.top + size.cy);
    m_Images.DrawAligned(pDC, rectDest, iImageIndex, ImageAlignHorzLeft, ImageAlignVertTop, CRect(0, 0, 0, 0),
                         alphaSrc);
}

void CZaraBitmapCache::CBitmapCacheItem::DrawSliced(CDC* pDC, CRect rect, CSize sizeCaps, int iImageIndex,
                                                    BYTE alphaSrc)
{
    const CSize size = m_Images.GetImageSize();
    // sizeCaps holds two widths: cx for the left cap, cy for the right.
    const int cxLeft = sizeCaps.cx;
    const int cxRight = sizeCaps.cy;

    if (cxLeft > 0) {
        const CRect rectSrc = m_bMirror ? CRect(size.cx - cxLeft, 0, size.cx, size.cy) : CRect(0, 0, cxLeft, size.cy);
        m_Images.DrawAligned(pDC, CRect(rect.left, rect.top, rect.left + cxLeft, rect.top + size.cy), iImageIndex,
                             ImageAlignHorzLeft, ImageAlignVertTop, rectSrc, alphaSrc);
    }
    if (cxRight > 0) {
        const CRect rectSrc =
            m_bMirror ? CRect(0, 0, cxRight, size.cy) : CRect(size.cx - cxRight, 0, size.cx, size.cy);
        m_Images.DrawAligned(pDC, CRect(rect.right - cxRight, rect.top, rect.right, rect.top + size.cy),
                             iImageIndex, ImageAlignHorzRight, ImageAlignVertTop, rectSrc, alphaSrc);
    }

    // For a 20 wide image with caps 5 and 3 the middle is 5 to 17, or 3 to 15 when mirrored, where
    // the left cap comes from 15 to 20.
    const CRect rectSrc = m_bMirror ? CRect(cxRight, 0, size.cx - cxLeft, size.cy)
                                    : CRect(cxLeft, 0, size.cx - cxRight, size.cy);
    if (rectSrc.Width() < 1)
        return;
    m_Images.DrawAligned(pDC, CRect(rect.left + cxLeft, rect.top, rect.right - cxRight, rect.bottom), iImageIndex,
                         ImageAlignHorzStretch, ImageAlignVertTop, rectSrc, alphaSrc);
}

CZaraBitmapCache::~CZaraBitmapCache() { Clear(); }

int CZaraBitmapCache::CacheRenderer(CSize size, CZaraControlRenderer& renderer)
{
    // Sizes are unique, so a second renderer at a known size is not rendered.
    if (FindSize(size) != -1)
        return -1;
    CBitmapCacheItem* pItem = new CBitmapCacheItem;
    pItem->Render(size, renderer);
    // Both lists grow together, even when Render left the entry empty; that size then counts as
    // cached until Clear.
    m_Sizes.Add(size);
    return (int)m_Cache.Add(pItem);
}

int CZaraBitmapCache::CacheRendererHeight(int nHeight, CZaraControlRenderer& renderer)
{
    return CacheRenderer(CSize(renderer.GetParams().ImageRect.Width(), nHeight), renderer);
}

int CZaraBitmapCache::FindSize(CSize size) const
{
    for (INT_PTR i = 0; i < m_Sizes.GetSize(); i++) {
        if (m_Sizes[i] == size)
            return (int)i;
    }
    return -1;
}

CZaraBitmapCache::CBitmapCacheItem* CZaraBitmapCache::GetItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_Cache.GetSize())
        return nullptr;
    return m_Cache[nIndex];
}

// Pointers handed out by GetItem dangle after this. Both lists are emptied so that their indices
// keep matching.
void CZaraBitmapCache::Clear()
{
    for (INT_PTR i = 0; i < m_Cache.GetSize(); i++)
        delete m_Cache[i];
    m_Cache.RemoveAll();
    m_Sizes.RemoveAll();
}

#pragma once
// Pre-rendered copies of a nine-grid renderer's state images at fixed
// sizes, for parts drawn very often at a few sizes (ribbon backgrounds and
// buttons): one entry per size, each holding every state image as a 32-bit
// bitmap, drawn with one blit instead of a nine-grid stretch. Entries live
// until Clear; an index stays valid until then.

#include "afxwin.h"

#include "CZaraToolBarImages.h"

class CZaraControlRenderer;

class CZaraBitmapCache {
public:
    class CBitmapCacheItem {
    public:
        CBitmapCacheItem() : m_bMirror(FALSE) {}
        virtual ~CBitmapCacheItem() {}
        CBitmapCacheItem(const CBitmapCacheItem&) = delete;
        CBitmapCacheItem& operator=(const CBitmapCacheItem&) = delete;

        // Every state image of the renderer at that size, unmirrored; an
        // empty renderer leaves the entry empty.
        void Render(CSize size, CZaraControlRenderer& renderer);
        void AddBitmap(HBITMAP hBitmap);
        // At natural size from the rectangle's top-left corner.
        void Draw(CDC* pDC, CRect rect, int iImageIndex = 0, BYTE alphaSrc = 255);
        // Left and right caps at natural size, the middle stretched across.
        void DrawSliced(CDC* pDC, CRect rect, CSize sizeCaps, int iImageIndex = 0, BYTE alphaSrc = 255);

        CZaraToolBarImages& GetImages() { return m_Images; }
        BOOL IsMirror() const { return m_bMirror; }

    protected:
        // The 32-bit section one state image is drawn into.
        virtual HBITMAP CreateDib(const BITMAPINFO& bi, void** ppBits);

    private:
        CZaraToolBarImages m_Images;
        BOOL m_bMirror;
    };

    CZaraBitmapCache() {}
    virtual ~CZaraBitmapCache();
    CZaraBitmapCache(const CZaraBitmapCache&) = delete;
    CZaraBitmapCache& operator=(const CZaraBitmapCache&) = delete;

    // The new entry's index; -1, and nothing made, when the size is cached.
    int CacheRenderer(CSize size, CZaraControlRenderer& renderer);
    // The renderer's natural width at the given height.
    int CacheRendererHeight(int nHeight, CZaraControlRenderer& renderer);
    int FindSize(CSize size) const;
    CBitmapCacheItem* GetItem(int nIndex);
    int GetCount() const { return (int)m_Cache.GetSize(); }
    void Clear();

private:
    CArray<CBitmapCacheItem*, CBitmapCacheItem*> m_Cache;
    CArray<CSize, CSize> m_Sizes;
};

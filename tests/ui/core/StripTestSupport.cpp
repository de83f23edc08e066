/*
 * Builds DIB sections from a pixel function and reads pixels back straight from their memory, so
 * that tests compare exact channel values. The helpers take x and y from the top and colours as r,
 * g, b, a; the row flip and blue-first byte order of a DIB are handled here. Canvas is the drawing
 * target: it is filled with one colour, drawn on through its DC, then asked which pixels no longer
 * have that colour.
 */
#include "StripTestSupport.h"

#include <cstdio>

namespace strip_test {

HBITMAP MakeDib(int cx, int cy, int nBits, const std::function<Rgba(int, int)>& fill)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = (WORD)nBits;
    void* pv = nullptr;
    HBITMAP hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
    if (!hbmp)
        return nullptr;
    // DIB rows are padded to whole 32-bit words: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 words, so 12 bytes.
    const int nStride = ((cx * nBits + 31) / 32) * 4;
    BYTE* pBits = static_cast<BYTE*>(pv);
    for (int y = 0; y < cy; y++) {
        // The positive biHeight stores the bottom row first: with cy 15, y 0 goes to row 14 in
        // memory.
        BYTE* pRow = pBits + (size_t)(cy - 1 - y) * nStride;
        for (int x = 0; x < cx; x++) {
            const Rgba c = fill(x, y);
            if (nBits == 32) {
                BYTE* p = pRow + x * 4;
                p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = c.a;
            } else if (nBits == 24) {
                BYTE* p = pRow + x * 3;
                p[0] = c.b, p[1] = c.g, p[2] = c.r;
            } else {
                // 16-bit pixels are 5-5-5, so the low three bits of each channel are lost; white
                // becomes 0x7FFF.
                WORD* p = reinterpret_cast<WORD*>(pRow + x * 2);
                *p = (WORD)(((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3));
            }
        }
    }
    return hbmp;
}

Rgba PixelOf(HBITMAP hbmp, int x, int y)
{
    DIBSECTION ds = {};
    // GetObject fills a whole DIBSECTION only for a DIB section; other bitmaps give transparent
    // black instead of a read through a null pointer.
    if (::GetObject(hbmp, sizeof(ds), &ds) != sizeof(ds) || !ds.dsBm.bmBits)
        return Rgba{0, 0, 0, 0};
    const int cy = abs(ds.dsBm.bmHeight);
    const int nRow = ds.dsBmih.biHeight > 0 ? cy - 1 - y : y;
    const BYTE* p = static_cast<const BYTE*>(ds.dsBm.bmBits) + (size_t)nRow * ds.dsBm.bmWidthBytes +
                    x * (ds.dsBm.bmBitsPixel / 8);
    if (ds.dsBm.bmBitsPixel == 32)
        return Rgba{p[2], p[1], p[0], p[3]};
    // Without an alpha byte the pixel counts as opaque.
    return Rgba{p[2], p[1], p[0], 255};
}

SIZE SizeOf(HBITMAP hbmp)
{
    BITMAP bm = {};
    ::GetObject(hbmp, sizeof(bm), &bm);
    return SIZE{bm.bmWidth, abs(bm.bmHeight)};
}

int BitsOf(HBITMAP hbmp)
{
    BITMAP bm = {};
    ::GetObject(hbmp, sizeof(bm), &bm);
    return bm.bmBitsPixel;
}

Canvas::Canvas(int cx, int cy, COLORREF clrFill) : m_cx(cx), m_cy(cy), m_clrFill(clrFill)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // The negative height stores the top row first, so pixel (x, y) is m_pBits[y * m_cx + x] with
    // no flip.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pv = nullptr;
    m_hbmp = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
    m_pBits = static_cast<DWORD*>(pv);
    m_dc.CreateCompatibleDC(nullptr);
    // The previous bitmap is kept because ours must be out of the DC before it can be deleted.
    m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbmp);
    // COLORREF has red in the low byte, the pixel has blue there: RGB(255, 0, 0) becomes
    // 0xFFFF0000.
    const DWORD px = 0xFF000000 | (GetRValue(clrFill) << 16) | (GetGValue(clrFill) << 8) | GetBValue(clrFill);
    for (int i = 0; i < cx * cy; i++)
        m_pBits[i] = px;
}

Canvas::~Canvas()
{
    ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
    m_dc.DeleteDC();
    ::DeleteObject(m_hbmp);
}

Rgba Canvas::At(int x, int y) const
{
    ::GdiFlush();
    // Read only after the flush, as GDI may still hold batched drawing.
    const DWORD px = m_pBits[y * m_cx + x];
    return Rgba{(BYTE)(px >> 16), (BYTE)(px >> 8), (BYTE)px, (BYTE)(px >> 24)};
}

int Canvas::CountChanged() const
{
    return ChangedBounds().IsRectEmpty() ? 0 : [this] {
        int n = 0;
        for (int y = 0; y < m_cy; y++)
            for (int x = 0; x < m_cx; x++) {
                const Rgba c = At(x, y);
                // Alpha is left out of the comparison, since GDI drawing often clears it.
                n += RGB(c.r, c.g, c.b) != m_clrFill;
            }
        return n;
    }();
}

CRect Canvas::ChangedBounds() const
{
    // Starts inside out, so the first changed pixel sets all four sides; right and bottom are
    // exclusive, and pixel (3, 2) alone gives (3, 2, 4, 3).
    CRect rect(m_cx, m_cy, 0, 0);
    for (int y = 0; y < m_cy; y++)
        for (int x = 0; x < m_cx; x++) {
            const Rgba c = At(x, y);
            if (RGB(c.r, c.g, c.b) != m_clrFill) {
                rect.left = std::min<int>(rect.left, x);
                rect.top = std::min<int>(rect.top, y);
                rect.right = std::max<int>(rect.right, x + 1);
                rect.bottom = std::max<int>(rect.bottom, y + 1);
            }
        }
    if (rect.right <= rect.left)
        return CRect(0, 0, 0, 0);
    return rect;
}

std::wstring TempFile(const wchar_t* pszName)
{
    wchar_t szDir[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szDir);
    // GetTempPathW ends the directory with a backslash, so the name follows directly.
    return std::wstring(szDir) + pszName;
}

bool FileStartsWith(const std::wstring& path, const char* pszBytes, size_t n)
{
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f)
        return false;
    std::string s(n, '\0');
    const size_t nRead = fread(&s[0], 1, n, f);
    fclose(f);
    return nRead == n && memcmp(s.data(), pszBytes, n) == 0;
}

}  // namespace strip_test

#pragma once
// Symbol glyphs read back from the screen and told apart from the letters a
// substitute face draws for the same character codes when the symbol font
// is missing ("0", "1", "r" on the caption buttons, "o" in the size grip):
// the caption buttons' minimise bar, maximise box and close cross, and the
// size grip's diagonal strokes. Shapes, not exact pixels: the symbol font
// is drawn smoothed and its strokes may be grey.

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "DibCanvas.h"

namespace glyphshape {

inline int Luminance(COLORREF clr)
{
    return (GetRValue(clr) * 299 + GetGValue(clr) * 587 + GetBValue(clr) * 114) / 1000;
}

// The luminance of every pixel of a rectangle of a DC, row by row.
class LuminanceMap {
public:
    LuminanceMap(HDC hdc, const RECT& rc) : m_cx(std::max(0L, rc.right - rc.left)), m_cy(std::max(0L, rc.bottom - rc.top))
    {
        m_lum.assign((size_t)m_cx * (size_t)m_cy, 0);
        if (m_cx == 0 || m_cy == 0)
            return;
        DibCanvas canvas(m_cx, m_cy);
        if (!canvas.IsValid())
            return;
        ::BitBlt(canvas.DC().GetSafeHdc(), 0, 0, m_cx, m_cy, hdc, rc.left, rc.top, SRCCOPY);
        ::GdiFlush();
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x)
                m_lum[(size_t)y * m_cx + x] = Luminance(canvas.Pixel(x, y));
    }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    // -1 outside.
    int At(int x, int y) const { return x >= 0 && y >= 0 && x < m_cx && y < m_cy ? m_lum[(size_t)y * m_cx + x] : -1; }
    // The most common luminance of a rectangle: its background.
    int Background(const RECT& rc) const
    {
        int counts[256] = {};
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (At(x, y) >= 0)
                    ++counts[At(x, y)];
        return (int)(std::max_element(counts, counts + 256) - counts);
    }

private:
    int m_cx;
    int m_cy;
    std::vector<int> m_lum;
};

// The pixels of a rectangle of the map darker than its background by a
// margin; coordinates relative to the rectangle.
class Ink {
public:
    Ink(const LuminanceMap& map, const RECT& rc, int background, int margin)
        : m_cx(std::max(0L, rc.right - rc.left)), m_cy(std::max(0L, rc.bottom - rc.top))
    {
        m_bits.assign((size_t)m_cx * (size_t)m_cy, 0);
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x) {
                const int lum = map.At(rc.left + x, rc.top + y);
                m_bits[(size_t)y * m_cx + x] = lum >= 0 && lum < background - margin;
            }
    }
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < m_cx && y < m_cy && m_bits[(size_t)y * m_cx + x]; }
    // Ink at the point or one of its eight neighbours.
    bool Near(int x, int y) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (At(x + dx, y + dy))
                    return true;
        return false;
    }
    int Count() const { return (int)std::count(m_bits.begin(), m_bits.end(), 1); }
    // The smallest rectangle holding all ink; empty without ink.
    RECT Bounds() const
    {
        RECT rc = {m_cx, m_cy, 0, 0};
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x)
                if (At(x, y)) {
                    rc.left = std::min<LONG>(rc.left, x);
                    rc.top = std::min<LONG>(rc.top, y);
                    rc.right = std::max<LONG>(rc.right, x + 1);
                    rc.bottom = std::max<LONG>(rc.bottom, y + 1);
                }
        if (rc.right <= rc.left)
            rc = RECT{0, 0, 0, 0};
        return rc;
    }
    // The ink as rows of '#' and '.', for a failure's message.
    std::string Picture() const
    {
        std::string text;
        for (int y = 0; y < m_cy; ++y) {
            for (int x = 0; x < m_cx; ++x)
                text += At(x, y) ? '#' : '.';
            text += '\n';
        }
        return text;
    }

private:
    int m_cx;
    int m_cy;
    std::vector<unsigned char> m_bits;
};

// The light faces of the caption buttons in a strip across the right end of
// a window's caption, left to right (strip coordinates). The first row with
// two or more runs of light pixels, each as wide as a button at most, is the
// buttons' top highlight, as wide as their faces; each face starts below it
// and runs down along its right column to the dark bottom edge.
inline std::vector<RECT> FindCaptionButtonFaces(const LuminanceMap& map, int nMaxFaceWidth)
{
    const int kLight = 240;
    auto runs = [&](int y) {
        std::vector<RECT> found;
        for (int x = 0; x < map.Width();) {
            if (map.At(x, y) < kLight) {
                ++x;
                continue;
            }
            const int x0 = x;
            while (x < map.Width() && map.At(x, y) >= kLight)
                ++x;
            if (x - x0 >= 6 && x - x0 <= nMaxFaceWidth)
                found.push_back(RECT{x0, y, x, y + 1});
        }
        return found;
    };
    for (int y = 0; y + 1 < map.Height(); ++y) {
        if (runs(y).size() < 2)
            continue;
        std::vector<RECT> faces = runs(y);
        for (RECT& face : faces) {
            face.top = face.bottom = y + 1;
            while (face.bottom < map.Height() && map.At(face.right - 1, face.bottom) >= kLight)
                ++face.bottom;
        }
        return faces;
    }
    return {};
}

enum class Glyph { Minimise, Maximise, Close, SizeGrip };

inline const char* Name(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Minimise: return "minimise bar";
    case Glyph::Maximise: return "maximise box";
    case Glyph::Close: return "close cross";
    default: return "size grip";
    }
}

namespace detail {

// The share of ink pixels whose mirror image across the bounds' middle is
// ink too (or next to ink: smoothing shifts a stroke by a pixel).
inline double MirrorShare(const Ink& ink, const RECT& b, bool bAcross)
{
    int n = 0, mirrored = 0;
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x)
            if (ink.At(x, y)) {
                ++n;
                const int mx = bAcross ? b.left + b.right - 1 - x : x;
                const int my = bAcross ? y : b.top + b.bottom - 1 - y;
                mirrored += ink.Near(mx, my) ? 1 : 0;
            }
    return n ? (double)mirrored / n : 0.0;
}

inline double RowShare(const Ink& ink, int y, int x0, int x1)
{
    int n = 0;
    for (int x = x0; x < x1; ++x)
        n += ink.At(x, y) ? 1 : 0;
    return x1 > x0 ? (double)n / (x1 - x0) : 0.0;
}

inline double ColumnShare(const Ink& ink, int x, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        n += ink.At(x, y) ? 1 : 0;
    return y1 > y0 ? (double)n / (y1 - y0) : 0.0;
}

inline bool Fail(std::string* pWhy, const char* pszWhat)
{
    if (pWhy)
        *pWhy = pszWhat;
    return false;
}

}  // namespace detail

// Whether the ink has the symbol's shape; else pWhy says what it lacks.
inline bool HasShape(const Ink& ink, Glyph glyph, std::string* pWhy = nullptr)
{
    const RECT b = ink.Bounds();
    const int w = b.right - b.left;
    const int h = b.bottom - b.top;
    if (ink.Count() < 4)
        return detail::Fail(pWhy, "next to no ink");
    switch (glyph) {
    case Glyph::Minimise:
        // A flat bar: a "0" stands as tall as the text.
        if (h > 3 || w < 4 || w < 2 * h)
            return detail::Fail(pWhy, "not a flat bar");
        return true;
    case Glyph::Maximise:
        // An outline: a "1" is a single stroke, a "0" a narrow oval.
        if (w < 6 || h < 5)
            return detail::Fail(pWhy, "too small or too narrow for a box");
        for (int y = (b.top + b.bottom) / 2 - 1; y <= (b.top + b.bottom) / 2; ++y)
            for (int x = (b.left + b.right) / 2 - 1; x <= (b.left + b.right) / 2; ++x)
                if (ink.At(x, y))
                    return detail::Fail(pWhy, "not hollow");
        if (detail::RowShare(ink, b.top, b.left, b.right) < 0.7 || detail::RowShare(ink, b.bottom - 1, b.left, b.right) < 0.7 ||
            detail::ColumnShare(ink, b.left, b.top, b.bottom) < 0.7 || detail::ColumnShare(ink, b.right - 1, b.top, b.bottom) < 0.7)
            return detail::Fail(pWhy, "its four sides are not drawn");
        return true;
    case Glyph::Close:
        // Two diagonals: an "r" is taller than wide and lopsided.
        if (w < 5 || h < 5 || std::abs(w - h) > 2)
            return detail::Fail(pWhy, "not square");
        if (detail::MirrorShare(ink, b, true) < 0.75 || detail::MirrorShare(ink, b, false) < 0.75)
            return detail::Fail(pWhy, "not symmetric");
        if (!ink.Near(b.left, b.top) || !ink.Near(b.right - 1, b.top) || !ink.Near(b.left, b.bottom - 1) ||
            !ink.Near(b.right - 1, b.bottom - 1) || !ink.Near((b.left + b.right) / 2, (b.top + b.bottom) / 2))
            return detail::Fail(pWhy, "its corners and middle are not on the strokes");
        return true;
    case Glyph::SizeGrip: {
        // Parallel strokes from bottom left to top right: along each the sum
        // x + y is constant, and the strokes stand apart. The sums of an "o"
        // run on without a gap.
        std::vector<bool> sums((size_t)(w + h), false);
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x)
                if (ink.At(x, y))
                    sums[(size_t)(x - b.left + y - b.top)] = true;
        int gaps = 0;
        const auto first = std::find(sums.begin(), sums.end(), true);
        const auto last = std::find(sums.rbegin(), sums.rend(), true).base();
        for (auto it = first; it != last; ++it)
            if (!*it && (it == first || *(it - 1)))
                ++gaps;
        if (gaps < 2)
            return detail::Fail(pWhy, "not three strokes apart");
        return true;
    }
    }
    return detail::Fail(pWhy, "unknown glyph");
}

// Checks the caption buttons of a window in a DC (a window DC, or the screen
// with the window's screen rectangle): from left to right the minimise bar,
// the maximise box and the close cross; one line on stderr for each that
// fails, with its ink.
inline bool CheckCaptionButtons(HDC hdc, const RECT& rcWindow, const char* pszWindow)
{
    const int cxButton = ::GetSystemMetrics(SM_CXSIZE);
    RECT rcStrip = rcWindow;
    rcStrip.left = std::max(rcWindow.left, rcWindow.right - 3 * cxButton - 24);
    rcStrip.bottom = std::min(rcWindow.bottom, rcWindow.top + ::GetSystemMetrics(SM_CYCAPTION) + 12);
    const LuminanceMap map(hdc, rcStrip);
    const std::vector<RECT> faces = FindCaptionButtonFaces(map, cxButton + 4);
    if (faces.size() != 3) {
        std::fprintf(stderr, "%s: %d caption button faces found, expected 3\n", pszWindow, (int)faces.size());
        return false;
    }
    const Glyph glyphs[3] = {Glyph::Minimise, Glyph::Maximise, Glyph::Close};
    bool bOk = true;
    for (int i = 0; i < 3; ++i) {
        const RECT& face = faces[(size_t)i];
        const Ink ink(map, face, map.Background(face), 10);
        std::string why;
        if (!HasShape(ink, glyphs[i], &why)) {
            std::fprintf(stderr, "%s: the %s button shows no %s (%s):\n%s", pszWindow, i == 0 ? "first" : i == 1 ? "second" : "third",
                         Name(glyphs[i]), why.c_str(), ink.Picture().c_str());
            bOk = false;
        }
    }
    return bOk;
}

}  // namespace glyphshape

/*
 * Turns SVG text into a loaded picture and lets a test look at what drawing it does. Svg16 wraps
 * content in a root element, LoadSvg parses the text, and Drawn loads and then draws once into its
 * own SvgRecorder. The recorder logs transforms in a list apart from the calls its base class
 * keeps, so the order between a transform and a drawing call cannot be read from it. HasError
 * searches the messages left in the image, and BitmapPixels reads the bits of a DIB section
 * directly.
 */
#pragma once
// Pictures from text for the SVG reader's tests, and a recording back end
// that also logs transforms.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CZaraSVGImage.h"
#include "DibCanvas.h"
#include "RecordingGraphicsManager.h"

inline BOOL LoadSvg(CZaraSVGImage& image, const std::string& text)
{
    return image.LoadFromBuffer(reinterpret_cast<const BYTE*>(text.data()), (UINT)text.size());
}

// A 16 x 16 picture around the given content.
inline std::string Svg16(const std::string& content)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">" + content + "</svg>";
}

class SvgRecorder : public RecordingGraphicsManager {
public:
    std::vector<std::string> transforms;  // "push", "pop", "T x y", "S x y", "M a b c d e f"

    void PushTransform() override { transforms.push_back("push"); }
    BOOL PopTransform() override
    {
        transforms.push_back("pop");
        // Succeeds even without a matching push; a test sees the balance only by reading the log.
        return TRUE;
    }
    void SetTranslateTransform(const CZaraSize& offset) override
    {
        transforms.push_back("T " + Num(offset.cx) + " " + Num(offset.cy));
    }
    // The centre point is not logged.
    void SetScaleTransform(const CZaraSize& scale, const CZaraPoint&) override
    {
        transforms.push_back("S " + Num(scale.cx) + " " + Num(scale.cy));
    }
    void SetMatrixTransform(const CZaraTransformMatrices& ar) override
    {
        // Adds one entry for each matrix, in list order, and none for an empty list.
        for (INT_PTR i = 0; i < ar.GetSize(); ++i) {
            double k[6];
            ar[i].GetCoefficients(k);
            std::string s = "M";
            for (double d : k)
                s += " " + Num(d);
            transforms.push_back(s);
        }
    }

    // The calls of one operation, in order.
    std::vector<RecordedCall> Calls(const std::string& op) const
    {
        std::vector<RecordedCall> v;
        for (const RecordedCall& c : calls)
            if (c.op == op)
                v.push_back(c);
        return v;
    }

    static std::string Num(double d)
    {
        char sz[32];
        // "%g" keeps six significant digits, and -0 is written as 0.
        snprintf(sz, sizeof(sz), "%g", d == 0.0 ? 0.0 : d);
        return sz;
    }
};

// Loads the picture and records one draw of it.
struct Drawn {
    explicit Drawn(const std::string& text)
    {
        bLoaded = LoadSvg(image, text);
        // After a failed load the recorder stays empty, so a test that expects no calls must check
        // bLoaded too.
        if (bLoaded)
            image.GetDocument().Draw(&rec);
    }
    CZaraSVGImage image;
    SvgRecorder rec;
    BOOL bLoaded = FALSE;
};

inline bool HasError(const CZaraSVGImage& image, const wchar_t* pszText)
{
    // The whole message has to match, not a part of it.
    for (INT_PTR i = 0; i < image.GetErrors().GetSize(); ++i)
        if (image.GetErrors()[i] == pszText)
            return true;
    return false;
}

// The pixels of a DIB section, row 0 at the top, as 0xAARRGGBB.
class BitmapPixels {
public:
    explicit BitmapPixels(HBITMAP hbmp)
    {
        DIBSECTION ds = {};
        // GetObject returns this size only for a DIB section. For other bitmaps every member stays
        // 0, and At must not be called. The bits are not copied, so the bitmap has to outlive this
        // object.
        if (hbmp == NULL || ::GetObject(hbmp, sizeof(ds), &ds) != sizeof(ds))
            return;
        m_cx = ds.dsBm.bmWidth;
        m_cy = std::abs(ds.dsBm.bmHeight);
        m_nBpp = ds.dsBm.bmBitsPixel;
        m_nStride = ds.dsBm.bmWidthBytes;
        m_bTopDown = ds.dsBmih.biHeight < 0;
        m_pBits = static_cast<const BYTE*>(ds.dsBm.bmBits);
    }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    // Neither coordinate is checked; both must lie inside the bitmap.
    DWORD At(int x, int y) const
    {
        // Bottom-up bitmaps store the last row first: with a height of 16, row 0 is stored row 15.
        const BYTE* pRow = m_pBits + (size_t)(m_bTopDown ? y : m_cy - 1 - y) * m_nStride;
        const BYTE* p = pRow + x * (m_nBpp / 8);
        // Without an alpha byte the pixel counts as opaque.
        const DWORD a = m_nBpp == 32 ? p[3] : 0xFF;
        return (a << 24) | ((DWORD)p[2] << 16) | ((DWORD)p[1] << 8) | p[0];
    }
    COLORREF Color(int x, int y) const
    {
        const DWORD v = At(x, y);
        // COLORREF has red in its lowest byte, At has blue there, so the parts are reordered.
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    int Alpha(int x, int y) const { return (int)(At(x, y) >> 24); }

private:
    int m_cx = 0, m_cy = 0, m_nBpp = 0, m_nStride = 0;
    bool m_bTopDown = false;
    const BYTE* m_pBits = nullptr;
};

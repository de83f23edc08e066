// Pictures: PNG through the library's loader (chunks kept well formed by
// their check values), and SVG documents through the SVG reader and its
// XML wrapper, drawn small once read.

#include "FuzzTarget.h"
#include "UseLoaded.h"
#include "ScopedRestore.h"

#include "CZaraPngImage.h"
#include "CZaraSVGImage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace fuzz {

namespace {

// ---- PNG

DWORD Crc32(const BYTE* p, size_t n)
{
    static DWORD table[256];
    // Entry 0 is zero even in a finished table, so entry 1, which is not, tells whether the table
    // has been built.
    if (table[1] == 0)
        for (DWORD i = 0; i < 256; ++i) {
            DWORD c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    // The register starts with all bits set and is inverted at the end, as PNG's check value
    // requires. The four letters IEND, the whole input for an empty end chunk, give AE426082.
    DWORD crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i)
        crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// PNG stores numbers with the high byte first: 00 00 01 02 reads as 258. The caller makes sure
// that four bytes are there.
DWORD GetBE(const Bytes& b, size_t at)
{
    return (static_cast<DWORD>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

void PutBE(Bytes& b, size_t at, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<BYTE>(v >> (24 - 8 * i));
}

// lParam carries the vector to fill. The bytes are copied out of the resource, and TRUE keeps the
// enumeration going even when one resource could not be loaded.
BOOL CALLBACK CollectPng(HMODULE hModule, LPCWSTR lpszType, LPWSTR lpszName, LONG_PTR lParam)
{
    HRSRC hRes = ::FindResourceW(hModule, lpszName, lpszType);
    HGLOBAL hData = hRes != nullptr ? ::LoadResource(hModule, hRes) : nullptr;
    if (hData != nullptr) {
        const BYTE* p = static_cast<const BYTE*>(::LockResource(hData));
        reinterpret_cast<std::vector<Bytes>*>(lParam)->emplace_back(p, p + ::SizeofResource(hModule, hRes));
    }
    return TRUE;
}

std::vector<Bytes> PngSeeds()
{
    // The graphics tests' fixtures (every colour type, depth, transparency
    // and interlacing), linked into this program.
    std::vector<Bytes> seeds;
    ::EnumResourceNamesW(nullptr, L"PNG", &CollectPng, reinterpret_cast<LONG_PTR>(&seeds));
    // And what the library itself writes, with and without alpha.
    for (int bits : {24, 32}) {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = 7;
        bmi.bmiHeader.biHeight = 5;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = static_cast<WORD>(bits);
        void* pBits = nullptr;
        HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        if (hbm == nullptr)
            continue;
        // Rows are padded to four bytes: 7 pixels take 21 bytes in 24 bits, padded to 24, and 28
        // in 32 bits, so 120 or 140 bytes are filled. The pattern wraps at 256 and also varies the
        // alpha bytes.
        for (int i = 0; i < 5 * ((7 * bits / 8 + 3) & ~3); ++i)
            static_cast<BYTE*>(pBits)[i] = static_cast<BYTE>(i * 37);
        CZaraPngImage image;
        image.Attach(hbm);
        BYTE* pBuffer = nullptr;
        const DWORD n = image.SaveToBuffer(pBuffer);
        if (n > 0)
            seeds.emplace_back(pBuffer, pBuffer + n);
        // The seed holds its own copy by now; when nothing was written and the pointer is still
        // null, free does nothing.
        free(pBuffer);
    }
    return seeds;
}

Outcome LoadPng(const Bytes& input)
{
    CZaraPngImage image;
    if (!image.LoadFromBuffer(input.data(), static_cast<UINT>(input.size())))
        return Outcome::Refused;
    // Zeroed first, so that a GetBitmap that fills nothing in ends in the exception below. The
    // exception is not caught here and leaves the target, unlike a refusal, which is an ordinary
    // outcome.
    BITMAP bm = {};
    image.GetBitmap(&bm);
    if (bm.bmWidth <= 0 || bm.bmHeight <= 0 || bm.bmBits == nullptr)
        throw std::runtime_error("an image was accepted without pixels");
    // Drawn stretched to both sizes, as a button or a picture shows it;
    // saved, and what was saved loaded again.
    CSize size;
    // Shared by the steps below: save puts the buffer and its length here and load reads them
    // back, so load depends on a save before it.
    BYTE* pSaved = nullptr;
    DWORD nSaved = 0;
    Loaded loaded;
    // Layout just notes the size; paint reads it from the same variable and stretches the picture
    // to it.
    loaded.layout = [&size](const CSize& sizeNew) { size = sizeNew; };
    loaded.paint = [&image, &bm, &size] {
        HDC hdcImage = ::CreateCompatibleDC(PrintDc());
        const HGDIOBJ hOld = ::SelectObject(hdcImage, image.GetSafeHandle());
        const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        // Blending by the pixels' own alpha needs a 32-bit source; other depths are stretched
        // without it. The constant 255 leaves the pixels' alpha as it is.
        if (bm.bmBitsPixel == 32)
            ::GdiAlphaBlend(PrintDc(), 0, 0, size.cx, size.cy, hdcImage, 0, 0, bm.bmWidth, bm.bmHeight, blend);
        else
            ::StretchBlt(PrintDc(), 0, 0, size.cx, size.cy, hdcImage, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
        ::SelectObject(hdcImage, hOld);
        ::DeleteDC(hdcImage);
    };
    loaded.save = [&image, &pSaved, &nSaved] {
        nSaved = image.SaveToBuffer(pSaved);
        return nSaved != 0;
    };
    loaded.load = [&pSaved, &nSaved] {
        CZaraPngImage again;
        return again.LoadFromBuffer(pSaved, nSaved) != FALSE;
    };
    // Captures the pointer by reference, so it frees the buffer that save stored later and not the
    // null of this moment.
    const ScopedRestore freeSaved([&pSaved] { free(pSaved); });
    UseLoaded(loaded);
    return Outcome::Accepted;
}

// A chunk's length, type or data changed, a chunk repeated or dropped;
// then every chunk's check value made right, so the change reaches the
// decoder.
void ShapePng(Rng& rng, Bytes& b)
{
    std::vector<size_t> chunks;
    // Chunks start after the 8-byte signature and take 12 bytes beside their data: length, type
    // and check value. A header chunk at 8 with 13 bytes of data puts the next at 33. A chunk that
    // claims more than is left is still listed, but ends the walk, as nothing behind it can be
    // located.
    for (size_t at = 8; at + 12 <= b.size();) {
        chunks.push_back(at);
        const DWORD len = GetBE(b, at);
        if (len > b.size() - at - 12)
            break;
        at += 12 + len;
    }
    // An input too short for the signature and one chunk is left as it is.
    if (chunks.empty())
        return;
    const size_t c = chunks[rng.Below(chunks.size())];
    const DWORD len = GetBE(b, c);
    const size_t end = std::min(b.size(), c + 12 + static_cast<size_t>(len));
    // The data that is there, for a chunk whose length runs past the end.
    const size_t data = end - c - 12;
    switch (rng.Below(5)) {
    case 0:
        // The data stays where it is, so a decoder that believes the new length looks for the next
        // chunk at another place.
        PutBE(b, c, EdgeValue(rng, len));
        break;
    case 1:  // a field of the chunk's data: sizes, depths, counts
        if (data >= 4) {
            // Picks a four-byte field counted from the start of the data. In a 13-byte header
            // chunk that is the width, the height, or the group of depth, colour type, compression
            // and filter; the interlace byte behind them is not reached here.
            const size_t at = c + 8 + 4 * rng.Below(data / 4);
            PutBE(b, at, EdgeValue(rng, GetBE(b, at)));
        } else if (data > 0) {
            // Data shorter than four bytes, such as the single byte of an sRGB chunk, gets one
            // random byte instead.
            b[c + 8 + rng.Below(data)] = static_cast<BYTE>(rng.Next());
        }
        break;
    case 2: {
        // Copied out first, because a vector must not be given a range of its own elements to
        // insert.
        const Bytes chunk(b.begin() + c, b.begin() + end);
        b.insert(b.begin() + end, chunk.begin(), chunk.end());
        break;
    }
    case 3:
        b.erase(b.begin() + c, b.begin() + end);
        break;
    default: {  // another chunk type: ancillary, critical, unknown
        // The case of the first letter tells a decoder whether it may skip a type it does not
        // know: the last two names are unknown ones, xYzW skippable and XyZw critical.
        static const char* const kTypes[] = {"IHDR", "PLTE", "IDAT", "IEND", "tRNS", "gAMA", "cHRM", "sRGB",
                                            "iCCP", "tEXt", "zTXt", "iTXt", "bKGD", "pHYs", "sBIT", "sPLT",
                                            "hIST", "tIME", "acTL", "fcTL", "xYzW", "XyZw"};
        const char* type = kTypes[rng.Below(sizeof(kTypes) / sizeof(kTypes[0]))];
        // The type stands behind the four bytes of length; length and data stay, so the old data
        // is now read as the new type.
        std::copy(type, type + 4, b.begin() + c + 4);
        break;
    }
    }
    // Walks the chunks afresh, since the change may have moved them or altered a length. It stops
    // at a chunk that runs past the end, so check values from there on keep their old bytes.
    for (size_t at = 8; at + 12 <= b.size();) {
        const DWORD n = GetBE(b, at);
        if (n > b.size() - at - 12)
            break;
        // The check value covers type and data but not the length. For a header chunk at 8 with 13
        // bytes of data, the 17 bytes from 12 are summed and the result is put at 29.
        PutBE(b, at + 8 + n, Crc32(b.data() + at + 4, n + 4));
        at += 12 + n;
    }
}

// ---- SVG

const char* const kSvgSeeds[] = {
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 16 16\">\n"
    "  <rect x=\"2\" y=\"2\" width=\"12\" height=\"12\" rx=\"2\" fill=\"#ff8000\" stroke=\"#804000\" "
    "stroke-width=\"1\"/>\n</svg>\n",
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"48\" "
    "height=\"16\">\n"
    "  <defs>\n"
    "    <linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\" spreadMethod=\"reflect\">\n"
    "      <stop offset=\"0\" stop-color=\"red\"/><stop offset=\"0.5\" stop-color=\"#00f\" "
    "stop-opacity=\".5\"/>\n"
    "    </linearGradient>\n"
    "    <radialGradient id=\"r\" cx=\"50%\" cy=\"50%\" r=\"50%\" xlink:href=\"#g\"/>\n"
    "    <clipPath id=\"c\"><circle cx=\"8\" cy=\"8\" r=\"6\"/></clipPath>\n"
    "    <mask id=\"m\"><rect width=\"16\" height=\"16\" fill=\"white\"/></mask>\n"
    "    <marker id=\"a\" markerWidth=\"4\" markerHeight=\"4\" refX=\"2\" refY=\"2\" orient=\"auto\">"
    "<path d=\"M0,0 L4,2 L0,4 z\"/></marker>\n"
    "    <symbol id=\"s\" viewBox=\"0 0 10 10\"><ellipse cx=\"5\" cy=\"5\" rx=\"4\" ry=\"2\"/></symbol>\n"
    "    <style>.t { fill: #123456; stroke-dasharray: 1 2; }</style>\n"
    "  </defs>\n"
    "  <g transform=\"translate(1,1) rotate(15) scale(0.9) skewX(5) matrix(1 0 0 1 0 0)\" opacity=\"0.8\">\n"
    "    <path class=\"t\" d=\"M1 1 h10 v10 H1 Z m2 2 c1 1 2 2 3 3 s1 2 2 2 q1 1 2 2 t 1 1 "
    "a 3 3 0 0 1 2 2\" marker-end=\"url(#a)\"/>\n"
    "    <polyline points=\"0,0 4,4 8,0\" fill=\"none\" stroke=\"url(#g)\"/>\n"
    "    <polygon points=\"10,10 14,10 12,14\" fill=\"url(#r)\" clip-path=\"url(#c)\" mask=\"url(#m)\"/>\n"
    "    <line x1=\"0\" y1=\"15\" x2=\"15\" y2=\"0\" stroke=\"rgb(10,20,30)\" stroke-linecap=\"round\"/>\n"
    "    <use xlink:href=\"#s\" x=\"16\" width=\"16\" height=\"16\"/>\n"
    "    <text x=\"32\" y=\"12\" font-family=\"Arial\" font-size=\"10\" style=\"font-weight:bold\">A&amp;B"
    "<tspan dx=\"1\">c</tspan></text>\n"
    "  </g>\n</svg>\n",
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"16\">\n"
    "  <svg x=\"16\" y=\"0\" width=\"16\" height=\"16\"><rect width=\"16\" height=\"16\" fill=\"#00ff00\"/></svg>\n"
    "  <svg x=\"0\" y=\"0\" width=\"16\" height=\"16\"><rect width=\"16\" height=\"16\" fill=\"#ff0000\"/></svg>\n"
    "</svg>\n",
    // Entities of the document's own, standing for elements, text and
    // attribute values.
    "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n  <!ENTITY c \"#0080ff\">\n"
    "  <!ENTITY box \"<rect x='2' y='2' width='12' height='12' fill='&c;'/>&#60;!-- &amp; --&#62;\">\n"
    "  <!ENTITY pair \"<g opacity='.5'>&box;&box;</g>\">\n]>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><title>&c;</title>&pair;"
    "<![CDATA[&box;]]></svg>\n",
};

// Works like LoadPng without the saving: a document that loads is rendered at the sizes UseLoaded
// asks for, and no save or load step is set.
Outcome LoadSvg(const Bytes& input)
{
    CZaraSVGImage image;
    if (!image.LoadFromBuffer(input.data(), static_cast<UINT>(input.size())))
        return Outcome::Refused;
    // Drawn at both sizes, as an icon and as a picture.
    Loaded loaded;
    CSize size;
    loaded.layout = [&size](const CSize& sizeNew) { size = sizeNew; };
    loaded.paint = [&image, &size] {
        // A null result is let pass and does not fail the input; a bitmap that was made is deleted
        // at once, so repeated painting does not pile up GDI objects.
        HBITMAP hbm = image.ExportToBitmap(size);
        if (hbm != nullptr)
            ::DeleteObject(hbm);
    };
    UseLoaded(loaded);
    return Outcome::Accepted;
}

}  // namespace

// The two formats are mutated differently: PNG gets a shape function, because changed bytes would
// otherwise fail at the check values, while SVG is text and gets a dictionary of fragments.
void AddImageTargets(std::vector<Target>& targets)
{
    Target png;
    png.name = "png";
    png.seeds = PngSeeds;
    png.run = LoadPng;
    png.shape = ShapePng;
    png.tearDown = DropWindowPrint;
    targets.push_back(png);

    Target svg;
    svg.name = "svg";
    svg.seeds = [] { return TextInputs(kSvgSeeds); };
    svg.run = LoadSvg;
    // Many tokens are left open on purpose of use: after url(# or xlink:href="# the bytes that
    // follow become the name referred to. The reference &e; finds its entity when the DOCTYPE
    // token is inserted too. 1e38 is close to the top of the float range, about 3.4e38, so scaling
    // it by 10 overflows a float.
    svg.dictionary = {"<g>", "</g>", "<path d=\"", "\"/>", " d=\"M", " transform=\"", "matrix(", "rotate(",
                      "url(#", "xlink:href=\"#", "<use ", "<!DOCTYPE svg [<!ENTITY e \"x\">]>", "&e;",
                      "viewBox=\"", " 1e38", " -1e38", " nan", "%", "<![CDATA[", "<?xml version=\"1.0\"?>",
                      "stroke-dasharray=\"", "<tspan>", "style=\""};
    targets.push_back(svg);
}

}  // namespace fuzz

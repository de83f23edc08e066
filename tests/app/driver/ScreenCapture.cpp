/*
 * Copies a rectangle of the desktop into an in-memory canvas once, in the constructor. The pixel
 * lookup, the colour count and the saved bitmap then read that copy, so repainting on the screen
 * afterwards does not change their answers. An unusable rectangle or a file that cannot be written
 * is reported through the driver's Fail and Check.
 */
#include "ScreenCapture.h"

#include "DriverCheck.h"
#include "DriverProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace driver {

// Each side is raised to at least 1, so an empty or inverted rectangle still gives the canvas a
// valid size; the body then refuses it by the original coordinates.
ScreenCapture::ScreenCapture(const RECT& rcScreen)
    : m_canvas(std::max(1L, rcScreen.right - rcScreen.left), std::max(1L, rcScreen.bottom - rcScreen.top))
{
    if (rcScreen.right <= rcScreen.left || rcScreen.bottom <= rcScreen.top || !m_canvas.IsValid())
        Fail(Format(L"nothing to capture: %ld x %ld", rcScreen.right - rcScreen.left, rcScreen.bottom - rcScreen.top));
    HDC hdcScreen = ::GetDC(nullptr);
    ::BitBlt(m_canvas.DC().GetSafeHdc(), 0, 0, Width(), Height(), hdcScreen, rcScreen.left, rcScreen.top, SRCCOPY);
    ::ReleaseDC(nullptr, hdcScreen);
}

COLORREF ScreenCapture::Pixel(int x, int y) const
{
    // A spot outside gives CLR_INVALID, which is no RGB colour, so Matches answers false for it.
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return CLR_INVALID;
    return m_canvas.Pixel(x, y);
}

int ScreenCapture::Count(COLORREF clr, int nTolerance) const
{
    // Counted as the complement: of 100 pixels with 30 outside the tolerance, 70 match.
    return m_canvas.PixelCount() - m_canvas.CountNot(clr, nTolerance);
}

std::wstring ScreenCapture::Save(const std::wstring& name) const
{
    const wchar_t* pszFolder = _wgetenv(L"ARD_DRIVER_SHOTS");
    // A variable that is set but empty counts as unset. An existing folder only makes
    // CreateDirectoryW fail, which is ignored; a folder that really is missing shows up when the
    // file is created.
    const std::wstring folder = pszFolder && *pszFolder ? pszFolder : BinFolder() + L"\\screenshots";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring path = folder + L"\\" + name + L".bmp";
    // Opaque: the screen's alpha bytes are whatever the drawing left there.
    std::vector<DWORD> pixels(m_canvas.Bits(), m_canvas.Bits() + m_canvas.PixelCount());
    for (DWORD& px : pixels)
        px |= 0xFF000000;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    const DWORD cbPixels = DWORD(pixels.size() * sizeof(DWORD));
    info.biSize = sizeof(info);
    info.biWidth = Width();
    // A negative height marks the rows as stored top first, so the pixels are written in canvas
    // order without flipping.
    info.biHeight = -Height();
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    file.bfType = 0x4D42;
    // 14 + 40 = 54 bytes of headers precede the pixels. Rows of 32-bit pixels need no padding.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + cbPixels;
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD cb = 0;
    // The chain stops at the first failure, and the handle is closed before Check reports it.
    const bool bWritten = h != INVALID_HANDLE_VALUE && ::WriteFile(h, &file, sizeof(file), &cb, nullptr) &&
                          ::WriteFile(h, &info, sizeof(info), &cb, nullptr) &&
                          ::WriteFile(h, pixels.data(), cbPixels, &cb, nullptr);
    if (h != INVALID_HANDLE_VALUE)
        ::CloseHandle(h);
    Check(bWritten, L"the screenshot " + path + L" is written");
    std::printf("screenshot: %s\n", Narrow(path).c_str());
    return path;
}

}  // namespace driver

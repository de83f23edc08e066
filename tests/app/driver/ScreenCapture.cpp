#include "ScreenCapture.h"

#include "DriverCheck.h"
#include "DriverProcess.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace driver {

ScreenCapture::ScreenCapture(const RECT& rcScreen)
    : m_nWidth(rcScreen.right - rcScreen.left), m_nHeight(rcScreen.bottom - rcScreen.top)
{
    if (m_nWidth <= 0 || m_nHeight <= 0)
        Fail(Format(L"nothing to capture: %ld x %ld", (long)m_nWidth, (long)m_nHeight));
    HDC hdcScreen = ::GetDC(nullptr);
    m_hdc = ::CreateCompatibleDC(hdcScreen);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = m_nWidth;
    bmi.bmiHeader.biHeight = -m_nHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    m_hbmp = ::CreateDIBSection(hdcScreen, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    m_pPixels = static_cast<const DWORD*>(pBits);
    m_hOld = ::SelectObject(m_hdc, m_hbmp);
    ::BitBlt(m_hdc, 0, 0, m_nWidth, m_nHeight, hdcScreen, rcScreen.left, rcScreen.top, SRCCOPY);
    ::GdiFlush();
    ::ReleaseDC(nullptr, hdcScreen);
}

ScreenCapture::~ScreenCapture()
{
    ::SelectObject(m_hdc, m_hOld);
    ::DeleteObject(m_hbmp);
    ::DeleteDC(m_hdc);
}

COLORREF ScreenCapture::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return CLR_INVALID;
    const DWORD px = m_pPixels[y * m_nWidth + x];
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}

int ScreenCapture::Count(const RECT& rc, COLORREF clr) const
{
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += Pixel(x, y) == clr;
    return n;
}

std::wstring ScreenCapture::Save(const std::wstring& name) const
{
    const wchar_t* pszFolder = _wgetenv(L"ARD_DRIVER_SHOTS");
    const std::wstring folder = pszFolder && *pszFolder ? pszFolder : BinFolder() + L"\\screenshots";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring path = folder + L"\\" + name + L".bmp";
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    const DWORD cbPixels = DWORD(m_nWidth) * DWORD(m_nHeight) * 4;
    info.biSize = sizeof(info);
    info.biWidth = m_nWidth;
    info.biHeight = -m_nHeight;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + cbPixels;
    // Opaque: the screen's alpha bytes are whatever the drawing left there.
    std::vector<DWORD> pixels(m_pPixels, m_pPixels + size_t(m_nWidth) * size_t(m_nHeight));
    for (DWORD& px : pixels)
        px |= 0xFF000000;
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD cb = 0;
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

#pragma once
// A top-down 32-bit DIB section with a GDI graphics manager bound to it,
// for pixel checks of what visual objects draw.

#include <functional>
#include <memory>

#include <afxwin.h>

#include "CZaraGraphicsManager.h"

// A top-down 32-bit DIB section; its pixels through ppBits.
inline HBITMAP CreateTopDownDib(int cx, int cy, DWORD** ppBits)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    return ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(ppBits), NULL, 0);
}

// A DIB section of the given size with a GDI manager bound to it.
class CCanvas {
public:
    CCanvas(int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        m_hbmp = CreateTopDownDib(cx, cy, &m_pBits);
        m_dc.CreateCompatibleDC(NULL);
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbmp);
        m_pGM.reset(CZaraGraphicsManager::CreateInstance(CZaraGraphicsManager::TYPE_GDI));
        m_pGM->BindDCWithRect(&m_dc, CRect(0, 0, cx, cy));
    }
    ~CCanvas()
    {
        m_pGM->BindDC(NULL, TRUE);
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteObject(m_hbmp);
    }
    void Paint(const std::function<void(CZaraGraphicsManager*)>& draw)
    {
        m_pGM->BeginDraw();
        draw(m_pGM.get());
        m_pGM->EndDraw();
    }
    DWORD At(int x, int y) const { return m_pBits[y * m_cx + x] & 0xFFFFFF; }
    CZaraGraphicsManager* GM() { return m_pGM.get(); }
    CDC& DC() { return m_dc; }
    // Every pixel black again.
    void Clear() { ::PatBlt(m_dc.GetSafeHdc(), 0, 0, m_cx, m_cy, BLACKNESS); }

private:
    int m_cx;
    int m_cy;
    DWORD* m_pBits = NULL;
    HBITMAP m_hbmp;
    HGDIOBJ m_hOld;
    CDC m_dc;
    std::unique_ptr<CZaraGraphicsManager> m_pGM;
};


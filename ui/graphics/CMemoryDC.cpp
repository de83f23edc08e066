/*
 * Keeps a memory DC with a 32-bit bitmap selected into it, making both on demand in SetSize.
 */
#include "CMemoryDC.h"

#include "CZaraDrawManager.h"

CMemoryDC::~CMemoryDC()
{
    // GDI won't delete a bitmap that is still selected into a DC.
    if (m_pOldBitmap && m_dc.GetSafeHdc())
        m_dc.SelectObject(m_pOldBitmap);
    m_bmp.DeleteObject();
}

void CMemoryDC::SetSize(const CSize& size)
{
    if (!m_dc.GetSafeHdc()) {
        HDC hdcScreen = ::GetDC(nullptr);
        m_dc.Attach(::CreateCompatibleDC(hdcScreen));
        ::ReleaseDC(nullptr, hdcScreen);
    }
    if (m_bmp.GetSafeHandle() && size != m_size) {
        if (m_pOldBitmap)
            m_dc.SelectObject(m_pOldBitmap);
        m_pOldBitmap = nullptr;
        m_bmp.DeleteObject();
    }
    m_size = size;
    if (!m_bmp.GetSafeHandle()) {
        HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(size);
        if (hbmp && m_bmp.Attach(hbmp) && m_dc.GetSafeHdc())
            m_pOldBitmap = m_dc.SelectObject(&m_bmp);
    }
    // Also called when a bitmap of the same size is reused, with its old pixels still in it.
    if (m_bmp.GetSafeHandle())
        OnBitmapCreated();
}

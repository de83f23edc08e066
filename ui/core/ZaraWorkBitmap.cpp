#include "ZaraWorkBitmap.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraToolBarImages.h"

ZaraWorkBitmap::ZaraWorkBitmap(CDC& dcTarget, const CRect& rectArea, BOOL bCopyBackground)
    : m_dcTarget(dcTarget), m_rectArea(rectArea), m_hDib(nullptr), m_hPrevInMem(nullptr),
      m_pBits(nullptr), m_nWidth(rectArea.Width()), m_nHeight(rectArea.Height())
{
    if (m_nWidth <= 0 || m_nHeight <= 0)
        return;
    if (!m_dcMem.CreateCompatibleDC(&dcTarget))
        return;
    // The DIB goes straight into the memory DC: a bitmap compatible with the
    // target under it would take as much memory again, fresh at every call
    // (an antialiased line makes one of its area).
    void* pBits = nullptr;
    m_hDib = CZaraDrawManager::CreateBitmap32(CSize(m_nWidth, m_nHeight), &pBits);
    if (!m_hDib || !pBits)
        return;
    m_hPrevInMem = m_dcMem.SelectObject(m_hDib);
    if (!m_hPrevInMem)
        return;
    m_pBits = static_cast<DWORD*>(pBits);
    if (bCopyBackground)
        m_dcMem.BitBlt(0, 0, m_nWidth, m_nHeight, &dcTarget, m_rectArea.left, m_rectArea.top,
                       SRCCOPY);
}

ZaraWorkBitmap::~ZaraWorkBitmap()
{
    if (m_hPrevInMem)
        m_dcMem.SelectObject(m_hPrevInMem);
    if (m_hDib)
        ::DeleteObject(m_hDib);
}

void ZaraWorkBitmap::CopyBack()
{
    if (!IsValid())
        return;
    ::GdiFlush();
    m_dcTarget.BitBlt(m_rectArea.left, m_rectArea.top, m_nWidth, m_nHeight, &m_dcMem, 0, 0,
                      SRCCOPY);
}

void ZaraWorkBitmap::Composite()
{
    if (!IsValid())
        return;
    ::GdiFlush();
    CZaraDrawManager::AlphaBlendOrStretch(&m_dcTarget, m_rectArea, &m_dcMem,
                                          CRect(0, 0, m_nWidth, m_nHeight), 255);
}

BOOL ZaraWorkBitmap::CanComposite()
{
    return CZaraToolBarImages::s_pfAlphaBlend != nullptr && !g_globalData.m_bIsWin9x;
}
